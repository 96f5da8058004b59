/*
 * Moving an element is a leave followed by a join, and each takes the indexed way for a TBookData
 * and the plain list calls for any other list.
 */
#include "core/BookLink.h"

#include "core/AccountBookSyntax.h"
#include "core/BookData.h"
#include "core/ContainedInterfacedList.h"

void TBookLink::MoveTo(const Ref<IInterface>& book, const Ref<IInterface>& element)
{
    Leave();
    auto links = query<IAccountBookLinks>(book);
    auto list = links && element ? links->GetLinkedElements() : nullptr;
    if (!list)
        return;
    list_ = list;
    element_ = element.get();
    if (auto* data = dynamic_cast<TBookData*>(list.get()))
        data->Link(*this, element);
    else
        list->Add(element);
}

void TBookLink::Leave()
{
    auto list = std::exchange(list_, {}).lock();
    IInterface* element = std::exchange(element_, nullptr);
    if (!list)
        return;
    // Only TBookData sets an index of 0 or more, which is what makes the static_cast valid.
    if (index_ >= 0)
        static_cast<TBookData*>(list.get())->Unlink(*this);
    else
        RemoveUnownedRef(list.get(), element);
}
