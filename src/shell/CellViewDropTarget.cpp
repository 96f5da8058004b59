/*
 * Turns drag and drop events on a list view's viewport into calls on a drop container. The event
 * filter asks EffectAt while the drag moves and DropAt on release; both look the container up
 * afresh through TargetAt.
 */
#include "shell/CellViewDropTarget.h"

#include <QDragMoveEvent>
#include <QDropEvent>

#include "grid/CellView.h"
#include "shell/ShellLog.h"

TCellViewDropTarget::TCellViewDropTarget(TCellView* view) : QObject(view), view_(view)
{
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
}

// A row that is no container itself falls through to the shown table, as does empty space below
// the rows.
Ref<IDropTargetContainer> TCellViewDropTarget::TargetAt(const QPoint& point)
{
    if (!view_)
        return nullptr;
    const int row = view_->rowAt(point.y());
    if (row >= 0)
        if (auto target = query<IDropTargetContainer>(view_->GetRowAt(row)))
            return target;
    return query<IDropTargetContainer>(view_->GetCellSet());
}

int TCellViewDropTarget::EffectAt(const QPoint& point, const QMimeData* data)
{
    return Guarded<int>(lcShell(), DropEffect::None, [&] {
        auto target = TargetAt(point);
        return target ? target->CanDrop(data) : DropEffect::None;
    });
}

bool TCellViewDropTarget::DropAt(const QPoint& point, const QMimeData* data)
{
    return Guarded(lcShell(), false, [&] {
        auto target = TargetAt(point);
        int effect = DropEffect::None;
        // Success needs both S_OK and an effect other than None; otherwise the drop is ignored.
        return target && target->Drop(data, effect) == S_OK && effect != DropEffect::None;
    });
}

bool TCellViewDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (EffectAt(drag->position().toPoint(), drag->mimeData()) == DropEffect::Move) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // Returned for refused drags too, which keeps the view's own drag handling from seeing
        // them.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (DropAt(drop->position().toPoint(), drop->mimeData())) {
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

#include "moc_CellViewDropTarget.cpp"
