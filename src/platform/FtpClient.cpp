/*
 * Sends one local file to an FTP server in a blocking libcurl upload. FtpUploadFile checks the
 * names, opens the file and builds the URL, then hands a single UploadState to both curl
 * callbacks, which run on the calling thread inside curl_easy_perform. ReadBlock feeds, counts and
 * reports the blocks, while OnFtpProgress only watches the cancel flag. The flags they leave
 * behind decide the result together with curl's own code.
 */
#include "platform/FtpClient.h"

#include "platform/FailureWords.h"
#include "platform/HttpClient.h"
#include "platform/PlatformLog.h"

#include <QFile>
#include <QUrl>
#include <curl/curl.h>

namespace {

constexpr int kFailed = static_cast<int>(0x80004005u);
constexpr qint64 kBlock = 4096;

// The pointers are borrowed from FtpUploadFile and its arguments, and must stay valid until
// curl_easy_perform returns.
struct UploadState {
    QFile* file = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    const FtpProgressFunc* progress = nullptr;
    int total = 2;
    int written = 0;
    bool started = false;
    bool ended = false;
    bool cancelled = false;
    QString readError;  // the system's words of a read of the file that failed
};

// The default progress argument is an empty std::function, and calling one throws, so the function
// is tested as well as the pointer.
void Report(UploadState& s)
{
    if (s.progress && *s.progress) {
        GuardedRun(lcPlatform(), [&] {
            (*s.progress)(s.written, s.total);
        });
    }
}

size_t ReadBlock(char* buffer, size_t size, size_t count, void* user)
{
    auto* s = static_cast<UploadState*>(user);
    if (!s->started) {
        s->started = true;  // the server took the login, the folder and the file
        Report(*s);
    }
    // Returning 0 tells curl the upload is complete; after a short block that needs no further
    // read of the file.
    if (s->ended)
        return 0;
    const qint64 room = static_cast<qint64>(size * count);
    const qint64 want = room < kBlock ? room : kBlock;
    const qint64 n = s->file->read(buffer, want);
    if (n < 0) {
        // A file that cannot be read on is no file sent whole.
        s->readError = s->file->errorString();
        return CURL_READFUNC_ABORT;
    }
    if (n == 0) {
        s->ended = true;
        return 0;
    }
    // Checked before the block is counted, so a block dropped by a cancel does not show in
    // written.
    if (s->cancel && s->cancel->load()) {
        s->cancelled = true;
        return CURL_READFUNC_ABORT;
    }
    ++s->written;
    if (n < kBlock)
        s->ended = true;
    Report(*s);
    return static_cast<size_t>(n);
}

// curl also calls this while it connects or waits for the server, when ReadBlock is not being
// called, so a cancel takes hold there too. A nonzero answer aborts the transfer.
int OnFtpProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* s = static_cast<UploadState*>(user);
    if (s->cancel && s->cancel->load()) {
        s->cancelled = true;
        return 1;
    }
    return 0;
}

// Escapes the UTF-8 bytes of all but letters, digits and - . _ ~, so a '#' or '?' in a name cannot
// end the URL's path.
QString EncodeSegment(const QString& segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

}  // namespace

// Line breaks are among the refused control characters: FTP commands are lines, and a name holding
// a break would split its command.
bool IsPlainRemoteName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

FtpUploadResult FtpUploadFile(const FtpUploadSpec& spec, const std::atomic<bool>* cancel, const FtpProgressFunc& progress)
{
    FtpUploadResult r;
    r.result = kFailed;
    auto unexpected = [&r] {
        r.result = kFailed;
        r.error = QStringLiteral("unexpected failure");
        return r;
    };
    return GuardedElse(lcPlatform(), unexpected, [&] {
        EnsureCurlInitialized();
        if (spec.server.trimmed().isEmpty() || !IsPlainRemoteName(spec.remoteFile)) {
            r.error = QStringLiteral("invalid server or remote file name");
            return r;
        }
        QString path;
        const QStringList parts = QString(spec.remoteFolder).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                      .split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            if (!IsPlainRemoteName(part)) {
                r.error = QStringLiteral("invalid remote folder");
                return r;
            }
            path += EncodeSegment(part) + QLatin1Char('/');
        }
        path += EncodeSegment(spec.remoteFile);

        QFile file(spec.localFile);
        if (!file.open(QIODevice::ReadOnly)) {
            r.error = FailureWords::OfFileRead(file.errorString());
            return r;
        }
        UploadState s;
        s.file = &file;
        s.cancel = cancel;
        s.progress = &progress;
        // A file of 10000 bytes gives 10000 / 4096 = 2 as total but goes out as 4096 + 4096 +
        // 1808, so written ends at 3; one of 100 bytes gives total 2 and written 1.
        const qint64 blocks = file.size() / kBlock;
        s.total = blocks < 2 ? 2 : static_cast<int>(blocks);
        r.totalBlocks = s.total;

        QString host = spec.server.trimmed();
        if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
            host = QLatin1Char('[') + host + QLatin1Char(']');
        // The path goes in last because each arg() searches the text built so far: a comma escaped
        // as %2C would otherwise be taken for the marker %2 and receive the port.
        const QByteArray url = QStringLiteral("ftp://%1:%2/%3").arg(host).arg(spec.port).arg(path).toUtf8();
        const QByteArray user = spec.userName.toUtf8();
        const QByteArray pass = spec.password.toUtf8();

        CURL* curl = curl_easy_init();
        if (!curl) {
            r.error = QStringLiteral("no curl handle");
            return r;
        }
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(file.size()));
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadBlock);
        curl_easy_setopt(curl, CURLOPT_READDATA, &s);
        curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);  // passive mode through PASV
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(spec.connectTimeoutMs));
        // curl takes whole seconds here, so milliseconds are rounded up: 1500 gives 2499 / 1000 =
        // 2, and 1 to 999 give 1 instead of 0, which would not set the limit asked for.
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>((spec.responseTimeoutMs + 999) / 1000));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>((spec.stallTimeoutMs + 999) / 1000));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnFtpProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &s);
        // The transfer's own words (the server's answer, say), where it has them.
        char words[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, words);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_cleanup(curl);

        r.blocksWritten = s.written;
        r.connected = s.started;
        // The flags come before the code because a cancel and a failed read both end as
        // CURLE_ABORTED_BY_CALLBACK. A cancelled upload leaves error empty.
        if (s.cancelled)
            r.result = 1;
        else if (!s.readError.isEmpty())
            r.error = FailureWords::OfFileRead(s.readError);
        else if (code == CURLE_OK)
            r.result = 0;
        else
            r.error = FailureWords::Told(QStringLiteral("文件没有传到文件服务器"),
                                         QString::fromUtf8(words[0] != 0 ? words : curl_easy_strerror(code)).trimmed());
        return r;
    });
}
