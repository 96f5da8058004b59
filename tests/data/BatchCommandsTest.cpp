// How a batch goes to a driver that runs one command at a time: SQL Server
// gets the whole text in its XACT_ABORT wrapper and a rollback that also
// ends the wrapper's setting; SQLite gets one statement per command, with
// ';' inside quotes, comments and trigger bodies kept where they belong.
#include <gtest/gtest.h>

#include "data/SqlDialect.h"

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
