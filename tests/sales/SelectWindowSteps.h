// Driving the program's select window, which runs its own event loop: work
// to do once it shows.
#pragma once

#include <QApplication>

#include "shell/FmSelect.h"
#include "support/PopupDriver.h"

inline void WhenSelectWindowShows(std::function<void(TFmSelect&)> drive)
{
    WhenShown(
        []() -> QWidget* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TFmSelect*>(w); f && f->isVisible())
                    return f;
            return nullptr;
        },
        [drive](QWidget* w) { drive(*static_cast<TFmSelect*>(w)); });
}
