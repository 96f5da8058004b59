#include "core/BookData.h"

#include <QList>

#include "core/Syntax.h"

void TBookData::UnlinkAll()
{
    // Each element leaves the list itself when its book is taken away: work
    // on a copy.
    QList<Ref<IInterface>> items;
    for (int i = 0; i < Count(); ++i)
        items.append(Get(i));
    for (const auto& item : items)
        if (auto s = query<IAccountBookSyntax>(item))
            s->SetAccountBook(nullptr);
    Clear();
}
