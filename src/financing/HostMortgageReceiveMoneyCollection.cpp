/*
 * Builds the SQL behind three lists of deductions, which read the view V_HostMortgageReceiveMoney.
 * The base class puts together the select and the count from the derived class's Where(), passed
 * through ScopedWhere(), and a derived class adds its caption and its status and owner conditions.
 * The owner enters the SQL as the literal from OwnerLiteral(). The list of company advances also
 * builds its row elements itself, from the columns in select order.
 */
#include "financing/HostMortgageReceiveMoneyCollection.h"

#include "core/SynchronizeRoutines.h"
#include "financing/AdvHostMortgageReceiveMoneyElement.h"
#include "financing/CAHostMortgageReceiveMoneyElement.h"
#include "financing/FinancingLog.h"
#include "product/OrganInterfaces.h"

const QUuid THost_HostMortgageReceiveMoney::ListIID{QStringLiteral("{A4CBBE86-D3AE-49DE-B617-FBED92903F03}")};
const QUuid TCust_HostMortgageReceiveMoney::ListIID{QStringLiteral("{E2A443F2-BC87-414D-91C6-F45C5048F876}")};
const QUuid THost_CA_HostMortgageReceiveMoney_ByCompany::ListIID{QStringLiteral("{110D2E2F-0639-42D5-8277-224F131549FF}")};

THostMortgageReceiveMoneyCollection::THostMortgageReceiveMoneyCollection(const Ref<IInterface>& owner, const QUuid& id)
    : TRvDbVoucherCollection(nullptr, id), owner_(owner)
{
}

Ref<IVoucherConvert> THostMortgageReceiveMoneyCollection::CreateConverter()
{
    return std::make_shared<THostMortgageReceiveMoneyConvert>(GetAccountBook());
}

QString THostMortgageReceiveMoneyCollection::OwnerLiteral()
{
    // An owner that does not offer IUniqueObject gives the null GUID, so the condition stays
    // complete SQL and the owner filter is not dropped.
    auto unique = query<IUniqueObject>(owner_);
    return GuidToSql(unique ? unique->GetIID() : QUuid());
}

QString THostMortgageReceiveMoneyCollection::GetSelectSql()
{
    // Newest voucher date first; EstablishTime puts deductions of the same date in order, latest
    // first.
    return QStringLiteral("select ") + GetFieldList() + QStringLiteral(" From V_HostMortgageReceiveMoney Where ")
        + ScopedWhere({Where()}) + QStringLiteral(" order by VrDate desc  ,EstablishTime desc;");
}

QString THostMortgageReceiveMoneyCollection::GetCountSql()
{
    return QStringLiteral("select Count(1) From V_HostMortgageReceiveMoney Where ") + ScopedWhere({Where()}) + QStringLiteral(";");
}

namespace {

QString CaptionOf(const Ref<IInterface>& element)
{
    // An element without IElement leaves a gap in the caption instead of failing the list.
    auto e = query<IElement>(element);
    return e ? e->GetCaption() : QString();
}

} // namespace

THost_HostMortgageReceiveMoney::THost_HostMortgageReceiveMoney(const Ref<IInterface>& host)
    : THostMortgageReceiveMoneyCollection(host, ListIID)
{
}

QString THost_HostMortgageReceiveMoney::GetCaption()
{
    return QStringLiteral("主机 %1 融资扣款明细").arg(CaptionOf(GetOwner()));
}

QString THost_HostMortgageReceiveMoney::Where()
{
    return QStringLiteral("(status >=0) and (Host_IID=%1)").arg(OwnerLiteral());
}

QString THost_HostMortgageReceiveMoney::GetCountSql()
{
    return QStringLiteral("select Count(1) From V_HostMortgageReceiveMoney Where  %1;")
        .arg(ScopedWhere({QStringLiteral("Host_IID=%1").arg(OwnerLiteral())}));
}

TCust_HostMortgageReceiveMoney::TCust_HostMortgageReceiveMoney(const Ref<IInterface>& cust)
    : THostMortgageReceiveMoneyCollection(cust, ListIID)
{
}

QString TCust_HostMortgageReceiveMoney::GetCaption()
{
    return QStringLiteral("客户 %1 融资扣款明细").arg(CaptionOf(GetOwner()));
}

QString TCust_HostMortgageReceiveMoney::Where()
{
    // The statuses are named one by one because the wanted negative ones, -3 and -4, would fall
    // out of a plain status>=0; a row with -1 or 2 stays out.
    return QStringLiteral("(status in (0,-3,-4,1)) and (Cust_IID=%1)").arg(OwnerLiteral());
}

THost_CA_HostMortgageReceiveMoney_ByCompany::THost_CA_HostMortgageReceiveMoney_ByCompany(const Ref<IInterface>& host)
    : THostMortgageReceiveMoneyCollection(host, ListIID)
{
}

QString THost_CA_HostMortgageReceiveMoney_ByCompany::GetCaption()
{
    return QStringLiteral("%1 %2").arg(CaptionOf(GetOwner()), QStringLiteral("融资扣款单"));
}

QString THost_CA_HostMortgageReceiveMoney_ByCompany::Where()
{
    // MoneySource 1 is the company's advance (公司代垫), as in the element's GetMoneySourceText();
    // deductions paid from the customer's own money (0) stay out.
    return QStringLiteral(" (status>=0) and (Host_IID=%1) and (MoneySource=1) ").arg(OwnerLiteral());
}

HResult THost_CA_HostMortgageReceiveMoney_ByCompany::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return Guarded(lcFinancing(), HResult(E_FAIL), [&]() -> HResult {
        auto line = std::make_shared<TCA_HostMortgageReceiveMoneyElement>();
        line->SetAccountBook(GetAccountBook());
        // The position in the row is the field number, so the element's numbering has to follow
        // the column order of GetFieldList().
        for (int i = 0; i < row.size(); ++i)
            line->SetFieldFromRow(i, row[i]);
        if (auto sync = query<ISynchronizationAble>(line))
            sync->SetSyncState(SyncStateDone);
        // Handed out last: an exception while the fields are filled leaves the caller's reference
        // as it was.
        element = line;
        return S_OK;
    });
}
