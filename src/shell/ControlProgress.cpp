/*
 * Drives a bar without text that covers a parent widget while tasks run. The outermost BeginTask
 * creates the bar and the EndTask that matches it deletes it, so nested tasks share one bar.
 * SetProgress sets a known position, while Step moves the bar by the time passed.
 */
#include "shell/ControlProgress.h"

#include <QProgressBar>
#include <QWidget>

#include "shell/ProgressBarSteps.h"
#include "shell/ShellLog.h"

TCtrlPTaskCallback::TCtrlPTaskCallback(QWidget* parent, std::function<bool()> stopQuery)
    : parent_(parent), stopQuery_(std::move(stopQuery))
{
}

TCtrlPTaskCallback::~TCtrlPTaskCallback()
{
    // A QPointer reads null when the parent went first and took its child bar along, and deleting
    // null does nothing.
    delete bar_.data();
}

int TCtrlPTaskCallback::BeginTask(const QString& text)
{
    if (depth_ == 0 && parent_ && !bar_) {
        bar_ = new QProgressBar(parent_);
        bar_->setObjectName(QStringLiteral("TaskProgressBar"));
        bar_->setTextVisible(false);
        bar_->setRange(0, 10);
        bar_->setGeometry(parent_->rect());
    }
    lastTick_ = ProgressNow();
    captions_.append(text);
    ++depth_;
    return 0;
}

int TCtrlPTaskCallback::SetProgress(unsigned position, unsigned max, const QString&)
{
    if (!bar_)
        return 0;
    SetProgressBarPosition(bar_, position, max);
    ShowAndPumpWidget(bar_);
    return 0;
}

int TCtrlPTaskCallback::Step()
{
    const std::uint32_t now = ProgressNow();
    // Unsigned subtraction survives a wrap of the counter: from 0xFFFFFFF0 to 0x00000020 gives 48.
    // An interval of 50 or less leaves lastTick_ alone, so short ones add up.
    const std::uint32_t d = now - lastTick_;
    if (d <= 50 || !bar_)
        return 0;
    lastTick_ = now;
    AdvanceProgressBar(bar_, d);
    ShowAndPumpWidget(bar_);
    return 0;
}

int TCtrlPTaskCallback::StepProgress(int, const QString&)
{
    return Step();
}

int TCtrlPTaskCallback::SetCaption(const QString&)
{
    return Step();
}

bool TCtrlPTaskCallback::IsStopped()
{
    return Guarded(lcShell(), false, [&] {
        return stopQuery_ && stopQuery_();
    });
}

void TCtrlPTaskCallback::EndTask()
{
    if (depth_ <= 0)
        return;
    --depth_;
    if (!captions_.isEmpty())
        captions_.removeLast();
    if (depth_ == 0 && bar_) {
        delete bar_.data();
        bar_ = nullptr;
    }
}
