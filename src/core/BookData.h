// The elements linked to an open account book: an element joins when it is
// given the book and leaves when the book is taken from it, or when it goes.
// Unloading the book takes it from every element still linked, so that book
// and elements can be freed.
//
// The list names its elements without keeping them alive: every row of every
// list read from the book joins it, and a list read again lets its old rows
// go. An element leaves by its address (TBookLink), in constant time, also
// while it is being destroyed; the order of the entries is not kept.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/CoreInterfaces.h"

class TBookData : public TInterfacedObject, public IInterfaceList {
public:
    // Takes the book from every linked element and empties the list.
    void UnlinkAll();
    // Takes out the entry of `element`, found by its address only.
    void Unlink(const IInterface* element);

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
    // By address: an element is there once.
    int IndexOf(const Ref<IInterface>& item) override;
    int Add(const Ref<IInterface>& item) override;
    void Insert(int, const Ref<IInterface>& item) override { Add(item); }
    Ref<IInterface> Last() override { return Get(Count() - 1); }
    int Remove(const Ref<IInterface>& item) override;
    void Lock() override {}
    void Unlock() override {}

private:
    struct Entry {
        const IInterface* key;
        std::weak_ptr<IInterface> element;
    };
    std::vector<Entry> entries_;
    std::unordered_map<const IInterface*, std::size_t> at_;
};
