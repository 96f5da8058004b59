/*
 * Runs a drag by translating the program's effect bits into Qt actions, handing the data to a
 * replaceable runner and translating the resulting action back. While the drag lasts, changes of
 * action flow to the drop source through a callback; afterwards the source has the last word on
 * whether the effect counts.
 */
#include "core/DataObject.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include "core/CoreLog.h"
#include "platform/CaughtException.h"
#include "platform/Registrations.h"

namespace {

int EffectOfAction(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return DropEffect::Copy;
    case Qt::MoveAction:
    case Qt::TargetMoveAction:
        return DropEffect::Move;
    default:
        // Link and ignore actions have no effect of their own here and count as None.
        return DropEffect::None;
    }
}

Qt::DropActions ActionsOfEffects(int effects)
{
    Qt::DropActions actions;
    if (effects & DropEffect::Copy)
        actions |= Qt::CopyAction;
    if (effects & DropEffect::Move)
        actions |= Qt::MoveAction;
    return actions;
}

Qt::DropAction RunQDrag(QWidget* source, QMimeData* mime, Qt::DropActions actions,
                        const std::function<void(Qt::DropAction)>& feedback)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(mime);
    // The drag is also the context object, so the connection ends with it.
    QObject::connect(drag, &QDrag::actionChanged, drag, [feedback](Qt::DropAction action) { feedback(action); });
    // Proposes a copy whenever it is allowed; otherwise move is the only action left, since
    // DoDragDrop refuses an empty set.
    const Qt::DropAction done = drag->exec(actions, actions & Qt::CopyAction ? Qt::CopyAction : Qt::MoveAction);
    drag->deleteLater();
    return done;
}

TDragRunner& DragRunner()
{
    static TDragRunner runner = &RunQDrag;
    return runner;
}

}  // namespace

void SetDragRunner(TDragRunner runner)
{
    TRegistrations::Keep(DragRunner());
    // An empty function is replaced by RunQDrag, because calling an empty std::function would
    // throw.
    DragRunner() = runner ? std::move(runner) : TDragRunner(&RunQDrag);
}

int DoDragDrop(QWidget* source, const Ref<IDataObject>& data, const Ref<IDropSource>& dropSource, int allowed)
{
    return Guarded<int>(lcCore(), DropEffect::None, [&]() -> int {
        if (!source || !data || !dropSource)
            return DropEffect::None;
        const Qt::DropActions actions = ActionsOfEffects(allowed);
        // Checked before NewMimeData, whose result the caller owns, so that nothing is created for
        // a drag that cannot start.
        if (!actions)
            return DropEffect::None;
        QMimeData* mime = data->NewMimeData();
        if (!mime)
            return DropEffect::None;
        const Qt::DropAction done = DragRunner()(source, mime, actions, [dropSource](Qt::DropAction action) {
            dropSource->GiveFeedback(EffectOfAction(action));
        });
        const int effect = EffectOfAction(done);
        // The buttons are up: the source says whether what the target under
        // the mouse offered last may drop.
        if (dropSource->QueryContinueDrag(false, Qt::NoButton) != DragAnswer::Drop)
            return DropEffect::None;
        return effect;
    });
}
