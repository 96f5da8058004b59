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
    try {
        if (frame_)
            frame_->SaveExpansion();
    } catch (...) {
        LogCaughtException(lcShell(), "TTaskBar_Navagator::SaveState");
    }
}

void TTaskBar_Navagator::LoadState()
{
    try {
        if (frame_)
            frame_->LoadExpansion();
    } catch (...) {
        LogCaughtException(lcShell(), "TTaskBar_Navagator::LoadState");
    }
}

void TTaskBar_Navagator::Refresh()
{
    if (frame_)
        frame_->FollowWindow();
}

void TTaskBar_Navagator::SetParentControl(QWidget* parent)
{
    try {
        if (frame_)
            frame_->ShowIn(parent);
    } catch (...) {
        LogCaughtException(lcShell(), "TTaskBar_Navagator::SetParentControl");
    }
}

void TTaskBar_Navagator::Clear()
{
    if (frame_)
        frame_->Clear();
}
