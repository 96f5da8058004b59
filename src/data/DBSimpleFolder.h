// A folder held in memory and bound to an account book: each time it has
// loaded its children, it passes the book on to every child that takes one.
#pragma once

#include "core/BaseElement.h"

class TDBSimpleFolder : public TVisualSimpleFolder, public virtual IAccountBookSyntax {
public:
    // IAccountBookSyntax: the book is held without keeping it alive.
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

protected:
    HResult EndLoad() override;
    // The first answer of the children that resolve paths, in child order.
    Ref<IInterface> AskChildren(const QString& segment);

private:
    std::weak_ptr<IInterface> book_;
};

// Takes the book from every child that holds one and empties the list: a
// folder's load body starts from no children.
void ReleaseChildren(const Ref<IInterfaceList>& items);
