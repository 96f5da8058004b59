/*
 * Keeps the state of nested progress tasks and tells the window of changes through optional
 * events. BeginTask and EndTask must come in pairs, because they push and pop the captions that
 * make the path. Position reports end in Report, which puts that path before the text, and
 * PanelText turns the last report into the panel's text and fill.
 */
#include "shell/MainProgress.h"

#include <cmath>

TMainProgress::TMainProgress(TEvents events) : events_(std::move(events)) {}

int TMainProgress::BeginTask(const QString& caption)
{
    const bool first = depth_ == 0;
    stopRequested_ = false;
    busy_ = true;
    captions_.append(caption);
    ++depth_;
    if (events_.Begun)
        events_.Begun(caption, first);
    return 0;
}

int TMainProgress::SetProgress(unsigned position, unsigned total, const QString& text)
{
    Report(static_cast<int>(position), static_cast<int>(total), text);
    return 0;
}

int TMainProgress::StepProgress(int index, const QString& text)
{
    Report(index, -1, text);
    return 0;
}

int TMainProgress::SetCaption(const QString& text)
{
    // Moves the position on by one, but the total of -2 makes PanelText leave the number out.
    Report(position_ + 1, -2, text);
    return 0;
}

void TMainProgress::Report(int position, int total, const QString& text)
{
    position_ = position;
    total_ = total;
    taskText_ = TaskPath() + QLatin1Char(':') + text;
    if (events_.Reported)
        events_.Reported();
}

void TMainProgress::EndTask()
{
    busy_ = false;
    if (depth_ > 0)
        --depth_;
    if (!captions_.isEmpty())
        captions_.removeLast();
    if (depth_ == 0 && events_.AllEnded)
        events_.AllEnded();
}

void TMainProgress::Stop()
{
    // Ignored while no task runs.
    if (depth_ > 0)
        stopRequested_ = true;
}

QString TMainProgress::PanelText(int* thousandths) const
{
    if (thousandths)
        *thousandths = -1;
    // Position 1 of 4 fills 250 thousandths and reads "1(25%)"; position 0 shows no number.
    if (total_ > 0) {
        // A finished task fills the bar (the position may reach the total).
        const int fill = position_ >= total_ ? 1000
                                              : static_cast<int>(std::lround(double(std::max(position_, 0)) * 1000.0 / total_));
        if (thousandths)
            *thousandths = fill;
        QString text = taskText_ + QLatin1Char(' ');
        if (position_ >= 1)
            text += QString::asprintf("%d(%2.0f%%)", position_, double(position_) / total_ * 100.0);
        return text;
    }
    if (total_ == -1)
        return QStringLiteral("%1 %2").arg(taskText_).arg(position_);
    return taskText_;
}
