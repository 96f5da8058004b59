#include "data/RecentBooks.h"

#include "core/Program.h"

Ref<IInterface> PickRecentAccountBook()
{
    auto program = GetProgram();
    if (!program)
        return nullptr;
    // The picker shows collections, not plain lists: the recent books go in
    // as a selected range of their own.
    auto books = program->NewSelectedRange(program->GetRecentAccountBooks(), nullptr);
    Ref<IInterface> chosen;
    if (!books || program->SelectElement(books, QString(), chosen) != S_OK)
        return nullptr;
    return chosen;
}
