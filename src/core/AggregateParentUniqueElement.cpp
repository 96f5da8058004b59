/*
 * Changes an element's identity, calling IIDChanged once the new value is stored, and not for an
 * equal one.
 */
#include "core/AggregateParentUniqueElement.h"

#include "core/Guid.h"

void TAggregateParentUniqueElement::SetIID(const QUuid& id)
{
    if (id == iid_)
        return;
    iid_ = id;
    IIDChanged();
}

void TAggregateParentUniqueElement::NewIID()
{
    SetIID(::NewGUID());
}

void TAggregateParentUniqueElement::NewGUID(QUuid& out)
{
    out = ::NewGUID();
}
