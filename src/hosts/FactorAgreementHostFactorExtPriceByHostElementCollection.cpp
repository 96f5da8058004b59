/*
 * Reads one host's price adjustments from V_HostFactorExtPrice and turns each row into an element
 * for the price table. The select and the count share Where, so they filter alike. GetByPriceType
 * runs no SQL of its own but picks from the items of the collection.
 */
#include "hosts/FactorAgreementHostFactorExtPriceByHostElementCollection.h"

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/SynchronizeRoutines.h"
#include "data/StatusWhere.h"
#include "hosts/FactorAgreementHostFactorExtPriceElement.h"
#include "hosts/HostsLog.h"
#include "hosts/KindListSql.h"

TFactorAgreementHostFactorExtPriceByHostElementCollection::TFactorAgreementHostFactorExtPriceByHostElementCollection(
    const Ref<IHostElement>& host)
    : THostFactorExtPriceCollection(::NewGUID()), host_(host)
{
}

QString TFactorAgreementHostFactorExtPriceByHostElementCollection::Where()
{
    // Without a host the condition compares with the null IID instead of being dropped, so the
    // list does not widen to every host's adjustments.
    return QStringLiteral(" (%1 and (Host_IID=%2)) ").arg(StatusWhere::Valid(), GuidToSql(host_ ? host_->GetIID() : QUuid()));
}

QString TFactorAgreementHostFactorExtPriceByHostElementCollection::GetSelectSql()
{
    return QStringLiteral("select  ") + GetFieldList() + QStringLiteral(" From V_HostFactorExtPrice Where ") + Where()
        + QStringLiteral(" order by VrDate desc;");
}

QString TFactorAgreementHostFactorExtPriceByHostElementCollection::GetCountSql()
{
    return KindListCountSql(QStringLiteral("V_HostFactorExtPrice"), Where());
}

HResult TFactorAgreementHostFactorExtPriceByHostElementCollection::CreateElementFromRow(const TRowValues& row,
                                                                                       Ref<IInterface>& element)
{
    // Cleared first, so that a failure below does not leave the caller with an element from an
    // earlier row.
    element.reset();
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto adjustment = std::make_shared<TFactorAgreementHostFactorExtPriceElement>();
        adjustment->SetAccountBook(GetAccountBook());
        // Values are matched to fields by position alone: the column order of the select must
        // agree with the indexes SetFieldFromRow expects.
        for (int i = 0; i < row.size(); ++i)
            adjustment->SetFieldFromRow(i, row[i]);
        // Marked done only after the fields are filled.
        if (auto sync = query<ISynchronizationAble>(std::static_pointer_cast<IAccountBookSyntax>(adjustment)))
            sync->SetSyncState(SyncStateDone);
        element = std::static_pointer_cast<IAccountBookSyntax>(adjustment);
        return S_OK;
    });
}

Ref<IInterfaceList> TFactorAgreementHostFactorExtPriceByHostElementCollection::GetByPriceType(int priceType)
{
    // The result is a list even when there is no collection or nothing matches; it is then empty.
    // Matches are the same element objects, not copies, in the order of the collection.
    auto found = std::make_shared<TInterfaceList>();
    auto collection = GetCollection();
    auto items = collection ? collection->GetItems() : nullptr;
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
        if (auto adjustment = query<IHostFactorExtPriceElement>(items->Get(i)); adjustment && adjustment->GetPriceType() == priceType)
            found->Add(items->Get(i));
    return found;
}
