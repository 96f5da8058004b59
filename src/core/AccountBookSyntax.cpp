/*
 * Moves an element between books' lists of linked elements, ignoring an unchanged book.
 */
#include "core/AccountBookSyntax.h"

#include "core/InterfaceList.h"

void TAccountBookSyntax::SetAccountBook(const Ref<IInterface>& book)
{
    if (SameObject(book.get(), book_.get()))
        return;
    book_ = book;
    link_.MoveTo(book_, RefOf(Controller()));
}
