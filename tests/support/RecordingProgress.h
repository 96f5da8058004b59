// A progress sink for tests: records what it is told and stops on request.
#pragma once

#include <QStringList>
#include <functional>

#include "core/ProgressTaskCallback.h"

class RecordingProgress : public TInterfacedObject, public IProgressTaskCallback {
public:
    int BeginTask(const QString& text) override
    {
        begun << text;
        calls << QStringLiteral("begin ") + text;
        ++depth;
        return 0;
    }
    int SetProgress(unsigned position, unsigned total, const QString& text) override
    {
        texts << text;
        calls << QStringLiteral("pos %1/%2").arg(position).arg(total);
        ++reports;
        return 0;
    }
    int StepProgress(int index, const QString& text) override
    {
        texts << text;
        calls << QStringLiteral("step %1").arg(index);
        ++reports;
        return 0;
    }
    int SetCaption(const QString& text) override
    {
        texts << text;
        calls << text;
        ++reports;
        return 0;
    }
    bool IsStopped() override
    {
        return (stopWhen && stopWhen()) || (stopAfterReports >= 0 && reports >= stopAfterReports);
    }
    void EndTask() override
    {
        calls << QStringLiteral("end");
        --depth;
        ++ended;
    }

    QStringList begun;
    QStringList texts;
    // Everything in order: "begin <text>", "pos <position>/<total>",
    // "step <index>", a caption's text, "end".
    QStringList calls;
    int depth = 0;
    int ended = 0;
    int reports = 0;  // progress reports and captions
    std::function<bool()> stopWhen;
    int stopAfterReports = -1;  // stops once this many reports came in
};
