#include "core/WeakElementSet.h"

#include <algorithm>

#include "core/InterfaceList.h"

bool TWeakElementSet::Add(const Ref<IInterface>& element)
{
    const auto object = RefOf(element.get());
    if (!object)
        return false;
    // An entry of the same owner names this very object: a weak entry keeps
    // its owner's count, which no later object can share.
    std::weak_ptr<IInterface> entry = object;
    if (!owners_.insert(entry).second)
        return false;
    entries_.push_back(std::move(entry));
    if (entries_.size() >= lookAt_) {
        DropGone();
        lookAt_ = std::max(kFirstLook, 2 * entries_.size());
    }
    return true;
}

void TWeakElementSet::DropGone()
{
    std::erase_if(entries_, [this](const std::weak_ptr<IInterface>& entry) {
        if (!entry.expired())
            return false;
        owners_.erase(entry);
        return true;
    });
}

Ref<IInterfaceList> TWeakElementSet::Alive() const
{
    auto list = std::make_shared<TInterfaceList>();
    for (const auto& entry : entries_)
        if (auto element = entry.lock())
            list->Add(element);
    return list;
}

void TWeakElementSet::Clear()
{
    entries_.clear();
    owners_.clear();
    lookAt_ = kFirstLook;
}
