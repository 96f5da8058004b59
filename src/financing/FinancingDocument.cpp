/*
 * Looks up register rows through the account book, keeping the last one found, and takes new
 * document numbers.
 */
#include "financing/FinancingDocument.h"

#include "core/CoreInterfaces.h"

Ref<IInterface> TFinancingDocument::Looked(Ref<IInterface>& cache, const QUuid& id, const TFind& find)
{
    auto unique = query<IUniqueObject>(cache);
    if (unique && unique->GetIID() == id)
        return cache;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    // A null id or missing book empties the cache, so no earlier row lingers.
    cache = book && !id.isNull() ? find(*book, id) : nullptr;
    return cache;
}

void TFinancingDocument::TakeNewSN()
{
    QString serial;
    if (GetNewSN(serial) == S_OK)
        SetSN(serial);
}
