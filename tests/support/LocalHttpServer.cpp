/*
 * Answers HTTP requests on loopback with replies set beforehand: one thread accepts, and each
 * connection gets a thread of its own that serves a single request and closes. A request is read
 * whole, recorded, matched to a reply by its path and answered in that reply's mode, which may
 * stall, break off or never end. The mutex guards the replies, the recorded requests and the
 * session list, which the test and the server's threads share.
 */
#include "LocalHttpServer.h"

#include "LoopbackSocket.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QByteArray Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}
}  // namespace

LocalHttpServer::Reply MakeReply(int status, const QByteArray& body, LocalHttpServer::Mode mode, int delayMs)
{
    LocalHttpServer::Reply r;
    r.status = status;
    r.body = body;
    r.mode = mode;
    r.delayMs = delayMs;
    return r;
}

LocalHttpServer::LocalHttpServer(int lifetimeMs) : lifetimeMs_(lifetimeMs) {}

LocalHttpServer::~LocalHttpServer()
{
    Stop();
}

bool LocalHttpServer::Start()
{
    listenFd_ = ListenOnLoopback(port_, 16);
    if (listenFd_ < 0)
        return false;
    deadline_ = SteadyNowMs() + lifetimeMs_;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void LocalHttpServer::Stop()
{
    // The accept thread is joined first, so that no session is added after the list is taken. The
    // list is swapped out under the lock but joined without it: a session still takes the mutex to
    // record its request and find its reply, and would otherwise wait for this thread while this
    // thread waits for it.
    stop_ = true;
    if (acceptThread_.joinable())
        acceptThread_.join();
    std::vector<std::thread> sessions;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sessions.swap(sessions_);
    }
    for (auto& t : sessions)
        t.join();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

QString LocalHttpServer::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

QString LocalHttpServer::BaseUrl() const
{
    return QStringLiteral("http://") + Host();
}

// Give the path without a query: ReplyFor cuts the target at '?', so "/a?x=1" finds the reply of
// "/a".
void LocalHttpServer::SetReply(const QByteArray& path, const Reply& reply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = reply;
}

void LocalHttpServer::SetDefaultReply(const Reply& reply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    defaultReply_ = reply;
}

QList<LocalHttpServer::Received> LocalHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

int LocalHttpServer::RequestCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(received_.size());
}

bool LocalHttpServer::Stopping() const
{
    return stop_ || SteadyNowMs() > deadline_;
}

LocalHttpServer::Reply LocalHttpServer::ReplyFor(const QByteArray& target) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const QByteArray path = target.left(target.indexOf('?') >= 0 ? target.indexOf('?') : target.size());
    return replies_.value(path, defaultReply_);
}

void LocalHttpServer::AcceptLoop()
{
    while (!Stopping()) {
        const int fd = AcceptWithin(listenFd_, 50);
        if (fd < 0)
            continue;
        // A finished session's thread stays in the list until Stop joins it.
        std::lock_guard<std::mutex> lock(mutex_);
        sessions_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LocalHttpServer::Serve(int fd)
{
    QByteArray data;
    qsizetype headerEnd = -1;
    qsizetype contentLength = 0;
    char buf[4096];
    // Read the head and the body announced by Content-Length.
    while (!Stopping()) {
        if (headerEnd < 0) {
            headerEnd = data.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                const QList<QByteArray> lines = data.left(headerEnd).split('\n');
                for (const QByteArray& line : lines) {
                    // The name with its colon is 15 characters long, and trimming drops the '\r'
                    // that the split at '\n' leaves: "Content-Length: 12\r" gives 12. Without the
                    // header the length stays 0 and the head alone completes the request.
                    if (line.toLower().startsWith("content-length:"))
                        contentLength = line.mid(15).trimmed().toLongLong();
                }
            }
        }
        // The 4 is the blank line's "\r\n\r\n": a head of 100 bytes with a body of 12 is complete
        // at 116.
        if (headerEnd >= 0 && data.size() >= headerEnd + 4 + contentLength)
            break;
        if (!WaitReadable(fd, 50))
            continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        data.append(buf, n);
    }
    // A connection that ends before its head is complete is not recorded; one that ends within the
    // body is, with the bytes that came.
    if (headerEnd < 0) {
        ::close(fd);
        return;
    }
    Received r;
    const QByteArray head = data.left(headerEnd);
    const QByteArray requestLine = head.left(head.indexOf("\r\n") >= 0 ? head.indexOf("\r\n") : head.size());
    const QList<QByteArray> parts = requestLine.split(' ');
    r.method = parts.value(0);
    r.target = parts.value(1);
    r.headers = head.mid(requestLine.size() + 2);
    r.body = data.mid(headerEnd + 4, contentLength);
    {
        // Recorded before the answer, so that a test sees the request even when the reply never
        // comes.
        std::lock_guard<std::mutex> lock(mutex_);
        received_.append(r);
    }
    const Reply reply = ReplyFor(r.target);
    const QByteArray header = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + Reason(reply.status) +
                              "\r\nContent-Type: " + reply.contentType +
                              "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                              "\r\nConnection: close\r\n\r\n";
    switch (reply.mode) {
    case Mode::Normal:
        SendAll(fd, header + reply.body);
        break;
    case Mode::NeverAnswer:
        while (!Stopping())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        break;
    case Mode::CloseMidAnswer:
        // The header still announces the full length, so the client can tell that the body is cut:
        // of 9 bytes it gets 4.
        SendAll(fd, header + reply.body.left(reply.body.size() / 2));
        break;
    case Mode::Endless: {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + Reason(reply.status) +
                          "\r\nContent-Type: " + reply.contentType + "\r\n";
        // A negative length leaves the header out, and the client then has to read until the
        // connection closes.
        if (reply.announcedLength >= 0)
            head += "Content-Length: " + QByteArray::number(reply.announcedLength) + "\r\n";
        head += "Connection: close\r\n\r\n";
        if (!SendAll(fd, head))
            break;
        const QByteArray chunk = reply.body.isEmpty() ? QByteArray(64 * 1024, 'x') : reply.body;
        // Until the client closes (a send fails) or the server stops; a
        // client that stops reading leaves the socket unwritable, and the
        // server's stop still ends the loop.
        while (!Stopping()) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            if (p.revents & (POLLERR | POLLHUP))
                break;
            // MSG_NOSIGNAL makes a closed client an error here rather than a SIGPIPE that ends the
            // process; MSG_DONTWAIT keeps a full socket from blocking the loop.
            const ssize_t n = ::send(fd, chunk.constData(), static_cast<size_t>(chunk.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                continue;
            if (n <= 0)
                break;
            // Counts what the socket took, which may be less than a chunk; the next send starts at
            // the chunk's beginning again.
            bodyBytesSent_ += n;
        }
        break;
    }
    case Mode::Slow: {
        if (!SendAll(fd, header))
            break;
        const int pieces = 20;
        // Rounded up so that 20 pieces cover the body: 45 bytes give steps of 3, sent in 15
        // pieces. The 5 empty turns after them still sleep, and a delay under 20 ms divides to no
        // pause at all.
        const qsizetype step = (reply.body.size() + pieces - 1) / pieces;
        bool ok = true;
        for (int i = 0; i < pieces && ok && !Stopping(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs / pieces));
            const QByteArray piece = reply.body.mid(i * step, step);
            if (!piece.isEmpty())
                ok = SendAll(fd, piece);
        }
        break;
    }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}
