/*
 * Reads one V_CRMRelationship row through an account book's data connection and then answers from
 * the copied values. Only a weak reference to the book is kept, so the sale place and the contact
 * are looked up while the book lives and come back null afterwards.
 */
#include "product/CRMRelationshipPlanRow.h"

#include "product/ProductLog.h"
#include "product/TavAccountBookElement.h"

Ref<ICRMRelationshipElement> TCRMRelationshipPlanRow::Read(const Ref<ITavAccountBookElement>& book, const QUuid& id)
{
    return Guarded<Ref<ICRMRelationshipElement>>(lcProduct(), nullptr, [&]() -> Ref<ICRMRelationshipElement> {
        // A missing book or a null IID skips the query and gives null, just as a failed read does.
        auto conn = book && !id.isNull() ? book->GetDataConn() : nullptr;
        if (!conn)
            return nullptr;
        auto plan = std::make_shared<TCRMRelationshipPlanRow>();
        plan->book_ = book;
        const HResult r = conn->ReadOneRow(
            QStringLiteral("select IID,SalePlace_IID,WhatTrade,Business_IID From V_CRMRelationship where IID=%1;")
                .arg(conn->GuidToSql(id)),
            [&plan](const ISqlFields& f) {
                plan->iid_ = f.AsGuid(0);
                plan->salePlace_ = f.AsGuid(1);
                plan->whatTrade_ = f.AsString(2);
                plan->business_ = f.AsGuid(3);
                return true;
            });
        // A plan filled in part is dropped unless ReadOneRow reports S_OK.
        return r == S_OK ? plan : nullptr;
    });
}

Ref<IInterface> TCRMRelationshipPlanRow::GetSalePlace()
{
    auto book = book_.lock();
    return book && !salePlace_.isNull() ? book->GetSalePlace(salePlace_) : nullptr;
}

Ref<IInterface> TCRMRelationshipPlanRow::GetBusinessRep()
{
    auto book = book_.lock();
    return book && !business_.isNull() ? book->GetLinkMan(business_) : nullptr;
}
