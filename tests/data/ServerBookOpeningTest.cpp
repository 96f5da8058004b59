// Opening "SRV:" books: the locator's parts, the FreeTDS connection string
// with every part quoted, refusals of what cannot be connected with, a closed
// port, a server that accepts and never answers (given up after the
// time-out, and not before it), locators that try to add keys, and a data
// base of another program.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/TickCount.h"
#include "data/MsSqlTunnelBuilder.h"
#include "data/SqliteBookCreator.h"
#include "data/SrvProgram.h"
#include "support/OdbcTestSupport.h"
#include "support/ProgramFixture.h"
#include "support/RecordingProgress.h"
#include "support/SilentTcpServer.h"
#include "support/FixtureWrites.h"

namespace {

// Tests the way from a server locator to an open book. The plain tests feed the locator splitter
// and the connection string builder with tables of input. The fixture tests call OpenAccountBook
// on a running program and compare the messages it gathers in a list. Behind the locator stands a
// closed port, a silent local socket or, once sqliteFile is set, an SQLite file. Messages pile up
// during a test, so a test that opens several books empties the list in between.
const QUuid kSrvBookType(QStringLiteral("{923CD1EA-A116-4394-8124-C5AE2578FB53}"));

// A server program whose connections may go to an SQLite file through the
// SQLite ODBC driver instead of a SQL Server.
class TServerProgram : public TSrvProgram {
public:
    // Looked at on each connect, so a test can point the running program at another file between
    // two openings.
    QString sqliteFile;  // when set, every server connection opens this file

protected:
    void InitConstants(TProgConst& c) override
    {
        // Called first, so that the assignments below have the last word whatever the helper fills
        // in.
        FillTestConstants(c, kSrvBookType);
        c.DefaultDbName = QStringLiteral("tav11Data");
        c.SqlLoginName = QStringLiteral("tavop");
        c.SqlLoginPassword = QStringLiteral("p;w}=d");
    }
    // Replaces the connect alone, so what OpenAccountBook does around it still runs. A failure is
    // told by a null result with the reason in why.
    Ref<ISqlDataConn> ConnectWithTimeout(const QString& locator, const TSrvLocator& where,
                                         IProgressTaskCallback* progress, QString& why) override
    {
        if (sqliteFile.isEmpty())
            return TSrvProgram::ConnectWithTimeout(locator, where, progress, why);
        // The dialect follows the engine that answers, not the tag: the locator says SRV:, but
        // SQLite reads the SQL. The connection still carries the SRV: locator, which the last test
        // finds again in the opened book.
        auto conn = std::make_shared<TOdbcDataConn>(TSqlDialect::Sqlite(), locator, SqliteOdbcConnectionString(sqliteFile));
        if (!conn->Connect(progress)) {
            why = conn->GetLastError();
            return nullptr;
        }
        return conn;
    }
};

class ServerBookOpeningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Checked here so that a machine without the driver fails with this text and not with a
        // puzzling message from an opening.
        ASSERT_FALSE(FreeTdsOdbcDriver().isEmpty()) << "the FreeTDS ODBC driver (tdsodbc) is not installed";
        // The home is switched before the program starts, so that its start already runs under the
        // test directory.
        savedHome = UseTestHome(dir);
        program = StartAnsweredProgram<TServerProgram>(messages);
    }
    void TearDown() override
    {
        // Reverse of SetUp: the program is withdrawn and released first, and the home is put back
        // after that, so ending the program does not run under the user's own home.
        SetProgram(nullptr);
        program.reset();
        RestoreDataHome(savedHome);
    }

    // Declared first and so destroyed last: the directory is removed after the other members are
    // gone.
    QTemporaryDir dir;
    QByteArray savedHome;
    std::shared_ptr<TServerProgram> program;
    QStringList messages;
};

TEST(SrvLocator, SplitsServerPortAndDataBase)
{
    struct Case {
        QString locator;
        bool tagged;
        QString server, port, database;
    };
    // Without a bar the data base is the default handed to Split, as for "SRV:srv". A JET4: in
    // front of SRV: still counts as a server locator.
    const Case cases[] = {
        {QStringLiteral("SRV:db1.example.com,1433|tav11Book"), true, QStringLiteral("db1.example.com"),
         QStringLiteral("1433"), QStringLiteral("tav11Book")},
        {QStringLiteral("SRV:10.0.0.5|a|b"), true, QStringLiteral("10.0.0.5"), QString(), QStringLiteral("a|b")},
        {QStringLiteral("SRV:srv"), true, QStringLiteral("srv"), QString(), QStringLiteral("tav11Data")},
        {QStringLiteral("JET4:SRV: host , 1433,9 | 账套 "), true, QStringLiteral("host"), QStringLiteral("1433,9"),
         QStringLiteral("账套")},
        {QStringLiteral("LITE:/tmp/x.tav"), false, QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        QString rest;
        ASSERT_EQ(TSrvLocator::TextAfterTag(c.locator, rest), c.tagged) << c.locator.toStdString();
        if (!c.tagged)
            continue;
        const TSrvLocator parts = TSrvLocator::Split(rest, QStringLiteral("tav11Data"));
        EXPECT_EQ(parts.Server, c.server) << c.locator.toStdString();
        EXPECT_EQ(parts.Port, c.port) << c.locator.toStdString();
        EXPECT_EQ(parts.Database, c.database) << c.locator.toStdString();
    }
    // The ending counts in the server part: in the second text it stands behind the bar, belongs
    // to the data base and makes no registered name.
    EXPECT_TRUE(TSrvLocator::Split(QStringLiteral("demo.orvik"), QString()).IsRegisteredName());
    EXPECT_FALSE(TSrvLocator::Split(QStringLiteral("demo.org|x.orvik"), QString()).IsRegisteredName());
}

// The builder is filled by position: server, port, data base, application, password, login, log-in
// mode. The password comes before the login there, while UID comes before PWD in the string. Mode
// 7 gives the same kind of string as 0; mode 1 is refused in the next test.
TEST(MsSqlTunnel, ConnectionStringsQuoteEveryPart)
{
    const QString driver = TMsSqlTunnelBuilder::FreeTdsDriver();
    struct Case {
        TMsSqlTunnelBuilder tunnel;
        QString expected;  // %1: the driver
    };
    // An empty port or application leaves its key out. A closing brace may stay inside a value
    // when no semicolon follows it: "x}y;UID=sa" goes out as {x}y;UID=sa}, and its UID=sa remains
    // part of the data base name.
    const Case cases[] = {
        {{QStringLiteral("srv"), QStringLiteral("1433"), QStringLiteral("tav11Data"), QStringLiteral("天达利"),
          QStringLiteral("pw"), QStringLiteral("tavop"), 0},
         QStringLiteral("Driver={%1};Server={srv};Port={1433};Database={tav11Data};UID={tavop};PWD={pw};APP={天达利};"
                        "TDS_Version=7.4;ClientCharset=UTF-8;Encryption=request;")},
        {{QStringLiteral("a;Port=1"), QString(), QStringLiteral("x}y;UID=sa"), QString(), QStringLiteral("p;w}=d 'q\""),
          QStringLiteral("u v"), 0},
         QStringLiteral("Driver={%1};Server={a;Port=1};Database={x}y;UID=sa};UID={u v};PWD={p;w}=d 'q\"};"
                        "TDS_Version=7.4;ClientCharset=UTF-8;Encryption=request;")},
        {{QStringLiteral("srv"), QString(), QStringLiteral("db"), QStringLiteral("t"), QStringLiteral("p"),
          QStringLiteral("u"), 7},
         QStringLiteral("Driver={%1};Server={srv};Database={db};UID={u};PWD={p};APP={t};TDS_Version=7.4;"
                        "ClientCharset=UTF-8;Encryption=request;")},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(c.tunnel.ConnectionString(&error), c.expected.arg(driver));
        EXPECT_TRUE(error.isEmpty());
    }
}

// A refusal is an empty string with the reason in error. A server of blanks counts as none, 14x3
// is no number and 70000 is above the highest port, 65535. The name "db};UID=sa" holds the pair
// "};", which would end the quoted value early and turn the rest into a key.
TEST(MsSqlTunnel, WhatCannotBeConnectedWithIsRefused)
{
    struct Case {
        TMsSqlTunnelBuilder tunnel;
        QString error;
    };
    const Case cases[] = {
        {{QStringLiteral("srv"), QString(), QStringLiteral("db"), QString(), QString(), QString(), 1},
         QStringLiteral("本系统不支持Windows集成验证，请使用SQL Server登录")},
        {{QStringLiteral("  "), QString(), QStringLiteral("db"), QString(), QString(), QString(), 0},
         QStringLiteral("没有指定服务器")},
        {{QStringLiteral("srv"), QStringLiteral("14x3"), QStringLiteral("db"), QString(), QString(), QString(), 0},
         QStringLiteral("端口无效：14x3")},
        {{QStringLiteral("srv"), QStringLiteral("70000"), QStringLiteral("db"), QString(), QString(), QString(), 0},
         QStringLiteral("端口无效：70000")},
        {{QStringLiteral("srv"), QString(), QStringLiteral("db};UID=sa"), QString(), QString(), QString(), 0},
         QStringLiteral("连接参数 Database 含有不能使用的字符")},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_TRUE(c.tunnel.ConnectionString(&error).isEmpty()) << c.error.toStdString();
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(ServerBookOpeningTest, ClosedPortIsReportedAtOnce)
{
    const QString locator = QStringLiteral("SRV:127.0.0.1,%1|tav11Data").arg(SilentTcpServer::ClosedPort());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(program->OpenAccountBook(locator, nullptr));
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_EQ(messages.size(), 1);
    // The program's own lines are compared exactly. What follows them is the driver's wording, of
    // which one phrase is enough.
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("无法连接帐套服务器\r\n%1\r\n").arg(locator)))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Unable to connect"))) << messages[0].toStdString();
}

// The socket accepts, so the driver gets as far as waiting for an answer to its log-in, and the
// program's own limit has to end the wait.
TEST_F(ServerBookOpeningTest, SilentServerIsGivenUpAfterTheTimeOut)
{
    SilentTcpServer silent;
    ASSERT_TRUE(silent.IsListening());
    program->SetConnectTimeoutMs(1500);
    auto sink = std::make_shared<RecordingProgress>();
    const QString locator = QStringLiteral("SRV:127.0.0.1,%1|tav11Data").arg(silent.Port());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(program->OpenAccountBook(locator, sink));
    // The lower bound lies 100 ms under the limit, as the test's timer and the program's clock
    // need not tick together.
    EXPECT_GE(timer.elapsed(), 1400);
    EXPECT_LT(timer.elapsed(), 6000);
    // Shows that the time went into waiting on an accepted connection and not into failing to
    // reach the port.
    EXPECT_TRUE(silent.WaitAccepted(1));
    EXPECT_EQ(sink->begun, QStringList{QStringLiteral("127.0.0.1,%1").arg(silent.Port())});
    EXPECT_EQ(sink->ended, 1);
    ASSERT_FALSE(sink->texts.isEmpty());
    EXPECT_EQ(sink->texts.first(), QStringLiteral("连接.."));
    EXPECT_EQ(messages, QStringList{QStringLiteral("无法连接帐套服务器\r\n%1\r\n连接超时：服务器在1500毫秒内没有应答")
                                        .arg(locator)});
}

TEST_F(ServerBookOpeningTest, AtExactlyTheTimeOutTheConnectStillWaits)
{
    SilentTcpServer silent;
    ASSERT_TRUE(silent.IsListening());
    TMsSqlTunnelBuilder tunnel{QStringLiteral("127.0.0.1"), QString::number(silent.Port()), QStringLiteral("db"),
                               QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("u"), 0};
    // Not handed to the connection, so it must be in place before Connect takes its starting time.
    ManualTickClock clock;
    TOdbcDataConn conn(TSqlDialect::SqlServer(), QStringLiteral("SRV:x"), tunnel.ConnectionString());
    class Advancing : public RecordingProgress {
    public:
        ManualTickClock* clock = nullptr;
        int SetCaption(const QString& text) override
        {
            // Read before the base class records the caption, so texts is empty on the first call.
            // The clock then stands at 10000 ms, exactly the time-out, and the connect must go on;
            // the second caption makes it 10001 and ends it. Giving up at 10000 already would
            // leave one caption instead of two.
            clock->Advance(texts.isEmpty() ? 10000 : 1);
            return RecordingProgress::SetCaption(text);
        }
    } sink;
    sink.clock = &clock;
    EXPECT_FALSE(conn.Connect(&sink));
    EXPECT_EQ(sink.texts.size(), 2);
    EXPECT_EQ(conn.LastConnectOutcome(), TOdbcDataConn::ConnectOutcome::TimedOut);
    // A time-out is told by the outcome and does not raise the error flag.
    EXPECT_FALSE(conn.GetErrorFlag());
}

TEST_F(ServerBookOpeningTest, LocatorPartsCannotAddKeys)
{
    SilentTcpServer silent;
    ASSERT_TRUE(silent.IsListening());
    const int closed = SilentTcpServer::ClosedPort();
    // Unquoted, the later "Port=" would send the driver to the silent server.
    const QStringList locators = {
        QStringLiteral("SRV:127.0.0.1,%1|tav11Data;Port=%2").arg(closed).arg(silent.Port()),
        QStringLiteral("SRV:127.0.0.1;Port=%2,%1|tav11Data").arg(closed).arg(silent.Port()),
    };
    for (const QString& locator : locators) {
        messages.clear();
        EXPECT_FALSE(program->OpenAccountBook(locator, nullptr)) << locator.toStdString();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("无法连接帐套服务器"))) << messages[0].toStdString();
    }
    // The server's side may note a connection a little after the client has failed, so it gets a
    // moment before a count of 0 proves anything.
    QThread::msleep(200);
    EXPECT_EQ(silent.Accepted(), 0);

    messages.clear();
    // Refused while the connection string is built, so the server named here need not exist.
    EXPECT_FALSE(program->OpenAccountBook(QStringLiteral("SRV:srv,1433|db};UID=sa"), nullptr));
    EXPECT_EQ(messages, QStringList{QStringLiteral("无法连接帐套服务器\r\nSRV:srv,1433|db};UID=sa\r\n"
                                                   "连接参数 Database 含有不能使用的字符")});
}

TEST_F(ServerBookOpeningTest, DataBaseOfAnotherProgramIsRefusedAndABookOpens)
{
    ASSERT_FALSE(SqliteOdbcDriver().isEmpty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    const QString other = dir.filePath(QStringLiteral("other.db"));
    {
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(other), nullptr, true);
        ASSERT_TRUE(conn);
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table Customers(Name TEXT);")), S_OK);
        // Closed before the program opens the file through ODBC, so that two connections do not
        // compete for it.
        conn->Disconnect();
    }
    program->sqliteFile = other;
    // The connect itself works here. The refusal comes from what the file holds, and its message
    // has no driver text.
    EXPECT_FALSE(program->OpenAccountBook(QStringLiteral("SRV:srv|otherDb"), nullptr));
    EXPECT_EQ(messages, QStringList{QStringLiteral("该数据库不是有效的帐套\r\nSRV:srv|otherDb")});

    const QString book = dir.filePath(QStringLiteral("book.tav"));
    TSqliteBookSeed seed;
    // The same type that InitConstants gives the program, so that the book counts as one of its
    // own.
    seed.TypeIID = kSrvBookType;
    seed.BookName = QStringLiteral("总部");
    auto made = TSqliteBookCreator::Create(book, seed);
    ASSERT_TRUE(made);
    made->Disconnect();
    program->sqliteFile = book;
    messages.clear();
    auto info = program->OpenAccountBook(QStringLiteral("SRV:srv|tav11Data"), nullptr);
    ASSERT_TRUE(info);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(program->IsAccountBookSupported(info));
    // The name comes out of the file and the locator from the caller; the path of the SQLite file
    // must not show through.
    EXPECT_EQ(info->GetName(), QStringLiteral("总部"));
    EXPECT_EQ(info->GetLocator(), QStringLiteral("SRV:srv|tav11Data"));
}

} // namespace
