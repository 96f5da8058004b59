// An element's entry in its account book's list of linked elements
// (IAccountBookLinks): a member of the element that moves the entry from the
// old book's list to the new book's when the element is given another book,
// and takes it out when the element goes. The entry is found by address, so
// leaving needs nothing of the element, which may be half destroyed by then.
#pragma once

#include <memory>

#include "core/CoreInterfaces.h"

class TBookLink {
public:
    TBookLink() = default;
    TBookLink(const TBookLink&) = delete;
    TBookLink& operator=(const TBookLink&) = delete;
    ~TBookLink() { Leave(); }

    // Leaves the old book's list and joins the list of `book` (none: joins
    // nothing) as `element`.
    void MoveTo(const Ref<IInterface>& book, const Ref<IInterface>& element);

private:
    void Leave();

    std::weak_ptr<IInterfaceList> list_;
    IInterface* element_ = nullptr;
};
