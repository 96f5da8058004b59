#include "sales/SalesRegistration.h"

#include "product/TavModuleTree.h"
#include "product/TavVoucherKinds.h"
#include "sales/HostChargeAgreementConvert.h"
#include "sales/HostChargeAgreementManager.h"
#include "sales/HostCustAgreementCollection.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/HostCustAgreementManager.h"

namespace {

template <class TManager>
TModuleEntry SalesManagerEntry(int order, const char* name)
{
    return {order, true, QString::fromLatin1(name),
            [](const Ref<IInterface>& book, const Ref<IAccountElement>&) -> Ref<IInterface> {
                auto manager = std::make_shared<TManager>();
                manager->SetAccountBook(book);
                return query<IInterface>(manager);
            }};
}

template <class TAdv, class TConvert>
void RegisterSalesKind(const QUuid& kind)
{
    TTavVoucherClasses::Register(
        kind, {[]() -> Ref<IInterface> { return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TAdv>()); },
               [](const Ref<IInterface>& book) -> Ref<IVoucherConvert> { return std::make_shared<TConvert>(book); }});
}

} // namespace

void RegisterSales()
{
    RegisterSalesKind<TAdVHostCustAgreementElement, THostCustAgreementConvert>(TavKinds::HostCustAgreement);
    RegisterSalesKind<TAdVHostChargeAgreementElement, THostChargeAgreementConvert>(TavKinds::HostChargeAgreement);
    TTavVoucherClasses::RegisterList(QStringLiteral("TOrganHostCustAgreementCollection"),
                                     [](const Ref<IInterface>& organ) -> Ref<IInterface> {
                                         return query<IInterface>(std::make_shared<TOrganHostCustAgreementCollection>(organ));
                                     });
    TTavModuleTree::Register(SalesManagerEntry<THostCustAgreementManager>(35, "THostCustAgreementManager"));
    TTavModuleTree::Register(SalesManagerEntry<THostChargeAgreementManager>(36, "THostChargeAgreementManager"));
}
