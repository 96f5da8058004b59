// The product's program object for a bench run, made the process's program;
// its message boxes are answered OK and their texts printed to stderr.
#pragma once

#include <cstdio>
#include <memory>

#include <QApplication>

#include "core/Program.h"
#include "product/Tav11Program.h"

// Call after the application object is made.
inline std::shared_ptr<TTav11Program> StartBenchProductProgram()
{
    QApplication::setOrganizationName(QStringLiteral("TavBench"));
    QApplication::setApplicationName(QStringLiteral("TavBench"));
    auto program = std::make_shared<TTav11Program>();
    program->Initialize();
    program->SetMessageBoxAnswerer([](const QString& text, const QString&, int) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return MsgBox::IdOK;
    });
    SetProgram(program);
    return program;
}
