// One text notice on the screen: a borderless top-most tool window that never
// takes the focus. It rises from its place at the bottom of the stack, waits
// (longer while the mouse rests on it or after a click on its text), sinks
// and closes itself; its links go to the notice manager.
#pragma once

#include <QWidget>

#include "shell/MsnPaintBox.h"

class QTimer;
class TMSNPopUp;

class TFmMSNMsg : public QWidget {
public:
    enum class Phase { Hidden, Rising, Waiting, Sinking, Closed };

    // Takes `paintBox` (a text notice's control when none is given).
    explicit TFmMSNMsg(TMSNPopUp* manager, TMsnPaintBox* paintBox = nullptr);
    ~TFmMSNMsg() override;

    // The manager is gone: the notice no longer reports to it.
    void DetachManager() { manager_ = nullptr; }

    // Starts rising at (left, top), the place of the finished notice;
    // `stackOffset` is the height of the notices stacked below it.
    void ShowNotice(int left, int top, int stackOffset);
    // A counted notice leaves the manager's count and is freed; another is hidden.
    void CloseNotice();

    // The timers' handlers.
    void tmrScrollTimer();
    void tmrExitTimer();
    void tmrscrollDownTimer();

    Phase CurrentPhase() const { return phase_; }
    bool IsCounted() const { return Counted; }
    // Where the finished notice stands.
    QRect FinalGeometry() const { return QRect(left_, finalTop_, width(), fullHeight_); }

    TMsnPaintBox* ImgInfo = nullptr;
    QTimer* tmrExit = nullptr;
    QTimer* tmrScroll = nullptr;
    QTimer* tmrScrollDown = nullptr;

    bool Rising = true;
    int Step = 5;
    int StackOffset = 0;
    bool Counted = false;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void RegionClicked(int region);
    void OpenLink(int index);
    bool MouseInside() const;
    // The work area's bottom edge (exclusive).
    int WorkBottom() const;

    TMSNPopUp* manager_;
    Phase phase_ = Phase::Hidden;
    int left_ = 0;
    int finalTop_ = 0;
    int fullHeight_ = 172;
};
