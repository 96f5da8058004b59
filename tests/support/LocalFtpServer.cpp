/*
 * Answers an FTP client from one background thread, which runs a control session to its end before
 * it accepts the next. The loops wait in short turns, so that they soon see the stop flag or the
 * passed deadline. An upload gathers in memory and enters the file map once the client has closed
 * the data connection. The mutex guards that map and the log, which tests may read while the
 * thread writes.
 */
#include "LocalFtpServer.h"

#include "LoopbackSocket.h"

#include <chrono>
#include <sys/socket.h>
#include <unistd.h>

namespace {
void SendLine(int fd, const QByteArray& line)
{
    // The result is dropped: a client that has gone shows up at a later recv.
    SendAll(fd, line + "\r\n");
}
}  // namespace

LocalFtpServer::LocalFtpServer(int lifetimeMs) : lifetimeMs_(lifetimeMs) {}

LocalFtpServer::~LocalFtpServer()
{
    Stop();
}

bool LocalFtpServer::Start(const QByteArray& user, const QByteArray& password)
{
    // The credentials, the listening socket and the deadline are set before the thread starts,
    // since it reads them without the lock.
    user_ = user;
    password_ = password;
    listenFd_ = ListenOnLoopback(port_, 4);
    if (listenFd_ < 0)
        return false;
    deadline_ = SteadyNowMs() + lifetimeMs_;
    thread_ = std::thread([this] { Loop(); });
    return true;
}

void LocalFtpServer::Stop()
{
    // The flag comes first so that the thread can leave its loops, and the socket is closed after
    // the join because the loop still accepts on it. A second call finds nothing to join or close.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

QMap<QByteArray, QByteArray> LocalFtpServer::Files() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return files_;
}

QByteArray LocalFtpServer::Log() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

bool LocalFtpServer::Stopping() const
{
    return stop_ || SteadyNowMs() > deadline_;
}

void LocalFtpServer::Loop()
{
    while (!Stopping()) {
        const int fd = AcceptWithin(listenFd_, 50);
        if (fd >= 0)
            Session(fd);
    }
}

void LocalFtpServer::Session(int fd)
{
    SendLine(fd, "220 test server ready");
    QByteArray buffer;
    QByteArray cwd = "/";
    bool loggedIn = false;
    QByteArray pendingUser;
    int dataListen = -1;
    char buf[4096];
    while (!Stopping()) {
        // One recv may bring part of a command or several: with "USER a\r\nPA" in the buffer,
        // "USER a" is handled and "PA" waits for more bytes.
        const qsizetype eol = buffer.indexOf("\r\n");
        if (eol < 0) {
            if (!WaitReadable(fd, 50))
                continue;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            buffer.append(buf, n);
            continue;
        }
        const QByteArray line = buffer.left(eol);
        buffer.remove(0, eol + 2);
        const qsizetype sp = line.indexOf(' ');
        const QByteArray cmd = (sp < 0 ? line : line.left(sp)).toUpper();
        const QByteArray arg = sp < 0 ? QByteArray() : line.mid(sp + 1);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            log_ += (cmd == "PASS" ? QByteArray("PASS ***") : line) + "\n";
        }
        if (cmd == "USER") {
            pendingUser = arg;
            SendLine(fd, "331 password please");
        } else if (cmd == "PASS") {
            // Checked against the latest USER; a failed PASS also ends an earlier login.
            loggedIn = pendingUser == user_ && arg == password_;
            SendLine(fd, loggedIn ? "230 logged in" : "530 login incorrect");
        } else if (cmd == "QUIT") {
            SendLine(fd, "221 bye");
            break;
        } else if (!loggedIn) {
            SendLine(fd, "530 not logged in");
        } else if (cmd == "PWD") {
            SendLine(fd, "257 \"" + cwd + "\"");
        } else if (cmd == "CWD") {
            // From "/", "in" gives "/in" and then "a" gives "/in/a"; an absolute argument replaces
            // the directory. No folder has to exist.
            cwd = arg.startsWith('/') ? arg : (cwd.endsWith('/') ? cwd : cwd + "/") + arg;
            SendLine(fd, "250 ok");
        } else if (cmd == "TYPE") {
            SendLine(fd, "200 type set");
        } else if (cmd == "PASV") {
            int dataPort = 0;
            if (dataListen >= 0)
                ::close(dataListen);
            dataListen = ListenOnLoopback(dataPort, 4);
            // The port goes out as two bytes, the high one first: 50000 is sent as 195,80, since
            // 195 * 256 + 80 = 50000.
            SendLine(fd, "227 Entering Passive Mode (127,0,0,1," + QByteArray::number(dataPort / 256) + "," +
                             QByteArray::number(dataPort % 256) + ")");
        } else if (cmd == "STOR") {
            if (dataListen < 0) {
                SendLine(fd, "425 use PASV first");
                continue;
            }
            if (refuseStore_) {
                SendLine(fd, "550 permission denied");
                ::close(dataListen);
                dataListen = -1;
                continue;
            }
            SendLine(fd, "150 ok to send data");
            int dataFd = -1;
            const long long until = SteadyNowMs() + 5000;
            while (dataFd < 0 && !Stopping() && SteadyNowMs() < until)
                dataFd = AcceptWithin(dataListen, 50);
            ::close(dataListen);
            // A listener serves a single STOR, so the next upload needs a PASV of its own.
            dataListen = -1;
            if (dataFd < 0) {
                SendLine(fd, "425 no data connection");
                continue;
            }
            QByteArray content;
            bool complete = false;
            while (!Stopping()) {
                if (!WaitReadable(dataFd, 50))
                    continue;
                const ssize_t n = ::recv(dataFd, buf, sizeof buf, 0);
                if (n < 0)
                    break;
                // The closing of the data connection marks the end of the file; an error or a stop
                // leaves `complete` false and nothing is stored.
                if (n == 0) {
                    complete = true;
                    break;
                }
                content.append(buf, n);
                if (readPauseMs_ > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(readPauseMs_));
            }
            ::close(dataFd);
            if (complete) {
                std::lock_guard<std::mutex> lock(mutex_);
                files_[(cwd.endsWith('/') ? cwd : cwd + "/") + arg] = content;
            }
            SendLine(fd, complete ? "226 transfer complete" : "426 transfer aborted");
        } else {
            SendLine(fd, "502 not implemented");
        }
    }
    if (dataListen >= 0)
        ::close(dataListen);
    ::close(fd);
}
