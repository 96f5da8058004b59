// The elements linked to an open account book: an element joins when it is
// given the book and leaves when the book is taken from it, or when it goes.
// Unloading the book takes it from every element still linked, so that book
// and elements can be freed.
//
// The list names its elements without keeping them alive: every row of every
// list read from the book joins it, and a list read again lets its old rows
// go. An element joins and leaves through its TBookLink, which keeps where
// its entry stands: both take constant time, and leaving needs nothing of the
// element, which may be half destroyed by then. The order of the entries is
// not kept.
#pragma once

#include <memory>
#include <vector>

#include "core/CoreInterfaces.h"

class TBookLink;

class TBookData : public TInterfacedObject, public IInterfaceList {
public:
    // Takes the book from every linked element and empties the list.
    void UnlinkAll();
    // The element joins for `link`, which then knows where it stands.
    void Link(TBookLink& link, const Ref<IInterface>& element);
    // Takes out the entry of `link` (nothing when it has none here).
    void Unlink(TBookLink& link);

    // An entry whose element is being destroyed reads as null.
    Ref<IInterface> Get(int index) override;
    int GetCapacity() override { return int(entries_.capacity()); }
    int Count() override { return int(entries_.size()); }
    void Put(int index, const Ref<IInterface>& item) override;
    void SetCapacity(int capacity) override;
    void SetCount(int count) override;
    void Clear() override;
    void Delete(int index) override;
    void Exchange(int a, int b) override;
    Ref<IInterface> First() override { return Get(0); }
    int IndexOf(const Ref<IInterface>& item) override;
    // An element is there once.
    int Add(const Ref<IInterface>& item) override;
    void Insert(int, const Ref<IInterface>& item) override { Add(item); }
    Ref<IInterface> Last() override { return Get(Count() - 1); }
    int Remove(const Ref<IInterface>& item) override;
    void Lock() override {}
    void Unlock() override {}

private:
    struct Entry {
        TBookLink* link;  // null for an element added as to any list
        std::weak_ptr<IInterface> element;
    };
    // Tells the entry at `index` where it stands.
    void Placed(std::size_t index);
    // The entry leaves the list.
    static void Dropped(const Entry& entry);

    std::vector<Entry> entries_;
};
