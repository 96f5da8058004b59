// Socket pieces shared by the local test servers: a listening socket on
// 127.0.0.1 and a free port, waiting for a socket with a short timeout, and
// sending a whole buffer.
#pragma once

#include <QByteArray>

// Milliseconds on the steady clock, for the servers' deadlines.
long long SteadyNowMs();

// A socket listening on 127.0.0.1 and a free port (written to `port`); -1 when
// none can be made.
int ListenOnLoopback(int& port, int backlog);

// Whether `fd` has something to read (or a connection to accept) within `ms`.
bool WaitReadable(int fd, int ms);

// The next connection on `listenFd` when one arrives within `ms`, else -1.
int AcceptWithin(int listenFd, int ms);

// Sends all of `data`; false when the peer is gone.
bool SendAll(int fd, const QByteArray& data);
