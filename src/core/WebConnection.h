// The program's connection to the maker's web service: form posts and XML
// requests (synchronous while the window keeps running, or on worker threads
// whose answers come back on the main thread), downloads, FTP uploads and a
// connection check.
//
// Synchronous calls pump the main thread's events while they wait; callers
// keep re-entry out with their own busy flags. Worker threads never touch the
// connection: their results come back as queued calls on the main thread, and
// the connection ends (cancels and joins) every thread it started when it is
// destroyed. The connection must be owned by a shared_ptr (std::make_shared).
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "core/Interface.h"
#include "core/Result.h"

class IProgressTaskCallback;
class QThread;

// A finished HTTP request, as the callers read it.
class IXmlHttpRequest : public virtual IInterface {
public:
    virtual QString GetUrl() = 0;
    virtual int GetStatus() = 0;
    virtual QString GetStatusText() = 0;
    virtual QByteArray GetContentType() = 0;
    virtual QByteArray GetResponseBody() = 0;
    virtual QString GetResponseText() = 0;
    // The answer as an XML document; false (and `doc` untouched) when it is none.
    virtual bool GetResponseXml(QDomDocument& doc) = 0;
};

// A download stopped because the answer passed the size its caller can use
// (IWebSVRConnection::DownloadFile, TDownloadStatus::result); nothing of it is kept.
constexpr HResult E_ANSWER_TOO_LARGE = static_cast<HResult>(0x80070DF1u);

// Receives a finished asynchronous request on the main thread: the request,
// or null when no answer came (no connection, time-out, cancelled, broken).
using TWebRequestCallback = std::function<void(const Ref<IXmlHttpRequest>& request, const QUuid& requestIID)>;
// Receives the connection check's reports on the main thread.
using TConnectionCheckHandler = std::function<void(bool connected, int elapsedMs)>;

// The texts a transfer thread leaves its caller: what it is doing, and why
// it failed (in Chinese first, with the system's, the network's or the
// server's words after; empty unless it failed).
class TTransferTexts {
public:
    QString GetStatusText() const { QMutexLocker lock(&mutex_); return text_; }
    void SetStatusText(const QString& text) { QMutexLocker lock(&mutex_); text_ = text; }
    QString GetError() const { QMutexLocker lock(&mutex_); return error_; }
    void SetError(const QString& error) { QMutexLocker lock(&mutex_); error_ = error; }

private:
    mutable QMutex mutex_;
    QString text_, error_;
};

// Shared between a caller and a download thread. The thread writes position,
// maximum, the texts, finished and result; the caller writes cancel.
struct TDownloadStatus : TTransferTexts {
    std::atomic<int> position{0};
    std::atomic<int> maximum{0};
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    std::atomic<int> result{0};  // 0 done, E_ABORT cancelled, E_ANSWER_TOO_LARGE, E_FAIL failed
};

// Shared between a caller and an FTP upload thread, in the same way.
struct TFtpUploadStatus : TTransferTexts {
    std::atomic<int> blocksWritten{0};
    std::atomic<int> totalBlocks{0};
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    std::atomic<int> result{0};  // 0 done, 1 cancelled, E_FAIL failed
};

// A running connection check; Terminate stops and joins its thread.
class IConnectionCheck : public virtual IInterface {
public:
    virtual void Terminate() = 0;
    virtual bool IsRunning() = 0;
};

class IWebSVRConnection : public virtual IInterface {
public:
    // There is no internet cache here: always false.
    virtual bool DeleteUrlCache(const QString& url) = 0;
    // Synchronous form POST: the HTTP status; 500 when cancelled or timed out;
    // 0 when no answer came at all (no connection, refused, broken answer).
    virtual int PostForm(const QString& url, const QString& body, IProgressTaskCallback* progress) = 0;
    // Synchronous form POST; the finished request, or null (IsAborted true).
    virtual Ref<IXmlHttpRequest> PostWithProgress(const QString& url, const QString& body,
                                                  IProgressTaskCallback* progress) = 0;
    // Synchronous GET with "content-type: Text/xml"; the finished request or null.
    virtual Ref<IXmlHttpRequest> GetXml(const QString& url, IProgressTaskCallback* progress) = 0;
    // Synchronous download into `fileName`, written as it arrives: 0 done,
    // 1 stopped by the user, E_ANSWER_TOO_LARGE when the answer passed
    // `maxBytes` (0: the connection's download limit), otherwise the
    // download's failure code. A failed download leaves no file; `error`
    // (when given) then says why (TTransferTexts::GetError).
    virtual int DownloadFile(const QString& url, const QString& fileName, IProgressTaskCallback* progress,
                             qint64 maxBytes = 0, QString* error = nullptr) = 0;

    // Asynchronous requests. `requestIID` keys the request (the null GUID
    // draws a fresh one); the key is answered through `outIID` and is pending
    // until the callback has run. Priority: 0 idle ... 3 normal ... 6 time-critical.
    virtual HResult GetAsyncAuth(const QString& url, const QString& userName, QUuid& outIID, int priority,
                                 const QUuid& requestIID, TWebRequestCallback callback, const QString& password) = 0;
    virtual HResult GetAsync(const QString& url, const QUuid& requestIID, QUuid& outIID, int priority,
                             TWebRequestCallback callback) = 0;
    virtual HResult PostAsyncAuth(const QString& url, const QString& body, QUuid& outIID, int priority,
                                  const QUuid& requestIID, TWebRequestCallback callback, const QString& password,
                                  const QString& userName) = 0;
    virtual HResult PostAsync(const QString& url, const QString& body, QUuid& outIID, int priority,
                              const QUuid& requestIID, TWebRequestCallback callback) = 0;
    HResult PostFormAsync(const QString& url, const QString& body, QUuid& outIID, int priority,
                          const QUuid& requestIID, TWebRequestCallback callback)
    {
        return PostAsync(url, body, outIID, priority, requestIID, std::move(callback));
    }
    virtual bool IsPending(const QUuid& requestIID) = 0;
    // Asks a running request to stop; its callback then gets null.
    virtual bool Cancel(const QUuid& requestIID) = 0;

    // Connection checks on a worker thread; the handler runs on the main thread.
    virtual void CheckConnectionAsync(const QString& address, int priority, TConnectionCheckHandler handler) = 0;
    virtual Ref<IConnectionCheck> CheckConnection(const QString& address, int priority,
                                                  TConnectionCheckHandler handler) = 0;

    // `maxBytes` as for DownloadFile.
    virtual HResult DownloadFileAsync(const QString& url, const QString& fileName, int priority,
                                      const std::shared_ptr<TDownloadStatus>& status, qint64 maxBytes = 0) = 0;
    virtual HResult FtpUploadAsync(const QString& server, const QString& userName, int priority,
                                   const std::shared_ptr<TFtpUploadStatus>& status, int port,
                                   const QString& remoteFile, const QString& localFile,
                                   const QString& remoteFolder, const QString& password) = 0;

    // True when the last synchronous request was cancelled, timed out, got no
    // answer or an answer past the connection's answer limit.
    virtual bool IsAborted() = 0;
    bool GetFailed() { return IsAborted(); }
};

// Time limits of the connection, in milliseconds.
struct TWebTimeouts {
    int connectMs = 10000;
    int syncPostMs = 300000;   // form posts that wait
    int syncGetMs = 300000;    // XML reads that wait
    int asyncMs = 300000;      // requests on worker threads
    int downloadStallMs = 60000;   // a download stops when no byte arrives for this long
    int ftpResponseMs = 30000;
    int ftpStallMs = 60000;
};

// Sizes past which an answer is stopped (and said so in the log), in bytes:
// nothing from the network takes more memory or disk than its caller can use.
struct TWebLimits {
    qint64 answerBytes = 4 * 1024 * 1024;      // XML and form answers, notice pictures: kept in memory
    qint64 downloadBytes = 1024 * 1024 * 1024;  // downloads into files, unless the caller states a size
};

class TWebSVRConnection : public TInterfacedObject, public IWebSVRConnection {
public:
    TWebSVRConnection();
    ~TWebSVRConnection() override;
    TWebSVRConnection(const TWebSVRConnection&) = delete;
    TWebSVRConnection& operator=(const TWebSVRConnection&) = delete;

    void SetTimeouts(const TWebTimeouts& timeouts) { timeouts_ = timeouts; }
    const TWebTimeouts& GetTimeouts() const { return timeouts_; }
    void SetLimits(const TWebLimits& limits) { limits_ = limits; }
    const TWebLimits& GetLimits() const { return limits_; }
    // Worker threads still owned by the connection (finished ones are reaped).
    int WorkerCount();

    bool DeleteUrlCache(const QString& url) override;
    int PostForm(const QString& url, const QString& body, IProgressTaskCallback* progress) override;
    Ref<IXmlHttpRequest> PostWithProgress(const QString& url, const QString& body,
                                          IProgressTaskCallback* progress) override;
    Ref<IXmlHttpRequest> GetXml(const QString& url, IProgressTaskCallback* progress) override;
    int DownloadFile(const QString& url, const QString& fileName, IProgressTaskCallback* progress,
                     qint64 maxBytes = 0, QString* error = nullptr) override;
    HResult GetAsyncAuth(const QString& url, const QString& userName, QUuid& outIID, int priority,
                         const QUuid& requestIID, TWebRequestCallback callback, const QString& password) override;
    HResult GetAsync(const QString& url, const QUuid& requestIID, QUuid& outIID, int priority,
                     TWebRequestCallback callback) override;
    HResult PostAsyncAuth(const QString& url, const QString& body, QUuid& outIID, int priority,
                          const QUuid& requestIID, TWebRequestCallback callback, const QString& password,
                          const QString& userName) override;
    HResult PostAsync(const QString& url, const QString& body, QUuid& outIID, int priority,
                      const QUuid& requestIID, TWebRequestCallback callback) override;
    bool IsPending(const QUuid& requestIID) override;
    bool Cancel(const QUuid& requestIID) override;
    void CheckConnectionAsync(const QString& address, int priority, TConnectionCheckHandler handler) override;
    Ref<IConnectionCheck> CheckConnection(const QString& address, int priority, TConnectionCheckHandler handler) override;
    HResult DownloadFileAsync(const QString& url, const QString& fileName, int priority,
                              const std::shared_ptr<TDownloadStatus>& status, qint64 maxBytes = 0) override;
    HResult FtpUploadAsync(const QString& server, const QString& userName, int priority,
                           const std::shared_ptr<TFtpUploadStatus>& status, int port, const QString& remoteFile,
                           const QString& localFile, const QString& remoteFolder, const QString& password) override;
    bool IsAborted() override { return aborted_; }

private:
    struct Worker {
        QThread* thread = nullptr;
        std::shared_ptr<std::atomic<bool>> cancel;
        QString key;  // request key text, empty for downloads and uploads
    };

    HResult StartRequest(const QByteArray& method, const QString& url, const QString& body, QUuid& outIID,
                         int priority, const QUuid& requestIID, TWebRequestCallback callback,
                         const QString& userName, const QString& password);
    void FinishRequest(const QString& key, const Ref<IXmlHttpRequest>& request, const QUuid& iid,
                       const TWebRequestCallback& callback);
    void StartWorker(QThread* thread, int priority, const std::shared_ptr<std::atomic<bool>>& cancel,
                     const QString& key);
    void ReapWorkers(bool all);
    // Runs a request on a worker thread while the main thread keeps pumping.
    // kind 0: form post, 1: XML read.
    Ref<IXmlHttpRequest> WaitForRequest(int kind, const QString& url, const QString& body,
                                        IProgressTaskCallback* progress, bool& timedOutOrStopped);

    TWebTimeouts timeouts_;
    TWebLimits limits_;
    QStringList pending_;
    bool aborted_ = false;
    std::vector<Worker> workers_;
    std::vector<Ref<IConnectionCheck>> checks_;
};
