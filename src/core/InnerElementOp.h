// The inner-element capability of an element: the containers (lists) it is
// attached to, so that container lists can attach and detach it.
#pragma once

#include "core/AggregatedUniqueElement.h"
#include "core/InterfaceList.h"

class TInnerElementOp : public TAggregatedUniqueElement, public virtual IInnerELement {
public:
    explicit TInnerElementOp(IInterface* controller)
        : TAggregatedUniqueElement(controller), parents_(std::make_shared<TInterfaceList>())
    {
    }
    Ref<IInterfaceList> GetParentList() override { return parents_; }

private:
    Ref<IInterfaceList> parents_;
};
