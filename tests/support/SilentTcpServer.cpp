/*
 * One background thread polls the listening socket and the accepted ones and only counts what
 * arrives; tests read the atomic counters from their own thread.
 */
#include "SilentTcpServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackSocket.h"

SilentTcpServer::SilentTcpServer()
{
    listenFd_ = ListenOnLoopback(port_, 16);
    if (listenFd_ >= 0)
        thread_ = std::thread([this] { Loop(); });
}

SilentTcpServer::~SilentTcpServer()
{
    stop_ = true;
    // The thread uses sessions_ without a lock, so it must have ended before the descriptors are
    // closed here.
    if (thread_.joinable())
        thread_.join();
    for (int fd : sessions_)
        ::close(fd);
    if (listenFd_ >= 0)
        ::close(listenFd_);
}

void SilentTcpServer::Loop()
{
    char buffer[4096];
    while (!stop_) {
        std::vector<pollfd> fds;
        fds.push_back({listenFd_, POLLIN, 0});
        for (int fd : sessions_)
            fds.push_back({fd, POLLIN, 0});
        // Setting stop_ does not wake poll, so this timeout bounds the destructor's wait to about
        // 50 ms.
        if (::poll(fds.data(), fds.size(), 50) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd >= 0) {
                sessions_.push_back(fd);
                ++accepted_;
            }
        }
        // Entry 0 is the listener; a connection accepted just above is not in fds until the next
        // round.
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (fds[i].revents & POLLIN) {
                const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
                if (n > 0)
                    received_ += n;
            }
        }
    }
}

bool SilentTcpServer::WaitAccepted(int count, int ms) const
{
    return WaitFor([&] { return accepted_.load() >= count; }, ms);
}

int SilentTcpServer::ClosedPort()
{
    int port = 0;
    const int fd = ListenOnLoopback(port, 1);
    // Closing the listener at once leaves its port number with nobody behind it.
    if (fd >= 0)
        ::close(fd);
    return port;
}
