// The ODBC engine of the connection, for real through unixODBC and Debian's
// SQLite ODBC driver on a book file made by the book creator: connecting,
// literals, batches that keep all or nothing, reads that stream with
// progress and stop, a long batch stopped by the user, errors, two
// connections on one book, keep-alive and re-entry.
#include <QElapsedTimer>
#include <algorithm>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/TickCount.h"
#include "data/AccountBookInfo.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/OdbcDataConn.h"
#include "data/SqliteBookCreator.h"
#include "data/SqliteDataConn.h"
#include "platform/FailureWords.h"
#include "support/OdbcTestSupport.h"
#include "support/RecordingProgress.h"
#include "support/ThrowingCalls.h"
#include "support/TsqlCapture.h"
#include "support/FixtureWrites.h"

namespace {

// SetUp seeds the book with this type id and the first test reads it back through the connection,
// so both must go on using this one constant.
const QUuid kOdbcBookType(QStringLiteral("{923CD1EA-A116-4394-8124-C5AE2578FB53}"));

// Remembers the positions a read reports.
class TOdbcPositionProgress : public RecordingProgress {
public:
    // Notes the pair first and then hands back the base class's answer unchanged, so a stop asked
    // for through the base's stopWhen still reaches the read.
    int SetProgress(unsigned position, unsigned max, const QString& text) override
    {
        positions.append({position, max});
        return RecordingProgress::SetProgress(position, max, text);
    }
    // Kept apart from SetProgress so a test can tell which kind of report a read made: positions
    // when it was given an expected row count, steps when it was not.
    int StepProgress(int index, const QString& text) override
    {
        steps.append(index);
        return RecordingProgress::StepProgress(index, text);
    }
    // Pairs of position and maximum in the order reported, for instance (101, 500) for the first
    // report of a read that expects 500 rows.
    QList<QPair<unsigned, unsigned>> positions;
    QList<int> steps;
};

// An element that keeps one text.
class TOdbcTextItem : public TInterfacedObject {
public:
    explicit TOdbcTextItem(QString t) : text(std::move(t)) {}
    QString text;
};

// Answers the book's write lock as SQL Server's sp_getapplock does, with the
// result code `code`; everything else is the SQLite dialect of the book file.
class TLockAnsweringDialect final : public TSqlDialect {
public:
    explicit TLockAnsweringDialect(int code) : code_(code) {}
    // Kind and the other forwarded members must all answer for SQLite, because the statements
    // really run on a SQLite file. Only the lock query below differs, so any change in behaviour
    // comes from the lock's answer alone.
    int Kind() const override { return Lite().Kind(); }
    QString GuidToSql(const QUuid& id) const override { return Lite().GuidToSql(id); }
    QString DateTimeToSql(const QDateTime& value) const override { return Lite().DateTimeToSql(value); }
    QString BinToSql(const QByteArray& bytes) const override { return Lite().BinToSql(bytes); }
    QString TextToSql(const QString& text) const override { return Lite().TextToSql(text); }
    QString WrapBatch(const QString& statements) const override { return Lite().WrapBatch(statements); }
    QStringList SplitCommands(const QString& text) const override { return Lite().SplitCommands(text); }
    QStringList BatchCommands(const QString& statements) const override { return Lite().BatchCommands(statements); }
    QString RollbackCommand() const override { return Lite().RollbackCommand(); }
    QString BeginWriteCommand() const override { return Lite().BeginWriteCommand(); }
    QString CommitWriteCommand() const override { return Lite().CommitWriteCommand(); }
    // Needs no lock procedure in the data base: with code -1 the text is "select -1 as
    // LockResult", which SQLite answers with one row holding -1, as if a server had refused the
    // lock.
    QString WriteLockQuery() const override { return QStringLiteral("select %1 as LockResult").arg(code_); }

private:
    static const TSqlDialect& Lite() { return TSqlDialect::Sqlite(); }
    int code_;
};

// GoogleTest builds a new fixture for each test, so each one has its own directory, book and open
// connection. Tables such as Numbers or K can therefore be created without looking whether another
// test made them.
class OdbcDataConnTest : public ::testing::Test {
protected:
    // Makes the book with the SQLite engine and then opens it through ODBC. A failed ASSERT here
    // keeps the test body from running, so the tests may use conn without checking it again.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Checked before anything is connected, so a machine without the driver fails with this
        // message rather than with a connect error that is hard to read.
        ASSERT_FALSE(SqliteOdbcDriver().isEmpty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        file = dir.filePath(QStringLiteral("book.tav"));
        TSqliteBookSeed seed;
        seed.TypeIID = kOdbcBookType;
        // The name lies outside ASCII, so reading it back over ODBC also checks that characters
        // are converted properly on the way.
        seed.BookName = QStringLiteral("服务器账套");
        QString why;
        auto lite = TSqliteBookCreator::Create(file, seed, &why);
        ASSERT_TRUE(lite) << why.toStdString();
        // The creator's own connection is closed before the ODBC one opens, so each test starts
        // with no second connection on the file.
        lite->Disconnect();
        conn = Open();
        ASSERT_TRUE(conn->IsConnected()) << conn->GetLastError().toStdString();
    }
    // Gives a further connection to the same file on each call. A failed connect is not reported
    // here: the caller has to ask IsConnected or let its next command fail.
    Ref<TOdbcDataConn> Open()
    {
        // The first text is what the connection shows of itself, in GetConnectionString and as the
        // progress caption while connecting. The second is what the driver manager gets.
        auto c = std::make_shared<TOdbcDataConn>(TSqlDialect::Sqlite(), QStringLiteral("SRV:test|book"),
                                                 SqliteOdbcConnectionString(file));
        c->Connect(nullptr);
        return c;
    }
    // The table name goes into the statement as it stands, so pass only fixed names. A null value
    // would come out of toInt as 0.
    int Count(ISqlDataConn& c, const QString& table)
    {
        return c.QueryValue(QStringLiteral("select count(*) from ") + table).toInt();
    }
    // Fills Numbers with 1 to n. The recursion starts at 1 and adds 1 while x is below n, so n=3
    // gives 1, 2, 3. Call it once per test, since the table is created each time; a failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void FillNumbers(int n)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table Numbers(x INTEGER);\r\n"
                                                    "insert into Numbers with recursive c(x) as (select 1 union all "
                                                    "select x+1 from c where x<%1) select x from c;")
                                         .arg(n)),
                  S_OK)
            << conn->GetLastError().toStdString();
    }

    // Members are destroyed in reverse order, so conn lets go of the book before the directory is
    // removed with the file in it. Keep dir declared first.
    QTemporaryDir dir;
    QString file;
    Ref<TOdbcDataConn> conn;
};

TEST_F(OdbcDataConnTest, OpensTheBookAndReadsItsIdentity)
{
    EXPECT_EQ(conn->GetDbKind(), kDbKindSqlite);
    // The text shown is the name given to the constructor, not the driver's connection string.
    EXPECT_EQ(conn->GetConnectionString(), QStringLiteral("SRV:test|book"));
    TDbValueAccountBookInfo info(conn);
    EXPECT_EQ(info.GetTypeIID(), kOdbcBookType);
    EXPECT_EQ(info.GetName(), QStringLiteral("服务器账套"));
    QStringList users;
    EXPECT_EQ(info.FillUserNames(users), S_OK);
    EXPECT_TRUE(conn->IsAvailable());
    EXPECT_FALSE(conn->GetErrorFlag());
}

// Writes one row per case with the literals the connection makes and reads it back through the
// typed accessors, so an error in either direction shows as a difference.
TEST_F(OdbcDataConnTest, LiteralsComeBackUnchanged)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table Scratch(t TEXT, g TEXT, d TEXT, m REAL, b INTEGER, n INTEGER);")),
              S_OK);
    // Holds a quote, both LIKE wildcards, a backslash and Chinese characters. The 300000 letters
    // after them make the value too long for a read that fetches a text in one small piece.
    const QString text = QStringLiteral("O'Neil 100%_off \\ 张三 ") + QString(300000, QLatin1Char('x'));
    const QUuid id(QStringLiteral("{E70A1B2C-3D4E-4F50-8A6B-7C8D9E0F1A2B}"));
    // The 10 milliseconds matter: a literal or a reader that kept whole seconds only would fail
    // the comparison.
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9, 10));
    struct Case {
        Currency money;
        bool flag;
        int number;
    };
    // The first amount is beyond 32 bits in its raw form, and the second is one raw unit below
    // zero, where a wrong rounding or a lost sign would show. The number also serves as the key of
    // the row, so it must differ between cases.
    const Case cases[] = {{Currency::FromRaw(12345678901), true, -42}, {Currency::FromRaw(-1), false, 0}};
    for (const Case& c : cases) {
        // Columns and values are matched by position, and the values must already be literals,
        // which is why each goes through its own conversion first.
        const QString insert = conn->InsertSql(
            QStringLiteral("Scratch"),
            {QStringLiteral("t"), QStringLiteral("g"), QStringLiteral("d"), QStringLiteral("m"), QStringLiteral("b"),
             QStringLiteral("n")},
            {conn->QuotedStr(text), conn->GuidToSql(id), conn->DateTimeToSql(when), conn->CurrencyToSql(c.money),
             conn->BoolToSql(c.flag), conn->IntToSql(c.number)});
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(insert), S_OK) << conn->GetLastError().toStdString();
        // The expectations inside the callback check nothing if it never runs; this flag proves
        // that it did.
        bool read = false;
        const HResult r = conn->ReadOneRow(
            QStringLiteral("select t, g, d, m, b, n from Scratch where n=") + conn->IntToSql(c.number),
            [&](const ISqlFields& f) {
                read = true;
                EXPECT_EQ(f.AsString(0), text);
                EXPECT_EQ(f.AsGuid(1), id);
                EXPECT_EQ(f.AsDateTime(2), when);
                EXPECT_EQ(f.AsCurrency(3), c.money);
                EXPECT_EQ(f.AsBool(4), c.flag);
                EXPECT_EQ(f.AsInt(5), c.number);
                // Column names are found in any letter case: "N" finds the column selected as n,
                // the sixth one, at index 5.
                EXPECT_EQ(f.IndexOf(QStringLiteral("N")), 5);
                return true;
            });
        EXPECT_EQ(r, S_OK);
        EXPECT_TRUE(read);
    }
    // Both rows hold the text "100%_off", so the escaped pattern must find 2. The percent sign and
    // the underscore in it have to match themselves and not act as wildcards.
    const QString pattern = QStringLiteral("%") + LikeEscape(QStringLiteral("100%_off")) + QStringLiteral("%");
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from Scratch where t like ") + conn->LikeToSql(pattern))
                  .toInt(),
              2);
    // The counter-check: the stored text has a percent sign after 100 and no x, so the same kind
    // of query finds nothing. Without it, a pattern that matches any text would pass as well.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from Scratch where t like ")
                               + conn->LikeToSql(QStringLiteral("%") + LikeEscape(QStringLiteral("100x_off")) + QStringLiteral("%")))
                  .toInt(),
              0);
}

// Breaks a batch at its last statement and expects the earlier ones undone, then runs a good batch
// on the same connection to show that the rollback left no transaction open.
TEST_F(OdbcDataConnTest, BatchIsAllOrNothingWithTheDriversMessage)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table K(id INTEGER PRIMARY KEY, v TEXT);")), S_OK);
    // The first two inserts are valid and the third repeats key 1, so the failure comes after two
    // rows were written. The semicolons and the words begin and end inside the texts must not be
    // taken for the end of a statement.
    const QString bad = conn->JoinSql({QStringLiteral("insert into K values (1, 'a; b');"),
                                       QStringLiteral("insert into K values (2, 'begin; end;');"),
                                       QStringLiteral("insert into K values (1, 'again');")});
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(bad), E_FAIL);
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive))
        << conn->GetLastError().toStdString();
    EXPECT_EQ(Count(*conn, QStringLiteral("K")), 0);
    EXPECT_FALSE(conn->GetErrorFlag());  // a failing statement is no failure of the link

    // Key 1 can be used again only because the failed batch left nothing behind. The remark ends
    // at its line break, and the insert after it must still run.
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql({QStringLiteral("insert into K values (1, 'a; b');"),
                                                QStringLiteral("-- a remark\r\ninsert into K values (2, 'x');")})),
              S_OK);
    EXPECT_EQ(Count(*conn, QStringLiteral("K")), 2);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select v from K where id=1")).toString(), QStringLiteral("a; b"));

    // Starts at -1, which no row count can be, so the 2 below must have been written by the call.
    int rows = -1;
    EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update K set v='y'"), &rows), S_OK);
    EXPECT_EQ(rows, 2);
}

// Keeps three outcomes apart: a row gives S_OK, no row gives S_FALSE, and a statement that cannot
// run gives E_FAIL with the driver's message.
TEST_F(OdbcDataConnTest, QueriesAnswerRowsNoRowAndFailure)
{
    // Given a value beforehand to show that a query without a row leaves the caller's variable
    // alone. QueryValue has no such variable and answers a null value instead.
    QVariant value(QStringLiteral("untouched"));
    EXPECT_EQ(conn->QueryScalar(QStringLiteral("select FdName from DbValue where 1=0"), value), S_FALSE);
    EXPECT_EQ(value.toString(), QStringLiteral("untouched"));
    EXPECT_TRUE(conn->QueryValue(QStringLiteral("select FdName from DbValue where 1=0")).isNull());
    EXPECT_EQ(conn->QueryScalar(QStringLiteral("select x from NoSuchTable"), value), E_FAIL);
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("no such table"))) << conn->GetLastError().toStdString();

    QStringList names;
    EXPECT_EQ(conn->ReadIntoList(QStringLiteral("select FdName from DbValue order by FdName"), names), S_OK);
    EXPECT_TRUE(names.contains(QStringLiteral("Book")));
    // The message of the query on NoSuchTable was still there a moment ago; a command that
    // succeeds clears it.
    EXPECT_EQ(conn->GetLastError(), QString());

    // The callback builds the element from the row, and ReadFirstRow hands it back as the base
    // interface, so the text can be reached only after a cast.
    auto element = conn->ReadFirstRow(QStringLiteral("select StrValue from DbValue where IID=")
                                          + conn->GuidToSql(DbValueRows::BookIdentity()),
                                      [](const ISqlFields& f) { return std::make_shared<TOdbcTextItem>(f.AsString(0)); });
    ASSERT_TRUE(element);
    EXPECT_EQ(std::dynamic_pointer_cast<TOdbcTextItem>(element)->text, QStringLiteral("服务器账套"));
}

// Runs the same read of 500 rows three times: with a known number of rows, with an unknown one,
// and stopped at the first report.
TEST_F(OdbcDataConnTest, ReadsReportProgressAndKeepWhatWasReadWhenStopped)
{
    FillNumbers(500);
    ManualTickClock clock;
    struct Case {
        int expected;
        bool stop;
        HResult result;
        int rows;
    };
    // With 500 expected rows the read reports positions against that maximum; with 0 it has no
    // maximum and counts steps. The stop is asked for when the first report is due, so the third
    // case keeps the 101 rows read by then and answers S_FALSE, not a failure.
    const Case cases[] = {{500, false, S_OK, 500}, {0, false, S_OK, 500}, {0, true, S_FALSE, 101}};
    for (const Case& c : cases) {
        TOdbcPositionProgress sink;
        // Holds c by reference, which is fine because the sink lives no longer than this turn of
        // the loop.
        sink.stopWhen = [&] { return c.stop; };
        auto target = std::make_shared<TInterfaceList>();
        TSqlAdoTaskRec task;
        task.Caption = QStringLiteral("数字");
        task.Sql = QStringLiteral("select x from Numbers order by x");
        task.ExpectedRows = c.expected;
        task.Target = target;
        // Every row takes a millisecond: a report falls due after 101 rows.
        task.Reader = [&](const ISqlFields& f) -> Ref<IInterface> {
            clock.Advance(1);
            return std::make_shared<TOdbcTextItem>(f.AsString(0));
        };
        EXPECT_EQ(conn->Read(task, &sink), c.result);
        EXPECT_EQ(target->Count(), c.rows);
        EXPECT_EQ(sink.begun, QStringList{QStringLiteral("数字")});
        // Exactly one end for one begin, also when the read was stopped part of the way.
        EXPECT_EQ(sink.ended, 1);
        if (c.expected > 0) {
            ASSERT_FALSE(sink.positions.isEmpty());
            EXPECT_EQ(sink.positions.first(), qMakePair(101u, 500u));
            EXPECT_TRUE(sink.steps.isEmpty());
        } else {
            ASSERT_FALSE(sink.steps.isEmpty());
            EXPECT_EQ(sink.steps.first(), 101);
            EXPECT_TRUE(sink.positions.isEmpty());
        }
        for (const QString& t : sink.texts)
            EXPECT_EQ(t, QStringLiteral("读取中"));
    }
    // The connection goes on working after a stopped read.
    EXPECT_EQ(Count(*conn, QStringLiteral("Numbers")), 500);
}

// The delete succeeds first and the endless-looking insert is then stopped by real time, so
// finding the ten old rows again proves that the whole batch was undone, not just the insert.
TEST_F(OdbcDataConnTest, StoppedLongBatchKeepsNothingAndTheConnectionWorksOn)
{
    FillNumbers(10);
    RecordingProgress sink;
    QElapsedTimer timer;
    timer.start();
    // Turns true after 300 ms and stays true, so it does not matter how often or how exactly the
    // connection asks.
    sink.stopWhen = [&] { return timer.elapsed() > 300; };
    const HResult r = Fixture(conn)->ExecuteBatchAsync(
        QStringLiteral("delete from Numbers;\r\n"
                       "insert into Numbers with recursive c(x) as (select 1 union all select x+1 from c "
                       "where x<400000000) select x from c;"),
        &sink);
    // A stopped batch is a failure, while a stopped read answers S_FALSE: the read keeps its rows,
    // the batch keeps nothing.
    EXPECT_EQ(r, E_FAIL);
    // Writing 400 million rows takes far longer than this limit, so returning within it shows that
    // the stop cut the statement short.
    EXPECT_LT(timer.elapsed(), 8000);
    EXPECT_EQ(sink.begun, QStringList{QStringLiteral("开始执行命令")});
    EXPECT_EQ(sink.ended, 1);
    ASSERT_FALSE(sink.texts.isEmpty());
    EXPECT_EQ(sink.texts.first(), QStringLiteral("执行中.."));
    // The result is the same E_FAIL as for a broken statement; only this text tells the caller
    // that the user stopped it.
    EXPECT_EQ(conn->GetLastError(), FailureWords::Stopped());
    EXPECT_EQ(Count(*conn, QStringLiteral("Numbers")), 10);
    // The driver answered the cancel, so the link is kept. The case where it does not answer is
    // tested further down.
    EXPECT_TRUE(conn->IsConnected());

    // This sink never asks to stop. Deleting 6 to 10 leaves 5 rows and shows that the earlier stop
    // does not carry over to the next batch.
    RecordingProgress quiet;
    EXPECT_EQ(Fixture(conn)->ExecuteBatchAsync(QStringLiteral("delete from Numbers where x>5;"), &quiet), S_OK)
        << conn->GetLastError().toStdString();
    EXPECT_EQ(Count(*conn, QStringLiteral("Numbers")), 5);
}

// Each connection writes in turn, and each must see what the other has committed; a transaction
// left open by one would make the other's next insert fail.
TEST_F(OdbcDataConnTest, TwoConnectionsOnOneBookSeeEachOthersWork)
{
    auto other = Open();
    ASSERT_TRUE(other->IsConnected());
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table Shared(v TEXT);")), S_OK);
    ASSERT_EQ(Fixture(other)->ExecuteBatch(QStringLiteral("insert into Shared values ('from the other');")), S_OK);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select v from Shared")).toString(), QStringLiteral("from the other"));
    // A failed batch of one leaves nothing that blocks the other.
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("insert into Shared values ('x');\r\ninsert into Nowhere values (1);")),
              E_FAIL);
    EXPECT_EQ(Fixture(other)->ExecuteBatch(QStringLiteral("insert into Shared values ('again');")), S_OK);
    // The two rows are 'from the other' and 'again'. The 'x' went in before the statement on the
    // missing table failed and was taken back with it.
    EXPECT_EQ(Count(*conn, QStringLiteral("Shared")), 2);
}

// The progress sink runs in the middle of a read, so a command sent from it enters the connection
// a second time while rows are still being fetched.
TEST_F(OdbcDataConnTest, CommandsWhileAReadRunsAreRefusedAsBusy)
{
    FillNumbers(300);
    ManualTickClock clock;
    TOdbcPositionProgress sink;
    // Begins as S_OK, so the test also fails if the sink is never asked and the inner query never
    // runs.
    HResult inner = S_OK;
    QString innerError;
    // The error text is copied at once, because the outer read goes on afterwards and ends in
    // success on the same connection. Returning false lets it go on.
    sink.stopWhen = [&] {
        QVariant v;
        inner = conn->QueryScalar(QStringLiteral("select 1"), v);
        innerError = conn->GetLastError();
        return false;
    };
    TSqlAdoTaskRec task;
    task.Sql = QStringLiteral("select x from Numbers");
    // The rows themselves are not wanted: the reader only moves the clock, and 300 rows of 1 ms
    // each are enough for a report to fall due.
    task.Reader = [&](const ISqlFields&) -> Ref<IInterface> {
        clock.Advance(1);
        return nullptr;
    };
    // The refused query must not disturb the read that was already running.
    EXPECT_EQ(conn->Read(task, &sink), S_OK);
    EXPECT_EQ(inner, E_FAIL);
    EXPECT_EQ(innerError, FailureWords::ConnectionBusy());
}

// Covers a connection that was closed, one opened again, and one that could never open. Each must
// answer with a failure and a message instead of reaching for a link that is not there.
TEST_F(OdbcDataConnTest, DisconnectedOrUnreachableConnectionsFailPlainly)
{
    conn->Disconnect();
    EXPECT_FALSE(conn->IsConnected());
    QVariant v;
    EXPECT_EQ(conn->QueryScalar(QStringLiteral("select 1"), v), E_FAIL);
    EXPECT_EQ(conn->GetLastError(), FailureWords::NotOpen());
    RecordingProgress sink;
    // The same object can be connected again after Disconnect. The sink gets the shown name as its
    // caption, not the driver's string.
    EXPECT_TRUE(conn->Connect(&sink));
    EXPECT_EQ(sink.begun, QStringList{QStringLiteral("SRV:test|book")});
    EXPECT_EQ(sink.ended, 1);
    EXPECT_EQ(conn->QueryScalar(QStringLiteral("select 1"), v), S_OK);

    // The driver path does not exist, so the driver manager cannot load it and the connect fails
    // before any data base is touched.
    TOdbcDataConn missing(TSqlDialect::Sqlite(), QStringLiteral("SRV:x"),
                          QStringLiteral("Driver=/nonexistent/libnodriver.so;Database=x;"));
    EXPECT_FALSE(missing.Connect(nullptr));
    EXPECT_EQ(missing.LastConnectOutcome(), TOdbcDataConn::ConnectOutcome::Failed);
    EXPECT_FALSE(missing.GetLastError().isEmpty());
    EXPECT_EQ(Fixture(missing)->ExecuteBatch(QStringLiteral("select 1")), E_FAIL);
}

// KeepAlive may be called often; it sends only when more than the given interval has gone by, and
// sending starts the interval anew.
TEST_F(OdbcDataConnTest, KeepAliveSendsAtMostOncePerInterval)
{
    ManualTickClock clock;
    auto c = Open();
    ASSERT_TRUE(c->IsConnected());
    c->KeepAlive(60000);
    EXPECT_EQ(c->KeepAliveCount(), 0);
    // Exactly the interval is not yet enough: the count stays 0 at 60000 ms and rises only with
    // the one millisecond more below.
    clock.Advance(60000);
    c->KeepAlive(60000);
    EXPECT_EQ(c->KeepAliveCount(), 0);
    clock.Advance(1);
    // The first of these two calls sends, at 60001 ms. The second finds no time gone by since
    // then, so the count is 1 and not 2.
    c->KeepAlive(60000);
    c->KeepAlive(60000);
    EXPECT_EQ(c->KeepAliveCount(), 1);
    EXPECT_GT(Count(*c, QStringLiteral("DbValue")), 0);
    EXPECT_FALSE(c->GetErrorFlag());
}

TEST_F(OdbcDataConnTest, StopThatIsNotAnsweredGivesTheLinkUp)
{
    // Another program holds the book: the batch waits for it and does not
    // answer a cancel, as a server that went quiet would not.
    auto holder = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(holder);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without a write, and keeps it until the
    // ROLLBACK below. That is what the batch has to wait for.
    ASSERT_EQ(Fixture(holder)->ExecuteNoRecords(QStringLiteral("BEGIN IMMEDIATE")), S_OK);
    RecordingProgress sink;
    QElapsedTimer timer;
    timer.start();
    sink.stopWhen = [&] { return timer.elapsed() > 300; };
    EXPECT_EQ(Fixture(conn)->ExecuteBatchAsync(QStringLiteral("insert into DbValue(FdName) values ('late');"), &sink), E_FAIL);
    // The stop is asked for after 300 ms, and the connection then waits the grace time for an
    // answer before it gives up, so the call cannot end sooner than both together.
    EXPECT_GE(timer.elapsed(), 300 + TOdbcDataConn::CancelGraceMs);
    EXPECT_EQ(conn->GetLastError(), FailureWords::StopUnanswered());
    // A link that did not answer the cancel is in an unknown state, so it is dropped and the error
    // flag is set. After a stop that was answered the connection stays open.
    EXPECT_FALSE(conn->IsConnected());
    EXPECT_TRUE(conn->GetErrorFlag());
    // Released before the count below, so an insert that was only waiting for the lock would have
    // had its chance to go through and would be found.
    EXPECT_EQ(Fixture(holder)->ExecuteNoRecords(QStringLiteral("ROLLBACK")), S_OK);

    ASSERT_TRUE(conn->Connect(nullptr));
    EXPECT_FALSE(conn->GetErrorFlag());
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from DbValue where FdName='late'")).toInt(), 0);
}

// Runs the same small write under each answer the lock can give, and checks that a refusal
// prevents the work, leaves the link in order and frees the book.
TEST_F(OdbcDataConnTest, WriteTransactionGoesOnOnlyWhenTheServerGaveTheWriteLock)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table Drawn(n INTEGER);")), S_OK);
    // Closes the fixture's own connection, so only the writer and the one that checks after it are
    // on the book.
    conn->Disconnect();
    struct Case {
        int code;  // what sp_getapplock answers
        HResult result;
        int rows;  // rows of Drawn afterwards
    };
    // The rows add up over the cases: code 0 brings the table to 1 row, code 1 to 2, and each
    // negative code leaves it at 2. Changing the order of the cases changes these numbers.
    const Case cases[] = {{0, S_OK, 1}, {1, S_OK, 2}, {-1, E_FAIL, 2}, {-2, E_FAIL, 2}, {-3, E_FAIL, 2}, {-999, E_FAIL, 2}};
    for (const Case& c : cases) {
        // Declared before the writer, which is given the dialect, so it is destroyed after it.
        TLockAnsweringDialect server(c.code);
        TOdbcDataConn writer(server, QStringLiteral("SRV:test|book"), SqliteOdbcConnectionString(file));
        ASSERT_TRUE(writer.Connect(nullptr)) << writer.GetLastError().toStdString();
        bool worked = false;
        // The batch runs on the connection that already has the write transaction open and must
        // become part of it, not be refused as busy.
        const HResult result = writer.RunWriteTransaction([&] {
            worked = true;
            return Fixture(writer)->ExecuteBatch(QStringLiteral("insert into Drawn values (1);"));
        });
        EXPECT_EQ(result, c.result) << c.code;
        // Looks at whether the work was started at all. A refused lock must keep the callback from
        // running, which is more than undoing it afterwards.
        EXPECT_EQ(worked, c.result == S_OK) << c.code;
        if (c.result != S_OK) {
            EXPECT_EQ(writer.GetLastError(), TSqlDialect::WriteLockRefusal(c.code)) << c.code;
        }
        EXPECT_FALSE(writer.GetErrorFlag());
        // Nothing stays open: another program writes at once.
        auto other = Open();
        // Matches no row, since those in Drawn hold 1, but still has to write to the book. It
        // fails if the writer, still connected here, left its transaction open, and it does not
        // change the count.
        EXPECT_EQ(Fixture(other)->ExecuteBatch(QStringLiteral("delete from Drawn where n=0;")), S_OK) << c.code;
        EXPECT_EQ(Count(*other, QStringLiteral("Drawn")), c.rows) << c.code;
    }
    EXPECT_TRUE(TSqlDialect::WriteLockRefusal(-1).contains(QStringLiteral("等待超时")));
    EXPECT_TRUE(TSqlDialect::WriteLockRefusal(-3).contains(QStringLiteral("死锁")));
}

// Throws out of each kind of callback and out of a sink. No exception may leave the connection: it
// becomes a failure result, a message for the caller and a log line that names the method.
TEST_F(OdbcDataConnTest, CallsThatThrowAnswerAFailureTheLogNamesAndLeaveTheConnectionFree)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table W(n INTEGER);")), S_OK);
    TGoneSink gone;
    const auto boom = [](const ISqlFields&) -> bool { throw std::runtime_error("boom"); };
    const auto badRow = [](const ISqlFields&) -> Ref<IInterface> { throw std::runtime_error("boom"); };
    // Each entry holds a call, which answers true when the failure came back as its result, and
    // the two texts expected for it, the second being the log line with the words of the
    // exception.
    ExpectThrowingCallsFail(
        *conn,
        {{[&] {
              // The insert inside has already succeeded when the exception comes, so the empty
              // table at the end shows that the transaction was rolled back and not committed on
              // the way out.
              return conn->RunWriteTransaction([&]() -> HResult {
                  EXPECT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("insert into W values (1);")), S_OK);
                  throw std::runtime_error("boom");
              }) == E_FAIL;
          },
          QStringLiteral("the write transaction failed"),
          QStringLiteral("tav.data: TOdbcDataConn::RunWriteTransaction failed: boom")},
         {[&] { return conn->ReadOneRow(QStringLiteral("select 1"), boom) == E_FAIL; },
          QStringLiteral("reading the row failed"), QStringLiteral("tav.data: TOdbcDataConn::ReadOneRow failed: boom")},
         {[&] { return !conn->ReadFirstRow(QStringLiteral("select 1"), badRow); },
          QStringLiteral("reading the row failed"), QStringLiteral("tav.data: TOdbcDataConn::ReadFirstRow failed: boom")},
         {[&] {
              auto target = std::make_shared<TInterfaceList>();
              return conn->Read({QStringLiteral("读取"), QStringLiteral("select 1"), 0, badRow, target}, nullptr) == E_FAIL;
          },
          QStringLiteral("reading the rows failed"),
          QStringLiteral("tav.data: TOdbcDataConn::Read failed: boom")},
         {[&] { return Fixture(conn)->ExecuteBatchAsync(QStringLiteral("insert into W values (2);"), &gone) == E_FAIL; },
          QStringLiteral("the batch failed"),
          QStringLiteral("tav.data: TOdbcDataConn::ExecuteBatchAsync failed: the sink is gone")}},
        [&] {
            // Nothing is kept, and the connection is free for the next command.
            EXPECT_TRUE(conn->IsAvailable());
            // Covers both inserts above, the 1 written before its callback threw and the 2 from
            // the batch whose sink threw.
            EXPECT_EQ(Count(*conn, QStringLiteral("W")), 0);
        });
}

// Sends each text through the SQLite engine and, where the driver can carry it, through the ODBC
// engine as well, and compares what the book then holds.
TEST_F(OdbcDataConnTest, TextsKeepEveryCharacterAndARawNulIsNeverSent)
{
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table Texts(n INTEGER, t TEXT);")), S_OK);
    auto lite = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(lite);
    // Outside GBK, quotes, and a NUL with text after it.
    const QString texts[] = {QStringLiteral("𠀀"), QStringLiteral("😀"), QStringLiteral("é"), QStringLiteral("主机\"号"),
                             QStringLiteral("O'Neil"), QStringLiteral("a") + QChar(0) + QStringLiteral("b'c"),
                             QString(QChar(0))};
    // Compares the stored bytes as hex, which no conversion of characters on the way back can
    // hide: "é" must be stored as C3A9. SQLite's hex writes capital letters, hence toUpper. Texts
    // without a NUL are also read directly.
    auto Stored = [&](int row, const QString& text) {
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select hex(t) from Texts where n=%1").arg(row)).toString(),
                  QString::fromLatin1(text.toUtf8().toHex().toUpper()))
            << row;
        if (!text.contains(QChar(0))) {
            EXPECT_EQ(conn->QueryValue(QStringLiteral("select t from Texts where n=%1").arg(row)).toString(), text) << row;
        }
    };
    // Key of the row written by the SQLite engine. The ODBC engine's copy takes 100 + n, so text 3
    // is stored as rows 3 and 103 and the two never meet.
    int n = 0;
    for (const QString& text : texts) {
        ++n;
        // The SQLite literal, through the book file's own engine ...
        ASSERT_EQ(Fixture(lite)->ExecuteBatch(lite->InsertSql(QStringLiteral("Texts"), {QStringLiteral("n"), QStringLiteral("t")},
                                                     {lite->IntToSql(n), lite->QuotedStr(text)})),
                  S_OK)
            << lite->GetLastError().toStdString();
        // ... is stored as it went in, and comes back through the ODBC engine
        // (the SQLite ODBC driver ends a text it reads at a NUL: those are
        // compared by what the book holds).
        Stored(n, text);
        // The ODBC engine writes it too (the Debian SQLite ODBC driver breaks
        // surrogate pairs in statement texts, so only the basic plane here).
        if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })) {
            ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->InsertSql(QStringLiteral("Texts"), {QStringLiteral("n"), QStringLiteral("t")},
                                                         {conn->IntToSql(100 + n), conn->QuotedStr(text)})),
                      S_OK)
                << conn->GetLastError().toStdString();
            Stored(100 + n, text);
        }
        // The SQL Server dialect's literal holds the same text, with no NUL in
        // the statement.
        const QString literal = TSqlDialect::SqlServer().TextToSql(text);
        QString decoded;
        // Decodes the literal again in the test, since no SQL Server is at hand to do it, and so
        // checks the content and not only the form.
        EXPECT_TRUE(DecodeTsqlTextLiteral(literal, decoded)) << literal.toStdString();
        EXPECT_EQ(decoded, text) << n;
        EXPECT_FALSE(literal.contains(QChar(0)));
        KeepTsql(QStringLiteral("SELECT ") + literal + QStringLiteral(" AS t;"));
    }
    // Taken after the loop and compared again at the end: 7 rows from the SQLite engine and 5 from
    // the ODBC engine, which skips the two texts with surrogate pairs.
    const int rows = Count(*conn, QStringLiteral("Texts"));
    // The text is cut at the NUL and joined again with NCHAR(0). The brackets keep the sum one
    // value wherever the literal is put into a statement.
    EXPECT_EQ(TSqlDialect::SqlServer().TextToSql(QStringLiteral("a") + QChar(0) + QStringLiteral("b")),
              QStringLiteral("(N'a'+NCHAR(0)+N'b')"));

    // A statement that holds a NUL itself (not through the literals) is
    // refused before the driver could cut it at an open quote.
    const QString raw = QStringLiteral("insert into Texts values (99, 'x") + QChar(0) + QStringLiteral("y');");
    EXPECT_EQ(Fixture(conn)->ExecuteBatch(raw), E_FAIL);
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("NUL"))) << conn->GetLastError().toStdString();
    QVariant ignored;
    // Queries are refused in the same way as batches, so the check has to cover both paths.
    EXPECT_EQ(conn->QueryScalar(QStringLiteral("select 'x") + QChar(0) + QStringLiteral("'"), ignored), E_FAIL);
    EXPECT_FALSE(conn->GetErrorFlag());
    // The number of rows has not moved, so no part of the refused insert reached the table.
    EXPECT_EQ(Count(*conn, QStringLiteral("Texts")), rows);
}

} // namespace
