// The product's program object for tests: made, started and set as the
// process's program, with its message boxes answered into a list.
#pragma once

#include <QStringList>
#include <memory>

#include "core/SettingsStore.h"
#include "product/Tav11Program.h"
#include "support/TestWebConnection.h"

// The product program queues an upgrade check at its start. In tests the
// machine's update server is a closed local port (or a test's own server),
// so that no test reaches the maker's host. Call it after UseTestHome.
inline void UseLocalUpdateServer(const QString& host = QStringLiteral("127.0.0.1:9"))
{
    TSettingsKey(TSettingsRoot::LocalMachine, QStringLiteral("SOFTWARE\\Tindarel\\Tav\\11.0\\Update"))
        .WriteString(QStringLiteral("Server"), host);
}

// The product program with the tests' web connection.
class TTestTav11Program : public TTav11Program {
public:
    std::shared_ptr<TTestWebConnection> web;

    Ref<IWebSVRConnection> GetWebConnection() override
    {
        if (!web)
            web = MakeTestWebConnection();
        return web;
    }
};

inline std::shared_ptr<TTav11Program> StartProductProgram(QStringList& messages, int answer = MsgBox::IdOK)
{
    UseLocalUpdateServer();
    std::shared_ptr<TTav11Program> program = std::make_shared<TTestTav11Program>();
    program->Initialize();
    program->SetMessageBoxAnswerer([&messages, answer](const QString& text, const QString&, int) {
        messages << text;
        return answer;
    });
    SetProgram(program);
    return program;
}
