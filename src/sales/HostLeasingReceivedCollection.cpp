/*
 * Builds the lists of advance repayments that belong to one owner: a host, a customer or a
 * pre-received money document. The base writes the select and count statements and asks the
 * subclass for the condition through Where(), which names the owner's column and ID. Owner
 * constructors also take the account book from the owner, because the base starts without one.
 * Rows normally come from the converter, but the advance account's list builds its own row
 * objects.
 */
#include "sales/HostLeasingReceivedCollection.h"

#include "core/CollectionOp.h"
#include "core/Guid.h"
#include "core/SynchronizeRoutines.h"
#include "data/VoucherInterfaces.h"
#include "hosts/KindListSql.h"
#include "product/OrganInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "sales/HostLeasingReceivedConvert.h"
#include "sales/MoneyInLog.h"

namespace {
// An owner that does not offer IAccountBookSyntax gives a null book.
Ref<IInterface> LeasingListBookOf(const Ref<IInterface>& owner)
{
    auto syntax = query<IAccountBookSyntax>(owner);
    return syntax ? syntax->GetAccountBook() : nullptr;
}
} // namespace

THostLeasingReceivedCollection::THostLeasingReceivedCollection(const QUuid& id) : TRvDbVoucherCollection(nullptr, id)
{
    GetListItemOP().SetInitialSort(DateColumn, 2);
}

Ref<IVoucherConvert> THostLeasingReceivedCollection::CreateConverter()
{
    // The converter receives the book when it is made, so the list's book has to be set before
    // this is called.
    return std::make_shared<THostLeasingReceivedConvert>(GetAccountBook());
}

QString THostLeasingReceivedCollection::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::HostLeasingReceived), GUIDToString(GetIID()));
}

QString THostLeasingReceivedCollection::OwnerWhere(const QString& column, const QUuid& owner)
{
    // Negative statuses are left out. The column name goes into the SQL as it stands, so pass a
    // fixed name from the code; only the owner's ID is converted by GuidToSql.
    return QStringLiteral(" (status>=0) and (%1=%2)  ").arg(column, GuidToSql(owner));
}

QString THostLeasingReceivedCollection::GetSelectSql()
{
    return KindListSelectSql(GetFieldList(), QStringLiteral("V_HostLeasingReceived"), ScopedWhere({Where()}));
}

QString THostLeasingReceivedCollection::GetCountSql()
{
    // The view and condition must stay the same as in GetSelectSql, or the count would no longer
    // match the rows listed.
    return KindListCountSql(QStringLiteral("V_HostLeasingReceived"), ScopedWhere({Where()}));
}

const QUuid THostElementHostLeasingReceived::ListIID{QStringLiteral("{0A54D3FD-4DDF-4F19-9A67-8B5FC9408899}")};

THostElementHostLeasingReceived::THostElementHostLeasingReceived(const Ref<IInterface>& host)
    : THostLeasingReceivedCollection(ListIID), host_(query<IHostElement>(host))
{
    SetAccountBook(LeasingListBookOf(host));
}

QString THostElementHostLeasingReceived::GetCaption()
{
    auto element = query<IElement>(host_);
    return QStringLiteral("%1 %2").arg(element ? element->GetCaption() : QString(), GetItemTypeName());
}

QString THostElementHostLeasingReceived::Where()
{
    // A missing host is compared as the null GUID. The condition is kept, so the list does not
    // widen to the repayments of other hosts.
    return OwnerWhere(QStringLiteral("Host_IID"), host_ ? host_->GetIID() : QUuid());
}

HResult THost_CA_HostLeasingReceived::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    // The result is cleared first and assigned only after the row is fully built, so a failure on
    // the way leaves it null.
    element.reset();
    return Guarded(lcMoneyIn(), E_FAIL, [&] {
        auto repayment = std::make_shared<TCA_HostLeasingReceivedElement>();
        repayment->SetAccountBook(GetAccountBook());
        // Values are matched to fields by position alone, so the row must keep the column order
        // that SetFieldFromRow expects.
        for (int i = 0; i < row.size(); ++i)
            repayment->SetFieldFromRow(i, row[i]);
        // The state is set after the fields are filled, so the row is marked done only once it
        // holds its values.
        if (auto sync = query<ISynchronizationAble>(std::static_pointer_cast<IHostVoucherElement>(repayment)))
            sync->SetSyncState(SyncStateDone);
        element = std::static_pointer_cast<IHostVoucherElement>(repayment);
        return S_OK;
    });
}

const QUuid TCustHostLeasingReceived::ListIID{QStringLiteral("{3D656DB8-68A6-4E66-8554-286399E88890}")};

TCustHostLeasingReceived::TCustHostLeasingReceived(const Ref<IInterface>& cust)
    : THostLeasingReceivedCollection(ListIID), cust_(cust)
{
    SetAccountBook(LeasingListBookOf(cust));
}

QString TCustHostLeasingReceived::GetCaption()
{
    auto organ = query<IOrganElement>(cust_);
    return QStringLiteral("%1 %2").arg(organ ? organ->GetOrganName() : QString(), GetItemTypeName());
}

QString TCustHostLeasingReceived::Where()
{
    auto unique = query<IUniqueObject>(cust_);
    // As with the host, a customer without an ID is compared as the null GUID.
    return OwnerWhere(QStringLiteral("Cust_IID"), unique ? unique->GetIID() : QUuid());
}

TPreReceivedLeasingReceived::TPreReceivedLeasingReceived(const Ref<IInterface>& preReceived)
    : THostLeasingReceivedCollection(TCustHostLeasingReceived::ListIID), preReceived_(preReceived)
{
    SetAccountBook(LeasingListBookOf(preReceived));
}

QString TPreReceivedLeasingReceived::GetCaption()
{
    auto voucher = query<IVoucherElement>(preReceived_);
    return QStringLiteral("%1 分解的 %2").arg(voucher ? voucher->GetSN() : QString(), GetItemTypeName());
}

QString TPreReceivedLeasingReceived::Where()
{
    auto unique = query<IUniqueObject>(preReceived_);
    // VPreReceiveIID is the repayment's reference to the document it was split from, so this finds
    // the parts of one document.
    return OwnerWhere(QStringLiteral("VPreReceiveIID"), unique ? unique->GetIID() : QUuid());
}
