// An interface list contained in an element that attaches the items it holds
// to that element: an item that answers IInnerELement gets the element in
// its parent list while it is in this list.
//
// The entry an item gets in its parent list names the container without
// keeping it alive (the container holds the item, so a counted entry would
// keep both alive for ever); the container takes its entries out again when
// an item leaves, when the list is cleared and when it is destroyed. Whoever
// keeps a container found in a parent list queries it first (query<I>() or
// RefOf() give a counted reference).
#pragma once

#include "core/InterfaceList.h"

class TContainedinterfacedList : public TContainedObject, public IInterfaceList {
public:
    explicit TContainedinterfacedList(IInterface* controller);
    ~TContainedinterfacedList() override;

    Ref<IInterface> Get(int index) override { return inner_->Get(index); }
    int GetCapacity() override { return inner_->GetCapacity(); }
    int Count() override { return inner_->Count(); }
    void Put(int index, const Ref<IInterface>& item) override { inner_->Put(index, item); }
    void SetCapacity(int capacity) override { inner_->SetCapacity(capacity); }
    void SetCount(int count) override { inner_->SetCount(count); }
    void Clear() override;
    // The items, taken out as Clear leaves the list (see TInterfaceList).
    QList<Ref<IInterface>> TakeAll();
    // The items, taken out with their entries that name this list's element
    // left in them (taking a million entries out takes long): whoever holds
    // them takes an item's entry out with Leave before it lets go of an
    // item that stays alive, and before that element is gone.
    QList<Ref<IInterface>> TakeAllEntered();
    // Takes the entry that names `container` out of the item's parent list.
    static void Leave(const Ref<IInterface>& item, IInterface* container);
    // The element the items' entries name.
    IInterface* Container() const { return Controller(); }
    void Delete(int index) override;
    void Exchange(int a, int b) override { inner_->Exchange(a, b); }
    Ref<IInterface> First() override { return inner_->First(); }
    int IndexOf(const Ref<IInterface>& item) override { return inner_->IndexOf(item); }
    int Add(const Ref<IInterface>& item) override;
    void Insert(int index, const Ref<IInterface>& item) override;
    Ref<IInterface> Last() override { return inner_->Last(); }
    int Remove(const Ref<IInterface>& item) override;
    void Lock() override { inner_->Lock(); }
    void Unlock() override { inner_->Unlock(); }
    const std::uint64_t& Changes() const { return inner_->Changes(); }

private:
    void Attach(const Ref<IInterface>& item);
    void Detach(const Ref<IInterface>& item);

    Ref<TInterfaceList> inner_;
};

// A list entry that names `object` without keeping it alive. The object must
// take the entry out (RemoveUnownedRef) before it is destroyed.
Ref<IInterface> UnownedRef(IInterface* object);
// Removes the first entry of `list` that is `object` itself, found by address
// only, so that it also works while the object is being destroyed.
void RemoveUnownedRef(IInterfaceList* list, IInterface* object);
