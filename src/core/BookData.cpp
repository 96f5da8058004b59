#include "core/BookData.h"

#include "core/Syntax.h"

void TBookData::UnlinkAll()
{
    // Each element leaves the list itself when its book is taken away: work
    // on the elements alive now.
    std::vector<Ref<IInterface>> items;
    items.reserve(entries_.size());
    for (const Entry& entry : entries_)
        if (auto item = entry.element.lock())
            items.push_back(std::move(item));
    for (const auto& item : items)
        if (auto s = query<IAccountBookSyntax>(item))
            s->SetAccountBook(nullptr);
    Clear();
}

void TBookData::Unlink(const IInterface* element)
{
    if (const auto found = at_.find(element); found != at_.end())
        Delete(int(found->second));
}

Ref<IInterface> TBookData::Get(int index)
{
    return index >= 0 && index < Count() ? entries_[std::size_t(index)].element.lock() : nullptr;
}

void TBookData::Put(int index, const Ref<IInterface>& item)
{
    if (index < 0 || index >= Count() || !item || at_.contains(item.get()))
        return;
    at_.erase(entries_[std::size_t(index)].key);
    entries_[std::size_t(index)] = {item.get(), item};
    at_[item.get()] = std::size_t(index);
}

void TBookData::SetCapacity(int capacity)
{
    if (capacity > 0) {
        entries_.reserve(std::size_t(capacity));
        at_.reserve(std::size_t(capacity));
    }
}

void TBookData::SetCount(int count)
{
    // Entries name elements: the list only shrinks.
    while (Count() > qMax(0, count))
        Delete(Count() - 1);
}

void TBookData::Clear()
{
    entries_.clear();
    at_.clear();
}

void TBookData::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // The last entry takes the place of the one that leaves.
    const std::size_t i = std::size_t(index);
    at_.erase(entries_[i].key);
    if (i + 1 != entries_.size()) {
        entries_[i] = std::move(entries_.back());
        at_[entries_[i].key] = i;
    }
    entries_.pop_back();
}

void TBookData::Exchange(int a, int b)
{
    if (a < 0 || b < 0 || a >= Count() || b >= Count() || a == b)
        return;
    std::swap(entries_[std::size_t(a)], entries_[std::size_t(b)]);
    at_[entries_[std::size_t(a)].key] = std::size_t(a);
    at_[entries_[std::size_t(b)].key] = std::size_t(b);
}

int TBookData::IndexOf(const Ref<IInterface>& item)
{
    const auto found = item ? at_.find(item.get()) : at_.end();
    return found != at_.end() ? int(found->second) : -1;
}

int TBookData::Add(const Ref<IInterface>& item)
{
    if (!item)
        return -1;
    if (const int at = IndexOf(item); at >= 0)
        return at;
    at_[item.get()] = entries_.size();
    entries_.push_back({item.get(), item});
    return Count() - 1;
}

int TBookData::Remove(const Ref<IInterface>& item)
{
    const int at = IndexOf(item);
    Delete(at);
    return at;
}
