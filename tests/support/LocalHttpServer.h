// A small HTTP/1.1 server for tests, on 127.0.0.1 and a free port, with
// scripted behaviours per path. It runs on its own threads, answers each
// connection once and closes it, and stops by itself when its lifetime ends
// or when it is destroyed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    enum class Mode {
        Normal,          // the status and body given
        NeverAnswer,     // reads the request, then stays silent until stopped
        CloseMidAnswer,  // announces the whole body, sends half, closes
        Slow,            // sends the body in pieces spread over delayMs
        Endless,         // sends the body (or 64 KB of 'x') again and again until the client goes
    };
    struct Reply {
        int status = 200;
        QByteArray contentType = "text/xml; charset=utf-8";
        QByteArray body;
        Mode mode = Mode::Normal;
        int delayMs = 0;
        qint64 announcedLength = -1;  // Endless: the Content-Length it claims; none when negative
    };
    struct Received {
        QByteArray method;
        QByteArray target;   // path and query
        QByteArray headers;  // raw header lines
        QByteArray body;
    };

    // The lifetime only ends a server a case left running: the longest a
    // case may run (a sanitized one, on a busy machine). A case's own
    // server stops with it.
    explicit LocalHttpServer(int lifetimeMs = 300000);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool Start();
    void Stop();
    int Port() const { return port_; }
    QString Host() const;      // "127.0.0.1:port"
    QString BaseUrl() const;   // "http://127.0.0.1:port"

    // The reply for a path (without the query); others get the default reply.
    void SetReply(const QByteArray& path, const Reply& reply);
    void SetDefaultReply(const Reply& reply);
    QList<Received> Requests() const;
    int RequestCount() const;
    // Bytes of Endless answers sent so far.
    qint64 BodyBytesSent() const { return bodyBytesSent_; }

private:
    void AcceptLoop();
    void Serve(int fd);
    bool Stopping() const;
    Reply ReplyFor(const QByteArray& target) const;

    int lifetimeMs_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<qint64> bodyBytesSent_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> sessions_;
    QMap<QByteArray, Reply> replies_;
    Reply defaultReply_;
    QList<Received> received_;
    long long deadline_ = 0;
};

// A reply with the given status, body and behaviour (Slow spreads the body
// over delayMs).
LocalHttpServer::Reply MakeReply(int status, const QByteArray& body, LocalHttpServer::Mode mode = LocalHttpServer::Mode::Normal,
                                 int delayMs = 0);
