/*
 * Answers look-ups by IID from an indexed list that the pool shares with its collection base.
 */
#include "core/BuffPool.h"

#include "core/IIDIndexedList.h"
#include "core/Syntax.h"

TBuffPool::TBuffPool() : TBuffPool(std::make_shared<TIIDIndexedList>())
{
}

TBuffPool::TBuffPool(const std::shared_ptr<TIIDIndexedList>& items) : TCommCollection(items), items_(items.get())
{
}

Ref<IInterface> TBuffPool::FindByIID(const QUuid& id)
{
    return items_->FindByIID(id);
}

void TBuffPool::RemoveByIID(const QList<QUuid>& ids)
{
    auto items = GetItems();
    for (const QUuid& id : ids) {
        if (id.isNull())
            continue;
        // Several elements may bear the IID and a deletion can shift the rest, so the search
        // starts again each time.
        for (int i = IndexOfIID(id, items.get()); i >= 0; i = IndexOfIID(id, items.get()))
            items->Delete(i);
    }
}
