// The ODBC engine against a real SQL Server through FreeTDS. These tests run
// when TAV_TEST_SRV_LOCATOR names a data base ("SRV:<server>[,<port>]|<db>")
// that the SQL login TAV_TEST_SRV_USER / TAV_TEST_SRV_PASSWORD may use, and
// are skipped otherwise. They work in a temporary table of their session and
// leave the data base as they found it.
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/TickCount.h"
#include "data/MsSqlTunnelBuilder.h"
#include "data/OdbcDataConn.h"
#include "data/SrvLocator.h"
#include "support/RecordingProgress.h"
#include "support/FixtureWrites.h"

namespace {

// Runs the ODBC engine against a live server and checks what is stored, what is taken back and
// what comes out again. SetUp opens one connection per test and creates #Probe on it; the tests
// build statements with the connection's literal helpers, run them through Fixture and then look
// at the row count and the open transactions. The table belongs to the session, so all work on it
// must go through conn. The last test uses the book's real tables instead and removes its hosts
// itself.
class SqlServerBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString locator = qEnvironmentVariable("TAV_TEST_SRV_LOCATOR");
        // After a skip in SetUp gtest does not run the test body, so the tests can use conn
        // without checking it.
        if (locator.isEmpty())
            GTEST_SKIP() << "no SQL Server given (TAV_TEST_SRV_LOCATOR)";
        QString rest;
        ASSERT_TRUE(TSrvLocator::TextAfterTag(locator, rest)) << "TAV_TEST_SRV_LOCATOR must start with SRV:";
        const TSrvLocator where = TSrvLocator::Split(rest, QStringLiteral("tav11Data"));
        // Filled by position, with the password before the login. The closing 0 asks for an SQL
        // login; 1 would mean a Windows log-in, which the builder refuses.
        TMsSqlTunnelBuilder tunnel{where.Server, where.Port, where.Database, QStringLiteral("Tav 11 tests"),
                                   qEnvironmentVariable("TAV_TEST_SRV_PASSWORD"),
                                   qEnvironmentVariable("TAV_TEST_SRV_USER"), 0};
        QString why;
        conn = TOdbcDataConn::OpenSqlServer(locator, tunnel, TOdbcDataConn::DefaultConnectTimeoutMs, nullptr, why);
        ASSERT_TRUE(conn) << why.toStdString();
        // Differs from the working settings in the password alone, so a refusal cannot come from a
        // wrong server or data base.
        wrongPassword = tunnel;
        wrongPassword.Password += QStringLiteral("-wrong");
        // The # makes the table local to the session, and the server drops it when the connection
        // ends, so no TearDown is needed. The batch test relies on the primary key to make an
        // insert fail.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral(
                      "create table #Probe (IID uniqueidentifier primary key, Name nvarchar(max), Amount money, "
                      "At datetime, Flag bit, Data varbinary(max))")),
                  S_OK)
            << conn->GetLastError().toStdString();
    }
    // Also used after failed or stopped commands to show that the connection still takes work.
    int Count() { return conn->QueryValue(QStringLiteral("select count(*) from #Probe")).toInt(); }
    // Anything but 0 after a command means a transaction was left open, which would keep its locks
    // and draw the next statements into it.
    int TranCount() { return conn->QueryValue(QStringLiteral("select @@TRANCOUNT")).toInt(); }
    // Only builds the text, so that several inserts can be joined into one batch. At, Flag and
    // Data are not named and become NULL.
    QString Insert(const QUuid& id, const QString& name, Currency amount = Currency())
    {
        return conn->InsertSql(QStringLiteral("#Probe"),
                               {QStringLiteral("IID"), QStringLiteral("Name"), QStringLiteral("Amount")},
                               {conn->GuidToSql(id), conn->QuotedStr(name), conn->CurrencyToSql(amount)});
    }

    Ref<TOdbcDataConn> conn;
    TMsSqlTunnelBuilder wrongPassword;
};

TEST_F(SqlServerBookTest, WrongPasswordIsRefusedWithTheServersMessage)
{
    QString why;
    // The locator is a mere label here, as the connection is made from the tunnel. "Login failed"
    // is the server's own wording, so finding it shows that its message reaches the caller.
    EXPECT_FALSE(TOdbcDataConn::OpenSqlServer(QStringLiteral("SRV:x"), wrongPassword, 10000, nullptr, why));
    EXPECT_TRUE(why.contains(QStringLiteral("Login failed"))) << why.toStdString();
}

TEST_F(SqlServerBookTest, LiteralsAndServerTimeComeBackExactly)
{
    const QDateTime now = conn->GetServerTime();
    ASSERT_TRUE(now.isValid());
    // The server may stand in another time zone, so a difference of up to a day passes.
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 24 * 3600);

    const QUuid id(QStringLiteral("{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}"));
    // The quote, the LIKE signs, the backslash and the Chinese characters try the escaping and the
    // encoding. The 300000 letters go far beyond the 4000 characters of a plain nvarchar, so a
    // value cut off on the way would show.
    const QString name = QStringLiteral("O'Neil 100%_off \\ 张三 ") + QString(300000, QLatin1Char('x'));
    // A datetime keeps milliseconds in steps ending in 0, 3 or 7. 10 ms comes back as it is, while
    // 9 would return as 10 and fail the comparison.
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9, 10));
    // Larger than 32 bits can hold (4294967295), so a cut on the way would show.
    const Currency amount = Currency::FromRaw(12345678901);
    // The length is given because the data starts with a zero byte, at which the constructor would
    // otherwise stop and leave the array empty.
    const QByteArray data("\x00\x01\xAB", 3);
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->InsertSql(
                  QStringLiteral("#Probe"),
                  {QStringLiteral("IID"), QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("At"),
                   QStringLiteral("Flag"), QStringLiteral("Data")},
                  {conn->GuidToSql(id), conn->QuotedStr(name), conn->CurrencyToSql(amount), conn->DateTimeToSql(when),
                   conn->BoolToSql(true), conn->BinToSql(data)})),
              S_OK)
        << conn->GetLastError().toStdString();
    // Set inside the callback, so that a result without a row cannot pass with its checks never
    // run.
    bool read = false;
    EXPECT_EQ(conn->ReadOneRow(QStringLiteral("select IID, Name, Amount, At, Flag, Data from #Probe where IID=")
                                   + conn->GuidToSql(id),
                               [&](const ISqlFields& f) {
                                   read = true;
                                   EXPECT_EQ(f.AsGuid(0), id);
                                   EXPECT_EQ(f.AsString(0), QStringLiteral("{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}"));
                                   EXPECT_EQ(f.AsString(1), name);
                                   EXPECT_EQ(f.AsCurrency(2), amount);
                                   // The generic value must also hold a Currency, not a floating
                                   // number that merely looks the same.
                                   EXPECT_EQ(f.Value(2).value<Currency>(), amount);
                                   EXPECT_EQ(f.AsDateTime(3), when);
                                   EXPECT_TRUE(f.AsBool(4));
                                   EXPECT_EQ(f.AsBytes(5), data);
                                   return true;
                               }),
              S_OK);
    EXPECT_TRUE(read);
}

TEST_F(SqlServerBookTest, BatchRollsBackWholeWithTheServersMessage)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    // The third insert repeats the key of the first, so two rows are already in when the batch
    // fails. A count of 0 shows that they were taken back too.
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql({Insert(a, QStringLiteral("a")), Insert(b, QStringLiteral("b")),
                                                Insert(a, QStringLiteral("again"))})),
              E_FAIL);
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("PRIMARY KEY"))) << conn->GetLastError().toStdString();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(TranCount(), 0);

    // An error that does not abort the transaction by itself (a missing table).
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql({Insert(a, QStringLiteral("a")),
                                                QStringLiteral("insert into NoSuchTableHere values (1);")})),
              E_FAIL);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(TranCount(), 0);

    // Uses the keys of the failed batches again: a row left over from them would make this one
    // fail on the primary key.
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql({Insert(a, QStringLiteral("a")), Insert(b, QStringLiteral("b"))})), S_OK);
    EXPECT_EQ(Count(), 2);
}

TEST_F(SqlServerBookTest, LongBatchIsStoppedAndKeepsNothing)
{
    RecordingProgress sink;
    QElapsedTimer timer;
    timer.start();
    // Asks for the stop after half a second while the server is held for 30. Ending within 10
    // seconds shows that the running statement was broken off and not waited for.
    sink.stopWhen = [&] { return timer.elapsed() > 500; };
    EXPECT_EQ(Fixture(conn)->ExecuteBatchAsync(conn->JoinSql({Insert(QUuid::createUuid(), QStringLiteral("x")),
                                                     QStringLiteral("WAITFOR DELAY '00:00:30';")}),
                                      &sink),
              E_FAIL);
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(sink.begun, QStringList{QStringLiteral("开始执行命令")});
    // The stop must end the statement and not the session, since #Probe would vanish with it and
    // the count below would fail.
    EXPECT_TRUE(conn->IsConnected());
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(TranCount(), 0);
}

TEST_F(SqlServerBookTest, ReadStreamsAndStopsKeepingWhatWasRead)
{
    ManualTickClock clock;
    RecordingProgress sink;
    // Wants to stop from the start, so the number of rows kept shows when the reader first asks.
    // Each row moves the clock by 1 ms: after 100 rows the read goes on, after row 101 more than
    // 100 ms have passed and it ends with S_FALSE.
    sink.stopWhen = [] { return true; };
    auto target = std::make_shared<TInterfaceList>();
    TSqlAdoTaskRec task;
    // The cross join yields far more rows than are needed, and ordering by a constant needs no
    // sort, so the first rows arrive at once.
    task.Sql = QStringLiteral("select top 100000 row_number() over (order by (select null)) from sys.all_objects a "
                              "cross join sys.all_objects b");
    task.Target = target;
    task.Reader = [&](const ISqlFields&) -> Ref<IInterface> {
        clock.Advance(1);
        return std::make_shared<TInterfaceList>();
    };
    EXPECT_EQ(conn->Read(task, &sink), S_FALSE);
    EXPECT_EQ(target->Count(), 101);
    EXPECT_EQ(Count(), 0);  // the connection works on
}

TEST_F(SqlServerBookTest, TextsOutsideGbkAndWithNulKeepEveryCharacter)
{
    // The rare characters and the emoji take two UTF-16 units each, and the last text has a zero
    // in the middle: all 3 of its characters must return, where a C string would end after "a".
    const QString texts[] = {QStringLiteral("𠀀𠀁"), QStringLiteral("😀 emoji"), QStringLiteral("é"),
                             QStringLiteral("主机\"号"), QStringLiteral("a") + QChar(0) + QStringLiteral("b")};
    for (const QString& text : texts) {
        const QUuid id = QUuid::createUuid();
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(Insert(id, text)), S_OK) << conn->GetLastError().toStdString();
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select Name from #Probe where IID=") + conn->GuidToSql(id)).toString(),
                  text);
        // A look-up by the text finds it.
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select IID from #Probe where Name=") + conn->QuotedStr(text)).toString(),
                  GUIDToString(id));
    }
}

TEST_F(SqlServerBookTest, WriteTransactionHoldsTheBooksWriteLock)
{
    QString mode;
    // The mode is asked inside the body because the lock belongs to the transaction and is gone
    // once it ends. The single row and the count of 0 afterwards show that the S_OK of the body
    // led to a commit.
    EXPECT_EQ(conn->RunWriteTransaction([&] {
        mode = conn->QueryValue(QStringLiteral("select APPLOCK_MODE(N'public', N'TavWriteTransaction', N'Transaction')"))
                   .toString();
        return Fixture(conn)->ExecuteBatch(Insert(QUuid::createUuid(), QStringLiteral("locked")));
    }),
              S_OK)
        << conn->GetLastError().toStdString();
    EXPECT_EQ(mode, QStringLiteral("Exclusive"));
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(TranCount(), 0);
}

TEST_F(SqlServerBookTest, HostIdentityAndMoveLogBehaveAsInAnSqliteBook)
{
    // OBJECT_ID is NULL for a table that does not exist, so an empty data base skips this test and
    // can still serve the others.
    if (conn->QueryValue(QStringLiteral("select OBJECT_ID(N'CHostObject')")).isNull())
        GTEST_SKIP() << "the data base has no book schema";
    // A new model for this run keeps its hosts apart from those already stored and lets the delete
    // at the end find them.
    const QUuid model = QUuid::createUuid();
    // A null serial is written as NULL and an empty one as a quoted empty text; the cases below
    // need both.
    auto host = [&](const QUuid& id, const QString& serial) {
        return Fixture(conn)->ExecuteBatch(conn->InsertSql(
            QStringLiteral("CHostObject"), {QStringLiteral("IID"), QStringLiteral("Host_model_IID"), QStringLiteral("Host_serial_number")},
            {conn->GuidToSql(id), conn->GuidToSql(model), serial.isNull() ? QStringLiteral("NULL") : conn->QuotedStr(serial)}));
    };
    const QUuid first = QUuid::createUuid();
    struct Case {
        QString serial;
        HResult result;
    };
    // The order matters, as each case meets the rows before it. "ab-1" and "AB-1" may stand side
    // by side, missing and empty serials may repeat, and the second "ab-1" of the same model is
    // refused.
    const Case cases[] = {{QStringLiteral("ab-1"), S_OK}, {QStringLiteral("AB-1"), S_OK}, {QString(), S_OK},
                          {QString(), S_OK},            {QStringLiteral(""), S_OK},     {QStringLiteral(""), S_OK},
                          {QStringLiteral("ab-1"), E_FAIL}};
    EXPECT_EQ(host(first, QStringLiteral("first")), S_OK) << conn->GetLastError().toStdString();
    for (const Case& c : cases)
        EXPECT_EQ(host(QUuid::createUuid(), c.serial), c.result) << c.serial.toStdString();
    // Two move-log rows of one host in one statement are refused.
    const QString row = QStringLiteral("(%1, %2)").arg(conn->GuidToSql(QUuid::createUuid()), conn->GuidToSql(first));
    // The two rows have different IIDs, so the clash is in the host and not in the key of the log.
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("insert into RHostMoveLog (IID, Host_IID) values ") + row + QLatin1Char(',')
                                 + QStringLiteral("(%1, %2);").arg(conn->GuidToSql(QUuid::createUuid()), conn->GuidToSql(first))),
              E_FAIL);
    // These tables outlive the session, so the hosts are deleted by hand. The checks above are
    // EXPECT and not ASSERT, so a failed one does not keep the test from getting here.
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("delete from CHostObject where Host_model_IID=") + conn->GuidToSql(model)), S_OK);
}

} // namespace
