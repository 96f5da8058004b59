/*
 * Opens a loopback listener, waits on descriptors with a time limit and writes whole buffers,
 * reporting failure as -1 or false.
 */
#include "LoopbackSocket.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

long long SteadyNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int ListenOnLoopback(int& port, int backlog)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        return -1;
    }
    // The port was left 0 for bind, so the system chose one, which is read back here.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

bool WaitReadable(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    // A hang-up or error counts too, as poll reports those unasked.
    return ::poll(&p, 1, ms) > 0;
}

int AcceptWithin(int listenFd, int ms)
{
    return WaitReadable(listenFd, ms) ? ::accept(listenFd, nullptr, nullptr) : -1;
}

bool SendAll(int fd, const QByteArray& data)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        // Without MSG_NOSIGNAL, writing to a closed peer would raise SIGPIPE, which by default
        // ends the process.
        const ssize_t n = ::send(fd, data.constData() + sent, static_cast<size_t>(data.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        // A send may take only part: 4 of 10 bytes leaves 6 from offset 4.
        sent += n;
    }
    return true;
}
