/*
 * Turns the task panel's calls into calls on the navigator frame it creates, binds to the window
 * and deletes at the end. The QPointer is tested before each use, because the frame may be
 * destroyed before the bar.
 */
#include "shell/TaskBar_Navagator.h"

#include "shell/ShellLog.h"

TTaskBar_Navagator::TTaskBar_Navagator(int index, const Ref<IAccountBookWindow>& window)
    : index_(index), frame_(new TFrmTaskPanel_Navagator)
{
    frame_->SetWindow(window);
}

TTaskBar_Navagator::~TTaskBar_Navagator()
{
    delete frame_.data();
}

void TTaskBar_Navagator::SaveState()
{
    // With the frame gone nothing is saved here.
    GuardedRun(lcShell(), [&] {
        if (frame_)
            frame_->SaveExpansion();
    });
}

void TTaskBar_Navagator::LoadState()
{
    GuardedRun(lcShell(), [&] {
        if (frame_)
            frame_->LoadExpansion();
    });
}

void TTaskBar_Navagator::Refresh()
{
    if (frame_)
        frame_->FollowWindow();
}

void TTaskBar_Navagator::SetParentControl(QWidget* parent)
{
    GuardedRun(lcShell(), [&] {
        if (frame_)
            frame_->ShowIn(parent);
    });
}

void TTaskBar_Navagator::Clear()
{
    if (frame_)
        frame_->Clear();
}
