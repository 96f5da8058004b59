/*
 * Holds a list of bars that a derived class builds in CreateBars, after the window is stored.
 */
#include "core/BarList.h"

void TBarList::ClearAll()
{
    for (const auto& bar : bars_)
        if (bar)
            bar->Clear();
}

Ref<ITaskBar> TBarList::GetBar(int index)
{
    return index >= 0 && index < bars_.size() ? bars_[index] : nullptr;
}

void TBarList::SetWindow(const Ref<IInterface>& window)
{
    window_ = window;
    CreateBars();
}
