// Drag-and-drop and clipboard data of the program's own: a data object that
// renders its formats only when a receiver asks, and the drag source that
// decides whether a drag goes on, drops or is cancelled. DoDragDrop runs a
// drag of such a pair through the window system (QDrag) and answers the
// effect the drop had.
#pragma once

#include <QStringList>
#include <QVariant>
#include <functional>
#include <QtCore/qnamespace.h>

#include "core/DropTargetContainer.h"
#include "core/Interface.h"
#include "core/Result.h"

class QMimeData;
class QWidget;

// Answers of IDropSource.
namespace DragAnswer {
constexpr int Continue = 0;           // keep dragging
constexpr int Drop = 1;               // drop where the mouse is
constexpr int Cancel = 2;             // end without a drop
constexpr int UseDefaultCursors = 3;  // the window system draws the cursor
}  // namespace DragAnswer

class IDataObject : public virtual IInterface {
public:
    // The formats this object renders (the receivers' names, MIME types).
    virtual QStringList EnumFormatEtc() = 0;
    // S_OK when the format is one of EnumFormatEtc, else E_FAIL.
    virtual HResult QueryGetData(const QString& format) = 0;
    // Renders one format: S_OK with the data, E_FAIL for a format not offered.
    virtual HResult GetData(const QString& format, QVariant& data) = 0;
    // A new window-system data object that renders through this one (the
    // caller, a drag or the clipboard, owns it).
    virtual QMimeData* NewMimeData() = 0;
};

class IDropSource : public virtual IInterface {
public:
    // Escape cancels; while a mouse button is held the drag goes on; once
    // released it drops when the last effect shown was a copy or a move.
    virtual int QueryContinueDrag(bool escapePressed, Qt::MouseButtons buttons) = 0;
    // The effect the target under the mouse would have (DropEffect).
    virtual int GiveFeedback(int effect) = 0;
};

// How the window system carries a drag out: the drag of `mime` (the runner
// owns it) from `source`, allowing `actions`; every action the targets
// under the mouse offer goes to `feedback`; the action of the drop, or
// Qt::IgnoreAction. The default runs QDrag; tests replace it where the
// window system cannot drag (offscreen), null restores the default.
using TDragRunner = std::function<Qt::DropAction(QWidget* source, QMimeData* mime, Qt::DropActions actions,
                                                 const std::function<void(Qt::DropAction)>& feedback)>;
void SetDragRunner(TDragRunner runner);

// Drags the data from `source`, allowing the effects `allowed` (DropEffect
// bits Copy and Move). Every effect the targets offer goes to the drop
// source; the drop counts only when the source lets it drop. The effect of
// the drop, DropEffect::None when it was cancelled or nothing took it.
int DoDragDrop(QWidget* source, const Ref<IDataObject>& data, const Ref<IDropSource>& dropSource, int allowed);
