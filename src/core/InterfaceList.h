// The plain interface list.
#pragma once

#include <QList>
#include <utility>

#include "core/CoreInterfaces.h"

class TInterfaceList : public TInterfacedObject, public IInterfaceList {
public:
    Ref<IInterface> Get(int index) override;
    int GetCapacity() override { return static_cast<int>(items_.capacity()); }
    int Count() override { return static_cast<int>(items_.size()); }
    void Put(int index, const Ref<IInterface>& item) override;
    void SetCapacity(int capacity) override { items_.reserve(capacity); }
    void SetCount(int count) override;
    void Clear() override
    {
        ++changes_;
        items_.clear();
    }
    // The items, taken out: the list is left empty, and they go when the
    // caller lets them go.
    QList<Ref<IInterface>> TakeAll()
    {
        ++changes_;
        return std::exchange(items_, {});
    }
    void Delete(int index) override;
    void Exchange(int a, int b) override;
    Ref<IInterface> First() override { return items_.isEmpty() ? nullptr : items_.first(); }
    int IndexOf(const Ref<IInterface>& item) override;
    int Add(const Ref<IInterface>& item) override;
    void Insert(int index, const Ref<IInterface>& item) override;
    Ref<IInterface> Last() override { return items_.isEmpty() ? nullptr : items_.last(); }
    int Remove(const Ref<IInterface>& item) override;
    void Lock() override {}
    void Unlock() override {}

    // Counts every change of the items or their order: what was looked up
    // about the rows stays true while it stays the same. The counter lives
    // as long as the list.
    const std::uint64_t& Changes() const { return changes_; }

private:
    QList<Ref<IInterface>> items_;
    std::uint64_t changes_ = 0;
};

// The change counter of a list that keeps one (TInterfaceList and the lists
// built on it), valid while the list lives; null for any other list.
const std::uint64_t* ListChangeCounter(IInterfaceList* list);

// Two references name the same object when they lead to the same root
// (a reference to an aggregated object names its controller).
bool SameObject(IInterface* a, IInterface* b);

// Items of a list, in order, that answer interface I.
template <class I>
QList<Ref<I>> ItemsOf(IInterfaceList* list)
{
    QList<Ref<I>> out;
    if (!list)
        return out;
    for (int i = 0, n = list->Count(); i < n; ++i)
        if (auto item = query<I>(list->Get(i)))
            out.append(item);
    return out;
}
