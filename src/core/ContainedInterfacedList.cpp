#include "core/ContainedInterfacedList.h"

TContainedinterfacedList::TContainedinterfacedList(IInterface* controller)
    : TContainedObject(controller), inner_(std::make_shared<TInterfaceList>())
{
}

TContainedinterfacedList::~TContainedinterfacedList()
{
    // An attached item holds its container, so while any item is attached
    // the container (and this list) cannot be destroyed: nothing is left to
    // detach here.
    inner_->Clear();
}

void TContainedinterfacedList::Attach(const Ref<IInterface>& item)
{
    if (auto inner = query<IInnerELement>(item))
        if (auto parents = inner->GetParentList())
            parents->Add(RefOf(Controller()));
}

void TContainedinterfacedList::Detach(const Ref<IInterface>& item)
{
    if (auto inner = query<IInnerELement>(item))
        if (auto parents = inner->GetParentList())
            parents->Remove(RefOf(Controller()));
}

void TContainedinterfacedList::Clear()
{
    for (int i = inner_->Count() - 1; i >= 0; --i)
        Detach(inner_->Get(i));
    inner_->Clear();
}

void TContainedinterfacedList::Delete(int index)
{
    Detach(inner_->Get(index));
    inner_->Delete(index);
}

int TContainedinterfacedList::Add(const Ref<IInterface>& item)
{
    Attach(item);
    return inner_->Add(item);
}

void TContainedinterfacedList::Insert(int index, const Ref<IInterface>& item)
{
    Attach(item);
    inner_->Insert(index, item);
}

int TContainedinterfacedList::Remove(const Ref<IInterface>& item)
{
    Detach(item);
    return inner_->Remove(item);
}
