#include "core/AccountBookSyntax.h"

#include "core/InterfaceList.h"

namespace {

Ref<IInterfaceList> LinkedElementsOf(const Ref<IInterface>& book)
{
    auto links = query<IAccountBookLinks>(book);
    return links ? links->GetLinkedElements() : nullptr;
}

} // namespace

void TAccountBookSyntax::SetAccountBook(const Ref<IInterface>& book)
{
    if (SameObject(book.get(), book_.get()))
        return;
    auto self = RefOf(Controller());
    if (auto old = LinkedElementsOf(book_); old && self)
        old->Remove(self);
    book_ = book;
    if (auto now = LinkedElementsOf(book_); now && self)
        now->Add(self);
}
