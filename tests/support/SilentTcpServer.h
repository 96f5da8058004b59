// A TCP server for tests that accepts connections on 127.0.0.1 and a free
// port, reads whatever comes and never answers: a data-base server that
// took the connection and then went quiet. It closes every connection when
// it is destroyed.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "support/WaitFor.h"

class SilentTcpServer {
public:
    SilentTcpServer();
    ~SilentTcpServer();
    SilentTcpServer(const SilentTcpServer&) = delete;
    SilentTcpServer& operator=(const SilentTcpServer&) = delete;

    bool IsListening() const { return listenFd_ >= 0; }
    int Port() const { return port_; }
    // Connections accepted so far.
    int Accepted() const { return accepted_.load(); }
    // Whether `count` connections were accepted within `ms`. The system takes
    // a client's connection before the server's thread accepts it, so a
    // client may have connected and given up while a busy machine has not yet
    // run that thread.
    bool WaitAccepted(int count, int ms = kAnswerWaitMs) const;
    // Bytes received on all connections so far.
    long long BytesReceived() const { return received_.load(); }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort();

private:
    void Loop();

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::atomic<long long> received_{0};
    std::vector<int> sessions_;
    std::thread thread_;
};
