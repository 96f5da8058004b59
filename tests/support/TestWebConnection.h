// Web connections for tests against LocalHttpServer.
#pragma once

#include <QList>
#include <QThread>
#include <algorithm>
#include <memory>

#include "core/WebConnection.h"

// The connection as the tests run it: the program's own time-outs and
// limits, but its workers start at normal priority at the lowest. The
// program runs its background requests at idle priority, which a busy
// machine may not schedule for minutes (a starved worker does not even see
// its own time-out), while a test waits for their answers. The priorities
// the callers asked for are kept, for the tests that check them.
class TTestWebConnection : public TWebSVRConnection {
public:
    QList<int> askedPriorities;

    HResult GetAsyncAuth(const QString& url, const QString& userName, QUuid& outIID, int priority,
                         const QUuid& requestIID, TWebRequestCallback callback, const QString& password) override
    {
        return TWebSVRConnection::GetAsyncAuth(url, userName, outIID, Lifted(priority), requestIID,
                                               std::move(callback), password);
    }
    HResult GetAsync(const QString& url, const QUuid& requestIID, QUuid& outIID, int priority,
                     TWebRequestCallback callback) override
    {
        return TWebSVRConnection::GetAsync(url, requestIID, outIID, Lifted(priority), std::move(callback));
    }
    HResult PostAsyncAuth(const QString& url, const QString& body, QUuid& outIID, int priority,
                          const QUuid& requestIID, TWebRequestCallback callback, const QString& password,
                          const QString& userName) override
    {
        return TWebSVRConnection::PostAsyncAuth(url, body, outIID, Lifted(priority), requestIID, std::move(callback),
                                                password, userName);
    }
    HResult PostAsync(const QString& url, const QString& body, QUuid& outIID, int priority,
                      const QUuid& requestIID, TWebRequestCallback callback) override
    {
        return TWebSVRConnection::PostAsync(url, body, outIID, Lifted(priority), requestIID, std::move(callback));
    }
    void CheckConnectionAsync(const QString& address, int priority, TConnectionCheckHandler handler) override
    {
        TWebSVRConnection::CheckConnectionAsync(address, Lifted(priority), std::move(handler));
    }
    Ref<IConnectionCheck> CheckConnection(const QString& address, int priority, TConnectionCheckHandler handler) override
    {
        return TWebSVRConnection::CheckConnection(address, Lifted(priority), std::move(handler));
    }
    HResult DownloadFileAsync(const QString& url, const QString& fileName, int priority,
                              const std::shared_ptr<TDownloadStatus>& status, qint64 maxBytes = 0) override
    {
        return TWebSVRConnection::DownloadFileAsync(url, fileName, Lifted(priority), status, maxBytes);
    }
    HResult FtpUploadAsync(const QString& server, const QString& userName, int priority,
                           const std::shared_ptr<TFtpUploadStatus>& status, int port, const QString& remoteFile,
                           const QString& localFile, const QString& remoteFolder, const QString& password) override
    {
        return TWebSVRConnection::FtpUploadAsync(server, userName, Lifted(priority), status, port, remoteFile,
                                                 localFile, remoteFolder, password);
    }

private:
    int Lifted(int priority)
    {
        askedPriorities << priority;
        return std::max(priority, static_cast<int>(QThread::NormalPriority));
    }
};

// A connection with the program's own time-outs: a request that is to be
// answered waits as long as the program would (on a busy machine a first
// answer may take seconds).
inline std::shared_ptr<TTestWebConnection> MakeTestWebConnection()
{
    return std::make_shared<TTestWebConnection>();
}

// Gives a connection time-outs short enough for a case that means one: a
// request that gets no answer fails after `waitMs` (downloads after `waitMs`
// without a byte); 0 gives it the program's time-outs again.
inline void ShortenWebTimeouts(const Ref<IWebSVRConnection>& connection, int waitMs)
{
    auto conn = std::dynamic_pointer_cast<TWebSVRConnection>(connection);
    if (!conn)
        return;
    TWebTimeouts t;
    if (waitMs > 0) {
        t.connectMs = 2000;
        t.syncPostMs = waitMs;
        t.syncGetMs = waitMs;
        t.asyncMs = waitMs;
        t.downloadStallMs = waitMs;
    }
    conn->SetTimeouts(t);
}
