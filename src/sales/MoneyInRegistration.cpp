#include "sales/MoneyInRegistration.h"

#include "core/SynchronizeRoutines.h"
#include "hosts/HostElementHostReceiveMoneyView.h"
#include "hosts/HostLeasingCACollection.h"
#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"
#include "sales/Adv2HostReceiveMoneyElement.h"
#include "sales/HostElementChargeReceiveMoneyListView.h"
#include "sales/HostInVocieOutManager.h"
#include "sales/HostLeasingReceivedCollection.h"
#include "sales/HostLeasingReceivedManager.h"
#include "sales/HostReceiveMoneyCollection.h"
#include "sales/HostReceiveMoneyManager.h"

namespace {

template <class TManager>
TModuleEntry MoneyInManagerEntry(int order, const char* name)
{
    return {order, true, QString::fromLatin1(name),
            [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                auto manager = std::make_shared<TManager>();
                manager->SetAccountBook(book);
                return query<IInterface>(manager);
            }};
}

template <class TAdv, class TConvert>
void RegisterMoneyInKind(const QUuid& kind)
{
    TTavVoucherClasses::Register(
        kind, {[]() -> Ref<IInterface> { return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TAdv>()); },
               [](const Ref<IInterface>& book) -> Ref<IVoucherConvert> { return std::make_shared<TConvert>(book); }});
}

template <class TList>
void RegisterMoneyInList(const char* className)
{
    TTavVoucherClasses::RegisterList(QString::fromLatin1(className), [](const Ref<IInterface>& owner) -> Ref<IInterface> {
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TList>(owner));
    });
}

} // namespace

void RegisterMoneyIn()
{
    RegisterMoneyInKind<TAdvHostReceiveMoneyElement, THostReceiveMoneyConvert>(TavKinds::HostReceiveMoney);
    RegisterMoneyInKind<TAdvHostLeasingReceivedElement, THostLeasingReceivedConvert>(TavKinds::HostLeasingReceived);
    RegisterMoneyInKind<TAdvHostInVocieOutElement, THostInVocieOutConvert>(TavKinds::HostInVocieOut);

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

    RegisterMoneyInList<TPreReceivedHostReceiveMoney>("TPreReceivedHostReceiveMoney");
    RegisterMoneyInList<THostElementHostLeasingReceived>("THostElementHostLeasingReceived");
    RegisterMoneyInList<THost_CA_HostLeasingReceived>("THost_CA_HostLeasingReceived");
    RegisterMoneyInList<TCustHostLeasingReceived>("TCustHostLeasingReceived");
    RegisterMoneyInList<TPreReceivedLeasingReceived>("TPreReceivedLeasingReceived");
    TTavVoucherClasses::RegisterList(QStringLiteral("THostElementChargeReceiveMoneyListView"),
                                     [](const Ref<IInterface>& host) -> Ref<IInterface> {
                                         return std::static_pointer_cast<IAccountBookSyntax>(
                                             std::make_shared<THostElementChargeReceiveMoneyListView>(query<IHostElement>(host)));
                                     });

    TTavModuleTree::Register(MoneyInManagerEntry<THostReceiveMoneyManager>(38, "THostReceiveMoneyManager"));
    TTavModuleTree::Register(MoneyInManagerEntry<THostInVocieOutManager>(39, "THostInVocieOutManager"));
    TTavModuleTree::Register(MoneyInManagerEntry<THostLeasingReceivedManager>(42, "THostLeasingReceivedManager"));
}
