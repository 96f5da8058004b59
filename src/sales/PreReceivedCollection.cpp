/*
 * Sets up the list's sorting and row converter, and builds a single document on request from its
 * IID.
 */
#include "sales/PreReceivedCollection.h"

#include "core/CollectionOp.h"
#include "sales/PreReceivedConvert.h"

TPreReceivedCollection::TPreReceivedCollection(const QUuid& id) : TRvDbVoucherCollection(nullptr, id)
{
    GetListItemOP().SetInitialSort(DateColumn, 2);
}

Ref<IVoucherConvert> TPreReceivedCollection::CreateConverter()
{
    return std::make_shared<TPreReceivedConvert>(GetAccountBook());
}

HResult TPreReceivedCollection::GetElementByIID(const QUuid& id, Ref<IInterface>& element)
{
    auto document = std::make_shared<TAdvPreReceivedElement>();
    document->SetAccountBook(GetAccountBook());
    document->SetIID(id);
    // The result of the load is not looked at, so S_OK does not tell the caller that the document
    // was found.
    if (auto sync = query<ISynchronizationAble>(document))
        sync->Synchronize(0, nullptr);
    element = document;
    return S_OK;
}
