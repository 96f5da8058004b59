// A web connection with short time-outs, for tests against LocalHttpServer.
#pragma once

#include <memory>

#include "core/WebConnection.h"

inline std::shared_ptr<TWebSVRConnection> MakeTestWebConnection()
{
    auto conn = std::make_shared<TWebSVRConnection>();
    TWebTimeouts t;
    t.connectMs = 2000;
    t.syncPostMs = 1000;
    t.syncGetMs = 1000;
    t.asyncMs = 1000;
    t.downloadStallMs = 1000;
    conn->SetTimeouts(t);
    return conn;
}

// Gives a program's web connection time-outs short enough for tests: a
// request that gets no answer fails after `waitMs` (downloads after `waitMs`
// without a byte).
inline void ShortenWebTimeouts(const Ref<IWebSVRConnection>& connection, int waitMs)
{
    auto conn = std::dynamic_pointer_cast<TWebSVRConnection>(connection);
    if (!conn)
        return;
    TWebTimeouts t;
    t.connectMs = 2000;
    t.syncPostMs = waitMs;
    t.syncGetMs = waitMs;
    t.asyncMs = waitMs;
    t.downloadStallMs = waitMs;
    conn->SetTimeouts(t);
}
