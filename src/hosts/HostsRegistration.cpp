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
    // The document kinds: their list-row class, converter and manager at its
    // place in the module tree, one line each.
    RegisterKind<TAdvHostInStorageElement, THostInStorageConvert, THostInStorageManager>(TavKinds::HostInStorage, 26, "THostInStorageManager");
    RegisterKind<TAdvHostMoveStorageElement, THostMoveStorageConvert, THostMoveStorageManager>(TavKinds::HostMoveStorage, 27, "THostMoveStorageManager");
    RegisterKind<TAdvHostToCustElement, THostToCustConvert, THostToCustManager>(TavKinds::HostToCust, 29, "THostToCustManager");
    TTavVoucherClasses::RegisterList(QStringLiteral("TSalePlaceHostToCust"), OwnedListMaker<TSalePlaceHostToCust>());

    RegisterKind<TAdvHostProviderAgreementElement, THostProviderAgreementConvert, THostProviderAgreementManager>(TavKinds::HostProviderAgreement, 44, "THostProviderAgreementManager");
    RegisterKind<TAdvHostPayMoneyElement, THostPayMoneyConvert, THostPayMoneyManager>(TavKinds::HostPayMoney, 45, "THostPayMoneyManager");
    RegisterKind<TAdvPrepaidElement, TPrePaidConvert, TPrepaidManager>(TavKinds::Prepaid, 43, "TPrepaidManager");
    RegisterKind<TAdvHostInVocieReceivedElement, THostInVocieReceivedConvert, THostInVocieReceivedManager>(TavKinds::HostInVocieReceived, 46, "THostInVocieReceivedManager");
    RegisterKind<TAdvFreightInVocieReceivedElement, TFreightInVocieReceivedConvert, TFreightInVocieReceivedManager>(TavKinds::FreightInVocieReceived, 47, "TFreightInVocieReceivedManager");
    RegisterKind<TAdvHostFactorExtPriceElement, THostFactorExtPriceConvert, THostFactorExtPriceManager>(TavKinds::HostFactorExtPrice, 49, "THostFactorExtPriceManager");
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
