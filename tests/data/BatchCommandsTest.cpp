// How a batch goes to a driver that runs one command at a time: SQL Server
// gets the whole text in its XACT_ABORT wrapper and a rollback that also
// ends the wrapper's setting; SQLite gets one statement per command, with
// ';' inside quotes, comments and trigger bodies kept where they belong.
#include <gtest/gtest.h>

#include "data/SqlDialect.h"
#include "support/TsqlCapture.h"

TEST(BatchCommands, SqlServerSendsTheWrappedTextAsOneCommand)
{
    const TSqlDialect& srv = TSqlDialect::SqlServer();
    const QString statements = QStringLiteral("insert into A values (1);\r\ninsert into B values ('x;y');");
    EXPECT_EQ(srv.BatchCommands(statements),
              QStringList{QStringLiteral("SET XACT_ABORT ON\r\nBEGIN TRAN\r\n") + statements
                          + QStringLiteral("\r\nCOMMIT TRAN\r\nSET XACT_ABORT OFF")});
    EXPECT_EQ(srv.RollbackCommand(), QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRAN\r\nSET XACT_ABORT OFF"));
    EXPECT_EQ(srv.SplitCommands(statements), QStringList{statements});
    EXPECT_TRUE(srv.SplitCommands(QStringLiteral(" \r\n")).isEmpty());
}

TEST(BatchCommands, SqliteSplitsStatementsWhereTheyEnd)
{
    struct Case {
        QString text;
        QStringList commands;
    };
    const Case cases[] = {
        {QStringLiteral("insert into A values ('a;b');\r\n-- done; really\r\nupdate A set v=\"x;\";"),
         {QStringLiteral("insert into A values ('a;b');"),
          QStringLiteral("-- done; really\r\nupdate A set v=\"x;\";")}},
        {QStringLiteral("create trigger T after insert on A begin update B set n=n+1; delete from C; end;\r\n"
                        "select 1 /* ; */"),
         {QStringLiteral("create trigger T after insert on A begin update B set n=n+1; delete from C; end;"),
          QStringLiteral("select 1 /* ; */")}},
        {QStringLiteral("select 'it''s;';select [a;b] from T;;"),
         {QStringLiteral("select 'it''s;';"), QStringLiteral("select [a;b] from T;")}},
        {QStringLiteral("  -- only a remark;\r\n ; "), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSqlDialect::Sqlite().SplitCommands(c.text), c.commands) << c.text.toStdString();
    EXPECT_EQ(TSqlDialect::Sqlite().BatchCommands(QStringLiteral("delete from A;")),
              (QStringList{QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("delete from A;"), QStringLiteral("COMMIT")}));
    EXPECT_EQ(TSqlDialect::Sqlite().RollbackCommand(), QStringLiteral("ROLLBACK"));
}

TEST(BatchCommands, SqlServerTransactionAndSessionCommandsAreTransactSql)
{
    const TSqlDialect& srv = TSqlDialect::SqlServer();
    // The write transaction asks for the lock's result code and stops on a
    // refusal; the lock is an application lock of the transaction.
    EXPECT_EQ(srv.BeginWriteCommand(), QStringLiteral("SET XACT_ABORT ON\r\nBEGIN TRAN"));
    EXPECT_TRUE(srv.WriteLockQuery().contains(QStringLiteral("EXEC @TavLock = sp_getapplock")));
    EXPECT_TRUE(srv.WriteLockQuery().contains(QStringLiteral("SELECT @TavLock")));
    EXPECT_TRUE(TSqlDialect::Sqlite().WriteLockQuery().isEmpty());
    EXPECT_TRUE(srv.SessionCommand().contains(QStringLiteral("QUOTED_IDENTIFIER ON")));
    EXPECT_TRUE(TSqlDialect::Sqlite().SessionCommand().isEmpty());
    const QString statements[] = {
        srv.BeginWriteCommand() + QStringLiteral("\r\n") + srv.WriteLockQuery() + QStringLiteral("\r\n")
            + srv.CommitWriteCommand(),
        srv.RollbackCommand(),
        srv.SessionCommand(),
        srv.WrapBatch(QStringLiteral("insert into DbValue (IID, FdName) values (") + srv.GuidToSql(QUuid::createUuid())
                      + QStringLiteral(", ") + srv.TextToSql(QStringLiteral("名称")) + QStringLiteral(");")),
        QStringLiteral("select SN from V_Sale where SN like ") + srv.LikeToSql(QStringLiteral("XS%")),
        QStringLiteral("select ") + srv.DateTimeToSql(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 10))) + QStringLiteral(", ")
            + srv.BinToSql(QByteArray("\x01\xAB", 2)),
    };
    for (const QString& statement : statements)
        KeepTsql(statement);
}
