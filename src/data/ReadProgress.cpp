/*
 * Spaces out the progress reports of a read loop by the tick count: Due tells when the interval
 * has passed, and Report sends the count, restarts the interval and answers the user's stop
 * request.
 */
#include "data/ReadProgress.h"

#include <QString>

#include "core/ProgressTaskCallback.h"
#include "core/TickCount.h"

TReadProgress::TReadProgress(IProgressTaskCallback* sink, int expectedRows)
    : sink_(sink), expected_(expectedRows), last_(GetTickCount64())
{
}

bool TReadProgress::Due() const
{
    return sink_ && GetTickCount64() - last_ > ReportMs;
}

bool TReadProgress::Report(int counter)
{
    if (!sink_)
        return false;
    const QString reading = QStringLiteral("读取中");
    // An expected total of 0 or less counts as unknown.
    if (expected_ > 0)
        sink_->SetProgress(static_cast<unsigned>(counter), static_cast<unsigned>(expected_), reading);
    else
        sink_->StepProgress(counter, reading);
    last_ = GetTickCount64();
    return sink_->IsStopped();
}
