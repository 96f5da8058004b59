#include "shell/TreeViewControlDropTarget.h"

#include <QDragMoveEvent>
#include <QMenu>
#include <QDropEvent>

#include "shell/FolderView.h"
#include "shell/ShellLog.h"

namespace {

Qt::DropAction TreeDropAction(int effect)
{
    switch (effect) {
    case DropEffect::Move:
        return Qt::MoveAction;
    case DropEffect::Copy:
        return Qt::CopyAction;
    default:
        return Qt::IgnoreAction;
    }
}

}  // namespace

TTreeViewControlDropTarget::TTreeViewControlDropTarget(TFolderView* view)
    : QObject(view), view_(view), viewport_(view->viewport())
{
    viewport_->setAcceptDrops(true);
    viewport_->installEventFilter(this);
}

TTreeViewControlDropTarget::~TTreeViewControlDropTarget()
{
    // The view deletes its viewport before this child when it goes.
    if (viewport_) {
        viewport_->removeEventFilter(this);
        viewport_->setAcceptDrops(false);
    }
}

Ref<IDropTargetContainer> TTreeViewControlDropTarget::ContainerAt(const QPoint& point) const
{
    if (!view_)
        return nullptr;
    QTreeWidgetItem* node = view_->itemAt(point);
    return node ? query<IDropTargetContainer>(TFolderView::ElementOf(node)) : nullptr;
}

int TTreeViewControlDropTarget::DropEffectAt(const QPoint& point, const QMimeData* data) const
{
    return Guarded<int>(lcShell(), DropEffect::None, [&] {
        auto container = ContainerAt(point);
        return container ? container->CanDrop(data) : DropEffect::None;
    });
}

int TTreeViewControlDropTarget::DropOnNode(const QPoint& point, const QMimeData* data)
{
    return Guarded<int>(lcShell(), DropEffect::None, [&]() -> int {
        auto container = ContainerAt(point);
        int effect = DropEffect::None;
        if (!container || container->Drop(data, effect) != S_OK)
            return DropEffect::None;
        return effect;
    });
}

bool TTreeViewControlDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QPoint point = drop->position().toPoint();
    const int effect = type == QEvent::Drop ? DropOnNode(point, drop->mimeData()) : DropEffectAt(point, drop->mimeData());
    const Qt::DropAction action = TreeDropAction(effect);
    if (action == Qt::IgnoreAction) {
        // The drag stays with the tree (it may reach a node that takes it);
        // only here it is refused.
        if (type == QEvent::DragEnter)
            drop->accept();
        else
            drop->ignore();
        return true;
    }
    drop->setDropAction(action);
    drop->accept();
    return true;
}

#include "moc_TreeViewControlDropTarget.cpp"
