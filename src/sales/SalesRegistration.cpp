#include "sales/SalesRegistration.h"

#include "data/DerivedKinds.h"
#include "hosts/KindRegistration.h"
#include "sales/HostChargeAgreementConvert.h"
#include "sales/HostChargeAgreementManager.h"
#include "sales/HostCustAgreementCollection.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/HostCustAgreementManager.h"

void RegisterSales()
{
    RegisterKindClasses<TAdVHostCustAgreementElement, THostCustAgreementConvert>(TavKinds::HostCustAgreement);
    RegisterKindClasses<TAdVHostChargeAgreementElement, THostChargeAgreementConvert>(TavKinds::HostChargeAgreement);
    TTavVoucherClasses::RegisterList(QStringLiteral("TOrganHostCustAgreementCollection"),
                                     [](const Ref<IInterface>& organ) -> Ref<IInterface> {
                                         return query<IInterface>(std::make_shared<TOrganHostCustAgreementCollection>(organ));
                                     });
    TTavModuleTree::Register(KindManagerEntry<THostCustAgreementManager>(35, "THostCustAgreementManager"));
    TTavModuleTree::Register(KindManagerEntry<THostChargeAgreementManager>(36, "THostChargeAgreementManager"));
    // A delivery note's customer agreement.
    TDerivedKinds::Register({TavKinds::HostToCust, TavKinds::HostCustAgreement, QStringLiteral("生成"), TDerivedKinds::SaveFrom});
}
