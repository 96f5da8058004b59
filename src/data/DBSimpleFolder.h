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

// Has every list of a node read again when it is next shown. The lists stay
// the same objects, so that each view holding one (a node of the navigator)
// goes on showing it.
void ReadListsAgainWhenShown(const Ref<IInterfaceList>& items);

// Adds the element to the history of the book's login window, which shows
// it; nothing without a window.
void ShowInLoginWindow(const Ref<IInterface>& book, const Ref<IInterface>& element);
// Asks the view for its parameters (IUIParamElement) and shows its result
// in the book's login window: 0 shown; 1 cancelled or nothing to show.
HResult AskAndShow(const Ref<IInterface>& view, const Ref<IInterface>& book);
