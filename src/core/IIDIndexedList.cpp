/*
 * Keeps a hash from IID to item beside the list, by which FindByIID answers without a walk.
 * Delete, Put and SetCount take an item out of the base list before they call Unindex, which
 * searches that list for a successor and must not meet the item that left. The hash holds weak
 * references, so it keeps no item alive.
 */
#include "core/IIDIndexedList.h"

#include "core/Syntax.h"

namespace {

QUuid IIDOf(const Ref<IInterface>& item)
{
    auto unique = query<IUniqueObject>(item);
    return unique ? unique->GetIID() : QUuid();
}

}  // namespace

Ref<IInterface> TIIDIndexedList::FindByIID(const QUuid& id)
{
    if (id.isNull())
        return nullptr;
    const auto found = byIID_.constFind(id);
    if (found == byIID_.cend())
        return nullptr;
    const Ref<IInterface> item = found.value().lock();
    // An item whose IID changed since it was added is not the one asked for.
    if (!item || IIDOf(item) != id) {
        byIID_.erase(found);
        return nullptr;
    }
    return RefOf(item.get());
}

void TIIDIndexedList::Index(const Ref<IInterface>& item)
{
    const QUuid id = IIDOf(item);
    // An entry already there stays, so the item indexed earlier goes on answering for a shared
    // IID.
    if (!id.isNull() && !byIID_.contains(id))
        byIID_.insert(id, item);
}

void TIIDIndexedList::Unindex(const Ref<IInterface>& item)
{
    const QUuid id = IIDOf(item);
    const auto found = id.isNull() ? byIID_.end() : byIID_.find(id);
    // Comparing owners works even on an expired entry. If A and B share an IID and A is indexed,
    // taking B out leaves A's entry alone.
    if (found == byIID_.end() || found.value().owner_before(item) || item.owner_before(found.value()))
        return;
    byIID_.erase(found);
    // Another item of the same IID takes its place (a pool seldom holds two).
    const int next = IndexOfIID(id, this);
    if (next >= 0)
        byIID_.insert(id, Get(next));
}

void TIIDIndexedList::Put(int index, const Ref<IInterface>& item)
{
    const Ref<IInterface> old = Get(index);
    if (index < 0 || index >= Count())
        return;
    // Emptying the slot first keeps the search in Unindex from finding the old item here and
    // indexing it again.
    TInterfaceList::Put(index, nullptr);
    Unindex(old);
    TInterfaceList::Put(index, item);
    Index(item);
}

void TIIDIndexedList::SetCount(int count)
{
    QList<Ref<IInterface>> dropped;
    // The items are held here because Unindex still needs their IIDs after the list lets them go:
    // going from 5 to 3 collects items 3 and 4, growing collects none.
    for (int i = std::max(count, 0); i < Count(); ++i)
        dropped.append(Get(i));
    TInterfaceList::SetCount(count);
    for (const auto& item : dropped)
        Unindex(item);
}

void TIIDIndexedList::Clear()
{
    byIID_.clear();
    TInterfaceList::Clear();
}

void TIIDIndexedList::Delete(int index)
{
    const Ref<IInterface> old = Get(index);
    TInterfaceList::Delete(index);
    Unindex(old);
}

int TIIDIndexedList::Add(const Ref<IInterface>& item)
{
    const int at = TInterfaceList::Add(item);
    Index(item);
    return at;
}

void TIIDIndexedList::Insert(int index, const Ref<IInterface>& item)
{
    TInterfaceList::Insert(index, item);
    Index(item);
}

int TIIDIndexedList::Remove(const Ref<IInterface>& item)
{
    const int at = IndexOf(item);
    if (at < 0)
        return TInterfaceList::Remove(item);
    Delete(at);
    return at;
}
