// The write gate on both engines (SQLite, and the ODBC engine through the
// SQLite ODBC driver on a book file): a changing statement outside every door
// is refused, logged and told to the stray-write listener, and writes
// nothing; inside the gate, the bookkeeping scope or the fixtures' door it
// is carried out; the gate's door is open exactly as long as its transaction,
// and a nested gate joins it.
#include <QTemporaryDir>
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
    static QString Insert(int n) { return QStringLiteral("insert into Rows(n) values (%1);").arg(n); }

    QTemporaryDir dir;
    Ref<ISqlDataConn> conn;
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
    EXPECT_EQ(TWriteGate::Run(*conn,
                              [&]() -> HResult {
                                  openInside = TWriteGate::IsOpen(*conn);
                                  if (conn->ExecuteNoRecords(Insert(1)) != S_OK)
                                      return E_FAIL;
                                  // A checked write inside another joins its transaction.
                                  return TWriteGate::Run(*conn, [&] { return conn->ExecuteBatch(Insert(2)); });
                              }),
              S_OK)
        << conn->GetLastError().toStdString();
    EXPECT_TRUE(openInside);
    EXPECT_FALSE(TWriteGate::IsOpen(*conn)) << "the door closes with the transaction";
    // What the gate refuses is not kept, the nested write neither.
    EXPECT_EQ(TWriteGate::Run(*conn,
                              [&]() -> HResult {
                                  if (TWriteGate::Run(*conn, [&] { return conn->ExecuteNoRecords(Insert(3)); }) != S_OK)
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

// A door held by a scope that outlives its connection is harmless.
TEST_P(WriteGateTest, AScopeMayOutliveItsConnection)
{
    auto scope = std::make_unique<TBookkeepingScope>(*conn, TBookkeeping::UseCounter);
    EXPECT_EQ(conn->ExecuteNoRecords(Insert(1)), S_OK);
    conn->Disconnect();
    conn.reset();
    scope.reset();
}

INSTANTIATE_TEST_SUITE_P(Engines, WriteGateTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Odbc" : "Sqlite"; });
