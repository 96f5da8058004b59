/*
 * Connects the money-in documents and lists to the places that open them, by handing over
 * factories instead of objects. Nothing is built here: each factory makes a new list or row when
 * it is called, from the host, book, row or date range it is given. The casts in the factories
 * name the base through which each object is returned as IInterface.
 */
#include "sales/MoneyInRegistration.h"

#include "core/SynchronizeRoutines.h"
#include "hosts/HostElementHostReceiveMoneyView.h"
#include "hosts/HostLeasingCACollection.h"
#include "hosts/KindRegistration.h"
#include "product/SalesDateRangeLists.h"
#include "sales/Adv2HostReceiveMoneyElement.h"
#include "sales/HostElementChargeReceiveMoneyListView.h"
#include "sales/HostLeasingReceivedCollection.h"
#include "sales/HostReceiveMoneyCollection.h"

void RegisterMoneyIn()
{
    // The document kinds: each registers its list-row class, converter and
    // manager from its own file.
    TKindClassRegistration::Run(TKindClassSet::MoneyIn);

    // Turns one row of values into a receipt element. The position in the row is the field index,
    // so row[3] goes to SetFieldFromRow as field 3, and the column order of the query behind the
    // view must match the element's numbering.
    THostElementHostReceiveMoneyView::SetRowClass([](const Ref<IInterface>& book, const TRowValues& row) -> Ref<IInterface> {
        auto receipt = std::make_shared<TAdv2HostReceiveMoneyElement>();
        receipt->SetAccountBook(book);
        for (int i = 0; i < row.size(); ++i)
            receipt->SetFieldFromRow(i, row[i]);
        auto element = std::static_pointer_cast<IHostVoucherElement>(receipt);
        // The fields have just been taken from the row, so the element is marked as synchronized
        // already.
        if (auto sync = query<ISynchronizationAble>(element))
            sync->SetSyncState(SyncStateDone);
        return element;
    });
    // The advance account's collection gets its repayment list through this factory, so a fresh
    // list is made for the host passed in each call. The same class is also registered by name
    // below.
    THostLeasingCACollection::SetRepayments([](const Ref<IHostElement>& host) -> Ref<IInterface> {
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<THost_CA_HostLeasingReceived>(host));
    });

    RegisterKindList<TPreReceivedHostReceiveMoney>("TPreReceivedHostReceiveMoney");
    RegisterKindList<THostElementHostLeasingReceived>("THostElementHostLeasingReceived");
    RegisterKindList<THost_CA_HostLeasingReceived>("THost_CA_HostLeasingReceived");
    RegisterKindList<TCustHostLeasingReceived>("TCustHostLeasingReceived");
    RegisterKindList<TPreReceivedLeasingReceived>("TPreReceivedLeasingReceived");
    // Written out because the constructor takes a host element while the factory receives a plain
    // interface. An object that is not a host reaches the constructor as null.
    TTavVoucherClasses::RegisterList(QStringLiteral("THostElementChargeReceiveMoneyListView"),
                                     [](const Ref<IInterface>& host) -> Ref<IInterface> {
                                         return std::static_pointer_cast<IAccountBookSyntax>(
                                             std::make_shared<THostElementChargeReceiveMoneyListView>(query<IHostElement>(host)));
                                     });

    // The customers' receipts of a period that the business reports and charts open.
    TSalesDateRangeLists::Register(TSalesDateRangeLists::TKind::CustHostReceiveMoney,
                                   [](const TDateRange& range, const QString& caption, const Ref<IInterface>&) -> Ref<IInterface> {
                                       // The third argument is left unnamed because this list
                                       // depends on the period and the caption alone.
                                       return std::static_pointer_cast<IAccountBookSyntax>(
                                           std::make_shared<TDateRangeCustHostReceiveMoney>(range, caption));
                                   });
    // Here the third argument matters: it is the sale place that narrows the list. The factory
    // receives it last, but the constructor takes it between the range and the caption, so keep
    // the two orders apart when changing either.
    TSalesDateRangeLists::Register(
        TSalesDateRangeLists::TKind::SalePlaceCustHostReceiveMoney,
        [](const TDateRange& range, const QString& caption, const Ref<IInterface>& salePlace) -> Ref<IInterface> {
            return std::static_pointer_cast<IAccountBookSyntax>(
                std::make_shared<TDateRangeSalePlaceCustHostReceiveMoney>(range, salePlace, caption));
        });
}
