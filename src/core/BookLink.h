// An element's entry in its account book's list of linked elements
// (IAccountBookLinks): a member of the element that moves the entry from the
// old book's list to the new book's when the element is given another book,
// and takes it out when the element goes. In the book's own list (TBookData)
// it keeps where the entry stands, so that it leaves in constant time and
// without asking anything of the element, which may be half destroyed by
// then; from any other list it leaves by the element's address.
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
    friend class TBookData;
    void Leave();

    std::weak_ptr<IInterfaceList> list_;
    IInterface* element_ = nullptr;
    // Where the entry stands in a TBookData; -1 in any other list.
    int index_ = -1;
};
