// Web connections for tests against LocalHttpServer.
#pragma once

#include <memory>

#include "core/WebConnection.h"

// A connection with the program's own time-outs: a request that is to be
// answered waits as long as the program would (on a busy machine a first
// answer may take seconds).
inline std::shared_ptr<TWebSVRConnection> MakeTestWebConnection()
{
    return std::make_shared<TWebSVRConnection>();
}

// Gives a connection time-outs short enough for a case that means one: a
// request that gets no answer fails after `waitMs` (downloads after `waitMs`
// without a byte); 0 gives it the program's time-outs again.
inline void ShortenWebTimeouts(const Ref<IWebSVRConnection>& connection, int waitMs)
{
    auto conn = std::dynamic_pointer_cast<TWebSVRConnection>(connection);
    if (!conn)
        return;
    TWebTimeouts t;
    if (waitMs > 0) {
        t.connectMs = 2000;
        t.syncPostMs = waitMs;
        t.syncGetMs = waitMs;
        t.asyncMs = waitMs;
        t.downloadStallMs = waitMs;
    }
    conn->SetTimeouts(t);
}
