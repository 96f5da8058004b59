// Right-clicks a widget as a user would and reads the context menu that
// opens (it is closed again), and tells whether a text has Chinese in it.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QWidget>

#include "support/WaitFor.h"

// The visible item texts of the menu that a right-click at `at` (in the
// widget's coordinates) opens; empty when no menu opened.
inline QStringList ContextMenuTexts(QWidget* target, const QPoint& at)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QMenu* menu = nullptr;
    WaitFor([&menu]() { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000);
    QStringList texts;
    if (!menu)
        return texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible())
            texts << action->text();
    menu->close();
    QApplication::processEvents();
    return texts;
}

inline bool HasChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}
