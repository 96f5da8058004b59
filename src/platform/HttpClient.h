// Blocking HTTP calls through libcurl, meant for worker threads.
//
// Every call honours a cancel flag (polled while the transfer runs), a
// connect time-out and an overall time-out, and never throws.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <functional>

// What an answer kept in memory may hold unless its caller says otherwise:
// the service's XML answers are a few kilobytes.
inline constexpr qint64 kHttpAnswerCap = 4 * 1024 * 1024;

struct HttpRequestSpec {
    QByteArray method = "GET";  // "GET" or "POST"
    QString url;                // http:// or https:// only
    QByteArray body;            // sent for POST
    QList<QPair<QByteArray, QByteArray>> headers;
    QString userName;           // basic credentials, used when not empty
    QString password;
    int connectTimeoutMs = 10000;
    int totalTimeoutMs = 300000;  // 0: none
    int stallTimeoutMs = 0;       // stop when no byte arrives for this long; 0: never
    // The answer is stopped once its body passes this many bytes (or when
    // its Content-Length announces more); 0 or less takes kHttpAnswerCap.
    qint64 maxBodyBytes = kHttpAnswerCap;
};

struct HttpResult {
    bool ok = false;           // a complete HTTP answer arrived
    bool cancelled = false;    // the cancel flag stopped it
    bool timedOut = false;     // a time-out stopped it
    bool tooLarge = false;     // the body passed maxBodyBytes: stopped, nothing kept
    int curlCode = 0;
    int status = 0;            // HTTP status of a complete answer
    QByteArray statusText;
    QByteArray contentType;
    QByteArray body;
    QString error;
};

// Progress of a transfer: (bytes so far, bytes expected or 0). Answer false to stop.
using HttpProgressFunc = std::function<bool(qint64 done, qint64 total)>;

// Runs one request and gathers the whole answer (at most maxBodyBytes) in memory.
HttpResult HttpPerform(const HttpRequestSpec& spec, const std::atomic<bool>* cancel = nullptr,
                       const HttpProgressFunc& progress = {});

// Writes the answer of a GET into `filePath` as it arrives (at most
// maxBodyBytes). The data goes into a temporary file beside it that takes the
// final name only when the whole answer arrived with a status below 400; on
// any failure no file is left behind, and `error` says why in Chinese first,
// with the system's, the network's or the server's words after.
HttpResult HttpDownloadToFile(const HttpRequestSpec& spec, const QString& filePath,
                              const std::atomic<bool>* cancel = nullptr,
                              const HttpProgressFunc& progress = {});

// Opens a TCP connection to the host of `address` (a URL or "host[:port]") and
// closes it again; true when it could connect within the time-out.
bool HttpCheckConnect(const QString& address, int timeoutMs, const std::atomic<bool>* cancel = nullptr);

// Makes libcurl ready once per process (safe from any thread).
void EnsureCurlInitialized();
