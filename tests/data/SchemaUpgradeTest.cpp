// Bringing older SQLite books up to date: every schema file records a
// version of its own, and a book whose upgrade stopped after any file (the
// program killed, an old program's book) ends with exactly the schema of a
// new book. The two files once both numbered 15 are covered as the books
// of that time had them: with only the first of the two, or with both.
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/AccountBookInfo.h"
#include "data/SqliteBookCreator.h"
#include "support/FixtureWrites.h"

namespace {

QString SchemaText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What a book's schema is made of: "type name" to its SQL text (indexes included).
QMap<QString, QString> SchemaOf(TSqliteDataConn& conn)
{
    QMap<QString, QString> objects;
    QStringList rows;
    const HResult r = conn.ReadIntoList(QStringLiteral("select type||' '||name||char(1)||ifnull(sql,'') from sqlite_master "
                                                       "where name not like 'sqlite\\_%' escape '\\';"),
                                        rows);
    EXPECT_EQ(r, S_OK) << conn.GetLastError().toStdString();
    for (const QString& row : rows)
        objects.insert(row.section(QChar(1), 0, 0).toLower(), row.section(QChar(1), 1).simplified());
    return objects;
}

class SchemaUpgrade : public ::testing::Test {
protected:
    // A book in memory with `texts` applied in order and `version` recorded.
    Ref<TSqliteDataConn> OldBook(const QStringList& texts, int version)
    {
        QString why;
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(QStringLiteral(":memory:")), &why, true);
        EXPECT_TRUE(conn) << why.toStdString();
        if (!conn)
            return nullptr;
        for (const QString& text : texts)
            EXPECT_EQ(Fixture(conn)->ExecuteBatch(text), S_OK) << conn->GetLastError().toStdString();
        const QString row = conn->GuidToSql(DbValueRows::SchemaVersion());
        EXPECT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("delete from DbValue where IID=%1; insert into DbValue(IID,FdName,StrValue) "
                                                     "values(%1,'SchemaVersion','%2');")
                                         .arg(row)
                                         .arg(version)),
                  S_OK);
        return conn;
    }
    const QMap<QString, QString>& NewBookSchema()
    {
        if (fresh_.isEmpty()) {
            EXPECT_TRUE(dir_.isValid());
            auto conn = TSqliteBookCreator::Create(dir_.filePath(QStringLiteral("new.tav")), TSqliteBookSeed{});
            EXPECT_TRUE(conn);
            if (conn)
                fresh_ = SchemaOf(*conn);
        }
        return fresh_;
    }
    // Upgrades the book and compares it with a new book.
    void ExpectUpgradedToNew(TSqliteDataConn& conn)
    {
        QString error;
        ASSERT_EQ(TSqliteBookCreator::Upgrade(conn, &error), S_OK) << error.toStdString();
        EXPECT_EQ(TSqliteBookCreator::SchemaVersion(conn), TSqliteBookCreator::CurrentSchemaVersion());
        const QMap<QString, QString> mine = SchemaOf(conn);
        const QMap<QString, QString>& wanted = NewBookSchema();
        QStringList problems;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            if (!mine.contains(it.key()))
                problems << QStringLiteral("missing ") + it.key();
            else if (mine[it.key()] != it.value())
                problems << QStringLiteral("differs ") + it.key();
        for (auto it = mine.cbegin(); it != mine.cend(); ++it)
            if (!wanted.contains(it.key()))
                problems << QStringLiteral("extra ") + it.key();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir dir_;
    QMap<QString, QString> fresh_;
};

TEST_F(SchemaUpgrade, EveryFileRecordsAVersionOfItsOwn)
{
    const QStringList files = TSqliteBookCreator::SchemaFiles();
    ASSERT_GE(files.size(), 2);
    for (int i = 1; i < files.size(); ++i)
        EXPECT_LT(TSqliteBookCreator::FileNumber(files[i - 1]), TSqliteBookCreator::FileNumber(files[i]))
            << files[i - 1].toStdString() << " and " << files[i].toStdString() << " record the same version";
}

TEST_F(SchemaUpgrade, ABookStoppedAfterAnyFileIsBroughtToTheSchemaOfANewBook)
{
    const QStringList files = TSqliteBookCreator::SchemaFiles();
    QStringList texts;
    for (const QString& path : files)
        texts << SchemaText(path);
    for (int applied = 1; applied < files.size(); ++applied) {
        SCOPED_TRACE(("stopped before " + files[applied]).toStdString());
        auto conn = OldBook(texts.mid(0, applied), TSqliteBookCreator::FileNumber(files[applied - 1]));
        ASSERT_TRUE(conn);
        ExpectUpgradedToNew(*conn);
    }
}

TEST_F(SchemaUpgrade, ABookWhoseVersionWasSetBackTakesTheFilesAgain)
{
    // Every file may meet a book that has what it makes: the columns a file
    // adds are left where the book has them.
    QStringList texts;
    for (const QString& path : TSqliteBookCreator::SchemaFiles())
        texts << SchemaText(path);
    for (int version : {11, 30}) {
        SCOPED_TRACE(version);
        auto conn = OldBook(texts, version);
        ASSERT_TRUE(conn);
        ExpectUpgradedToNew(*conn);
    }
}

TEST_F(SchemaUpgrade, BooksOfTheTwoFifteensGetOneFlowPerRequestEitherWay)
{
    // The request-flow file was once the second file numbered 15: books at
    // version 15 may have it or not.
    QStringList upTo15;
    QString requestFlow;
    for (const QString& path : TSqliteBookCreator::SchemaFiles()) {
        if (TSqliteBookCreator::FileNumber(path) <= 15)
            upTo15 << SchemaText(path);
        if (path.endsWith(QLatin1String("_request_flow.sql")))
            requestFlow = SchemaText(path);
    }
    ASSERT_FALSE(requestFlow.isEmpty());
    const QString request = GUIDToString(NewGUID());
    const QString first = GUIDToString(NewGUID()), second = GUIDToString(NewGUID());
    struct Case {
        const char* name;
        bool hadBoth;
    } cases[] = {{"stopped between the two", false}, {"had both", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto conn = OldBook(c.hadBoth ? upTo15 + QStringList{requestFlow} : upTo15, 15);
        ASSERT_TRUE(conn);
        if (!c.hadBoth) {
            // Two programs confirmed a flow for the same request at once.
            ASSERT_EQ(Fixture(conn)->ExecuteBatch(
                          QStringLiteral("insert into LFlowLog(IID,Completed) values('%1',0),('%2',0);"
                                         "insert into CFlow(IID,VIID,StepIID,EstablishTime) values('%3','%4','%1','2024-01-01 10:00:00.000'),"
                                         "('%5','%4','%2','2024-01-01 10:00:05.000');")
                              .arg(first, second, GUIDToString(NewGUID()), request, GUIDToString(NewGUID()))),
                      S_OK)
                << conn->GetLastError().toStdString();
        }
        ExpectUpgradedToNew(*conn);
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from sqlite_master where name='UX_CFlow_VIID'")).toInt(), 1);
        if (!c.hadBoth) {
            EXPECT_EQ(conn->QueryValue(QStringLiteral("select StepIID from CFlow where VIID='%1'").arg(request)).toString(), first)
                << "the flow stored first stays";
            EXPECT_EQ(conn->QueryValue(QStringLiteral("select Completed from LFlowLog where IID='%1'").arg(second)).toInt(), 1);
        }
    }
}

} // namespace
