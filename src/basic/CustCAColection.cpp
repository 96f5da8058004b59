/*
 * Builds the customer ledger's rows and the links of its navigation bar. Synchronize empties the
 * row list and fills it in a fixed order: the customer's balances, then the receivables section
 * and the financing section, each with a row per host. The rows get only the customer or host and
 * work out their amounts later, when a cell is asked for. The links likewise hold the ledger and
 * ask its customer only when followed.
 */
#include "basic/CustCAColection.h"

#include "basic/BasicLog.h"
#include "basic/CustCARowItems.h"
#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/ProgressTaskCallback.h"
#include "core/ShortCutBuilder.h"
#include "core/Syntax.h"
#include "product/TavVoucherKinds.h"

TCustCAColection::TCustCAColection(const Ref<ICustElement>& cust) : cust_(cust)
{
    // Each ledger gets an identity of its own, so two ledgers of one customer are told apart.
    SetIID(::NewGUID());
}

QString TCustCAColection::GetCaption()
{
    return QStringLiteral("%1 客户总账").arg(cust_ ? cust_->GetCustomerName() : QString());
}

Ref<ISynchronizationAble> TCustCAColection::GetSynchronizationAble()
{
    return std::dynamic_pointer_cast<ISynchronizationAble>(SelfRef());
}

HResult TCustCAColection::Synchronize(int, const Ref<IInterface>& parameter)
{
    return Guarded(lcBasic(), E_FAIL, [&] {
        BuildRows(query<IProgressTaskCallback>(parameter).get());
        // Set after the build, so an exception in BuildRows leaves the state as it was.
        syncState_ = 1;
        return S_OK;
    });
}

void TCustCAColection::BuildRows(IProgressTaskCallback* progress)
{
    auto rows = GetItems();
    if (!rows)
        return;
    rows->Clear();
    rows->Add(std::make_shared<TPreReceivedRowItem>(cust_));
    rows->Add(std::make_shared<TReceiveAbleRowItem>(cust_));
    rows->Add(std::make_shared<TReceiveAble_Cust_RowItem>(cust_));
    rows->Add(std::make_shared<TReceiveAble_Loan_RowItem>(cust_));
    rows->Add(std::make_shared<TReceiveAble_Leasing_RowItem>(cust_));
    rows->Add(std::make_shared<TReceiveAble_HostListCatalog_RowItem>(cust_));
    Ref<IInterfaceList> hosts;
    // A failed read is only logged: the customer's rows and both section headings are still built,
    // and `hosts` may stay null, which the loop below allows for.
    if (cust_ && cust_->Query_HostElementList(progress, hosts) == E_FAIL)
        qCWarning(lcBasic()) << "the customer ledger could not read the customer's hosts";
    QList<Ref<IHostElement>> hostList;
    // The hosts are collected first so that both sections number them alike. An entry that is no
    // IHostElement is left out before numbering and leaves no gap: the second host kept is 3.2 and
    // also 4.2.
    for (int i = 0; hosts && i < hosts->Count(); ++i)
        if (auto host = query<IHostElement>(hosts->Get(i)))
            hostList << host;
    for (int i = 0; i < hostList.size(); ++i)
        rows->Add(std::make_shared<THostReceiveAble_RowItem>(hostList[i], i));
    rows->Add(std::make_shared<TReceiveAble_CatalogMortagage_RowItem>(cust_));
    for (int i = 0; i < hostList.size(); ++i)
        rows->Add(std::make_shared<THostMortagage_RowItem>(hostList[i], i));
}

namespace {

// A link of the ledger's bar: `ask` of the ledger's customer, asked when followed.
void AddCustLedgerLink(IInterfaceList& list, const QString& caption, const std::shared_ptr<TCustCAColection>& ledger,
                       HResult (ICustElement::*ask)(Ref<IInterface>&))
{
    TShortCutBuilder link;
    link.Caption = caption;
    link.Target = [ledger, ask]() -> Ref<IInterface> {
        Ref<IInterface> found;
        // The result code is not looked at; a customer that finds nothing leaves `found` null, and
        // that is what the link yields.
        if (auto cust = ledger ? ledger->GetCust() : nullptr)
            ((*cust).*ask)(found);
        return found;
    };
    list.Add(link.Build());
}

}  // namespace

bool TCustCAColection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    return Guarded(lcBasic(), false, [&]() -> bool {
        if (!list)
            return false;
        // The closure of this call: the ledger, held while the items live.
        auto self = std::dynamic_pointer_cast<TCustCAColection>(SelfRef());
        // The user is reached from the customer through its account book. If a step of this chain
        // gives null, the maintenance link is left out and the other items are still added.
        auto bookSyntax = query<IAccountBookSyntax>(cust_);
        auto book = query<IOrvikAccountBookElement>(bookSyntax ? bookSyntax->GetAccountBook() : nullptr);
        auto user = book ? book->GetAccount() : nullptr;
        if (user && user->HasAnyRight(TavKinds::CRMRelationship))
            AddCustLedgerLink(*list, QStringLiteral("客户维护"), self, &ICustElement::GetCRMRelationship);
        AddCustLedgerLink(*list, QStringLiteral("预收余额"), self, &ICustElement::GetSplitAblePreReceived);
        TShortCutBuilder shown;
        shown.Caption = QStringLiteral("总账");
        list->Add(shown.BuildText());
        AddCustLedgerLink(*list, QStringLiteral("应收明细"), self, &ICustElement::GetHostReceiveAbleList);
        return true;
    });
}
