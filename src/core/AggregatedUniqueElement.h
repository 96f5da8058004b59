// Operation objects. An aggregated one (SQL and refusal operations) shares
// everything with its element; a contained one (row sets, folder children)
// answers its own interfaces and counts references on its element. Both
// answer the element's IID.
#pragma once

#include "core/CoreInterfaces.h"

inline QUuid ControllerIID(IInterface* controller)
{
    auto u = query<IUniqueObject>(controller);
    return u ? u->GetIID() : QUuid();
}

class TAggregatedUniqueElement : public TAggregatedObject, public virtual IUniqueObject {
public:
    using TAggregatedObject::TAggregatedObject;
    QUuid GetIID() override { return ControllerIID(Controller()); }
};

class TContainedUniqueElement : public TContainedObject, public virtual IParentUniqueElement {
public:
    using TContainedObject::TContainedObject;
    QUuid GetIID() override { return ControllerIID(Controller()); }
    const std::type_info& GetClassType() override { return typeid(*this); }
};
