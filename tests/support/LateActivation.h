// The window system's activation of a form that arrives only after the form
// has closed, as it can on a loaded machine: the hidden form becomes the
// active window again and Qt hands the focus to one of its fields (the one
// after the form's focus widget, since that one is hidden).
#pragma once

#include <QApplication>
#include <QWidget>

inline void ActivateAfterClosing(QWidget& form)
{
    // Whether or not the form's own activation came before it closed, the
    // next one is a change of the active window.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&form);
}
