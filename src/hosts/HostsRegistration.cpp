#include "hosts/HostsRegistration.h"

#include "hosts/AdvHostInStorageElement.h"
#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/FilterHostCollection.h"
#include "hosts/FilterHostElement.h"
#include "data/DerivedKinds.h"
#include "hosts/HostElement.h"
#include "hosts/HostPayMoneyElement.h"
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
#include "hosts/PrepaidElement.h"
#include "hosts/PrepaidManager.h"
#include "hosts/SalePlaceHostToCust.h"
#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"

namespace {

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
    RegisterKindClasses<TAdvHostInStorageElement, THostInStorageConvert>(TavKinds::HostInStorage);
    RegisterKindClasses<TAdvHostMoveStorageElement, THostMoveStorageConvert>(TavKinds::HostMoveStorage);
    RegisterKindClasses<TAdvHostToCustElement, THostToCustConvert>(TavKinds::HostToCust);
    TTavVoucherClasses::RegisterList(QStringLiteral("TSalePlaceHostToCust"), OwnedListMaker<TSalePlaceHostToCust>());

    RegisterKindClasses<TAdvHostProviderAgreementElement, THostProviderAgreementConvert>(TavKinds::HostProviderAgreement);
    RegisterKindClasses<TAdvHostPayMoneyElement, THostPayMoneyConvert>(TavKinds::HostPayMoney);
    RegisterKindClasses<TAdvPrepaidElement, TPrePaidConvert>(TavKinds::Prepaid);
    RegisterKindClasses<TAdvHostInVocieReceivedElement, THostInVocieReceivedConvert>(TavKinds::HostInVocieReceived);
    RegisterKindClasses<TAdvFreightInVocieReceivedElement, TFreightInVocieReceivedConvert>(TavKinds::FreightInVocieReceived);
    RegisterKindClasses<TAdvHostFactorExtPriceElement, THostFactorExtPriceConvert>(TavKinds::HostFactorExtPrice);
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
    TTavModuleTree::Register(KindManagerEntry<THostInStorageManager>(26, "THostInStorageManager"));
    TTavModuleTree::Register(KindManagerEntry<THostMoveStorageManager>(27, "THostMoveStorageManager"));
    TTavModuleTree::Register(KindManagerEntry<THostToCustManager>(29, "THostToCustManager"));
    TTavModuleTree::Register(KindManagerEntry<TPrepaidManager>(43, "TPrepaidManager"));
    TTavModuleTree::Register(KindManagerEntry<THostProviderAgreementManager>(44, "THostProviderAgreementManager"));
    TTavModuleTree::Register(KindManagerEntry<THostPayMoneyManager>(45, "THostPayMoneyManager"));
    TTavModuleTree::Register(KindManagerEntry<THostInVocieReceivedManager>(46, "THostInVocieReceivedManager"));
    TTavModuleTree::Register(KindManagerEntry<TFreightInVocieReceivedManager>(47, "TFreightInVocieReceivedManager"));
    TTavModuleTree::Register(KindManagerEntry<THostFactorExtPriceManager>(49, "THostFactorExtPriceManager"));

    // Documents made from others: a prepayment split into a payment, a
    // delivery note's move note.
    TDerivedKinds::Register({TavKinds::Prepaid, TavKinds::HostPayMoney, QStringLiteral("分解"),
                             [](const Ref<IInterface>& source, const Ref<IInterface>& document) -> HResult {
                                 auto prepaid = std::dynamic_pointer_cast<TPrepaidElement>(source);
                                 auto payment = std::dynamic_pointer_cast<THostPayMoneyElement>(document);
                                 return prepaid && payment ? prepaid->SplitInto(*payment, false) : E_FAIL;
                             }});
    TDerivedKinds::Register({TavKinds::HostToCust, TavKinds::HostMoveStorage, QStringLiteral("生成"), TDerivedKinds::SaveFrom});
}
