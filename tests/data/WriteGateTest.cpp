// The write gate on both engines (SQLite, and the ODBC engine through the
// SQLite ODBC driver on a book file): a changing statement outside every door
// is refused, logged and told to the stray-write listener, and writes
// nothing, whether it came through a changing call or a read call; inside
// the gate, the bookkeeping scope or the fixtures' door it is carried out;
// the gate's door is open exactly as long as its transaction, and a nested
// gate joins it. Only the checked writes can open the gate.
#include <QTemporaryDir>
#include <type_traits>
#include <gtest/gtest.h>

#include "data/OdbcDataConn.h"
#include "data/SqliteDataConn.h"
#include "data/WriteGate.h"
#include "platform/StrayWriteListener.h"
#include "support/FixtureWrites.h"
#include "support/LogCapture.h"
#include "support/OdbcTestSupport.h"

namespace {

class WriteGateTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("gate.tav"));
        auto lite = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file), nullptr, true);
        ASSERT_TRUE(lite);
        ASSERT_EQ(Fixture(lite)->ExecuteNoRecords(QStringLiteral("create table Rows(n INTEGER);")), S_OK);
        if (!GetParam()) {
            conn = lite;
            return;
        }
        lite->Disconnect();
        ASSERT_FALSE(SqliteOdbcDriver().isEmpty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        auto odbc = std::make_shared<TOdbcDataConn>(TSqlDialect::Sqlite(), QStringLiteral("SRV:test|gate"),
                                                    SqliteOdbcConnectionString(file));
        ASSERT_TRUE(odbc->Connect(nullptr)) << odbc->GetLastError().toStdString();
        conn = odbc;
    }
    void TearDown() override
    {
        if (conn)
            conn->Disconnect();
    }
    int Count() { return conn->QueryValue(QStringLiteral("select count(*) from Rows")).toInt(); }
    // Each read call of the connection, running a statement text.
    struct TReadCall {
        const char* name;
        std::function<HResult(const QString&)> run;
    };
    std::vector<TReadCall> ReadCalls()
    {
        const auto task = [](const QString& sql) {
            TSqlAdoTaskRec read;
            read.Sql = sql;
            return read;
        };
        return {
            {"QueryScalar", [this](const QString& sql) { return conn->QueryScalar(sql, value); }},
            {"QueryValue", [this](const QString& sql) { return conn->QueryValue(sql).isNull() ? E_FAIL : S_OK; }},
            {"ReadIntoList", [this](const QString& sql) { return conn->ReadIntoList(sql, list); }},
            {"ReadOneRow", [this](const QString& sql) { return conn->ReadOneRow(sql, [](const ISqlFields&) { return true; }); }},
            {"ReadFirstRow",
             [this](const QString& sql) {
                 return conn->ReadFirstRow(sql, [](const ISqlFields&) -> Ref<IInterface> { return std::make_shared<TInterfacedObject>(); })
                     ? S_OK
                     : E_FAIL;
             }},
            {"Read", [this, task](const QString& sql) { return conn->Read(task(sql), nullptr); }},
            {"OpenRead", [this, task](const QString& sql) { return conn->OpenRead(task(sql), 10, nullptr, rest); }},
        };
    }
    static QString Insert(int n) { return QStringLiteral("insert into Rows(n) values (%1);").arg(n); }

    QTemporaryDir dir;
    Ref<ISqlDataConn> conn;
    // What the read calls read into.
    QVariant value;
    QStringList list;
    Ref<ISqlRowCursor> rest;
};

} // namespace

TEST_P(WriteGateTest, AStrayWriteIsRefusedLoggedAndToldAndWritesNothing)
{
    QStringList heard;
    SetStrayWriteListener([&heard](const QString& why) { heard << why; });
    LogCapture log;
    struct Case {
        const char* name;
        std::function<HResult()> write;
    };
    const Case cases[] = {
        {"ExecuteNoRecords", [&] { return conn->ExecuteNoRecords(Insert(1)); }},
        {"ExecuteBatch", [&] { return conn->ExecuteBatch(Insert(2)); }},
        {"ExecuteBatchAsync", [&] { return conn->ExecuteBatchAsync(Insert(3), nullptr); }},
        // A transaction of its own is no door.
        {"inside RunWriteTransaction", [&] { return conn->RunWriteTransaction([&] { return conn->ExecuteNoRecords(Insert(4)); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        EXPECT_EQ(c.write(), E_FAIL);
        EXPECT_EQ(conn->GetLastError(), TWriteGate::StrayWriteText());
        ASSERT_EQ(heard.size(), 1);
        EXPECT_TRUE(heard[0].startsWith(TWriteGate::StrayWriteText())) << heard[0].toStdString();
        EXPECT_TRUE(heard[0].contains(QStringLiteral("insert into Rows"))) << heard[0].toStdString();
    }
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(log.Lines().join(QLatin1Char('\n')).contains(TWriteGate::StrayWriteText()));
}

TEST_P(WriteGateTest, TheGateTheBookkeepingAndTheFixturesDoorEachAdmitWhileTheyAreOpen)
{
    QStringList heard;
    SetStrayWriteListener([&heard](const QString& why) { heard << why; });
    EXPECT_FALSE(TWriteGate::IsOpen(*conn));
    bool openInside = false;
    EXPECT_EQ(TWriteGate::Run(*conn, TFixtureWrites::Pass(),
                              [&]() -> HResult {
                                  openInside = TWriteGate::IsOpen(*conn);
                                  if (conn->ExecuteNoRecords(Insert(1)) != S_OK)
                                      return E_FAIL;
                                  // A checked write inside another joins its transaction.
                                  return TWriteGate::Run(*conn, TFixtureWrites::Pass(), [&] { return conn->ExecuteBatch(Insert(2)); });
                              }),
              S_OK)
        << conn->GetLastError().toStdString();
    EXPECT_TRUE(openInside);
    EXPECT_FALSE(TWriteGate::IsOpen(*conn)) << "the door closes with the transaction";
    // What the gate refuses is not kept, the nested write neither.
    EXPECT_EQ(TWriteGate::Run(*conn, TFixtureWrites::Pass(),
                              [&]() -> HResult {
                                  if (TWriteGate::Run(*conn, TFixtureWrites::Pass(), [&] { return conn->ExecuteNoRecords(Insert(3)); }) != S_OK)
                                      return E_FAIL;
                                  return S_FALSE;
                              }),
              S_FALSE);
    {
        TBookkeepingScope bookkeeping(*conn, TBookkeeping::LoginRow);
        EXPECT_EQ(conn->ExecuteNoRecords(Insert(4)), S_OK);
        EXPECT_FALSE(TWriteGate::IsOpen(*conn)) << "bookkeeping is not the gate";
    }
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(Insert(5)), S_OK);
    EXPECT_EQ(heard, QStringList());
    EXPECT_EQ(conn->ReadIntoList(QStringLiteral("select n from Rows order by n"), heard), S_OK);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")}));
    // Once each scope has closed, the same write is stray again.
    heard.clear();
    SetStrayWriteListener([&heard](const QString& why) { heard << why; });
    EXPECT_EQ(conn->ExecuteNoRecords(Insert(6)), E_FAIL);
    EXPECT_EQ(heard.size(), 1);
}

// A changing statement sent through a read call is a stray write like any
// other: refused before it runs, logged and told, nothing written, and the
// error is the stray write's. Inside the gate the same calls carry it, and
// reads (WITH … SELECT, comments first) go through without a door.
TEST_P(WriteGateTest, AChangingStatementThroughAReadCallIsRefusedAndTold)
{
    QStringList heard;
    SetStrayWriteListener([&heard](const QString& why) { heard << why; });
    LogCapture log;
    const auto calls = ReadCalls();
    const QString changing[] = {
        QStringLiteral("insert into Rows(n) values (7) returning n"),
        QStringLiteral("/* first */ update Rows set n=n+1 returning n;"),
        QStringLiteral("with c(k) as (select 8) insert into Rows(n) select k from c returning n"),
        QStringLiteral("delete from Rows returning n"),
    };
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(Insert(1)), S_OK);
    for (const TReadCall& c : calls) {
        for (const QString& sql : changing) {
            SCOPED_TRACE(std::string(c.name) + ": " + sql.toStdString());
            heard.clear();
            EXPECT_EQ(c.run(sql), E_FAIL);
            EXPECT_EQ(conn->GetLastError(), TWriteGate::StrayWriteText());
            ASSERT_EQ(heard.size(), 1);
            EXPECT_TRUE(heard[0].startsWith(TWriteGate::StrayWriteText())) << heard[0].toStdString();
            heard.clear();
            EXPECT_EQ(conn->ReadIntoList(QStringLiteral("select n from Rows"), heard), S_OK);
            EXPECT_EQ(heard, QStringList{QStringLiteral("1")});
        }
    }
    EXPECT_TRUE(log.Lines().join(QLatin1Char('\n')).contains(TWriteGate::StrayWriteText()));

    // Reads need no door.
    heard.clear();
    for (const TReadCall& c : calls) {
        SCOPED_TRACE(c.name);
        for (const QString& sql : {QStringLiteral("-- the rows\nselect n from Rows"),
                                   QStringLiteral("with c(k) as (select n from Rows) select k from c;")})
            EXPECT_EQ(c.run(sql), S_OK) << conn->GetLastError().toStdString();
    }
    EXPECT_EQ(heard, QStringList());
    // Inside the gate a read call carries the changing statement.
    EXPECT_EQ(TWriteGate::Run(*conn, TFixtureWrites::Pass(),
                              [&] { return conn->ReadIntoList(QStringLiteral("insert into Rows(n) values (2)"), list); }),
              S_OK)
        << conn->GetLastError().toStdString();
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(heard, QStringList());
}

// A statement that opens, marks or ends a transaction never goes through a
// read call, outside the gate or inside it: it is refused before it runs,
// logged and told, and the checked write that follows is its own
// transaction, found in the book once the connection is gone.
TEST_P(WriteGateTest, ATransactionControlThroughAReadCallIsRefusedAndTheNextCheckedWriteIsKept)
{
    QStringList heard;
    SetStrayWriteListener([&heard](const QString& why) { heard << why; });
    LogCapture log;
    struct Text {
        const char* sql;
        bool insideTheGate;
    };
    const Text texts[] = {
        {"begin", false},          {"BEGIN IMMEDIATE", false}, {"savepoint p9", false},      {"savepoint p9", true},
        {"commit", false},         {"commit", true},           {"rollback", false},          {"rollback", true},
        {"release p9", false},     {"release p9", true},       {"/* first */ Savepoint p9;", false},
        {"end transaction", true},
    };
    // Another program on the book sees what is committed only.
    const QString file = dir.filePath(QStringLiteral("gate.tav"));
    auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(other);
    int written = 0;
    for (const TReadCall& call : ReadCalls()) {
        for (const Text& t : texts) {
            const QString sql = QString::fromUtf8(t.sql);
            SCOPED_TRACE(std::string(call.name) + ": " + t.sql + (t.insideTheGate ? " inside the gate" : ""));
            heard.clear();
            HResult refused = t.insideTheGate ? S_OK : call.run(sql);
            EXPECT_EQ(TWriteGate::Run(*conn, TFixtureWrites::Pass(),
                                      [&]() -> HResult {
                                          if (t.insideTheGate)
                                              refused = call.run(sql);
                                          return conn->ExecuteNoRecords(Insert(++written));
                                      }),
                      S_OK)
                << conn->GetLastError().toStdString();
            EXPECT_EQ(refused, E_FAIL);
            EXPECT_EQ(heard.size(), 1);
            EXPECT_TRUE(!heard.isEmpty() && heard[0].startsWith(TWriteGate::TransactionControlText())) << heard.join('|').toStdString();
            EXPECT_EQ(other->QueryValue(QStringLiteral("select count(*) from Rows")).toInt(), written) << "committed";
        }
    }
    other->Disconnect();
    EXPECT_TRUE(log.Lines().join(QLatin1Char('\n')).contains(TWriteGate::TransactionControlText()));
    // Every checked write is in the book as another program opens it.
    conn->Disconnect();
    conn.reset();
    auto reopened = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->QueryValue(QStringLiteral("select count(*) from Rows")).toInt(), written);
    reopened->Disconnect();
}

// The ODBC engine reads the text of a read call for transaction control.
TEST(WriteGateReads, AStatementTextControlsTheTransactionWhenOneOfItsStatementsOpensWithItsVerb)
{
    struct Case {
        const char* text;
        bool controls;
    };
    const Case cases[] = {
        {"begin", true},
        {"  BEGIN TRAN", true},
        {"select 1; commit", true},
        {"-- x\nrollback transaction", true},
        {"SAVE TRANSACTION p9", true},
        {"savepoint p9", true},
        {"release p9", true},
        {"end", true},
        {"SET IMPLICIT_TRANSACTIONS ON; SELECT 1", true},
        {"select n from Rows", false},
        {"select case when n>0 then 1 else 0 end from Rows", false},
        {"select 'begin; commit' as t, [rollback] from Rows", false},
        {"select BeginTime, EndTime from Rows -- commit", false},
        {"SET NOCOUNT ON; SELECT 1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TWriteGate::ControlsTransaction(QString::fromUtf8(c.text)), c.controls) << c.text;
}

// A door held by a scope that outlives its connection is harmless.
TEST_P(WriteGateTest, AScopeMayOutliveItsConnection)
{
    auto scope = std::make_unique<TBookkeepingScope>(*conn, TBookkeeping::LoginRow);
    EXPECT_EQ(conn->ExecuteNoRecords(Insert(1)), S_OK);
    conn->Disconnect();
    conn.reset();
    scope.reset();
}

// The ODBC engine cannot ask its driver whether a text changes the book: it
// reads the text. A text is vouched for only when each statement begins
// with SELECT, WITH, DECLARE or SET and no verb that writes stands in it
// outside literals, quoted names and comments.
TEST(WriteGateReads, AStatementTextOnlyReadsWhenNoVerbThatWritesStandsInIt)
{
    struct Case {
        const char* text;
        bool readsOnly;
    };
    const Case cases[] = {
        {"select n from Rows", true},
        {"  -- insert into x\r\n/* delete /* nested */ update */ SELECT n FROM Rows", true},
        {"WITH c AS (SELECT 1 AS k) SELECT k FROM c", true},
        {"(select 1) union (select 2)", true},
        {"SET NOCOUNT ON; SELECT 1", true},
        {"DECLARE @n int; SET @n = (SELECT count(*) FROM Rows); SELECT @n", true},
        {"select N'insert into ''x''' as t, [delete] from Rows where \"update\"=1", true},
        {"select UpdateTime, Inserted from Rows", true},
        {"", true},
        {"insert into Rows(n) values (1)", false},
        {"  /* x */ UPDATE Rows SET n=1", false},
        {"delete from Rows", false},
        {"WITH c AS (SELECT 1 AS k) DELETE FROM Rows WHERE n IN (SELECT k FROM c)", false},
        {"select * into Copied from Rows", false},
        {"select 1; drop table Rows", false},
        {"select 1 delete from Rows", false},
        {"EXEC sp_rename 'Rows', 'Gone'", false},
        {"sp_who", false},
        {"IF 1=1 SELECT 1", false},
        {"MERGE Rows AS t USING (SELECT 1 AS n) AS s ON t.n=s.n WHEN NOT MATCHED THEN INSERT (n) VALUES (s.n);", false},
        {"truncate table Rows", false},
        {"create table T(n int)", false},
        {"PRAGMA user_version=3", false},
        {"select 'a'; -- comment\n exec x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TWriteGate::ReadsOnly(QString::fromUtf8(c.text)), c.readsOnly) << c.text;
}

// Every door into the book is a checked write named in TCheckedWrite (or a
// line of TBookkeeping): nothing else can make the pass TWriteGate::Run asks
// for, so a path that opens the gate without its checks does not build.
TEST(WriteGatePass, OnlyTheNamedCheckedWritesCanMakeThePass)
{
    EXPECT_FALSE(std::is_default_constructible_v<TCheckedWrite>);
    EXPECT_FALSE((std::is_invocable_v<decltype(&TWriteGate::Run), ISqlDataConn&, const std::function<HResult()>&>));
}

INSTANTIATE_TEST_SUITE_P(Engines, WriteGateTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Odbc" : "Sqlite"; });
