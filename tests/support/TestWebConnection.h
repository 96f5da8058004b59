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
