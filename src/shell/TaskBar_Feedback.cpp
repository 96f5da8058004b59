/*
 * Owns one feedback frame and passes the panel's calls on to it, testing the QPointer first
 * because the frame can be destroyed before the bar is.
 */
#include "shell/TaskBar_Feedback.h"

#include <QtDebug>

#include "shell/FrmTaskPanel_FeedBack.h"
#include "shell/ShellLog.h"

TTaskBar_Feedback::TTaskBar_Feedback(int index, const Ref<IAccountBookWindow>& window)
    : index_(index), frame_(new TFrmTaskPanel_FeedBack)
{
    frame_->SetWindow(window);
}

TTaskBar_Feedback::~TTaskBar_Feedback()
{
    // The pointer is null when the frame has already gone, and deleting null does nothing.
    delete frame_.data();
}

void TTaskBar_Feedback::SetParentControl(QWidget* parent)
{
    GuardedRun(lcShell(), [&] {
        if (!frame_)
            return;
        if (!parent) {
            frame_->ShowIn(nullptr);
            return;
        }
        frame_->ShowIn(parent);
    });
}

void TTaskBar_Feedback::Clear()
{
    GuardedRun(lcShell(), [&] {
        if (!frame_)
            return;
        frame_->ShowIn(nullptr);
        frame_->SetWindow(nullptr);
    });
}
