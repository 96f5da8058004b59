/*
 * Runs the HTTP and FTP clients against servers started by the tests themselves and checks what a
 * caller gets back, and what is left on disk, when things go well or fail. The HTTP tests give the
 * server one reply per path, then send a request to its base URL plus that path. HttpPerform keeps
 * the answer in its result, while HttpDownloadToFile puts it into a file, so the download tests
 * also count the files in the folder to find leftovers. The FTP test changes one thing at a time
 * in an upload that works and compares result codes.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/FtpClient.h"
#include "platform/HttpClient.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/LocalFtpServer.h"
#include "support/LocalHttpServer.h"
#include "support/WaitFor.h"

namespace {
using Mode = LocalHttpServer::Mode;
}  // namespace

// The field ok tells that a whole answer came, not that the server was content: status 500 gives
// ok with its body. A caller must look at status as well. Without a whole answer, status is 0 and
// the body empty, even when part of it had been sent.
TEST(HttpClient, AnswersAndFailuresOfRealServer)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    server.SetReply("/ok", MakeReply(200, "<a>1</a>"));
    server.SetReply("/err", MakeReply(500, "boom"));
    server.SetReply("/silent", MakeReply(200, "x", Mode::NeverAnswer));
    server.SetReply("/cut", MakeReply(200, QByteArray(2000, 'z'), Mode::CloseMidAnswer));

    struct Case {
        const char* path;
        bool ok;
        int status;
        bool timedOut;
        QByteArray body;
    } cases[] = {
        {"/ok", true, 200, false, "<a>1</a>"},
        {"/err", true, 500, false, "boom"},
        {"/silent", false, 0, true, ""},
        {"/cut", false, 0, false, ""},
    };
    for (const Case& c : cases) {
        // An answer is waited for as long as the program waits; the silent
        // server gets 800 ms, and the request ends soon after.
        HttpRequestSpec spec;
        spec.url = server.BaseUrl() + QString::fromLatin1(c.path);
        if (c.timedOut)
            spec.totalTimeoutMs = 800;
        QElapsedTimer timer;
        timer.start();
        const HttpResult r = HttpPerform(spec);
        EXPECT_EQ(r.ok, c.ok) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.timedOut, c.timedOut) << c.path;
        EXPECT_EQ(r.body, c.body) << c.path;
        if (c.timedOut) {
            // Well above the 800 ms allowed, so a slow machine passes, yet low enough to show that
            // the time-out ended the request.
            EXPECT_LT(timer.elapsed(), 5000) << c.path;
        }
    }
}

TEST(HttpClient, PostSendsBodyAndHeadersAndCancelStops)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    server.SetReply("/post", MakeReply(200, "done"));
    server.SetReply("/slow", MakeReply(200, QByteArray(1000, 'a'), Mode::Slow, 4000));

    HttpRequestSpec spec;
    spec.method = "POST";
    spec.url = server.BaseUrl() + "/post?x=1";
    // The escaped %26 must arrive as it was written: the client sends the body's bytes without
    // encoding or decoding them.
    spec.body = "Domain=a%26b";
    spec.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    const HttpResult r = HttpPerform(spec);
    ASSERT_TRUE(r.ok);
    const auto got = server.Requests();
    // Exactly one request, so the POST was not sent a second time.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/post?x=1");
    EXPECT_EQ(got[0].body, "Domain=a%26b");
    EXPECT_TRUE(got[0].headers.contains("application/x-www-form-urlencoded"));

    std::atomic<bool> cancel{false};
    HttpRequestSpec slow;
    slow.url = server.BaseUrl() + "/slow";
    QElapsedTimer timer;
    timer.start();
    // The flag is raised only once body bytes have come, so the request is stopped in the middle
    // of an answer and not before it starts. The callback still returns true, which leaves the
    // flag as the means of stopping.
    const HttpResult c = HttpPerform(slow, &cancel, [&](qint64 done, qint64) {
        if (done > 0)
            cancel = true;
        return true;
    });
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.cancelled);
    EXPECT_LT(timer.elapsed(), 3500);

    // Only http and https are spoken.
    HttpRequestSpec file;
    // This file exists on an ordinary Linux system, so the failure comes from the scheme and not
    // from a missing file.
    file.url = QStringLiteral("file:///etc/passwd");
    EXPECT_FALSE(HttpPerform(file).ok);
}

TEST(HttpClient, DownloadLeavesNoFileOnFailure)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    server.SetReply("/f.bin", MakeReply(200, QByteArray(10000, 'q')));
    server.SetReply("/missing", MakeReply(404, "nope"));
    server.SetReply("/cut", MakeReply(200, QByteArray(10000, 'c'), Mode::CloseMidAnswer));
    QTemporaryDir dir;
    const struct {
        const char* path;
        bool stored;
    } cases[] = {{"/f.bin", true}, {"/missing", false}, {"/cut", false}};
    // The result is not looked at here, only the folder. A 404 is a complete answer, yet its body
    // must not be stored as if it were the file asked for.
    for (const auto& c : cases) {
        const QString target = dir.filePath(QStringLiteral("out.bin"));
        // All cases share one target, so the file of the case before has to go first, or it would
        // pass for a stored answer.
        QFile::remove(target);
        HttpRequestSpec spec;
        spec.url = server.BaseUrl() + QString::fromLatin1(c.path);
        HttpDownloadToFile(spec, target);
        EXPECT_EQ(QFile::exists(target), c.stored) << c.path;
        // Counting the files also finds a partial download left under another name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.stored ? 1 : 0) << c.path;
    }
    // The last case is the answer cut short, so the file stored by the first case is gone and
    // nothing has taken its place.
    QFile f(dir.filePath(QStringLiteral("out.bin")));
    EXPECT_FALSE(f.exists());
}

// An answer once grew in memory without end (1.5 GB took the program to
// 9.1 GB). Every answer stops once it passes its cap, in memory and on its
// way into a file, and one that announces more is refused before its body.
TEST(HttpClient, AnswersPastTheirCapAreStoppedThere)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    LocalHttpServer::Reply endless;
    endless.mode = Mode::Endless;
    server.SetReply("/endless", endless);
    LocalHttpServer::Reply announced = endless;
    // Far over the 1 MiB cap, so the announced length alone is enough to refuse the answer.
    announced.announcedLength = 1000000000000;
    server.SetReply("/announced", announced);
    server.SetReply("/fits", MakeReply(200, QByteArray(1000, 'f')));
    server.SetReply("/over", MakeReply(200, QByteArray(1001, 'o')));
    QTemporaryDir dir;
    // The cap is the largest size still allowed: 1000 bytes pass a cap of 1000, 1001 do not. A cap
    // of 0 does not mean unlimited, as the endless answer is stopped there too.
    const struct {
        const char* path;
        qint64 cap;
        bool ok;
    } cases[] = {{"/endless", 1024 * 1024, false}, {"/announced", 1024 * 1024, false}, {"/fits", 1000, true},
                 {"/over", 1000, false},            {"/endless", 0, false}};
    for (const auto& c : cases) {
        HttpRequestSpec spec;
        spec.url = server.BaseUrl() + QString::fromLatin1(c.path);
        spec.maxBodyBytes = c.cap;
        QElapsedTimer timer;
        timer.start();
        const HttpResult kept = HttpPerform(spec);
        EXPECT_EQ(kept.ok, c.ok) << c.path;
        EXPECT_EQ(kept.tooLarge, !c.ok) << c.path;
        EXPECT_FALSE(kept.timedOut) << c.path;
        // An answer over its cap is dropped whole: the caller gets an empty body, not the first
        // bytes of it.
        EXPECT_EQ(kept.body.size(), c.ok ? 1000 : 0) << c.path;
        if (!c.ok) {
            EXPECT_TRUE(kept.error.contains(QStringLiteral("larger than"))) << kept.error.toStdString();
        }
        const QString target = dir.filePath(QStringLiteral("answer.bin"));
        const HttpResult stored = HttpDownloadToFile(spec, target);
        EXPECT_EQ(stored.tooLarge, !c.ok) << c.path;
        // QFileInfo gives size 0 for a file that does not exist, so this line alone cannot tell a
        // missing file from an empty one; the count of files below does.
        EXPECT_EQ(QFileInfo(target).size(), c.ok ? 1000 : 0) << c.path;
        // Hidden files are listed too, so that a partial file with a leading dot would be counted.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.ok ? 1 : 0) << c.path;
        QFile::remove(target);
        EXPECT_LT(timer.elapsed(), kAnswerWaitMs) << c.path;  // by the cap, long before the time-out
    }
    // The server stopped sending soon after each cap.
    EXPECT_LT(server.BodyBytesSent(), 256 * 1024 * 1024);
}

// A download whose file cannot be written whole (the disk fills: the file
// may not grow past 512 bytes) fails and leaves the file that was there
// before as it was, whether the last bytes were still held back for the
// file's last write or went out at once.
TEST(HttpClient, ADownloadThatCannotBeWrittenWholeFailsAndKeepsTheOldFile)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.Start());
    server.SetReply("/small", MakeReply(200, QByteArray(1000, 's')));
    server.SetReply("/large", MakeReply(200, QByteArray(200000, 'l')));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("answer.bin"));
    const QByteArray before("the file before");
    // Both answers are larger than the 512 bytes allowed, 1000 and 200000, so neither can be
    // written whole.
    for (const char* path : {"/small", "/large"}) {
        ASSERT_TRUE(WriteFileOf(target, before));
        HttpRequestSpec spec;
        spec.url = server.BaseUrl() + QString::fromLatin1(path);
        HttpResult stored;
        {
            // The limit lasts only for this block, so that the checks below and the next turn's
            // WriteFileOf run without it.
            TFileSizeLimit limit(512);
            stored = HttpDownloadToFile(spec, target);
        }
        EXPECT_FALSE(stored.ok) << path;
        EXPECT_FALSE(stored.error.isEmpty()) << path;
        EXPECT_EQ(ContentsOf(target), before) << path;
        // The one file is the old target itself; a partial file beside it would make two.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << path;
    }
}

TEST(FtpClient, UploadsInBlocksAndReportsFailures)
{
    LocalFtpServer server;
    ASSERT_TRUE(server.Start("tav", "secret"));
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("a.zip"));
    QByteArray content(5000, '\0');
    // The values wrap round at a byte, 37 * 7 = 259 becoming 3, so the content covers every byte
    // value, zeros and line ends included, and a transfer that altered any of them would show.
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    {
        // The inner block closes the file, and so flushes it, before the upload reads it.
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    FtpUploadSpec spec;
    spec.server = QStringLiteral("127.0.0.1");
    spec.port = server.Port();
    spec.userName = QStringLiteral("tav");
    spec.password = QStringLiteral("secret");
    spec.remoteFolder = QStringLiteral("att");
    spec.remoteFile = QStringLiteral("{GUID}.Zip");
    spec.localFile = local;
    int reports = 0;
    const FtpUploadResult r = FtpUploadFile(spec, nullptr, [&](int, int) { ++reports; });
    EXPECT_EQ(r.result, 0) << r.error.toStdString();
    // 5000 bytes make two blocks, the second one not necessarily full.
    EXPECT_EQ(r.totalBlocks, 2);
    EXPECT_EQ(r.blocksWritten, 2);
    EXPECT_GE(reports, 2);
    EXPECT_EQ(server.Files().value("/att/{GUID}.Zip"), content);

    // The constant does not fit a signed int as written; the cast gives the negative value that
    // result holds.
    const int failed = static_cast<int>(0x80004005u);
    FtpUploadSpec wrongPassword = spec;
    wrongPassword.password = QStringLiteral("bad");
    EXPECT_EQ(FtpUploadFile(wrongPassword).result, failed);

    FtpUploadSpec escaping = spec;
    // The name would lead out of the remote folder, so the upload has to fail although login and
    // local file are good.
    escaping.remoteFile = QStringLiteral("../x.Zip");
    EXPECT_EQ(FtpUploadFile(escaping).result, failed);

    server.SetRefuseStore(true);
    EXPECT_EQ(FtpUploadFile(spec).result, failed);
    // Storing is allowed again, so that the last upload can end only through its cancel flag.
    server.SetRefuseStore(false);

    // Set before the upload begins. Cancelling answers 1, distinct from both success, 0, and the
    // failure code.
    std::atomic<bool> cancel{true};
    EXPECT_EQ(FtpUploadFile(spec, &cancel).result, 1);
}
