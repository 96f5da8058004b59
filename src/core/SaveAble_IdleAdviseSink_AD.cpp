/*
 * Saves pending items one per idle step. The state is the index of the next item: DoIdle handles
 * that item and returns the index after it. With 3 items it runs 0, 1, 2 and rests at 3 until the
 * list grows.
 */
#include "core/SaveAble_IdleAdviseSink_AD.h"
#include "core/CoreLog.h"

#include <QtDebug>

TSaveAble_IdleAdviseSink_AD::TSaveAble_IdleAdviseSink_AD(IInterfaceList* list) : TIdleAdviseSink(list), list_(list) {}

int TSaveAble_IdleAdviseSink_AD::PendingCount()
{
    return list_ ? list_->Count() : 0;
}

bool TSaveAble_IdleAdviseSink_AD::Waiting(std::int32_t state)
{
    return state >= 0 && state < PendingCount();
}

QString TSaveAble_IdleAdviseSink_AD::GetCaption()
{
    return Waiting(State()) ? QStringLiteral("正在保存数据") : QString();
}

std::uint8_t TSaveAble_IdleAdviseSink_AD::GetKind()
{
    // Counts the whole list, not the remainder: with 3 items the answer at state 2 is still 5.
    return PendingCount() >= 2 && Waiting(State()) ? 5 : 3;
}

std::int32_t TSaveAble_IdleAdviseSink_AD::DoIdle(std::int32_t state)
{
    // An unchanged state means there was nothing to do.
    if (!Waiting(state))
        return state;
    const Ref<IInterface> item = list_->Get(state);
    auto unique = query<IUniqueObject>(item);
    // Items that cannot be saved or have a null identity are stepped over.
    if (auto saveAble = query<ISaveAble>(item); saveAble && unique && !unique->GetIID().isNull()) {
        try {
            if (saveAble->Save() != S_OK)
                qCWarning(lcCore()) << "Background save: an item was not saved" << unique->GetIID();
        } catch (...) {
            LogCaughtExceptionUnder(lcCore(), QStringLiteral("Background save: saving an item ") + QVariant(unique->GetIID()).toString());
        }
    }
    // Moves on after a failed save too, so one bad item does not hold up those behind it.
    return state + 1;
}
