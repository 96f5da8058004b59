// The ODBC layer through the real driver manager: values come back as Qt
// values of their kind through Debian's SQLite ODBC driver, a failure
// carries the driver's message, a statement running on another thread is
// cancelled, and FreeTDS gives up on a closed port and on a server that
// accepted the connection and never answers.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

#include "platform/OdbcDatabase.h"
#include "platform/OdbcRowStream.h"
#include "platform/OdbcWorker.h"
#include "support/OdbcTestSupport.h"
#include "support/SilentTcpServer.h"

namespace {

// Each test gets a new folder and a new database in it, so tables made by one test are not there
// in the next.
class OdbcDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A missing driver fails the test instead of skipping it, so a machine without the driver
        // cannot pass unnoticed.
        ASSERT_FALSE(SqliteOdbcDriver().isEmpty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        ASSERT_TRUE(db.Connect(SqliteOdbcConnectionString(dir.filePath(QStringLiteral("t.db"))), 5))
            << db.LastErrorText().toStdString();
    }
    // For SQL whose rows nobody reads: the statement ends with the call, and only success or
    // failure comes back.
    bool Run(const QString& sql)
    {
        OdbcStatement st(db);
        return st.Execute(sql);
    }

    // Declared before the connection, so destroyed after it: the folder is removed only once db,
    // which has its file open, is gone.
    QTemporaryDir dir;
    OdbcDatabase db;
};

TEST_F(OdbcDatabaseTest, ValuesComeBackAsTheirKinds)
{
    ASSERT_TRUE(Run(QStringLiteral("create table T(n INTEGER, r REAL, t TEXT, b BLOB)")));
    // At three bytes of UTF-8 each, 300000 characters make 900000 bytes, so a text cut at some
    // buffer's end would show. The tail adds characters with a meaning in SQL or in patterns.
    const QString longText = QString(300000, QChar(u'张')) + QStringLiteral("'%_\\");
    // QString::replace changes the string it is called on, so the quotes are doubled in a copy and
    // longText stays as the value to compare with.
    ASSERT_TRUE(Run(QStringLiteral("insert into T values (-42, 2.5, '%1', X'00FF10')").arg(QString(longText).replace(
        QStringLiteral("'"), QStringLiteral("''")))));
    ASSERT_TRUE(Run(QStringLiteral("insert into T values (NULL, NULL, NULL, NULL)")));

    OdbcStatement st(db);
    // SQLite sorts NULL below every number, so descending order brings the row with -42 first and
    // the row of NULLs second.
    ASSERT_TRUE(st.Execute(QStringLiteral("select n, r, t, b from T order by n desc")));
    ASSERT_EQ(st.ColumnCount(), 4);
    const QVector<OdbcColumn> columns = st.Columns();
    EXPECT_EQ(columns[0].name, QStringLiteral("n"));
    EXPECT_EQ(columns[0].kind, OdbcKind::Integer);
    EXPECT_EQ(columns[1].kind, OdbcKind::Real);
    EXPECT_EQ(columns[2].kind, OdbcKind::Text);
    EXPECT_EQ(columns[3].kind, OdbcKind::Binary);

    OdbcRow row;
    ASSERT_EQ(st.Fetch(row), 1);
    EXPECT_EQ(row[0].toLongLong(), -42);
    EXPECT_DOUBLE_EQ(row[1].toDouble(), 2.5);
    EXPECT_EQ(row[2].toString(), longText);
    // The length is given because the first byte is zero, where a C string would end.
    EXPECT_EQ(row[3].toByteArray(), QByteArray("\x00\xFF\x10", 3));
    ASSERT_EQ(st.Fetch(row), 1);
    // NULL arrives as an invalid QVariant, which a caller can tell from 0 or an empty text.
    for (const QVariant& v : row)
        EXPECT_FALSE(v.isValid());
    // Fetch answers 1 for a row and 0 once there are no more.
    EXPECT_EQ(st.Fetch(row), 0);
}

TEST_F(OdbcDatabaseTest, FailureCarriesTheDriversMessage)
{
    OdbcStatement st(db);
    EXPECT_FALSE(st.Execute(QStringLiteral("select * from NoSuchTable")));
    EXPECT_TRUE(db.LastErrorText().contains(QStringLiteral("no such table"))) << db.LastErrorText().toStdString();
    EXPECT_FALSE(db.LastState().isEmpty());
}

TEST_F(OdbcDatabaseTest, RunningStatementIsCancelledFromAnotherThread)
{
    auto worker = OdbcWorker::Start();
    const QString text = SqliteOdbcConnectionString(dir.filePath(QStringLiteral("w.db")));
    // Each starts as the opposite of what is expected, so a job that never ran cannot pass. The
    // jobs write to these locals by reference, and the test reads them only after the ticket is
    // done.
    bool connected = false, executed = true;
    QString error;
    ASSERT_TRUE(worker->Post([&](OdbcDatabase& w) { connected = w.Connect(text, 5); })->Wait(10000));
    ASSERT_TRUE(connected);
    auto ticket = worker->Post([&](OdbcDatabase& w) {
        OdbcStatement st(w);
        executed = st.Execute(QStringLiteral(
            "with recursive c(x) as (select 1 union all select x+1 from c where x<500000000) select count(*) from c"));
        // Read inside the job, right after the statement, while the connection is still in the
        // worker's hands.
        error = w.LastErrorText();
    });
    QElapsedTimer timer;
    timer.start();
    // False means that the job had not ended after 300 ms, so there is something left to cancel.
    EXPECT_FALSE(ticket->Wait(300));
    // A busy machine may start the statement late: cancel until it has ended.
    bool cancelled = false;
    // At most 100 turns of 100 ms, so a cancel that never works fails the test after about ten
    // seconds instead of hanging it.
    for (int i = 0; i < 100 && !ticket->IsDone(); ++i) {
        // CancelRunning stands first because || skips its right side once the left is true; the
        // other way round, no further cancel would be sent after the first success.
        cancelled = worker->CancelRunning() || cancelled;
        ticket->Wait(100);
    }
    ASSERT_TRUE(ticket->IsDone());
    EXPECT_TRUE(cancelled);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(executed);
    EXPECT_TRUE(error.contains(QStringLiteral("interrupt"))) << error.toStdString();
    EXPECT_TRUE(worker->Retire(5000));
}

TEST_F(OdbcDatabaseTest, RowStreamHandsRowsOverInChunksAndStops)
{
    ASSERT_TRUE(Run(QStringLiteral("create table N(x INTEGER)")));
    ASSERT_TRUE(Run(QStringLiteral(
        "insert into N with recursive c(x) as (select 1 union all select x+1 from c where x<5000) select x from c")));
    // -1 stands for no limit, and 0 is a real limit that lets no row through.
    for (qint64 limit : {qint64(-1), qint64(1), qint64(0)}) {
        OdbcRowStream stream;
        OdbcStatement st(db);
        ASSERT_TRUE(st.Execute(QStringLiteral("select x from N order by x")));
        // Pump hands over rows while Take collects them, so the two need separate threads.
        std::thread pump([&] { stream.Pump(db, st, limit); });
        qint64 total = 0, sum = 0;
        QVector<OdbcRow> chunk;
        for (;;) {
            const auto next = stream.Take(chunk, 50);
            if (next == OdbcRowStream::Next::End)
                break;
            for (const OdbcRow& r : chunk) {
                ++total;
                sum += r[0].toLongLong();
            }
            // Emptied so that no row is counted again on a turn where Take only waited.
            chunk.clear();
        }
        pump.join();
        EXPECT_TRUE(stream.Ok());
        EXPECT_EQ(total, limit < 0 ? 5000 : limit) << limit;
        // The rows are 1 to 5000 in order, so all of them sum to 5000 * 5001 / 2 = 12502500. With
        // limit 1 the only row is 1, and with limit 0 the sum is 0, so both equal the limit.
        EXPECT_EQ(sum, limit < 0 ? 5000LL * 5001 / 2 : limit) << limit;
    }

    // A reader that stops after the first chunk holds the worker back no longer.
    OdbcRowStream stream;
    OdbcStatement st(db);
    ASSERT_TRUE(st.Execute(QStringLiteral("select x from N")));
    std::thread pump([&] { stream.Pump(db, st, -1); });
    QVector<OdbcRow> chunk;
    // Leaves the loop at the first chunk, with most rows still to come.
    while (stream.Take(chunk, 50) == OdbcRowStream::Next::Waiting) {
    }
    // Has to come before the join: a pump waiting for its reader would otherwise never end.
    stream.RequestStop();
    pump.join();
    EXPECT_TRUE(stream.StopRequested());
}

TEST(OdbcConnectValue, PartsAreBracedOrRefused)
{
    struct Case {
        QString value;
        bool ok;
        QString quoted;
    };
    // Braces keep a semicolon inside the value, so "a;Port=1" adds no setting. A closing brace is
    // passed on as it is unless a semicolon follows it, which would end the value early; that and
    // a NUL character are refused.
    const Case cases[] = {
        {QStringLiteral("host"), true, QStringLiteral("{host}")},
        {QStringLiteral("a;Port=1"), true, QStringLiteral("{a;Port=1}")},
        {QStringLiteral("x}y'z \"w\""), true, QStringLiteral("{x}y'z \"w\"}")},
        {QStringLiteral(" 张 "), true, QStringLiteral("{ 张 }")},
        {QString(), true, QStringLiteral("{}")},
        {QStringLiteral("a};UID=sa"), false, QString()},
        {QStringLiteral("a") + QChar(0), false, QString()},
    };
    for (const Case& c : cases) {
        QString quoted;
        EXPECT_EQ(OdbcDatabase::QuoteConnectValue(c.value, quoted), c.ok) << c.value.toStdString();
        if (c.ok) {
            EXPECT_EQ(quoted, c.quoted);
        }
    }
}

TEST(OdbcFreeTds, GivesUpOnAClosedPortAndOnASilentServer)
{
    ASSERT_FALSE(FreeTdsOdbcDriver().isEmpty()) << "the FreeTDS ODBC driver (tdsodbc) is not installed";
    const QString form = QStringLiteral("Driver={%1};Server={127.0.0.1};Port={%2};Database={db};UID={u};PWD={p};"
                                        "TDS_Version=7.4;");
    OdbcDatabase db;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(db.Connect(form.arg(FreeTdsOdbcDriver()).arg(SilentTcpServer::ClosedPort()), 5));
    // Less than the 5 seconds allowed, so the closed port was reported at once and not by running
    // out of time.
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_TRUE(db.LastErrorText().contains(QStringLiteral("Unable to connect"))) << db.LastErrorText().toStdString();

    SilentTcpServer silent;
    ASSERT_TRUE(silent.IsListening());
    timer.restart();
    EXPECT_FALSE(db.Connect(form.arg(FreeTdsOdbcDriver()).arg(silent.Port()), 1));
    // Nearly the whole second allowed has to pass, which shows that the connection waited for an
    // answer.
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_LT(timer.elapsed(), 8000);
    // HYT00 is the ODBC state for an expired time-out.
    EXPECT_EQ(db.LastState(), QStringLiteral("HYT00")) << db.LastErrorText().toStdString();
    // The server did accept the connection, so the failure came from its silence and not from a
    // refusal.
    EXPECT_TRUE(silent.WaitAccepted(1));
}

} // namespace
