/*
 * Drives TWebServiceRequests against a local HTTP server that plays both of the hosts it talks to.
 * The fixture starts the server first, because its host goes into the requests object; a test then
 * sets the reply for a path, makes the call, and checks the result together with the request the
 * server recorded. Synchronous calls hand back their verdict directly, while asynchronous ones
 * report through a callback that has to be waited for before its results are read. Address
 * building and the stored service host are checked without any request.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/ProgramOption.h"
#include "shell/WebServiceRequests.h"
#include "support/LocalHttpServer.h"
#include "support/TestWebConnection.h"
#include "support/WaitFor.h"

namespace {
using Mode = LocalHttpServer::Mode;
const QUuid kProgram = QUuid::fromString(QStringLiteral("{0E95FABB-0C25-4490-BF31-AD12521FBB40}"));
// The body that counts as a good answer, since its ProgramIID equals kProgram. The cases with
// status 500, a cut connection and a silent server carry it too, so their failure comes from the
// transport and not from the content.
const QByteArray kVersionXml =
    "<r><Version ProgramIID=\"{0E95FABB-0C25-4490-BF31-AD12521FBB40}\" VersionNum=\"11.5\"/>"
    "<DownloadUrl>http://x/update.exe</DownloadUrl></r>";

struct WebServiceRequests : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        conn = MakeTestWebConnection();
        requests = std::make_unique<TWebServiceRequests>(conn, server.Host(), server.Host(), kProgram,
                                                         QStringLiteral("11.4"), 42, QStringLiteral("PC"));
    }
    // Members are destroyed in reverse order, so the requests object and the connection are gone
    // before the server they talk to. Keep the server first.
    LocalHttpServer server;
    std::shared_ptr<TWebSVRConnection> conn;
    std::unique_ptr<TWebServiceRequests> requests;
};

// The answers an upgrade query may get, and whether they count as an answer;
// the answers are waited for as long as the program waits, the server that
// never answers gets a time-out of a second.
const struct {
    LocalHttpServer::Reply reply;
    // S_OK means an upgrade for this program, S_FALSE a readable answer that names no program, and
    // E_FAIL an answer that could not be used.
    HResult cust;   // the wizard's result
    // The idle query knows two outcomes only, so the readable answer without a ProgramIID, S_FALSE
    // for the wizard, is simply false here.
    bool idleOk;    // the idle task's verdict
    int waitMs = 0;  // 0: the program's time-outs
} kUpgradeCases[] = {
    {MakeReply(200, kVersionXml), S_OK, true},
    {MakeReply(200, "<r><Version VersionNum=\"2\"/></r>"), S_FALSE, false},
    {MakeReply(200, ""), E_FAIL, false},
    {MakeReply(200, "<r><Version ProgramIID="), E_FAIL, false},
    {MakeReply(200, "not xml at all"), E_FAIL, false},
    {MakeReply(500, kVersionXml), E_FAIL, false},
    {MakeReply(200, kVersionXml, Mode::CloseMidAnswer), E_FAIL, false},
    {MakeReply(200, kVersionXml, Mode::NeverAnswer), E_FAIL, false, 1000},
};
}  // namespace

TEST_F(WebServiceRequests, UpgradeQueriesJudgeTheirAnswers)
{
    for (const auto& c : kUpgradeCases) {
        // Both paths get the same reply, so the two queries are judged on identical input.
        server.SetReply("/Cust_QueryupgradeInfo2.asp", c.reply);
        server.SetReply("/Back_QueryupgradeInfo.asp", c.reply);
        ShortenWebTimeouts(conn, c.waitMs);
        TVersionInformation info;
        EXPECT_EQ(requests->QueryCustUpgrade(nullptr, info), c.cust) << c.reply.body.constData();
        if (c.cust == S_OK) {
            EXPECT_EQ(info.DownloadUrl, QStringLiteral("http://x/update.exe"));
        }

        int calls = 0;
        // Starts as the opposite of the expected verdict, so a callback that ran without
        // delivering one would fail the check below.
        bool ok = !c.idleOk;
        QByteArray answer;
        ASSERT_EQ(requests->QueryBackUpgradeAsync([&](bool good, const TVersionInformation& v, const QByteArray& a) {
            ok = good;
            answer = a;
            ++calls;
            if (good) {
                EXPECT_EQ(v.ProgramIID, kProgram);
            }
        }),
                  S_OK);
        // The callback writes to variables of this round, so the round must not go on before it
        // has run.
        ASSERT_TRUE(WaitFor([&] { return calls == 1; }));
        EXPECT_EQ(ok, c.idleOk) << c.reply.body.constData();
        // The raw answer is passed on together with a good verdict only; in the failing cases it
        // is empty.
        EXPECT_EQ(answer.isEmpty(), !c.idleOk);
    }
    const auto got = server.Requests();
    ASSERT_FALSE(got.isEmpty());
    // The first recorded request is the wizard's query of the first case, because the loop makes
    // the synchronous call before the idle one. Version, hash code and computer name are those
    // given in SetUp, and the braces of the id are not encoded.
    EXPECT_TRUE(got[0].target.startsWith("/Cust_QueryupgradeInfo2.asp?ProgramIID={0E95FABB-0C25-4490-BF31-AD12521FBB40}"
                                         "&ProgramVersion=11.4&ComputerHashCode=42&ComputerCode=PC"));
    // A worker may end a little after its callback, so the count is waited for and not just read.
    EXPECT_TRUE(WaitFor([&] { return conn->WorkerCount() == 0; }));
}

TEST_F(WebServiceRequests, NameResolutionEncodesTheName)
{
    server.SetReply("/Domain/QueryIP.asp", MakeReply(200, "<r><Host IP=\"10.1.2.3\"/></r>"));
    QString address;
    ASSERT_TRUE(requests->ResolveDomainAddress(QStringLiteral("a&b=c 中"), nullptr, address));
    EXPECT_EQ(address, QStringLiteral("10.1.2.3"));
    // The ampersand and equals sign would otherwise split the form field. A blank becomes %20 and
    // not a plus sign, and "中" is sent as its three UTF-8 bytes E4 B8 AD.
    EXPECT_EQ(server.Requests().last().body, "Domain=a%26b%3Dc%20%E4%B8%AD");

    // No IP attribute, an error status despite a usable body, an empty body, and a connection cut
    // in mid-answer. The address is preset in each round to show that a failure leaves the
    // caller's value alone.
    const struct {
        LocalHttpServer::Reply reply;
    } failures[] = {{MakeReply(200, "<r><Host/></r>")}, {MakeReply(500, "<r IP=\"1\"/>")}, {MakeReply(200, "")},
                    {MakeReply(200, "<r IP=\"1\"/>", Mode::CloseMidAnswer)}};
    for (const auto& f : failures) {
        server.SetReply("/Domain/QueryIP.asp", f.reply);
        address = QStringLiteral("unchanged");
        EXPECT_FALSE(requests->ResolveDomainAddress(QStringLiteral("x"), nullptr, address));
        EXPECT_EQ(address, QStringLiteral("unchanged"));
    }
}

TEST_F(WebServiceRequests, FeedBackPostAndLog)
{
    server.SetReply("/Interaction/FeedBack.asp", MakeReply(200, "ok"));
    TFeedBackMessage m;
    m.IID = NewGUID();
    m.ComputerHashCode = 9;
    m.Client = QStringLiteral("c");
    m.UserName = QStringLiteral("张");
    m.MsgType = 2;
    m.Title = QStringLiteral("t&t");
    int calls = 0;
    bool ok = false;
    ASSERT_EQ(requests->PostFeedBackAsync(m, [&](const Ref<IXmlHttpRequest>& r) {
        ok = r && r->GetStatus() >= 200 && r->GetStatus() <= 300;
        ++calls;
    }),
              S_OK);
    // The message's own IID is the key under which the connection tracks the request, so it is
    // asked for before the answer is waited for.
    EXPECT_TRUE(conn->IsPending(m.IID));
    ASSERT_TRUE(WaitFor([&] { return calls == 1; }));
    EXPECT_TRUE(ok);
    const QByteArray body = server.Requests().last().body;
    EXPECT_TRUE(body.startsWith("IID=%7B")) << body.constData();
    EXPECT_TRUE(body.contains("&ComputerHashCode=9&AccountBookIID=")) << body.constData();
    EXPECT_TRUE(body.contains("&Client=c&UserIID=")) << body.constData();
    // "t&t" is sent as "t%26t", so the ampersand cannot start a new field. Empty values such as
    // Context keep their name in the body, and Client appears twice, here and before UserIID.
    EXPECT_TRUE(body.contains("&UserName=%E5%BC%A0&Client=c&MsgType=2&Title=t%26t&Context=&SignName=")) << body.constData();

    server.SetReply("/orvik_QueryFeedBack.asp",
                    MakeReply(200, "<root><Item Title=\"a\" EstablishTime=\"2024-01-02\"><Context>x</Context></Item></root>"));
    TFeedBackDynArray items;
    ASSERT_TRUE(requests->QueryFeedBackLog(nullptr, NewGUID(), NewGUID(), NewGUID(), items));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].Context, QStringLiteral("x"));
    // The program's id is added by the requests object itself, with braces and hyphens both
    // percent-encoded, unlike the ids in the query addresses.
    EXPECT_TRUE(server.Requests().last().body.startsWith("ProgIID=%7B0E95FABB%2D0C25"));

    server.SetReply("/orvik_QueryFeedBack.asp", MakeReply(500, "<root/>"));
    EXPECT_FALSE(requests->QueryFeedBackLog(nullptr, NewGUID(), NewGUID(), NewGUID(), items));
    EXPECT_EQ(items.size(), 1);  // left as it was
}

TEST_F(WebServiceRequests, DownloadsStayInsideTheirFolder)
{
    QTemporaryDir dir;
    const struct {
        // Only a plain file name is accepted. Separators of either kind, a drive prefix, ".." and
        // the empty name are refused, and the refusal is an empty path.
        const char* name;
        bool allowed;
    } cases[] = {{"update.exe", true}, {"../update.exe", false}, {"/etc/passwd", false}, {"a/b", false},
                 {"..", false},        {"", false},              {"a\\..\\b", false},    {"c:x", false}};
    for (const auto& c : cases) {
        const QString path = TWebServiceRequests::SafeDownloadPath(dir.path(), QString::fromLatin1(c.name));
        EXPECT_EQ(!path.isEmpty(), c.allowed) << c.name;
        if (!path.isEmpty()) {
            EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
        }
    }
    server.SetReply("/update.exe", MakeReply(200, "MZ"));
    QString local;
    EXPECT_EQ(requests->DownloadInto(server.BaseUrl() + "/update.exe", dir.path(), QStringLiteral("update.exe"),
                                     nullptr, &local),
              0);
    EXPECT_TRUE(QFile::exists(local));
    EXPECT_EQ(requests->DownloadInto(server.BaseUrl() + "/update.exe", dir.path(), QStringLiteral("../evil.exe"),
                                     nullptr),
              E_INVALIDARG);
    // The refused name was turned down before anything was sent, so the server has seen just the
    // first download.
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(WebServiceRequests, HostsAndAddresses)
{
    EXPECT_EQ(TWebServiceRequests::UpdateServerOf(nullptr), TOrvikProgOption::DefaultUpdateServer);
    // Built without an option or a computer to ask, the object falls back to the default update
    // server and a hash code of 0.
    const auto program = TWebServiceRequests::ForProgram(conn, nullptr, nullptr, kProgram, QStringLiteral("1"));
    EXPECT_EQ(program->BackUpgradeQueryURL(),
              QStringLiteral("http://%1/Back_QueryupgradeInfo.asp?ProgramIID={0E95FABB-0C25-4490-BF31-AD12521FBB40}"
                             "&ProgramVersion=1&ComputerHashCode=0")
                  .arg(TOrvikProgOption::DefaultUpdateServer));
    EXPECT_EQ(requests->InfoCenterURL(kProgram),
              QStringLiteral("http://%1/comm/orvik_infoCenter.asp?AccountBookIID={0E95FABB-0C25-4490-BF31-AD12521FBB40}"
                             "&ComputerHashCode=42&ProgramIID={0E95FABB-0C25-4490-BF31-AD12521FBB40}")
                  .arg(server.Host()));
    EXPECT_EQ(requests->FtpSettingsURL(),
              QStringLiteral("http://%1/{0E95FABB-0C25-4490-BF31-AD12521FBB40}/Ftp.XML").arg(server.Host()));
    EXPECT_EQ(requests->RedirURL(),
              QStringLiteral("http://%1/redir.asp?productIID={0E95FABB-0C25-4490-BF31-AD12521FBB40}").arg(server.Host()));

    QSettings settings;
    // The key lives in the application's stored settings. It is removed first so that the default
    // shows, and again at the end so that the test address does not reach later tests.
    settings.remove(QStringLiteral("WebService/Host"));
    EXPECT_EQ(TWebServiceRequests::ReadServiceHost(), TWebServiceRequests::DefaultServiceHost);
    TWebServiceRequests::WriteServiceHost(QStringLiteral("127.0.0.1:1"));
    EXPECT_EQ(TWebServiceRequests::ReadServiceHost(), QStringLiteral("127.0.0.1:1"));
    settings.remove(QStringLiteral("WebService/Host"));
}
