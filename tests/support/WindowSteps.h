// Steps of a user in the main window's grids and pages: a right click that
// chooses a menu item, the row that shows a text, and opening a row.
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "grid/CellView.h"

// Opens the context menu of `target` at `point` as a right click does and
// chooses the enabled item with that text (arrow to it, Enter). The menu's
// texts ("-" for a separator).
inline QStringList RightClickAndChoose(QWidget* target, const QPoint& point, const QString& item)
{
    QStringList texts;
    QTimer::singleShot(50, [&texts, item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->text() == item && action->isEnabled())
                chosen = action;
        }
        if (!chosen) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
    return texts;
}

// The row of the grid whose column shows the text; -1 when none does.
inline int RowShowing(TCellView& view, int column, const QString& text)
{
    auto* model = view.Model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->data(model->index(row, column), Qt::DisplayRole).toString() == text)
            return row;
    return -1;
}

// Clicks the row and presses Enter, which opens it.
inline void OpenRow(TCellView& view, int row)
{
    const QRect cell = view.visualRect(view.Model()->index(row, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::keyClick(&view, Qt::Key_Return);
    QApplication::processEvents();
}
