#include "hosts/HostsRegistration.h"

#include "hosts/AdvHostInStorageElement.h"
#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/FilterHostCollection.h"
#include "hosts/FilterHostElement.h"
#include "hosts/HostElement.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostInStorageManager.h"
#include "hosts/HostMoveStorageConvert.h"
#include "hosts/HostMoveStorageManager.h"
#include "hosts/FactorAgreementHostFactorExtPriceByHostElementCollection.h"
#include "hosts/FreightInVocieReceivedManager.h"
#include "hosts/HostFactorExtPriceManager.h"
#include "hosts/HostInVocieReceivedManager.h"
#include "hosts/HostPayMoneyManager.h"
#include "hosts/HostProviderAgreementManager.h"
#include "hosts/HostToCustConvert.h"
#include "hosts/KindRegistration.h"
#include "hosts/HostToCustManager.h"
#include "hosts/PrepaidManager.h"
#include "hosts/SalePlaceHostToCust.h"
#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"

namespace {

template <class TManager>
TModuleEntry HostsManagerEntry(int order, const char* name)
{
    return KindManagerEntry<TManager>(order, name);
}

template <class TAdv, class TConvert>
void RegisterHostKind(const QUuid& kind)
{
    RegisterKindClasses<TAdv, TConvert>(kind);
}

// A list of one element, by the list's class name.
template <class TList>
TTavVoucherClasses::TListMaker OwnedListMaker()
{
    return [](const Ref<IInterface>& owner) -> Ref<IInterface> { return query<IInterface>(std::make_shared<TList>(owner)); };
}

} // namespace

void RegisterHosts()
{
    TTavVoucherClasses::RegisterHost([]() -> Ref<IInterface> { return std::make_shared<THostElement>(); });
    // The document kinds: their list-row class and converter, one line each.
    RegisterHostKind<TAdvHostInStorageElement, THostInStorageConvert>(TavKinds::HostInStorage);
    RegisterHostKind<TAdvHostMoveStorageElement, THostMoveStorageConvert>(TavKinds::HostMoveStorage);
    RegisterHostKind<TAdvHostToCustElement, THostToCustConvert>(TavKinds::HostToCust);
    TTavVoucherClasses::RegisterList(QStringLiteral("TSalePlaceHostToCust"), OwnedListMaker<TSalePlaceHostToCust>());

    RegisterHostKind<TAdvHostProviderAgreementElement, THostProviderAgreementConvert>(TavKinds::HostProviderAgreement);
    RegisterHostKind<TAdvHostPayMoneyElement, THostPayMoneyConvert>(TavKinds::HostPayMoney);
    RegisterHostKind<TAdvPrepaidElement, TPrePaidConvert>(TavKinds::Prepaid);
    RegisterHostKind<TAdvHostInVocieReceivedElement, THostInVocieReceivedConvert>(TavKinds::HostInVocieReceived);
    RegisterHostKind<TAdvFreightInVocieReceivedElement, TFreightInVocieReceivedConvert>(TavKinds::FreightInVocieReceived);
    RegisterHostKind<TAdvHostFactorExtPriceElement, THostFactorExtPriceConvert>(TavKinds::HostFactorExtPrice);
    TTavVoucherClasses::RegisterList(QStringLiteral("TFactorAgreementHostFactorExtPriceByHostElementCollection"),
                                     [](const Ref<IInterface>& host) -> Ref<IInterface> {
                                         auto list = std::make_shared<TFactorAgreementHostFactorExtPriceByHostElementCollection>(
                                             query<IHostElement>(host));
                                         return std::static_pointer_cast<IAccountBookSyntax>(list);
                                     });

    TTavVoucherClasses::RegisterHostSearch(
        [](const QString& text, int column, bool contains) -> Ref<IInterface> {
            return std::make_shared<TFilterHostCollection>(text, column, contains);
        },
        []() -> Ref<IInterface> { return std::static_pointer_cast<IHostElement>(std::make_shared<TFilterHostElement>()); });

    // The managers of the module tree, at their places in its order.
    TTavModuleTree::Register(HostsManagerEntry<THostInStorageManager>(26, "THostInStorageManager"));
    TTavModuleTree::Register(HostsManagerEntry<THostMoveStorageManager>(27, "THostMoveStorageManager"));
    TTavModuleTree::Register(HostsManagerEntry<THostToCustManager>(29, "THostToCustManager"));
    TTavModuleTree::Register(HostsManagerEntry<TPrepaidManager>(43, "TPrepaidManager"));
    TTavModuleTree::Register(HostsManagerEntry<THostProviderAgreementManager>(44, "THostProviderAgreementManager"));
    TTavModuleTree::Register(HostsManagerEntry<THostPayMoneyManager>(45, "THostPayMoneyManager"));
    TTavModuleTree::Register(HostsManagerEntry<THostInVocieReceivedManager>(46, "THostInVocieReceivedManager"));
    TTavModuleTree::Register(HostsManagerEntry<TFreightInVocieReceivedManager>(47, "TFreightInVocieReceivedManager"));
    TTavModuleTree::Register(HostsManagerEntry<THostFactorExtPriceManager>(49, "THostFactorExtPriceManager"));
}
