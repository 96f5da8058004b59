// The progress of the tasks that run while the main window is the program's
// progress sink: nested tasks (their captions make the path "外|内"), the
// position of the innermost one, and the stop request of "停止". The window
// shows it on status panel 0 and follows its start and end with its actions.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class TMainProgress {
public:
    // What the window does as tasks come and go.
    struct TEvents {
        // A task began; `first` when none ran before.
        std::function<void(const QString& caption, bool first)> Begun;
        // The innermost task reported a position or a caption.
        std::function<void()> Reported;
        // The last running task ended.
        std::function<void()> AllEnded;
    };
    explicit TMainProgress(TEvents events);

    // The sink's calls; each answers 0.
    int BeginTask(const QString& caption);
    int SetProgress(unsigned position, unsigned total, const QString& text);
    int StepProgress(int index, const QString& text);
    int SetCaption(const QString& text);
    void EndTask();

    // "停止": the running tasks are asked to stop (nothing happens when none runs).
    void Stop();
    // The sink answers "stopped" until the next task begins.
    void MarkStopped() { stopRequested_ = true; }
    bool IsStopped() const { return stopRequested_; }
    bool IsBusy() const { return busy_; }
    int Depth() const { return depth_; }
    QString TaskPath() const { return captions_.join(QLatin1Char('|')); }
    QString TaskText() const { return taskText_; }
    // The text drawn on panel 0 while a task runs, and the bar's fill in
    // thousandths (-1 for the moving block).
    QString PanelText(int* thousandths = nullptr) const;

private:
    void Report(int position, int total, const QString& text);

    TEvents events_;
    std::atomic<int> depth_{0};
    QStringList captions_;
    bool busy_ = false;
    bool stopRequested_ = true;
    int position_ = 0;
    int total_ = -2;  // > 0 known total, -1 counting steps, -2 captions only
    QString taskText_;
};
