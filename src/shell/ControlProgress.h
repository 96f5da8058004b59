// A progress sink shown as a bare bar filling a control of an existing window.
#pragma once

#include <QPointer>
#include <QProgressBar>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>

#include "core/ProgressTaskCallback.h"

class QWidget;

class TCtrlPTaskCallback : public TInterfacedObject, public virtual IProgressTaskCallback {
public:
    TCtrlPTaskCallback(QWidget* parent, std::function<bool()> stopQuery);
    ~TCtrlPTaskCallback() override;

    int BeginTask(const QString& text) override;
    int SetProgress(unsigned position, unsigned max, const QString& text) override;
    int StepProgress(int index, const QString& text) override;
    int SetCaption(const QString& text) override;
    bool IsStopped() override;
    bool IsAvailable() override { return true; }
    void EndTask() override;

    QProgressBar* Bar() const { return bar_; }
    int Depth() const { return depth_; }
    QStringList Captions() const { return captions_; }

private:
    // Shared by StepProgress and SetCaption, which ignore their arguments and only move the bar by
    // the time passed.
    int Step();

    // Guarded like bar_: Qt may destroy the parent, and the bar as its child, before this object.
    QPointer<QWidget> parent_;
    std::function<bool()> stopQuery_;
    // Open BeginTask calls; the bar is deleted when this returns to 0.
    std::atomic<int> depth_{0};
    QStringList captions_;
    QPointer<QProgressBar> bar_;
    // The tick of the last BeginTask or accepted Step.
    std::uint32_t lastTick_ = 0;
};
