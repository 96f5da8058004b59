/*
 * Runs HTTP requests, file downloads, FTP uploads and connection checks on worker threads, and
 * brings their results back to the thread that asked. An asynchronous request posts its answer to
 * the main thread, where FinishRequest runs the callback and joins the worker. A synchronous call
 * starts the same kind of worker, but pumps events until a shared record says it is done, the user
 * stops it or time runs out. Transfers report through a status record shared with the caller.
 * workers_ owns each thread except those of the connection checks, and finished ones are joined at
 * the start of later calls.
 */
#include "core/WebConnection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

#include "core/CoreLog.h"
#include "core/Guid.h"
#include "core/ProgressTaskCallback.h"
#include "core/TickCount.h"
#include "platform/FtpClient.h"
#include "platform/HttpClient.h"

namespace {

// Holds its own copies of the answer's fields, so it stays valid after the worker and its
// HttpResult are gone.
class TXmlHttpRequest : public TInterfacedObject, public IXmlHttpRequest {
public:
    TXmlHttpRequest(const QString& url, const HttpResult& r)
        : url_(url), status_(r.status), statusText_(QString::fromLatin1(r.statusText)),
          contentType_(r.contentType), body_(r.body)
    {
    }
    QString GetUrl() override { return url_; }
    int GetStatus() override { return status_; }
    QString GetStatusText() override { return statusText_; }
    QByteArray GetContentType() override { return contentType_; }
    QByteArray GetResponseBody() override { return body_; }
    // The body is decoded as UTF-8 whatever charset the content type names; callers that need
    // another encoding must decode GetResponseBody themselves.
    QString GetResponseText() override { return QString::fromUtf8(body_); }
    bool GetResponseXml(QDomDocument& doc) override
    {
        if (body_.trimmed().isEmpty())
            return false;
        // Parsing goes into a local document, and `doc` is assigned only once a root element is
        // known to exist.
        QDomDocument parsed;
        if (!parsed.setContent(body_) || parsed.documentElement().isNull())
            return false;
        doc = parsed;
        return true;
    }

private:
    QString url_;
    int status_;
    QString statusText_;
    QByteArray contentType_;
    QByteArray body_;
};

QThread::Priority ToQtPriority(int priority)
{
    // The numbers 0 to 6 match Qt's IdlePriority to TimeCriticalPriority. Clamping turns -1 into 0
    // and 9 into 6, so Qt's InheritPriority (7) can't come out of here.
    return static_cast<QThread::Priority>(std::clamp(priority, 0, 6));
}

// Runs `fn` on the main thread later; dropped when no application exists.
template <class F>
void PostToMainThread(F fn)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

// Builds the part that all HTTP calls share. The body is used for POST only, as UTF-8 with the
// form content type; a GET drops it. Credentials and the stall limit are added by the callers that
// need them.
HttpRequestSpec MakeSpec(const QByteArray& method, const QString& url, const QString& body, const TWebTimeouts& t,
                         int totalMs, qint64 maxBytes)
{
    HttpRequestSpec spec;
    spec.method = method;
    spec.url = url;
    spec.connectTimeoutMs = t.connectMs;
    spec.totalTimeoutMs = totalMs;
    spec.maxBodyBytes = maxBytes;
    if (method == "POST") {
        spec.body = body.toUtf8();
        spec.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    }
    return spec;
}

// Probes one address again and again on its own thread and reports changes to the handler on the
// main thread. The worker uses `this` directly, which holds only because the destructor joins the
// thread before the members go away.
class TConnectionCheck : public TInterfacedObject, public IConnectionCheck {
public:
    TConnectionCheck(const QString& address, TConnectionCheckHandler handler, int connectMs)
        : address_(address), handler_(std::move(handler)), connectMs_(connectMs)
    {
    }
    ~TConnectionCheck() override { Terminate(); }

    void Start(int priority)
    {
        // weak_from_this works only once a shared_ptr owns the object, so the thread is started
        // here and not in the constructor.
        std::weak_ptr<TInterfacedObject> weak = weak_from_this();
        thread_ = QThread::create([this, weak] { Run(weak); });
        thread_->start(ToQtPriority(priority));
    }
    void Terminate() override
    {
        // The flag must be set before the wait, or the loop in Run would never end. Clearing
        // thread_ afterwards makes a second call, such as the one from the destructor, harmless.
        stop_ = true;
        if (thread_) {
            thread_->wait();
            delete thread_;
            thread_ = nullptr;
        }
    }
    bool IsRunning() override { return thread_ && !thread_->isFinished(); }

private:
    void Run(const std::weak_ptr<TInterfacedObject>& weak)
    {
        GuardedRun(lcCore(), [&] {
            // Starting from "not connected", a first probe that fails reports nothing, while a
            // first success is always reported.
            bool current = false;
            int lastReported = -1;
            while (!stop_) {
                QElapsedTimer timer;
                timer.start();
                const bool connected = HttpCheckConnect(address_, connectMs_, &stop_);
                const int elapsed = static_cast<int>(timer.elapsed());
                // A probe during which the stop came says nothing about the connection, so its
                // result is dropped.
                if (stop_)
                    break;
                // Reports a change of state, or a new duration while connected. Probes of 42 ms,
                // 42 ms, 45 ms, failed, failed give three reports: 42, 45 and the first failure.
                if (connected != current || (connected && elapsed != lastReported)) {
                    current = connected;
                    lastReported = elapsed;
                    PostToMainThread([weak, connected, elapsed] {
                        // The weak reference is locked only on the main thread. The worker never
                        // holds a strong one, so it can't be the last owner and end up joining
                        // itself in the destructor. The strong reference also keeps the check
                        // alive if the handler drops it.
                        auto self = weak.lock();
                        auto* check = self ? dynamic_cast<TConnectionCheck*>(self.get()) : nullptr;
                        // A report still queued when Terminate was called is discarded here, so
                        // the handler isn't called after that.
                        if (!check || check->stop_ || !check->handler_)
                            return;
                        GuardedRun(lcCore(), [&] {
                            check->handler_(connected, elapsed);
                        });
                    });
                }
                // bounded(500, 2000) yields 500 to 1999, so a connected check pauses 1000 to 3998
                // ms, and a failed one a fixed 3000 ms. The pause is slept in slices of 20 ms so
                // that Terminate needn't wait it out.
                const int pause = connected ? 2 * QRandomGenerator::global()->bounded(500, 2000) : 3000;
                for (int slept = 0; slept < pause && !stop_; slept += 20)
                    QThread::msleep(20);
            }
        });
    }

    QString address_;
    TConnectionCheckHandler handler_;
    int connectMs_;
    std::atomic<bool> stop_{false};
    QThread* thread_ = nullptr;
};

// Number added to each request's worker key. Two requests under the same GUID thus get different
// keys, such as key#7 and key#8, and FinishRequest joins the right thread.
std::atomic<quint64> g_workerSerial{0};

}  // namespace

TWebSVRConnection::TWebSVRConnection()
{
    EnsureCurlInitialized();
}

TWebSVRConnection::~TWebSVRConnection()
{
    // The checks are stopped first, then all workers are cancelled and joined. Answers already
    // queued for the main thread find their weak reference empty and do nothing.
    for (auto& check : checks_)
        check->Terminate();
    checks_.clear();
    ReapWorkers(true);
}

int TWebSVRConnection::WorkerCount()
{
    ReapWorkers(false);
    return static_cast<int>(workers_.size());
}

void TWebSVRConnection::StartWorker(QThread* thread, int priority, const std::shared_ptr<std::atomic<bool>>& cancel,
                                    const QString& key)
{
    // The entry is recorded before the thread starts, so a running worker always has an owner that
    // will join and delete it.
    Worker w;
    w.thread = thread;
    w.cancel = cancel;
    w.key = key;
    workers_.push_back(w);
    thread->start(ToQtPriority(priority));
}

// Joins and deletes workers. With `all` false it takes only finished threads and hardly blocks;
// with `all` true it sets each worker's cancel flag and waits for it to end.
void TWebSVRConnection::ReapWorkers(bool all)
{
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (all && it->cancel)
            *it->cancel = true;
        if (all || it->thread->isFinished()) {
            // The join must come before the delete, since destroying a QThread that is still
            // running brings the program down.
            it->thread->wait();
            delete it->thread;
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TWebSVRConnection::DeleteUrlCache(const QString&)
{
    return false;
}

// Common path of the four asynchronous calls. It registers the key as pending, starts a worker on
// copies of everything it needs, and returns at once; the answer arrives through FinishRequest.
// S_OK means only that the request was started.
HResult TWebSVRConnection::StartRequest(const QByteArray& method, const QString& url, const QString& body,
                                        QUuid& outIID, int priority, const QUuid& requestIID,
                                        TWebRequestCallback callback, const QString& userName,
                                        const QString& password)
{
    return Guarded(lcCore(), E_FAIL, [&] {
        ReapWorkers(false);
        const QUuid iid = requestIID.isNull() ? NewGUID() : requestIID;
        // Set before the worker starts. As the callback comes through the event queue, a caller on
        // the main thread has the key in hand before its callback can run.
        outIID = iid;
        const QString key = GUIDToString(iid);
        HttpRequestSpec spec = MakeSpec(method, url, body, timeouts_, timeouts_.asyncMs, limits_.answerBytes);
        spec.userName = userName;
        spec.password = password;
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        const quint64 serial = ++g_workerSerial;
        const QString workerKey = key + QLatin1Char('#') + QString::number(serial);
        // The worker carries a weak reference, so a running request doesn't keep the connection
        // alive.
        std::weak_ptr<TInterfacedObject> weak = weak_from_this();
        pending_.append(key);
        QThread* thread = QThread::create([weak, spec, cancel, key, workerKey, iid, callback] {
            // A failed request and an exception both become a null request. The finishing call is
            // posted either way, so the callback hears of it and the key doesn't stay pending.
            const Ref<IXmlHttpRequest> request = Guarded<Ref<IXmlHttpRequest>>(
                lcCore(), nullptr, [&]() -> Ref<IXmlHttpRequest> {
                    const HttpResult r = HttpPerform(spec, cancel.get());
                    if (!r.ok)
                        return nullptr;
                    return std::make_shared<TXmlHttpRequest>(spec.url, r);
                });
            PostToMainThread([weak, key, workerKey, iid, callback, request] {
                // When the connection is already gone, the callback isn't run at all.
                auto self = weak.lock();
                if (auto* conn = self ? dynamic_cast<TWebSVRConnection*>(self.get()) : nullptr)
                    conn->FinishRequest(workerKey, request, iid, callback);
            });
        });
        StartWorker(thread, priority, cancel, workerKey);
        return S_OK;
    });
}

void TWebSVRConnection::FinishRequest(const QString& workerKey, const Ref<IXmlHttpRequest>& request, const QUuid& iid,
                                      const TWebRequestCallback& callback)
{
    // The callback runs while its key is still pending. The guard keeps an exception in it from
    // skipping the clean-up below.
    GuardedRun(lcCore(), [&] {
        if (callback)
            callback(request, iid);
    });
    // Takes out one entry only: if two requests share a GUID, it stays pending until the second
    // has finished as well.
    pending_.removeOne(GUIDToString(iid));
    // The worker posted this call as its last act: join it now.
    for (auto it = workers_.begin(); it != workers_.end(); ++it) {
        // The worker is looked up only now, because the callback may have started requests,
        // changing workers_, or had this very thread reaped. In that case nothing matches and
        // nothing is left to do.
        if (it->key == workerKey) {
            it->thread->wait();
            delete it->thread;
            workers_.erase(it);
            break;
        }
    }
}

HResult TWebSVRConnection::GetAsyncAuth(const QString& url, const QString& userName, QUuid& outIID, int priority,
                                        const QUuid& requestIID, TWebRequestCallback callback,
                                        const QString& password)
{
    return StartRequest("GET", url, QString(), outIID, priority, requestIID, std::move(callback), userName, password);
}

HResult TWebSVRConnection::GetAsync(const QString& url, const QUuid& requestIID, QUuid& outIID, int priority,
                                    TWebRequestCallback callback)
{
    return StartRequest("GET", url, QString(), outIID, priority, requestIID, std::move(callback), QString(), QString());
}

HResult TWebSVRConnection::PostAsyncAuth(const QString& url, const QString& body, QUuid& outIID, int priority,
                                         const QUuid& requestIID, TWebRequestCallback callback,
                                         const QString& password, const QString& userName)
{
    return StartRequest("POST", url, body, outIID, priority, requestIID, std::move(callback), userName, password);
}

HResult TWebSVRConnection::PostAsync(const QString& url, const QString& body, QUuid& outIID, int priority,
                                     const QUuid& requestIID, TWebRequestCallback callback)
{
    return StartRequest("POST", url, body, outIID, priority, requestIID, std::move(callback), QString(), QString());
}

bool TWebSVRConnection::IsPending(const QUuid& requestIID)
{
    // The GUID alone is compared, without the serial number that the worker keys carry.
    return pending_.contains(GUIDToString(requestIID));
}

bool TWebSVRConnection::Cancel(const QUuid& requestIID)
{
    // Matches the worker keys up to the serial number, so all requests under this GUID are
    // cancelled. Only their flags are set; the key stays pending until FinishRequest has run.
    const QString prefix = GUIDToString(requestIID) + QLatin1Char('#');
    bool found = false;
    for (auto& w : workers_) {
        if (w.key.startsWith(prefix) && w.cancel) {
            *w.cancel = true;
            found = true;
        }
    }
    return found;
}

namespace {
// Shared by the waiting call and its worker. The worker writes `result` first and `done` last, so
// `result` may be read only once `done` is true.
struct SyncState {
    std::atomic<bool> done{false};
    HttpResult result;
};
}  // namespace

// Does the waiting for PostForm, PostWithProgress and GetXml. It returns the request, or null with
// aborted_ set; `stoppedOrTimedOut` tells a stop or time-out from a request that failed by itself.
Ref<IXmlHttpRequest> TWebSVRConnection::WaitForRequest(int kind, const QString& url, const QString& body,
                                                       IProgressTaskCallback* progress, bool& stoppedOrTimedOut)
{
    stoppedOrTimedOut = false;
    ReapWorkers(false);
    const int limit = kind == 0 ? timeouts_.syncPostMs : timeouts_.syncGetMs;
    // The worker gets 5 seconds more than the wait: with a limit of 300000 ms its own is 305000.
    // The loop below therefore normally times out first and reports it as a time-out. With a limit
    // of 0 or less, the loop never times out.
    HttpRequestSpec spec = MakeSpec(kind == 0 ? "POST" : "GET", url, body, timeouts_, limit > 0 ? limit + 5000 : 0,
                                    limits_.answerBytes);
    if (kind == 1)
        spec.headers.append(qMakePair(QByteArray("content-type"), QByteArray("Text/xml")));
    auto state = std::make_shared<SyncState>();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // The worker owns shares of the record and the flag and its own copy of the spec, because it
    // may outlive this call after a stop.
    QThread* thread = QThread::create([state, cancel, spec] {
        state->result = Guarded(lcCore(), HttpResult(),
                                [&] { return HttpPerform(spec, cancel.get()); });
        state->done = true;
    });
    StartWorker(thread, 3, cancel, QString());
    aborted_ = false;

    const std::int64_t start = GetTickCount64();
    std::int64_t last = start;
    int steps = 0;
    if (progress)
        progress->BeginTask(kind == 0 ? QStringLiteral("数据") : QString());
    while (!state->done) {
        // Pumping keeps the window alive, but it may run any handler, including one that calls
        // this connection again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // This test must precede the use of `thread`. A handler run above may have reaped the
        // worker and deleted it, but that takes a finished thread, and `done` is set before the
        // thread finishes.
        if (state->done)
            break;
        // Sleeps up to 10 ms, or less if the worker ends, instead of spinning.
        thread->wait(QDeadlineTimer(10));
        if (state->done)
            break;
        const std::int64_t now = GetTickCount64();
        bool stop = false;
        if (kind == 0) {
            // The caption is renewed at most about every 100 ms and shows whole seconds, so 2500
            // ms reads as 2. XML reads step the progress about every 10 ms instead.
            if (now - last > 100) {
                if (progress)
                    progress->SetCaption(QStringLiteral("获取中...%1秒").arg((now - start) / 1000));
                last = now;
            }
        } else if (now - last > 10) {
            if (progress)
                progress->StepProgress(steps++, QStringLiteral("读取数据中"));
            last = now;
        }
        if (progress && progress->IsStopped())
            stop = true;
        if (limit > 0 && now - start > limit)
            stop = true;
        if (stop) {
            *cancel = true;  // the worker ends at its next progress report; it is joined later
            stoppedOrTimedOut = true;
            aborted_ = true;
            break;
        }
    }
    if (progress)
        progress->EndTask();
    if (stoppedOrTimedOut)
        return nullptr;
    // The worker may still be on its way out after setting `done`; then it stays listed and a
    // later call reaps it.
    ReapWorkers(false);
    if (!state->result.ok) {
        aborted_ = true;
        return nullptr;
    }
    return std::make_shared<TXmlHttpRequest>(url, state->result);
}

int TWebSVRConnection::PostForm(const QString& url, const QString& body, IProgressTaskCallback* progress)
{
    // Events pumped during the wait may release the caller's last reference. This one keeps the
    // connection alive until the call returns.
    auto keep = weak_from_this().lock();
    try {
        bool stopped = false;
        const Ref<IXmlHttpRequest> request = WaitForRequest(0, url, body, progress, stopped);
        // A stop or time-out is answered as 500, the same number a server error would give;
        // IsAborted tells the two apart.
        if (stopped)
            return 500;
        return request ? request->GetStatus() : 0;
    } catch (...) {
        LogCaughtException(lcCore());
        aborted_ = true;
        return 0;
    }
}

Ref<IXmlHttpRequest> TWebSVRConnection::PostWithProgress(const QString& url, const QString& body,
                                                         IProgressTaskCallback* progress)
{
    auto keep = weak_from_this().lock();
    try {
        bool stopped = false;
        return WaitForRequest(0, url, body, progress, stopped);
    } catch (...) {
        LogCaughtException(lcCore());
        aborted_ = true;
        return nullptr;
    }
}

Ref<IXmlHttpRequest> TWebSVRConnection::GetXml(const QString& url, IProgressTaskCallback* progress)
{
    auto keep = weak_from_this().lock();
    try {
        bool stopped = false;
        return WaitForRequest(1, url, QString(), progress, stopped);
    } catch (...) {
        LogCaughtException(lcCore());
        aborted_ = true;
        return nullptr;
    }
}

HResult TWebSVRConnection::DownloadFileAsync(const QString& url, const QString& fileName, int priority,
                                             const std::shared_ptr<TDownloadStatus>& status, qint64 maxBytes)
{
    // Without a record there would be nowhere to report the result, so nothing is started.
    if (!status)
        return E_INVALIDARG;
    try {
        ReapWorkers(false);
        // The record is reset before the thread starts, so a reused one doesn't show the last
        // run's end. `cancel` isn't touched, being the caller's to write.
        status->finished = false;
        status->position = 0;
        status->maximum = 100;
        status->result = 0;
        status->SetStatusText(QStringLiteral("开始下载"));
        status->SetError(QString());
        HttpRequestSpec spec = MakeSpec("GET", url, QString(), timeouts_, 0, maxBytes > 0 ? maxBytes : limits_.downloadBytes);
        // The total time is passed as 0 and a stall limit set instead, so that a large file on a
        // slow line isn't cut off while bytes still arrive.
        spec.stallTimeoutMs = timeouts_.downloadStallMs;
        // Two flags can end a download: the caller's status->cancel, handed to the transfer, and
        // this one, set when the connection is destroyed and read in the progress callback.
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        QThread* thread = QThread::create([spec, fileName, status, cancel] {
            status->result = Guarded(lcCore(), E_FAIL, [&] {
                const HttpResult r = HttpDownloadToFile(spec, fileName, &status->cancel, [&](qint64 done, qint64 total) {
                    // Without a known total the display stays at 0 of 100. Sizes are capped to fit
                    // an int: a total of 3000000000 bytes is stored as 2147483647.
                    if (total > 0) {
                        status->maximum = static_cast<int>(std::min<qint64>(total, INT32_MAX));
                        status->position = static_cast<int>(std::min<qint64>(done, INT32_MAX));
                    }
                    status->SetStatusText(QStringLiteral("下载中"));
                    return !cancel->load();
                });
                // An answer with an error status counts as a failure although the transfer worked:
                // a 404 page gives E_FAIL.
                if (r.ok && r.status < 400)
                    return S_OK;
                status->SetError(r.error);
                if (r.cancelled)
                    return E_ABORT;
                if (r.tooLarge)
                    return E_ANSWER_TOO_LARGE;
                return E_FAIL;
            });
            // The bar is filled after a failure too; only `result` tells how it ended. `finished`
            // comes last because the reader takes the result and texts as final once it is set.
            status->position = 100;
            status->maximum = 100;
            status->SetStatusText(QStringLiteral("下载结束"));
            status->finished = true;
        });
        StartWorker(thread, priority, cancel, QString());
        return S_OK;
    } catch (...) {
        LogCaughtException(lcCore());
        // A caller polling `finished` would wait forever if the start failed, so the record is
        // closed here, result first.
        status->result = E_FAIL;
        status->finished = true;
        return E_FAIL;
    }
}

// Waits for DownloadFileAsync while pumping events. There is no overall time limit here, and
// aborted_ isn't changed, so IsAborted says nothing about downloads.
int TWebSVRConnection::DownloadFile(const QString& url, const QString& fileName, IProgressTaskCallback* progress,
                                    qint64 maxBytes, QString* error)
{
    auto keep = weak_from_this().lock();
    auto status = std::make_shared<TDownloadStatus>();
    bool cancelled = false;
    try {
        if (progress)
            progress->BeginTask(QStringLiteral("文件下载"));
        if (Failed(DownloadFileAsync(url, fileName, 3, status, maxBytes))) {
            if (progress)
                progress->EndTask();
            return E_FAIL;
        }
        const std::int64_t start = GetTickCount64();
        std::int64_t last = start;
        while (!status->finished) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (status->finished)
                break;
            QThread::msleep(10);
            const std::int64_t now = GetTickCount64();
            if (progress && now - last > 100) {
                progress->SetProgress(static_cast<unsigned>(std::max(0, status->position.load())),
                                      static_cast<unsigned>(std::max(0, status->maximum.load())),
                                      QStringLiteral("下载中...%1秒").arg((now - start) / 1000));
                last = now;
            }
            // The cancel is passed on once, and the loop then goes on until the worker reports its
            // end. The transfer is therefore over when this returns, unlike a stopped request in
            // WaitForRequest.
            if (!cancelled && progress && progress->IsStopped()) {
                status->cancel = true;
                cancelled = true;
            }
        }
        if (progress)
            progress->EndTask();
        ReapWorkers(false);
        if (error)
            *error = status->GetError();
        // A stop by the user wins over the worker's result, even if the download was completed
        // just before the flag was seen.
        return cancelled ? 1 : status->result.load();
    } catch (...) {
        LogCaughtException(lcCore());
        status->cancel = true;
        return cancelled ? 1 : E_FAIL;
    }
}

HResult TWebSVRConnection::FtpUploadAsync(const QString& server, const QString& userName, int priority,
                                          const std::shared_ptr<TFtpUploadStatus>& status, int port,
                                          const QString& remoteFile, const QString& localFile,
                                          const QString& remoteFolder, const QString& password)
{
    if (!status)
        return E_INVALIDARG;
    try {
        ReapWorkers(false);
        // Unlike a download, an upload starts out as E_FAIL, so the result reads as failed until
        // the worker has stored the real one.
        status->result = E_FAIL;
        status->blocksWritten = 0;
        status->totalBlocks = 0;
        status->finished = false;
        status->SetStatusText(QStringLiteral("准备连接"));
        status->SetError(QString());
        FtpUploadSpec spec;
        spec.server = server;
        spec.port = port;
        spec.userName = userName;
        spec.password = password;
        spec.remoteFolder = remoteFolder;
        spec.remoteFile = remoteFile;
        spec.localFile = localFile;
        spec.connectTimeoutMs = timeouts_.connectMs;
        spec.responseTimeoutMs = timeouts_.ftpResponseMs;
        spec.stallTimeoutMs = timeouts_.ftpStallMs;
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        // The connection's own stop (on destruction) goes through the record's flag.
        QThread* thread = QThread::create([spec, status] {
            status->result = Guarded(lcCore(), E_FAIL, [&] {
                const FtpUploadResult r = FtpUploadFile(spec, &status->cancel, [&](int written, int total) {
                    // A report with no block written yet is taken as the sign that the connection
                    // stands. `total` is stored before `written`, so a reader doesn't see new
                    // blocks against the initial total of 0.
                    if (written == 0)
                        status->SetStatusText(QStringLiteral("连接成功"));
                    status->totalBlocks = total;
                    status->blocksWritten = written;
                });
                // The final counts replace those last reported, and the error text is stored
                // before `finished` lets the caller read it.
                status->totalBlocks = r.totalBlocks;
                status->blocksWritten = r.blocksWritten;
                status->SetError(r.error);
                return r.result;
            });
            status->finished = true;
        });
        StartWorker(thread, priority, nullptr, QString());
        // This shared_ptr points at the record's cancel flag but shares ownership of the whole
        // record, so ReapWorkers can set the flag even after the caller has let go of the record.
        workers_.back().cancel = std::shared_ptr<std::atomic<bool>>(status, &status->cancel);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcCore());
        status->result = E_FAIL;
        status->finished = true;
        return E_FAIL;
    }
}

void TWebSVRConnection::CheckConnectionAsync(const QString& address, int priority, TConnectionCheckHandler handler)
{
    GuardedRun(lcCore(), [&] {
        // The check is kept until the connection is destroyed; without a reference its destructor
        // would end it at once.
        checks_.push_back(CheckConnection(address, priority, std::move(handler)));
    });
}

// The check isn't entered in checks_, so the caller must hold the returned reference: the check
// runs until it is terminated or its last reference is dropped.
Ref<IConnectionCheck> TWebSVRConnection::CheckConnection(const QString& address, int priority,
                                                         TConnectionCheckHandler handler)
{
    return Guarded<Ref<IConnectionCheck>>(lcCore(), nullptr, [&] {
        auto check = std::make_shared<TConnectionCheck>(address, std::move(handler), timeouts_.connectMs);
        check->Start(priority);
        return check;
    });
}
