/*
 * Runs a web connection against small HTTP and FTP servers on the same machine and checks what
 * callers get back when an answer comes, fails, stalls, breaks off, grows too large or is
 * cancelled. The fixture starts the HTTP server with a set of prepared replies and makes a new
 * connection for each test. Synchronous calls keep the event loop going while they wait;
 * asynchronous ones hand their result to a callback on the main thread, so a test has to let
 * events run before it looks. Several tests shorten the time-outs on the shared connection, which
 * then hold until they are set again.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/WebConnection.h"
#include "support/LocalFtpServer.h"
#include "support/LocalHttpServer.h"
#include "support/RecordingProgress.h"
#include "support/TestWebConnection.h"
#include "support/WaitFor.h"

namespace {
using Mode = LocalHttpServer::Mode;

struct WebConnection : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        // Each path stands for one outcome: a good answer, an error status with a body, a server
        // that takes the request and stays silent, a link closed in the middle of the body, and an
        // answer that takes its time.
        server.SetReply("/ok", MakeReply(200, "<root><Item IID=\"1\"/></root>"));
        server.SetReply("/err", MakeReply(500, "<e/>"));
        server.SetReply("/silent", MakeReply(200, "x", Mode::NeverAnswer));
        server.SetReply("/cut", MakeReply(200, QByteArray(4000, 'z'), Mode::CloseMidAnswer));
        server.SetReply("/slow", MakeReply(200, "<slow/>", Mode::Slow, 600));
        conn = MakeTestWebConnection();
    }
    QString Url(const char* path) const { return server.BaseUrl() + QString::fromLatin1(path); }
    // Declared before the connection and so destroyed after it: the server is still there while
    // the connection ends its workers.
    LocalHttpServer server;
    std::shared_ptr<TWebSVRConnection> conn;
};
}  // namespace

// The answer is the HTTP status when one came. A time-out also answers 500, so only IsAborted
// tells it from a server that really sent that status; an answer that broke off gives 0.
TEST_F(WebConnection, PostFormAnswersStatusOrFailure)
{
    // The answers wait as long as the program would; the silent server gets
    // a time-out of a second, which ends the post long before the program's.
    const struct {
        const char* path;
        int result;
        bool aborted;
        int waitMs;  // 0: the program's time-outs
    } cases[] = {
        {"/ok", 200, false, 0},
        {"/err", 500, false, 0},
        {"/silent", 500, true, 1000},  // timed out
        {"/cut", 0, true, 0},          // no complete answer
    };
    for (const auto& c : cases) {
        // Set anew for each case, since a shortened time-out would otherwise carry over to the
        // next one. A value of 0 goes back to the program's own.
        ShortenWebTimeouts(conn, c.waitMs);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(conn->PostForm(Url(c.path), QStringLiteral("a=1"), nullptr), c.result) << c.path;
        EXPECT_EQ(conn->IsAborted(), c.aborted) << c.path;
        if (c.waitMs > 0) {
            // With a time-out of 1000 ms the call has to be back within 4 seconds, which leaves
            // room for a slow machine.
            EXPECT_LT(timer.elapsed(), 4 * c.waitMs) << c.path;
        }
    }
    // A worker may still be ending when the call returns, so its count is waited for, not checked
    // at once.
    EXPECT_TRUE(WaitFor([&] { return conn->WorkerCount() == 0; }));
    const auto got = server.Requests();
    ASSERT_FALSE(got.isEmpty());
    // The first request recorded is the one from the first case; the body goes out as it was
    // given.
    EXPECT_EQ(got[0].body, "a=1");
    EXPECT_TRUE(got[0].headers.contains("application/x-www-form-urlencoded"));
}

TEST_F(WebConnection, SynchronousWaitKeepsEventsFlowingAndCanBeStopped)
{
    // Counts the events handled while the call below waits. The timer lives on the same thread as
    // the call, so it can only tick if the wait runs the event loop.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    auto progress = std::make_shared<RecordingProgress>();
    const Ref<IXmlHttpRequest> request = conn->PostWithProgress(Url("/slow"), QStringLiteral("x=1"), progress.get());
    timer.stop();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetResponseBody(), "<slow/>");
    // The wait pumps events about every 100 ms: a blocked wait would let
    // one tick through at most, a loaded machine still several.
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(progress->begun, QStringList{QStringLiteral("数据")});
    EXPECT_TRUE(progress->texts.contains(QStringLiteral("获取中...0秒")));
    // Every step begun on the progress was ended again, so no progress display stays open. The
    // same is checked below for a call that was stopped.
    EXPECT_EQ(progress->depth, 0);

    // The stop button: PostForm answers 500, the object forms answer null.
    auto stopper = std::make_shared<RecordingProgress>();
    // Asks to stop at the first question, so the calls below end through the progress and not
    // through a time-out.
    stopper->stopWhen = [] { return true; };
    EXPECT_EQ(conn->PostForm(Url("/silent"), QString(), stopper.get()), 500);
    EXPECT_TRUE(conn->IsAborted());
    EXPECT_FALSE(conn->GetXml(Url("/silent"), stopper.get()));
    EXPECT_TRUE(conn->GetFailed());
    EXPECT_EQ(stopper->depth, 0);
    EXPECT_TRUE(WaitFor([&] { return conn->WorkerCount() == 0; }));
}

TEST_F(WebConnection, GetXmlReadsDocumentAndReportsSteps)
{
    auto progress = std::make_shared<RecordingProgress>();
    const Ref<IXmlHttpRequest> request = conn->GetXml(Url("/slow"), progress.get());
    ASSERT_TRUE(request);
    EXPECT_FALSE(conn->IsAborted());
    EXPECT_EQ(request->GetStatus(), 200);
    QDomDocument doc;
    EXPECT_TRUE(request->GetResponseXml(doc));
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("slow"));
    EXPECT_TRUE(progress->texts.contains(QStringLiteral("读取数据中")));
    // GetXml sends a content type along although a GET has no body.
    EXPECT_TRUE(server.Requests().last().headers.contains("content-type: Text/xml"));

    ShortenWebTimeouts(conn, 1000);  // the silent server: timed out
    EXPECT_FALSE(conn->GetXml(Url("/silent"), nullptr));
    EXPECT_TRUE(conn->IsAborted());
    // Back to the long time-outs, so that the next failure comes from the broken link and not from
    // the clock.
    ShortenWebTimeouts(conn, 0);
    EXPECT_FALSE(conn->GetXml(Url("/cut"), nullptr));
    // An error status is still a complete answer: the request comes back and its status can be
    // read. Null is kept for requests that got no whole answer.
    const Ref<IXmlHttpRequest> err = conn->GetXml(Url("/err"), nullptr);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->GetStatus(), 500);
}

TEST_F(WebConnection, AsyncRequestsCompleteOnMainThreadWithPendingKeys)
{
    // Held by a shared pointer that the callback copies, so the record outlives the round of the
    // loop even if a callback comes late.
    struct Done {
        Ref<IXmlHttpRequest> request;
        QUuid iid;
        bool onMain = false;
        bool pendingDuringCallback = false;
        int calls = 0;
    };
    const struct {
        const char* path;
        bool post;
        int status;  // 0: null request
        int waitMs;  // 0: the program's time-outs
    } cases[] = {{"/ok", false, 200, 0},
                 {"/ok", true, 200, 0},
                 {"/err", false, 500, 0},
                 {"/silent", false, 0, 1000},  // timed out
                 {"/cut", true, 0, 0}};
    for (const auto& c : cases) {
        ShortenWebTimeouts(conn, c.waitMs);
        auto done = std::make_shared<Done>();
        QUuid out;
        auto cb = [done, this](const Ref<IXmlHttpRequest>& r, const QUuid& iid) {
            done->request = r;
            done->iid = iid;
            done->onMain = QThread::currentThread() == qApp->thread();
            // The key is still pending while the callback runs and is taken off only afterwards,
            // as the check after the wait shows. Code in a callback can't take IsPending as a sign
            // that the request is still under way.
            done->pendingDuringCallback = conn->IsPending(iid);
            ++done->calls;
        };
        // A null key asks for a new one, which comes back in out. The two calls take the key at
        // different places in their argument lists.
        const HResult hr = c.post ? conn->PostAsync(Url(c.path), QStringLiteral("k=v"), out, 3, QUuid(), cb)
                                  : conn->GetAsync(Url(c.path), QUuid(), out, 0, cb);
        ASSERT_EQ(hr, S_OK);
        EXPECT_FALSE(out.isNull());
        // This can't race with a fast answer: callbacks come on this thread, and it hasn't run its
        // event loop since the call.
        EXPECT_TRUE(conn->IsPending(out));
        ASSERT_TRUE(WaitFor([&] { return done->calls > 0; })) << c.path;
        EXPECT_EQ(done->iid, out);
        EXPECT_TRUE(done->onMain);
        EXPECT_TRUE(done->pendingDuringCallback);
        EXPECT_FALSE(conn->IsPending(out));
        EXPECT_EQ(done->request ? done->request->GetStatus() : 0, c.status) << c.path;
        // Checked without a wait: by the time the callback has been made, the worker of this
        // request is gone.
        EXPECT_EQ(conn->WorkerCount(), 0) << c.path;
    }
    // A given key is used as it is; cancel ends the request with null.
    const QUuid key = NewGUID();
    QUuid out;
    int calls = 0;
    bool gotNull = false;
    // The callback refers to variables of this test, so the test has to wait for it before they go
    // out of scope.
    conn->GetAsync(Url("/silent"), key, out, 3, [&](const Ref<IXmlHttpRequest>& r, const QUuid&) {
        gotNull = !r;
        ++calls;
    });
    EXPECT_EQ(out, key);
    // Cancelling doesn't drop the callback; it comes once, with a null request.
    EXPECT_TRUE(conn->Cancel(key));
    ASSERT_TRUE(WaitFor([&] { return calls == 1; }));
    EXPECT_TRUE(gotNull);
    EXPECT_FALSE(conn->IsPending(key));
}

TEST_F(WebConnection, DestroyingTheConnectionEndsItsThreadsWithoutCallbacks)
{
    int calls = 0;
    QUuid out;
    conn->GetAsync(Url("/silent"), QUuid(), out, 3, [&](const Ref<IXmlHttpRequest>&, const QUuid&) { ++calls; });
    QElapsedTimer timer;
    timer.start();
    // Gives up the connection while its request is still waiting for the silent server. The worker
    // has to be stopped for this to return within 3 seconds.
    conn.reset();
    EXPECT_LT(timer.elapsed(), 3000);
    // The condition is never met, so this just lets events run for 200 ms, time for a callback
    // left in the queue to show itself.
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(calls, 0);
}

// A download answers 0 when the file is stored, 1 when the user stopped it and E_FAIL when it
// failed. In the last two cases nothing may be left in the directory.
TEST_F(WebConnection, DownloadFileStoresCancelsAndFails)
{
    server.SetReply("/big", MakeReply(200, QByteArray(50000, 'b'), Mode::Slow, 3000));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("update.exe"));
    auto progress = std::make_shared<RecordingProgress>();
    EXPECT_EQ(conn->DownloadFile(Url("/ok"), target, progress.get()), 0);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<root><Item IID=\"1\"/></root>");
    f.close();
    EXPECT_EQ(progress->begun, QStringList{QStringLiteral("文件下载")});
    // Removed so that the check for an empty directory at the end speaks for the stopped and
    // failed downloads alone.
    QFile::remove(target);

    auto stopper = std::make_shared<RecordingProgress>();
    int asked = 0;
    // Lets the first ten questions pass, so the download is under way and has shown its text
    // before it is stopped.
    stopper->stopWhen = [&] { return ++asked > 10; };
    EXPECT_EQ(conn->DownloadFile(Url("/big"), target, stopper.get()), 1);
    EXPECT_TRUE(stopper->texts.contains(QStringLiteral("下载中...0秒")));

    // Unlike GetXml, a download treats an error status as a failure, so the body of an error page
    // is never stored as the file.
    EXPECT_EQ(conn->DownloadFile(Url("/err"), target, nullptr), E_FAIL);
    ShortenWebTimeouts(conn, 1000);  // the silent server: stalled
    EXPECT_EQ(conn->DownloadFile(Url("/silent"), target, nullptr), E_FAIL);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(WaitFor([&] { return conn->WorkerCount() == 0; }));
}

// Answers from the network are capped at what their caller can use: XML and
// form answers at the answer limit, downloads at theirs (or at the size the
// caller states). An endless answer is stopped there, long before a time-out.
TEST_F(WebConnection, AnswersPastTheLimitsAreStoppedLongBeforeATimeOut)
{
    LocalHttpServer::Reply endless;
    endless.mode = Mode::Endless;
    server.SetReply("/endless", endless);
    server.SetReply("/kilo", MakeReply(200, QByteArray(1000, 'k')));
    // The time-outs are raised to 60 seconds each while the whole test must end within 30, so a
    // call that ends early can only have been ended by a limit.
    TWebTimeouts slow = conn->GetTimeouts();
    slow.syncGetMs = slow.syncPostMs = slow.asyncMs = 60000;
    slow.downloadStallMs = 60000;
    conn->SetTimeouts(slow);
    TWebLimits limits;
    // 64 KiB for XML and form answers and 1 MiB for downloads, small enough to be reached at once
    // by an endless answer.
    limits.answerBytes = 64 * 1024;
    limits.downloadBytes = 1024 * 1024;
    conn->SetLimits(limits);
    QElapsedTimer timer;
    timer.start();

    EXPECT_FALSE(conn->GetXml(Url("/endless"), nullptr));
    EXPECT_TRUE(conn->IsAborted());
    EXPECT_FALSE(conn->PostWithProgress(Url("/endless"), QStringLiteral("a=1"), nullptr));
    EXPECT_EQ(conn->PostForm(Url("/endless"), QStringLiteral("a=1"), nullptr), 0);
    bool called = false;
    // An ordinary answer under the limit still comes through. It also fills the variable, so that
    // the null checked below must have been put there by the callback.
    Ref<IXmlHttpRequest> answered = conn->GetXml(Url("/ok"), nullptr);
    QUuid key;
    ASSERT_EQ(conn->GetAsync(Url("/endless"), QUuid(), key, 3, [&](const Ref<IXmlHttpRequest>& r, const QUuid&) {
        called = true;
        answered = r;
    }), S_OK);
    ASSERT_TRUE(WaitFor([&] { return called; }));
    EXPECT_FALSE(answered);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("endless.bin"));
    EXPECT_EQ(conn->DownloadFile(Url("/endless"), file, nullptr), E_ANSWER_TOO_LARGE);
    // The limit is the last size allowed: 1000 bytes are refused at 999 and stored at 1000. The
    // caller's own limit holds here although the general one is far higher.
    EXPECT_EQ(conn->DownloadFile(Url("/kilo"), file, nullptr, 999), E_ANSWER_TOO_LARGE);
    // Hidden files are listed too, so a temporary file left behind under a hidden name would also
    // be found.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(conn->DownloadFile(Url("/kilo"), file, nullptr, 1000), 0);
    EXPECT_EQ(QFileInfo(file).size(), 1000);
    EXPECT_LT(timer.elapsed(), 30000);
    // Four answers cut at 64 KiB and one download cut at 1 MiB come to about 1.25 MiB. The bound
    // is far wider, to allow for data already sent when a link is closed, but an answer read on
    // without end would pass it.
    EXPECT_LT(server.BodyBytesSent(), 128 * 1024 * 1024);
}

TEST_F(WebConnection, FtpUploadAsyncFillsTheStatusRecord)
{
    LocalFtpServer ftp;
    ASSERT_TRUE(ftp.Start("u", "p"));
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("x.zip"));
    {
        // The block closes the file, and so writes it out, before the upload reads it.
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'x'));
    }
    // The record is shared with the upload, which fills it while this thread looks on; the test
    // reads it in full only once finished is set.
    auto status = std::make_shared<TFtpUploadStatus>();
    ASSERT_EQ(conn->FtpUploadAsync(QStringLiteral("127.0.0.1"), QStringLiteral("u"), 3, status, ftp.Port(),
                                   QStringLiteral("n.Zip"), local, QStringLiteral("att"), QStringLiteral("p")),
              S_OK);
    ASSERT_TRUE(WaitFor([&] { return status->finished.load(); }));
    EXPECT_EQ(status->result.load(), 0);
    // The 5000 bytes go out in two blocks, a full one and a shorter one, and the file arrives in
    // the named directory whole.
    EXPECT_EQ(status->totalBlocks.load(), 2);
    EXPECT_EQ(status->blocksWritten.load(), 2);
    EXPECT_EQ(status->GetStatusText(), QStringLiteral("连接成功"));
    EXPECT_EQ(ftp.Files().value("/att/n.Zip").size(), 5000);

    auto refused = std::make_shared<TFtpUploadStatus>();
    // The wrong password ends the upload with E_FAIL, yet finished is set all the same, so a
    // caller that waits for it doesn't hang. The text stays at the step before the connection
    // succeeded.
    conn->FtpUploadAsync(QStringLiteral("127.0.0.1"), QStringLiteral("u"), 3, refused, ftp.Port(),
                         QStringLiteral("n.Zip"), local, QString(), QStringLiteral("wrong"));
    ASSERT_TRUE(WaitFor([&] { return refused->finished.load(); }));
    EXPECT_EQ(refused->result.load(), E_FAIL);
    EXPECT_EQ(refused->GetStatusText(), QStringLiteral("准备连接"));
}

TEST_F(WebConnection, ConnectionCheckReportsOnceWhenConnected)
{
    // The callback adds to this list by reference, so the check has to be terminated before the
    // test ends.
    QList<bool> reports;
    const Ref<IConnectionCheck> check =
        conn->CheckConnection(server.Host(), 0, [&](bool connected, int) { reports << connected; });
    ASSERT_TRUE(check);
    ASSERT_TRUE(WaitFor([&] { return !reports.isEmpty(); }));
    EXPECT_TRUE(reports.first());
    check->Terminate();
    EXPECT_FALSE(check->IsRunning());
    const int seen = static_cast<int>(reports.size());
    // Lets events run for another 100 ms: after Terminate no further report may arrive, not even
    // one that was already under way.
    WaitFor([] { return false; }, 100);
    EXPECT_EQ(reports.size(), seen);
}
