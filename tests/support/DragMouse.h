// Moves the mouse with the left button held, as a user dragging does: the
// move goes to the widget as the window system would deliver it.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void DragMouseTo(QWidget* target, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QApplication::sendEvent(target, &move);
}
