// Drops onto a folder tree view: the element of the node under the cursor
// takes the dragged data when it answers IDropTargetContainer and accepts
// it. While a drag is over the tree, the node under the cursor is shown as
// the drop target, a collapsed folder the drag rests on opens after a
// while, and the tree scrolls when the cursor is near its edges. Creating
// the target registers the view for drag and drop; destroying it revokes
// the registration.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <cstdint>

#include "core/DropTargetContainer.h"

class QMimeData;
class TFolderView;

class TTreeViewControlDropTarget : public QObject {
    Q_OBJECT
public:
    // How long the drag rests on a collapsed folder before it opens.
    static constexpr int ExpandDelayMs = 800;
    // The tree scrolls a line or a column at most this often under a drag.
    static constexpr int ScrollIntervalMs = 80;
    // The window system tells of a drag only when the mouse moves: while it
    // rests, the drag over is done again this often at the last point.
    static constexpr int RestRepeatMs = 40;

    explicit TTreeViewControlDropTarget(TFolderView* view);
    ~TTreeViewControlDropTarget() override;

    TFolderView* View() const { return view_; }
    // The container of the highlighted drop target; null when none.
    Ref<IDropTargetContainer> TargetContainer() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A drag came in: its data is kept and the tree asked again while it rests.
    void DragEnter(const QMimeData* data);
    // The drag over the point: the drop target follows the node there and
    // the tree scrolls near its edges (no effect asked).
    void DragOver(const QPoint& point);
    // The drag left: no drop target any more.
    void DragLeave();
    // The node under the point becomes the drop target; the drop target a
    // drag rests on opens when it is a collapsed folder.
    void FollowNode(const QPoint& point);
    // One line or column towards the edge the point is near, at most every
    // ScrollIntervalMs.
    void ScrollNearEdge(const QPoint& point);
    // The effect the drop target would give the data (DropEffect).
    int TargetEffect(const QMimeData* data) const;
    // Hands the data to the drop target's node; the effect done. The drop
    // target is cleared in any case.
    int DropOnTarget(const QMimeData* data);

    QPointer<TFolderView> view_;
    QPointer<QWidget> viewport_;
    QPointer<const QMimeData> data_;
    // The ticks (GetTickCount64) of the last expand decision and the last
    // scroll.
    std::int64_t expandTick_ = 0;
    std::int64_t scrollTick_ = 0;
    QPoint lastPoint_;
    QTimer resting_;
};
