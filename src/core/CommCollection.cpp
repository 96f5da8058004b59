/*
 * Keeps one child list for its whole life; UnLoad empties it, so lists got from GetItems stay
 * current.
 */
#include "core/CommCollection.h"

#include "core/Guid.h"

TCommCollection::TCommCollection() : TCommCollection(std::make_shared<TInterfaceList>())
{
}

TCommCollection::TCommCollection(Ref<IInterfaceList> children) : children_(std::move(children))
{
    SetIID(::NewGUID());
}

void TCommCollection::UnLoad()
{
    TUniqueElement::UnLoad();
    children_->Clear();
}
