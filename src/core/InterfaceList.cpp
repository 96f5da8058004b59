/*
 * Keeps references in order, answers null or does nothing for an index out of range, and raises a
 * change counter in its mutating calls. Readers that cache facts about the rows compare that
 * counter instead of walking the list again. Items are matched by the root object they lead to,
 * not by the pointer alone.
 */
#include "core/InterfaceList.h"

#include "core/ContainedInterfacedList.h"

bool SameObject(IInterface* a, IInterface* b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    // Two operation objects aggregated into one element have different addresses, but both lead to
    // that element and so count as the same.
    return RefOf(a).get() == RefOf(b).get();
}

Ref<IInterface> TInterfaceList::Get(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_[index];
}

void TInterfaceList::Put(int index, const Ref<IInterface>& item)
{
    // Raised even when the index is out of range: a needless step only costs a reader a second
    // look, while a missed one would leave it with stale answers.
    ++changes_;
    if (index >= 0 && index < items_.size())
        items_[index] = item;
}

void TInterfaceList::SetCount(int count)
{
    ++changes_;
    if (count < 0)
        count = 0;
    // Growing the list fills the new places with null references.
    items_.resize(count);
}

void TInterfaceList::Delete(int index)
{
    ++changes_;
    if (index >= 0 && index < items_.size())
        items_.removeAt(index);
}

void TInterfaceList::Exchange(int a, int b)
{
    ++changes_;
    if (a >= 0 && b >= 0 && a < items_.size() && b < items_.size())
        items_.swapItemsAt(a, b);
}

int TInterfaceList::IndexOf(const Ref<IInterface>& item)
{
    // Items name the same object when they lead to the same root; the
    // wanted item's root is taken once.
    const IInterface* root = item ? RefOf(item.get()).get() : nullptr;
    for (int i = 0; i < items_.size(); ++i) {
        const Ref<IInterface>& it = items_[i];
        // A null item matches the first empty place, by the plain compare.
        if (it == item || (it && root && RefOf(it.get()).get() == root))
            return i;
    }
    return -1;
}

int TInterfaceList::Add(const Ref<IInterface>& item)
{
    ++changes_;
    items_.append(item);
    return static_cast<int>(items_.size()) - 1;
}

void TInterfaceList::Insert(int index, const Ref<IInterface>& item)
{
    ++changes_;
    // The index is clamped: in a list of 3, -2 inserts at the front and 9 appends.
    if (index < 0)
        index = 0;
    if (index > items_.size())
        index = static_cast<int>(items_.size());
    items_.insert(index, item);
}

int TInterfaceList::Remove(const Ref<IInterface>& item)
{
    ++changes_;
    // Takes out the first match only; a duplicate further on stays.
    const int i = IndexOf(item);
    if (i >= 0)
        items_.removeAt(i);
    return i;
}

const std::uint64_t* ListChangeCounter(IInterfaceList* list)
{
    if (auto* plain = dynamic_cast<TInterfaceList*>(list))
        return &plain->Changes();
    if (auto* contained = dynamic_cast<TContainedinterfacedList*>(list))
        return &contained->Changes();
    return nullptr;
}
