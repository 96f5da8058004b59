#include "sales/MoneyInRegistration.h"

#include "core/SynchronizeRoutines.h"
#include "hosts/HostElementHostReceiveMoneyView.h"
#include "hosts/HostLeasingCACollection.h"
#include "hosts/KindRegistration.h"
#include "product/SalesDateRangeLists.h"
#include "sales/Adv2HostReceiveMoneyElement.h"
#include "sales/HostElementChargeReceiveMoneyListView.h"
#include "sales/HostInVocieOutManager.h"
#include "sales/HostLeasingReceivedCollection.h"
#include "sales/HostLeasingReceivedManager.h"
#include "sales/HostReceiveMoneyCollection.h"
#include "sales/HostReceiveMoneyManager.h"

void RegisterMoneyIn()
{
    RegisterKind<TAdvHostReceiveMoneyElement, THostReceiveMoneyConvert, THostReceiveMoneyManager>(TavKinds::HostReceiveMoney, 38, "THostReceiveMoneyManager");
    RegisterKind<TAdvHostLeasingReceivedElement, THostLeasingReceivedConvert, THostLeasingReceivedManager>(TavKinds::HostLeasingReceived, 42, "THostLeasingReceivedManager");
    RegisterKind<TAdvHostInVocieOutElement, THostInVocieOutConvert, THostInVocieOutManager>(TavKinds::HostInVocieOut, 39, "THostInVocieOutManager");

    THostElementHostReceiveMoneyView::SetRowClass([](const Ref<IInterface>& book, const TRowValues& row) -> Ref<IInterface> {
        auto receipt = std::make_shared<TAdv2HostReceiveMoneyElement>();
        receipt->SetAccountBook(book);
        for (int i = 0; i < row.size(); ++i)
            receipt->SetFieldFromRow(i, row[i]);
        auto element = std::static_pointer_cast<IHostVoucherElement>(receipt);
        if (auto sync = query<ISynchronizationAble>(element))
            sync->SetSyncState(SyncStateDone);
        return element;
    });
    THostLeasingCACollection::SetRepayments([](const Ref<IHostElement>& host) -> Ref<IInterface> {
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<THost_CA_HostLeasingReceived>(host));
    });

    RegisterKindList<TPreReceivedHostReceiveMoney>("TPreReceivedHostReceiveMoney");
    RegisterKindList<THostElementHostLeasingReceived>("THostElementHostLeasingReceived");
    RegisterKindList<THost_CA_HostLeasingReceived>("THost_CA_HostLeasingReceived");
    RegisterKindList<TCustHostLeasingReceived>("TCustHostLeasingReceived");
    RegisterKindList<TPreReceivedLeasingReceived>("TPreReceivedLeasingReceived");
    TTavVoucherClasses::RegisterList(QStringLiteral("THostElementChargeReceiveMoneyListView"),
                                     [](const Ref<IInterface>& host) -> Ref<IInterface> {
                                         return std::static_pointer_cast<IAccountBookSyntax>(
                                             std::make_shared<THostElementChargeReceiveMoneyListView>(query<IHostElement>(host)));
                                     });

    // The customers' receipts of a period that the business reports and charts open.
    TSalesDateRangeLists::Register(TSalesDateRangeLists::TKind::CustHostReceiveMoney,
                                   [](const TDateRange& range, const QString& caption, const Ref<IInterface>&) -> Ref<IInterface> {
                                       return std::static_pointer_cast<IAccountBookSyntax>(
                                           std::make_shared<TDateRangeCustHostReceiveMoney>(range, caption));
                                   });
    TSalesDateRangeLists::Register(
        TSalesDateRangeLists::TKind::SalePlaceCustHostReceiveMoney,
        [](const TDateRange& range, const QString& caption, const Ref<IInterface>& salePlace) -> Ref<IInterface> {
            return std::static_pointer_cast<IAccountBookSyntax>(
                std::make_shared<TDateRangeSalePlaceCustHostReceiveMoney>(range, salePlace, caption));
        });
}
