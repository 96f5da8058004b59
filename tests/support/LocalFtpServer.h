// A minimal FTP server for upload tests on 127.0.0.1 and a free port:
// USER, PASS, PWD, CWD, TYPE, PASV, STOR, QUIT. One session at a time; it
// stops by itself when its lifetime ends or when it is destroyed.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

class LocalFtpServer {
public:
    // The lifetime only ends a server a case left running: the longest a
    // case may run (a sanitized one, on a busy machine). A case's own
    // server stops with it.
    explicit LocalFtpServer(int lifetimeMs = 300000);
    ~LocalFtpServer();
    LocalFtpServer(const LocalFtpServer&) = delete;
    LocalFtpServer& operator=(const LocalFtpServer&) = delete;

    bool Start(const QByteArray& user, const QByteArray& password);
    void Stop();
    int Port() const { return port_; }
    // Stored files by path ("/folder/name").
    QMap<QByteArray, QByteArray> Files() const;
    // Commands seen, one per line.
    QByteArray Log() const;
    // Refuse every STOR with 550.
    void SetRefuseStore(bool refuse) { refuseStore_ = refuse; }
    // Read stored data slowly (pause per 4 KiB), to let a client cancel.
    void SetReadPauseMs(int ms) { readPauseMs_ = ms; }

private:
    void Loop();
    void Session(int fd);
    bool Stopping() const;

    int lifetimeMs_;
    long long deadline_ = 0;
    int listenFd_ = -1;
    int port_ = 0;
    QByteArray user_, password_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> refuseStore_{false};
    std::atomic<int> readPauseMs_{0};
    std::thread thread_;
    mutable std::mutex mutex_;
    QMap<QByteArray, QByteArray> files_;
    QByteArray log_;
};
