// The product's program object for tests: made, started and set as the
// process's program, with its message boxes answered into a list.
#pragma once

#include <QStringList>
#include <memory>

#include "core/SettingsStore.h"
#include "product/Tav11Program.h"

// The product program queues an upgrade check at its start. In tests the
// machine's update server is a closed local port (or a test's own server),
// so that no test reaches the maker's host. Call it after UseTestHome.
inline void UseLocalUpdateServer(const QString& host = QStringLiteral("127.0.0.1:9"))
{
    TSettingsKey(TSettingsRoot::LocalMachine, QStringLiteral("SOFTWARE\\Tindarel\\Tav\\11.0\\Update"))
        .WriteString(QStringLiteral("Server"), host);
}

inline std::shared_ptr<TTav11Program> StartProductProgram(QStringList& messages, int answer = MsgBox::IdOK)
{
    UseLocalUpdateServer();
    auto program = std::make_shared<TTav11Program>();
    program->Initialize();
    program->SetMessageBoxAnswerer([&messages, answer](const QString& text, const QString&, int) {
        messages << text;
        return answer;
    });
    SetProgram(program);
    return program;
}
