// The product's program object for tests: made, started and set as the
// process's program, with its message boxes answered into a list.
#pragma once

#include <QStringList>
#include <memory>

#include "product/Tav11Program.h"

inline std::shared_ptr<TTav11Program> StartProductProgram(QStringList& messages, int answer = MsgBox::IdOK)
{
    auto program = std::make_shared<TTav11Program>();
    program->Initialize();
    program->SetMessageBoxAnswerer([&messages, answer](const QString& text, const QString&, int) {
        messages << text;
        return answer;
    });
    SetProgram(program);
    return program;
}
