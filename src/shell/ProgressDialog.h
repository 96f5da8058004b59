// The progress window sink: nested tasks shown in a small window with a bar,
// the task path, a remaining-time estimate and a stop button. While a task is
// open the application's other windows are disabled, and the window is modal
// over all of them (a modal form's too), so that its stop button is the one
// thing that takes the clerk's input.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "core/ProgressTaskCallback.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TFmProgress : public QWidget {
    Q_OBJECT
public:
    TFmProgress();

    QLabel* Linfo = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* LTime = nullptr;
    QPushButton* Estop = nullptr;
    bool Stopped = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

struct TPTaskInfo {
    QString Caption;
    std::uint32_t StartTick = 0;
};

// The remaining-time text of a duration in ms ("4 分钟", "2 小时 1分钟").
QString ProgressDurationText(std::uint32_t ms);

class TProgressTaskCallback : public TInterfacedObject, public virtual IProgressTaskCallback {
public:
    TProgressTaskCallback() = default;
    ~TProgressTaskCallback() override;

    int BeginTask(const QString& text) override;
    int SetProgress(unsigned position, unsigned max, const QString& text) override;
    int StepProgress(int index, const QString& text) override;
    int SetCaption(const QString& text) override;
    bool IsStopped() override;
    bool IsAvailable() override { return true; }
    void EndTask() override;

    // The window while a task is open, else null.
    TFmProgress* Window() const { return window_; }
    int Depth() const { return static_cast<int>(tasks_.size()); }
    // Captions of the open tasks, outermost first, joined by "|".
    QString TaskPath() const;

private:
    void ShowAndPump();
    // The task line, an empty time line, then the window shown.
    void ShowStep(const QString& text);
    // Enables the windows the task disabled and closes the progress window.
    void CloseWindow();

    QList<TPTaskInfo> tasks_;
    TFmProgress* window_ = nullptr;
    QList<QPointer<QWidget>> disabled_;
    std::uint32_t lastTick_ = 0;
    std::uint32_t shownEstimate_ = 0;
    std::uint32_t shownAt_ = 0;
};

// Registers the shell's progress sinks with the program object.
void RegisterShellProgressSinks();
