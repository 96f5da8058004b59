/*
 * Keeps the linked elements in an unordered vector of weak entries, where the link of an entry
 * holds the index of that entry. Placed writes the index into the link and Dropped clears the
 * link. Code that moves an entry has to call Placed for its new position, and code that removes or
 * overwrites one has to call Dropped first, or a link would point at another element's entry.
 */
#include "core/BookData.h"

#include "core/BookLink.h"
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
    // What is still here are entries whose element is gone or has no IAccountBookSyntax.
    Clear();
}

void TBookData::Link(TBookLink& link, const Ref<IInterface>& element)
{
    entries_.push_back({&link, element});
    Placed(entries_.size() - 1);
}

void TBookData::Unlink(TBookLink& link)
{
    const int at = link.index_;
    // The index counts only if the entry at that place points back to this link, so a link with -1
    // or with an entry in another list removes nothing.
    if (at >= 0 && at < Count() && entries_[std::size_t(at)].link == &link)
        Delete(at);
}

void TBookData::Placed(std::size_t index)
{
    if (TBookLink* link = entries_[index].link)
        link->index_ = int(index);
}

void TBookData::Dropped(const Entry& entry)
{
    // The link no longer has an entry here, nor anything to leave.
    if (TBookLink* link = entry.link) {
        link->index_ = -1;
        link->list_.reset();
        link->element_ = nullptr;
    }
}

Ref<IInterface> TBookData::Get(int index)
{
    return index >= 0 && index < Count() ? entries_[std::size_t(index)].element.lock() : nullptr;
}

void TBookData::Put(int index, const Ref<IInterface>& item)
{
    // An element already in the list is refused, even at this same index, so that it does not get
    // a second entry.
    if (index < 0 || index >= Count() || !item || IndexOf(item) >= 0)
        return;
    Entry& entry = entries_[std::size_t(index)];
    Dropped(entry);
    entry = {nullptr, item};
}

void TBookData::SetCapacity(int capacity)
{
    // A negative capacity would turn into a huge unsigned size.
    if (capacity > 0)
        entries_.reserve(std::size_t(capacity));
}

void TBookData::SetCount(int count)
{
    // Entries name elements: the list only shrinks.
    while (Count() > qMax(0, count))
        Delete(Count() - 1);
}

void TBookData::Clear()
{
    // Each link forgets the list, so a later Leave finds nothing to do.
    for (const Entry& entry : entries_)
        Dropped(entry);
    entries_.clear();
}

void TBookData::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // The last entry takes the place of the one that leaves.
    const std::size_t i = std::size_t(index);
    Dropped(entries_[i]);
    // With entries A B C D, Delete(1) leaves A D C and tells D's link that it now stands at 1. The
    // last entry itself is just popped.
    if (i + 1 != entries_.size()) {
        entries_[i] = std::move(entries_.back());
        Placed(i);
    }
    entries_.pop_back();
}

void TBookData::Exchange(int a, int b)
{
    if (a < 0 || b < 0 || a >= Count() || b >= Count() || a == b)
        return;
    std::swap(entries_[std::size_t(a)], entries_[std::size_t(b)]);
    Placed(std::size_t(a));
    Placed(std::size_t(b));
}

int TBookData::IndexOf(const Ref<IInterface>& item)
{
    // A null item skips the search; otherwise it would match the first entry whose element is
    // gone.
    for (int i = 0; item && i < Count(); ++i)
        if (entries_[std::size_t(i)].element.lock().get() == item.get())
            return i;
    return -1;
}

int TBookData::Add(const Ref<IInterface>& item)
{
    if (!item)
        return -1;
    if (const int at = IndexOf(item); at >= 0)
        return at;
    entries_.push_back({nullptr, item});
    return Count() - 1;
}

int TBookData::Remove(const Ref<IInterface>& item)
{
    const int at = IndexOf(item);
    // Delete ignores the -1 of an item that was not found.
    Delete(at);
    return at;
}
