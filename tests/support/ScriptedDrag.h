// A drag carried out as the window system would, along points of the screen:
// the widget under each point that takes drops gets DragEnter and DragMove
// (DragLeave when the mouse leaves it), what it accepts goes to the drag's
// feedback, and at the last point the mouse lets go: the target gets Drop
// when it accepted. For the offscreen platform, which cannot drag itself;
// install it with SetDragRunner (core/DataObject.h).
#pragma once

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/DataObject.h"

inline TDragRunner ScriptedDrag(const QList<QPoint>& globalPoints, int* runs = nullptr)
{
    return [globalPoints, runs](QWidget*, QMimeData* mime, Qt::DropActions actions,
                                const std::function<void(Qt::DropAction)>& feedback) -> Qt::DropAction {
        std::unique_ptr<QMimeData> owned(mime);
        if (runs)
            ++*runs;
        QPointer<QWidget> target;
        Qt::DropAction offered = Qt::IgnoreAction;
        QPoint last;
        for (const QPoint& point : globalPoints) {
            last = point;
            QWidget* under = QApplication::widgetAt(point);
            while (under && !under->acceptDrops() && !under->isWindow())
                under = under->parentWidget();
            if (under && !under->acceptDrops())
                under = nullptr;
            if (under != target) {
                if (target) {
                    QDragLeaveEvent leave;
                    QApplication::sendEvent(target, &leave);
                }
                target = under;
                if (target) {
                    QDragEnterEvent enter(target->mapFromGlobal(point), actions, mime, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(target, &enter);
                }
            }
            offered = Qt::IgnoreAction;
            if (target) {
                QDragMoveEvent move(target->mapFromGlobal(point), actions, mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &move);
                if (move.isAccepted())
                    offered = move.dropAction();
            }
            feedback(offered);
        }
        if (!target)
            return Qt::IgnoreAction;
        if (offered == Qt::IgnoreAction) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(target, &leave);
            return Qt::IgnoreAction;
        }
        QDropEvent drop(target->mapFromGlobal(last), actions, mime, Qt::NoButton, Qt::NoModifier);
        drop.setDropAction(offered);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    };
}

// The data dragged over the middle of a widget and dropped there, the events
// the window system delivers to it: DragEnter, DragMove and Drop.
inline void DropOnto(QWidget* target, QMimeData* data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}
