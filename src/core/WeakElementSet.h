// Elements named without being kept alive, each object once, in the order
// they first came: what a registry of "everything that was handed out" holds
// when whoever still uses an element keeps it alive himself. The entries of
// elements that are gone are dropped whenever the entries have doubled since
// they were last looked over, so the set stays within about twice the
// elements alive, however often the same or new elements come.
#pragma once

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include "core/CoreInterfaces.h"

class TWeakElementSet {
public:
    // Adds the object `element` belongs to (RefOf); false for null or an
    // object already there.
    bool Add(const Ref<IInterface>& element);
    // The elements alive now, in the order they came, held by the list.
    Ref<IInterfaceList> Alive() const;
    void Clear();
    // The entries held: those of elements gone and not yet dropped included.
    std::size_t EntryCount() const { return entries_.size(); }

private:
    static constexpr std::size_t kFirstLook = 64;
    void DropGone();

    std::vector<std::weak_ptr<IInterface>> entries_;
    // The same entries by owner: an object's entry is found in log time.
    std::set<std::weak_ptr<IInterface>, std::owner_less<>> owners_;
    std::size_t lookAt_ = kFirstLook;
};
