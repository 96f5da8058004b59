/*
 * Runs blocking libcurl transfers that gather an answer in memory, stream it into a file, or only
 * test a connection. HttpPerform and HttpDownloadToFile each fill a Transfer with one destination
 * and pass it to Run, which sets the options and performs the request. The callbacks run inside
 * that call and note in the Transfer why they stopped, since curl's code alone does not tell.
 * HttpCheckConnect bypasses Run and uses only the progress callback.
 */
#include "platform/HttpClient.h"

#include "platform/DesktopFiles.h"
#include "platform/FailureWords.h"
#include "platform/PlatformLog.h"

#include <QSaveFile>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <mutex>

void EnsureCurlInitialized()
{
    // call_once makes other threads wait until the first has finished, so none creates a handle
    // while the global set-up is still running.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

// The state of one transfer, shared by the callbacks and read by Run afterwards. At most one of
// memory and file is set; the pointers are borrowed and must outlive the transfer.
struct Transfer {
    const std::atomic<bool>* cancel = nullptr;
    const HttpProgressFunc* progress = nullptr;
    bool stoppedByCaller = false;
    QByteArray* memory = nullptr;
    QSaveFile* file = nullptr;
    bool writeFailed = false;
    QString writeError;  // why the write failed (FailureWords::OfFileWrite)
    qint64 cap = kHttpAnswerCap;
    qint64 received = 0;
    bool tooLarge = false;
    QByteArray contentType;
    QByteArray statusLine;
};

// Returning less than the n bytes offered makes curl stop with CURLE_WRITE_ERROR, whatever the
// cause; the flag set before each return 0 keeps the causes apart.
size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->cancel && t->cancel->load()) {
        t->stoppedByCaller = true;
        return 0;
    }
    // Counted before anything is stored, so the piece that passes the cap is not kept. With a cap
    // of 100, pieces of 60 and 40 bytes pass and one byte more stops the transfer. This also
    // catches answers that announce no length.
    t->received += static_cast<qint64>(n);
    if (t->received > t->cap) {
        t->tooLarge = true;
        return 0;
    }
    if (t->memory) {
        t->memory->append(data, static_cast<qsizetype>(n));
    } else if (t->file) {
        // A write the file takes in part goes on with the rest: the one
        // that fails leaves the system's reason.
        for (qint64 done = 0; done < static_cast<qint64>(n);) {
            // Cleared so that an older error is not reported as the reason for this write; if it
            // is still 0 after a failure, the file's own words are used.
            errno = 0;
            const qint64 written = t->file->write(data + done, static_cast<qint64>(n) - done);
            if (written <= 0) {
                // A buffered file keeps no words of the write its buffer
                // failed: the system's are still at hand.
                const int why = errno;
                t->writeFailed = true;
                t->writeError = FailureWords::OfFileWrite(why != 0 ? QString::fromLocal8Bit(std::strerror(why)) : t->file->errorString(), why);
                return 0;
            }
            done += written;
        }
    }
    return n;
}

// curl passes one header line at a time, without a terminating zero, for each answer in a chain of
// redirects. Header names are compared in lower case; 13 is the length of "content-type:".
size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    QByteArray line(data, static_cast<qsizetype>(n));
    line = line.trimmed();
    if (line.startsWith("HTTP/"))
        t->statusLine = line;  // the last one wins (after redirects or 100-continue)
    else if (line.toLower().startsWith("content-type:"))
        t->contentType = line.mid(13).trimmed();
    return n;
}

// Called during connecting and waiting too, so a cancel works before any byte arrives. A false
// from the progress callback counts as a stop by the caller, just like the cancel flag; a nonzero
// answer aborts the transfer.
int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->cancel && t->cancel->load()) {
        t->stoppedByCaller = true;
        return 1;
    }
    if (t->progress && *t->progress) {
        const bool goOn = Guarded(lcPlatform(), false, [&] {
            return static_cast<bool>((*t->progress)(static_cast<qint64>(dlNow), static_cast<qint64>(dlTotal)));
        });
        if (!goOn) {
            t->stoppedByCaller = true;
            return 1;
        }
    }
    return 0;
}

// The caller sets the destination, cancel flag and progress in t; Run sets the cap. ok means that
// a whole answer arrived, not that the server agreed: a 404 gives ok with status 404. The body
// stays where t points.
HttpResult Run(const HttpRequestSpec& spec, Transfer& t)
{
    HttpResult r;
    EnsureCurlInitialized();
    const QUrl url(spec.url);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        r.error = QStringLiteral("invalid address");
        r.curlCode = CURLE_URL_MALFORMAT;
        return r;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = QStringLiteral("no curl handle");
        return r;
    }
    t.cap = spec.maxBodyBytes > 0 ? spec.maxBodyBytes : kHttpAnswerCap;
    const QByteArray urlBytes = spec.url.toUtf8();
    const QByteArray user = spec.userName.toUtf8();
    const QByteArray pass = spec.password.toUtf8();
    // curl copies each string into the list but keeps only a pointer to the list itself, so it is
    // freed after the transfer.
    curl_slist* headers = nullptr;
    for (const auto& h : spec.headers)
        headers = curl_slist_append(headers, (h.first + ": " + h.second).constData());

    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(spec.connectTimeoutMs));
    if (spec.totalTimeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(spec.totalTimeoutMs));
    if (spec.stallTimeoutMs > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Rounded up to whole seconds: 500 ms becomes 1, as 0 would switch the stall check off.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>((spec.stallTimeoutMs + 999) / 1000));
    }
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Redirects are held to the same two schemes as the first address, which was checked above.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // An answer that announces more is refused before its body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!spec.userName.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    }
    // Any method other than POST goes out as GET.
    if (spec.method.toUpper() == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl does not copy this body, so spec must stay alive until the transfer ends. The
        // explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, spec.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    r.curlCode = static_cast<int>(code);
    // The first flag comes from WriteBody's count, the code from a length announced beyond the
    // cap.
    r.tooLarge = t.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
    if (code == CURLE_OK && !t.writeFailed && !r.tooLarge) {
        r.ok = true;
        r.status = static_cast<int>(status);
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the text starts at 13. A line
        // without a second space, as in HTTP/2, gives an empty text.
        const int sp = t.statusLine.indexOf(' ');
        const int sp2 = sp >= 0 ? t.statusLine.indexOf(' ', sp + 1) : -1;
        r.statusText = sp2 > 0 ? t.statusLine.mid(sp2 + 1) : QByteArray();
    } else {
        r.cancelled = t.stoppedByCaller || (t.cancel && t.cancel->load());
        r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // The size and write causes come first, because curl's own words for them would only speak
        // of a failed write.
        r.error = r.tooLarge     ? QStringLiteral("the answer is larger than %1 bytes: stopped").arg(t.cap)
                  : t.writeFailed ? t.writeError
                                  : QString::fromUtf8(curl_easy_strerror(code));
        // User info and query are left out of the log, since they can carry credentials.
        if (r.tooLarge)
            qCWarning(lcPlatform()) << "The answer of" << QUrl(spec.url).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                                    << "passed" << t.cap << "bytes and was stopped";
    }
    r.contentType = t.contentType;
    if (headers)
        curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return r;
}

// What a transfer that threw answers.
HttpResult UnexpectedFailure()
{
    HttpResult r;
    r.error = QStringLiteral("unexpected failure");
    return r;
}

}  // namespace

HttpResult HttpPerform(const HttpRequestSpec& spec, const std::atomic<bool>* cancel, const HttpProgressFunc& progress)
{
    return GuardedElse(lcPlatform(), UnexpectedFailure, [&] {
        Transfer t;
        QByteArray body;
        t.cancel = cancel;
        t.progress = &progress;
        t.memory = &body;
        HttpResult r = Run(spec, t);
        // After a failure the part received so far is dropped with the local body.
        if (r.ok)
            r.body = std::move(body);
        return r;
    });
}

HttpResult HttpDownloadToFile(const HttpRequestSpec& spec, const QString& filePath,
                              const std::atomic<bool>* cancel, const HttpProgressFunc& progress)
{
    return GuardedElse(lcPlatform(), UnexpectedFailure, [&] {
        QSaveFile file(filePath);
        // The file is opened before any request is sent, so a path that cannot be written costs no
        // transfer.
        if (filePath.isEmpty() || !file.open(QIODevice::WriteOnly)) {
            HttpResult r;
            r.error = FailureWords::OfFileWrite(filePath.isEmpty() ? QStringLiteral("no file name") : file.errorString());
            return r;
        }
        Transfer t;
        t.cancel = cancel;
        t.progress = &progress;
        t.file = &file;
        HttpResult r = Run(spec, t);
        if (r.ok && r.status < 400) {
            // What the last write still held back goes out here; a disk
            // that fills keeps the file that was there before.
            QString why;
            // A complete transfer can still fail here, and ok is then taken back.
            if (!TDesktopFiles::CommitSaveFile(file, true, &why)) {
                r.ok = false;
                r.error = why;
            }
        } else {
            file.cancelWriting();
            // With a status of 400 or more, ok stays true because an answer did arrive; status and
            // error tell the caller that no file was written. A write failure already has its full
            // wording and is not wrapped again.
            if (r.ok)
                r.error = FailureWords::Told(QStringLiteral("服务器没有给出该文件"),
                                             QStringLiteral("HTTP %1 %2").arg(r.status).arg(QString::fromUtf8(r.statusText)).trimmed());
            else if (!t.writeFailed)
                r.error = FailureWords::Told(QStringLiteral("文件没有下载"), r.error);
        }
        return r;
    });
}

bool HttpCheckConnect(const QString& address, int timeoutMs, const std::atomic<bool>* cancel)
{
    return Guarded(lcPlatform(), false, [&]() -> bool {
        EnsureCurlInitialized();
        // The test is for "://" because "host:8080" parsed as a URL would take "host" for the
        // scheme.
        QString text = address.trimmed();
        if (!text.contains(QStringLiteral("://")))
            text = QStringLiteral("http://") + text;
        const QUrl url(text);
        if (!url.isValid() || url.host().isEmpty())
            return false;
        CURL* curl = curl_easy_init();
        if (!curl)
            return false;
        Transfer t;
        t.cancel = cancel;
        const QByteArray bytes = url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toUtf8();
        curl_easy_setopt(curl, CURLOPT_URL, bytes.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // No proxy at all, since a connection to a proxy would say nothing about the host.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        // Ends once the connection is set up and sends no request, so no body or header callback
        // is needed.
        curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
        // curl calls OnProgress only with this set to 0, and the cancel flag is seen only there. A
        // cancel and a failed connection both answer false.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        return code == CURLE_OK;
    });
}
