/*
 * Wraps an inner list and keeps the items' parent lists in step with it. Add and Insert enter the
 * container through Attach; Delete, Remove, Clear and TakeAll take the entry out through Detach.
 * TakeAllEntered leaves the entries in, and its caller must use Leave.
 */
#include "core/ContainedInterfacedList.h"

Ref<IInterface> UnownedRef(IInterface* object)
{
    // The aliasing form over an empty owner: a pointer without a count.
    return Ref<IInterface>(std::shared_ptr<void>(), object);
}

void RemoveUnownedRef(IInterfaceList* list, IInterface* object)
{
    if (!list || !object)
        return;
    // Only one entry goes per call: an item added twice has two entries, and each departure takes
    // out one.
    for (int i = 0, n = list->Count(); i < n; ++i)
        if (list->Get(i).get() == object) {
            list->Delete(i);
            return;
        }
}

TContainedinterfacedList::TContainedinterfacedList(IInterface* controller)
    : TContainedObject(controller), inner_(std::make_shared<TInterfaceList>())
{
}

TContainedinterfacedList::~TContainedinterfacedList()
{
    // The items' entries do not keep the container alive: take them out
    // before it is gone.
    Clear();
}

// An item without IInnerELement or a parent list is held all the same, with no entry made.
void TContainedinterfacedList::Attach(const Ref<IInterface>& item)
{
    if (auto inner = query<IInnerELement>(item))
        if (auto parents = inner->GetParentList())
            parents->Add(UnownedRef(Controller()));
}

void TContainedinterfacedList::Detach(const Ref<IInterface>& item)
{
    Leave(item, Controller());
}

void TContainedinterfacedList::Leave(const Ref<IInterface>& item, IInterface* container)
{
    if (auto inner = query<IInnerELement>(item))
        if (auto parents = inner->GetParentList())
            RemoveUnownedRef(parents.get(), container);
}

void TContainedinterfacedList::Clear()
{
    for (int i = inner_->Count() - 1; i >= 0; --i)
        Detach(inner_->Get(i));
    inner_->Clear();
}

QList<Ref<IInterface>> TContainedinterfacedList::TakeAll()
{
    for (int i = inner_->Count() - 1; i >= 0; --i)
        Detach(inner_->Get(i));
    return inner_->TakeAll();
}

QList<Ref<IInterface>> TContainedinterfacedList::TakeAllEntered()
{
    return inner_->TakeAll();
}

void TContainedinterfacedList::Delete(int index)
{
    // Detached first, while the list still holds the item at this index; afterwards the index
    // would name its successor.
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
