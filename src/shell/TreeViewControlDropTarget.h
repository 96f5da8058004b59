// Drops onto a folder tree view: the element of the node under the cursor
// takes the dragged data when it answers IDropTargetContainer and accepts
// it. Creating the target registers the view for drag and drop; destroying
// it revokes the registration.
#pragma once

#include <QObject>
#include <QPointer>

#include "core/DropTargetContainer.h"

class QMimeData;
class QPoint;
class TFolderView;

class TTreeViewControlDropTarget : public QObject {
    Q_OBJECT
public:
    explicit TTreeViewControlDropTarget(TFolderView* view);
    ~TTreeViewControlDropTarget() override;

    TFolderView* View() const { return view_; }
    // The container of the node at the viewport point; null when none.
    Ref<IDropTargetContainer> ContainerAt(const QPoint& point) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The effect the node at the point would give the data (DropEffect).
    int DropEffectAt(const QPoint& point, const QMimeData* data) const;
    // Hands the data to the node at the point; the effect done.
    int DropOnNode(const QPoint& point, const QMimeData* data);

    QPointer<TFolderView> view_;
    QPointer<QWidget> viewport_;
};
