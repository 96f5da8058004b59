/*
 * Narrows the list of money still to be split to one customer and builds that customer's
 * navigation links, using the customer's id for both the filter and the check of rights.
 */
#include "sales/CustSpliteAblePreReceived.h"

#include "core/InterfaceList.h"
#include "core/ShortCutBuilder.h"
#include "data/SqlAccountBookElement.h"
#include "hosts/CustNavLinks.h"
#include "product/CustomerAccountsAccess.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/PreReceivedLog.h"

const QUuid TCustSpliteAblePreReceived::CustListIID{QStringLiteral("{9716013D-6B70-4E85-B7B8-DB1F42FA017B}")};

TCustSpliteAblePreReceived::TCustSpliteAblePreReceived(const Ref<ICustElement>& cust) : cust_(cust)
{
    // All customers' lists carry this same id; what tells them apart is the customer held in
    // cust_.
    SetIID(CustListIID);
}

QString TCustSpliteAblePreReceived::GetCaption()
{
    auto name = query<IElement>(cust_);
    return (cust_ ? cust_->GetCustomerName() : (name ? name->GetCaption() : QString())) + QStringLiteral(" 待分解的")
        + GetItemTypeName();
}

QString TCustSpliteAblePreReceived::Where()
{
    auto id = query<IUniqueObject>(cust_);
    // A customer without an id is searched as the null GUID; the condition is kept, so the list
    // does not widen to all customers.
    const QString cust = GuidToSql(id ? id->GetIID() : QUuid());
    return PendingWhere(QStringLiteral(" (RemainAmount<>0)  and (Cust_IID=%1) ").arg(cust));
}

bool TCustSpliteAblePreReceived::MayShowCustomer()
{
    return Guarded(lcPreReceived(), false, [&] {
        auto id = query<IUniqueObject>(cust_);
        return id && MayShowCustomerAccounts(GetAccountBook(), id->GetIID());
    });
}

void TCustSpliteAblePreReceived::Init_NavBars(const Ref<IInterfaceList>& list)
{
    GuardedRun(lcPreReceived(), [&] {
        if (!list || !cust_)
            return;
        auto book = query<IOrvikAccountBookElement>(GetAccountBook());
        auto account = book ? book->GetAccount() : nullptr;
        Ref<ICustElement> cust = cust_;
        // Without an account book or a signed-in account this link is left out.
        if (account && account->HasAnyRight(TavKinds::CRMRelationship))
            list->Add(CustNavLinks::Link(QStringLiteral("客户维护"), cust, &ICustElement::GetCRMRelationship));
        // Added whatever the user's rights; the ledger and receivables links below depend on
        // MayShowCustomer.
        list->Add(TShortCutBuilder{QStringLiteral("预收余额"), {}, {}}.BuildText());
        if (MayShowCustomer()) {
            list->Add(CustNavLinks::Link(QStringLiteral("总账"), cust, &ICustElement::GetCustLedger));
            list->Add(CustNavLinks::Link(QStringLiteral("应收明细"), cust, &ICustElement::GetHostReceiveAbleList));
        }
    });
}
