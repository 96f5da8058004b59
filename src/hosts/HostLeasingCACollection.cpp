/*
 * Merges a host's advances and repayments into one grid list. The registered makers are called in
 * the constructor, so a collection keeps the sub-lists it was built with and a later registration
 * affects only new collections. Synchronize empties the list, lets LoadPart append the rows of
 * each sub-list and sorts the result with RowBefore. Where a sub-list is missing, LoadPart asks
 * the database whether rows would be lost. IsChanged relies on the sub-lists alone.
 */
#include "hosts/HostLeasingCACollection.h"

#include <algorithm>

#include "core/ProgressTaskCallback.h"
#include "core/Syntax.h"
#include "hosts/HostMoneyNavBars.h"
#include "hosts/HostsLog.h"
#include "hosts/IndexSNAble.h"
#include "platform/Registrations.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

namespace {

struct TLeasingCAMakers {
    THostLeasingCACollection::TSubListMaker advances, repayments;
};

TLeasingCAMakers& LeasingCAMakers()
{
    // A function-local static is constructed at first use, so a registration made during static
    // initialization of another source file finds it ready.
    static TLeasingCAMakers makers;
    return makers;
}

} // namespace

void THostLeasingCACollection::SetSubLists(const TSubListMaker& advances, const TSubListMaker& repayments)
{
    TRegistrations::Keep(LeasingCAMakers());
    LeasingCAMakers() = {advances, repayments};
}

void THostLeasingCACollection::SetAdvances(const TSubListMaker& advances)
{
    TRegistrations::Keep(LeasingCAMakers());
    // Only this maker is replaced, so the two folders can register in either order.
    LeasingCAMakers().advances = advances;
}

void THostLeasingCACollection::SetRepayments(const TSubListMaker& repayments)
{
    TRegistrations::Keep(LeasingCAMakers());
    LeasingCAMakers().repayments = repayments;
}

THostLeasingCACollection::THostLeasingCACollection(const Ref<IHostElement>& host) : host_(host)
{
    const auto& makers = LeasingCAMakers();
    // Without a host or a maker the part stays null, which LoadPart takes as the sign to count
    // rows instead.
    if (host_ && makers.advances)
        advances_ = makers.advances(host_);
    if (host_ && makers.repayments)
        repayments_ = makers.repayments(host_);
}

Ref<IInterface> THostLeasingCACollection::QueryInterface(const InterfaceId& id)
{
    // These three ids bypass TFilterCollection's own lookup; other ids go through it.
    if (id.Is<ISynchronizationAble>() || id.Is<IViewElement2>() || id.Is<IViewElement>())
        return TAggregateParentUniqueElement::QueryInterface(id);
    return TFilterCollection::QueryInterface(id);
}

QString THostLeasingCACollection::GetCaption()
{
    auto element = query<IElement>(host_);
    return element ? QStringLiteral("%1 垫款往来对帐单").arg(element->GetCaption()) : QStringLiteral("垫款往来对帐单");
}

void THostLeasingCACollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    THostMoneyNavBars bars;
    bars.Host = host_;
    // Marks this page as the current one, so its own entry in the bar is plain text and not a
    // link.
    bars.Current = THostMoneyNavBars::TPage::AdvanceAccount;
    bars.ReceiveMoneyCaption = QStringLiteral("收款");
    bars.LedgerNeedsRight = true;
    bars.AddTo(list);
}

QString THostLeasingCACollection::HostLiteral()
{
    auto syntax = query<IAccountBookSyntax>(host_);
    auto book = syntax ? query<ITavAccountBookElement>(syntax->GetAccountBook()) : nullptr;
    auto conn = book ? book->GetDataConn() : nullptr;
    // Empty when the host, its book or the connection is missing; otherwise the host's IID as an
    // SQL literal for the count queries.
    return conn && host_ ? conn->GuidToSql(host_->GetIID()) : QString();
}

HResult THostLeasingCACollection::LoadPart(const Ref<IInterface>& part, const QString& countSql, const QString& kindName,
                                           int kind, const Ref<IInterface>& parameter)
{
    if (part) {
        auto sync = query<ISynchronizationAble>(part);
        auto rows = query<ICollection>(part);
        if (!sync || !rows)
            return E_FAIL;
        const HResult r = sync->Synchronize(kind, parameter);
        // The rows are appended before the result is returned, so those the sub-list holds are
        // shown even if its load did not give S_OK.
        if (auto items = rows->GetItems())
            for (int i = 0; i < items->Count(); ++i)
                GetItems()->Add(items->Get(i));
        return r;
    }
    auto syntax = query<IAccountBookSyntax>(host_);
    auto book = syntax ? query<ITavAccountBookElement>(syntax->GetAccountBook()) : nullptr;
    auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return E_FAIL;
    const QVariant count = conn->QueryValue(countSql.arg(HostLiteral()));
    bool numeric = false;
    const int rows = count.toInt(&numeric);
    // Only a real zero is an empty sub-list. toInt also returns 0 for a value it cannot convert,
    // such as a null, so the flag keeps an unreadable count from passing as no rows. A count of 3
    // or an unreadable one ends in the warning and E_FAIL.
    if (numeric && rows == 0)
        return S_OK;
    qCWarning(lcHosts()) << "the advance account of a host cannot be read: the list of" << kindName
                         << "is not in the program yet";
    return E_FAIL;
}

bool THostLeasingCACollection::RowBefore(const Ref<IInterface>& a, const Ref<IInterface>& b)
{
    auto ra = query<IIndexSNAble>(a);
    auto rb = query<IIndexSNAble>(b);
    if (!ra || !rb)
        return false;
    const QDateTime da = ra->GetIndexDate(), db = rb->GetIndexDate();
    if (da.isValid() && db.isValid()) {
        // With an advance and a repayment both at 5 March 00:00, the call with the advance as a
        // gives true and the reverse gives false. Two advances at that time give false both ways,
        // so the stable sort leaves them as loaded.
        if (da != db)
            return da < db;
        // One date: the advance (a deduction by the company) comes first.
        return ra->GetTypeIID() != rb->GetTypeIID() && ra->GetTypeIID() == TavKinds::HostMortgageReceiveMoney;
    }
    // A date that cannot be ordered: a row with a date goes after one without.
    return !da.isValid() && db.isValid();
}

HResult THostLeasingCACollection::Synchronize(int kind, const Ref<IInterface>& parameter)
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        // LoadPart only appends, so without this a second synchronization would double the rows.
        GetItems()->Clear();
        auto progress = query<IProgressTaskCallback>(parameter);
        if (progress)
            progress->BeginTask(QString());
        HResult r = LoadPart(advances_,
                             QStringLiteral("select Count(1) From V_HostMortgageReceiveMoney Where  (status>=0) and "
                                            "(Host_IID=%1) and (MoneySource=1);"),
                             QStringLiteral("融资扣款单"), kind, parameter);
        // The repayments are read only after the advances gave S_OK. On any other result the rows
        // gathered so far are still sorted and the progress task is still ended.
        if (r == S_OK)
            r = LoadPart(repayments_,
                         QStringLiteral("select Count(1) From V_HostLeasingReceived Where (status in (0,1)) and "
                                        "(Host_IID=%1);"),
                         QStringLiteral("代垫还款单"), kind, parameter);
        QList<Ref<IInterface>> rows;
        auto items = GetItems();
        for (int i = 0; i < items->Count(); ++i)
            rows << items->Get(i);
        if (rows.size() > 1) {
            if (progress)
                progress->SetCaption(QStringLiteral("排序中..."));
            std::stable_sort(rows.begin(), rows.end(), &THostLeasingCACollection::RowBefore);
            // `rows` holds its own references, so the row objects survive the clearing and go back
            // in sorted order.
            items->Clear();
            for (const auto& row : rows)
                items->Add(row);
        }
        if (progress)
            progress->EndTask();
        syncState_ = 1;
        return r;
    });
}

bool THostLeasingCACollection::IsChanged()
{
    // A sub-list that does not offer ISynchronizationAble counts as unchanged.
    auto advances = query<ISynchronizationAble>(advances_);
    if (advances && advances->IsChanged())
        return true;
    auto repayments = query<ISynchronizationAble>(repayments_);
    return repayments && repayments->IsChanged();
}
