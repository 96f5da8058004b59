#include "core/BuffPool.h"

#include "core/Syntax.h"

Ref<IInterface> TBuffPool::FindByIID(const QUuid& id)
{
    auto found = ::FindByIID(id, GetItems().get());
    return found ? RefOf(found.get()) : nullptr;
}

void TBuffPool::RemoveByIID(const QList<QUuid>& ids)
{
    auto items = GetItems();
    for (const QUuid& id : ids) {
        if (id.isNull())
            continue;
        for (int i = IndexOfIID(id, items.get()); i >= 0; i = IndexOfIID(id, items.get()))
            items->Delete(i);
    }
}
