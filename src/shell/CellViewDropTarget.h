// Drops onto a list page: the element under the cursor (a folder row), or
// else the table shown (the folder whose page it is), takes the dragged
// elements when it answers IDropTargetContainer and accepts them.
#pragma once

#include <QObject>
#include <QPointer>

#include "core/DropTargetContainer.h"

class QMimeData;
class QPoint;
class TCellView;

class TCellViewDropTarget : public QObject {
    Q_OBJECT
public:
    // Watches the view's drops; the view owns this object.
    explicit TCellViewDropTarget(TCellView* view);

    // The container that would take a drop at the viewport point; null when none.
    Ref<IDropTargetContainer> TargetAt(const QPoint& point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The effect the target at the point gives the data.
    int EffectAt(const QPoint& point, const QMimeData* data);
    bool DropAt(const QPoint& point, const QMimeData* data);

    QPointer<TCellView> view_;
};
