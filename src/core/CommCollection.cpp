#include "core/CommCollection.h"

#include "core/Guid.h"

TCommCollection::TCommCollection() : children_(std::make_shared<TInterfaceList>())
{
    SetIID(::NewGUID());
}

void TCommCollection::UnLoad()
{
    TUniqueElement::UnLoad();
    children_->Clear();
}
