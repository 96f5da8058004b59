// An interface list contained in an element that attaches the items it holds
// to that element: an item that answers IInnerELement gets the element in
// its parent list while it is in this list.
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
