// The link between an element and its account book: when the book changes,
// the element leaves the old book's list of linked elements and joins the
// new one's.
#pragma once

#include "core/AggregatedUniqueElement.h"
#include "core/BookLink.h"
#include "core/Syntax.h"

// What an account book offers its elements here: the list of elements that
// belong to it. The account book implements this.
class IAccountBookLinks : public virtual IInterface {
public:
    virtual Ref<IInterfaceList> GetLinkedElements() = 0;
};

// Contained in an element (its controller), made on first use; hands out
// the element's IAccountBookSyntax.
class TAccountBookSyntax : public TContainedObject, public virtual IAccountBookSyntax {
public:
    using TContainedObject::TContainedObject;

    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override;

private:
    Ref<IInterface> book_;
    TBookLink link_;
};
