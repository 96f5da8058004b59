#include "sales/SalesRegistration.h"

#include "data/DerivedKinds.h"
#include "hosts/KindRegistration.h"
#include "sales/HostCustAgreementCollection.h"

void RegisterSales()
{
    // The document kinds: each registers its list-row class, converter and
    // manager from its own file.
    TKindClassRegistration::Run(TKindClassSet::Sales);
    TTavVoucherClasses::RegisterList(QStringLiteral("TOrganHostCustAgreementCollection"),
                                     [](const Ref<IInterface>& organ) -> Ref<IInterface> {
                                         return query<IInterface>(std::make_shared<TOrganHostCustAgreementCollection>(organ));
                                     });
    // A delivery note's customer agreement.
    TDerivedKinds::Register({TavKinds::HostToCust, TavKinds::HostCustAgreement, QStringLiteral("生成"), TDerivedKinds::SaveFrom});
}
