// A progress sink for tests: records what it is told and stops on request.
#pragma once

#include <QStringList>
#include <functional>

#include "core/ProgressTaskCallback.h"

class RecordingProgress : public TInterfacedObject, public IProgressTaskCallback {
public:
    int BeginTask(const QString& text) override { begun << text; ++depth; return 0; }
    int SetProgress(unsigned, unsigned, const QString& text) override { texts << text; return 0; }
    int StepProgress(int, const QString& text) override { texts << text; return 0; }
    int SetCaption(const QString& text) override { texts << text; return 0; }
    bool IsStopped() override { return stopWhen && stopWhen(); }
    void EndTask() override { --depth; ++ended; }

    QStringList begun;
    QStringList texts;
    int depth = 0;
    int ended = 0;
    std::function<bool()> stopWhen;
};
