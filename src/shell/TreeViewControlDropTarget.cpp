/*
 * Filters the events of the tree's viewport and turns them into drag steps. A move highlights the
 * node under the cursor through FollowNode, and the view keeps that node as the state the other
 * steps share: TargetContainer reads it, so DragOver has to run before the effect is asked. A drop
 * goes to the highlighted node and then ends the drag. Between events a timer repeats DragOver at
 * the last point, which lets folders open and the tree scroll under a still mouse.
 */
#include "shell/TreeViewControlDropTarget.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontInfo>
#include <QMimeData>
#include <QScrollBar>

#include "core/TickCount.h"
#include "shell/FolderView.h"
#include "shell/ShellLog.h"

namespace {

Qt::DropAction TreeDropAction(int effect)
{
    // Any other value, None included, refuses the drop.
    switch (effect) {
    case DropEffect::Move:
        return Qt::MoveAction;
    case DropEffect::Copy:
        return Qt::CopyAction;
    default:
        return Qt::IgnoreAction;
    }
}

// A node with children, or with sub-folders not read yet (its button shows).
bool HasChildren(const QTreeWidgetItem* node)
{
    return node->childCount() > 0 || node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

}  // namespace

TTreeViewControlDropTarget::TTreeViewControlDropTarget(TFolderView* view)
    : QObject(view), view_(view), viewport_(view->viewport())
{
    viewport_->setAcceptDrops(true);
    viewport_->installEventFilter(this);
    resting_.setInterval(RestRepeatMs);
    connect(&resting_, &QTimer::timeout, this, [this] {
        // data_ turns null by itself when the drag's data is destroyed, so a drag that ended
        // without a leave event is cleared at the next tick.
        GuardedRun(lcShell(), [&] {
            if (data_)
                DragOver(lastPoint_);
            else
                DragLeave();
        });
    });
}

TTreeViewControlDropTarget::~TTreeViewControlDropTarget()
{
    // The view deletes its viewport before this child when it goes.
    if (viewport_) {
        viewport_->removeEventFilter(this);
        viewport_->setAcceptDrops(false);
    }
    // When the view's own destruction deletes this child, view_ is already null and the view is
    // not called.
    if (view_)
        view_->SetDropTarget(nullptr);
}

Ref<IDropTargetContainer> TTreeViewControlDropTarget::TargetContainer() const
{
    QTreeWidgetItem* node = view_ ? view_->DropTarget() : nullptr;
    return node ? query<IDropTargetContainer>(TFolderView::ElementOf(node)) : nullptr;
}

void TTreeViewControlDropTarget::DragEnter(const QMimeData* data)
{
    data_ = data;
    resting_.start();
}

void TTreeViewControlDropTarget::DragLeave()
{
    resting_.stop();
    data_ = nullptr;
    if (view_)
        view_->SetDropTarget(nullptr);
}

void TTreeViewControlDropTarget::DragOver(const QPoint& point)
{
    lastPoint_ = point;
    FollowNode(point);
    ScrollNearEdge(point);
}

void TTreeViewControlDropTarget::FollowNode(const QPoint& point)
{
    if (!view_)
        return;
    QTreeWidgetItem* node = view_->itemAt(point);
    const std::int64_t now = GetTickCount64();
    // The wait counts from the moment the node was highlighted: entered at tick 1000, a collapsed
    // folder is still closed at 1800 (800 is not more than 800) and opens at the next pass, for
    // example 1840.
    if (node && node == view_->DropTarget()) {
        if (node->isExpanded()) {
            // Renewed while the node is open, so a folder collapsed under the drag waits the full
            // delay before it opens again.
            expandTick_ = now;
        } else if (HasChildren(node) && now - expandTick_ > ExpandDelayMs) {
            expandTick_ = now;
            node->setExpanded(true);
        }
        return;
    }
    // The node is null over empty space, which clears the highlight.
    view_->SetDropTarget(node);
    expandTick_ = now;
}

void TTreeViewControlDropTarget::ScrollNearEdge(const QPoint& point)
{
    if (!view_ || !viewport_)
        return;
    const std::int64_t now = GetTickCount64();
    // Mouse moves and timer ticks both come here, so the limit is kept by time: after a scroll at
    // 1000, a pass at 1040 is skipped and one at 1080 scrolls.
    if (now - scrollTick_ < ScrollIntervalMs)
        return;
    // The edge band is one font height wide. With 13 pixels and a viewport 300 high, y below 13
    // scrolls up and y from 287 scrolls down. The vertical test comes first, so a corner scrolls
    // by lines.
    const int d = std::abs(QFontInfo(view_->font()).pixelSize());
    const QSize size = viewport_->size();
    QScrollBar* bar = nullptr;
    QAbstractSlider::SliderAction step = QAbstractSlider::SliderNoAction;
    if (point.y() < d) {
        bar = view_->verticalScrollBar();
        step = QAbstractSlider::SliderSingleStepSub;
    } else if (point.y() >= size.height() - d) {
        bar = view_->verticalScrollBar();
        step = QAbstractSlider::SliderSingleStepAdd;
    } else if (point.x() < d) {
        bar = view_->horizontalScrollBar();
        step = QAbstractSlider::SliderSingleStepSub;
    } else if (point.x() >= size.width() - d) {
        bar = view_->horizontalScrollBar();
        step = QAbstractSlider::SliderSingleStepAdd;
    }
    if (!bar)
        return;
    scrollTick_ = now;
    bar->triggerAction(step);
}

int TTreeViewControlDropTarget::TargetEffect(const QMimeData* data) const
{
    return Guarded<int>(lcShell(), DropEffect::None, [&] {
        auto container = TargetContainer();
        return container ? container->CanDrop(data) : DropEffect::None;
    });
}

int TTreeViewControlDropTarget::DropOnTarget(const QMimeData* data)
{
    return Guarded<int>(lcShell(), DropEffect::None, [&]() -> int {
        // Fetched before DragLeave, which clears the highlighted node that TargetContainer reads.
        auto container = TargetContainer();
        DragLeave();
        int effect = DropEffect::None;
        if (!container || container->Drop(data, effect) != S_OK)
            return DropEffect::None;
        return effect;
    });
}

bool TTreeViewControlDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Handled before the cast below, because a leave event is not a QDropEvent while the other
    // three are.
    if (type == QEvent::DragLeave) {
        GuardedRun(lcShell(), [&] { DragLeave(); });
        return true;
    }
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    if (type == QEvent::DragEnter) {
        // The drag stays with the tree (it may reach a node that takes it);
        // its effect is decided as it moves.
        GuardedRun(lcShell(), [&] { DragEnter(drop->mimeData()); });
        drop->acceptProposedAction();
        return true;
    }
    const QPoint point = drop->position().toPoint();
    int effect = DropEffect::None;
    if (type == QEvent::Drop) {
        // The node highlighted by the last drag over takes the data; the drop's own point is not
        // used.
        effect = DropOnTarget(drop->mimeData());
    } else {
        GuardedRun(lcShell(), [&] { DragOver(point); });
        effect = TargetEffect(drop->mimeData());
    }
    const Qt::DropAction action = TreeDropAction(effect);
    if (action == Qt::IgnoreAction) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(action);
    drop->accept();
    return true;
}

#include "moc_TreeViewControlDropTarget.cpp"
