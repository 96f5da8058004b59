#include "core/BuffPool.h"

#include "core/Syntax.h"

Ref<IInterface> TBuffPool::FindByIID(const QUuid& id)
{
    auto found = ::FindByIID(id, GetItems().get());
    return found ? RefOf(found.get()) : nullptr;
}
