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
    RegisterKind<TAdVHostCustAgreementElement, THostCustAgreementConvert, THostCustAgreementManager>(TavKinds::HostCustAgreement, 35, "THostCustAgreementManager");
    RegisterKind<TAdVHostChargeAgreementElement, THostChargeAgreementConvert, THostChargeAgreementManager>(TavKinds::HostChargeAgreement, 36, "THostChargeAgreementManager");
    TTavVoucherClasses::RegisterList(QStringLiteral("TOrganHostCustAgreementCollection"),
                                     [](const Ref<IInterface>& organ) -> Ref<IInterface> {
                                         return query<IInterface>(std::make_shared<TOrganHostCustAgreementCollection>(organ));
                                     });
    // A delivery note's customer agreement.
    TDerivedKinds::Register({TavKinds::HostToCust, TavKinds::HostCustAgreement, QStringLiteral("生成"), TDerivedKinds::SaveFrom});
}
