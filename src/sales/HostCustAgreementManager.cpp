/*
 * Sets up the navigator node of the customer agreements: its kind's IID, a new converter on the
 * node's account book for each request, and a standard load of the lists.
 */
#include "sales/HostCustAgreementManager.h"

#include "sales/HostCustAgreementConvert.h"

const THostKindLists THostCustAgreementManager::Lists{.PriorMonth = QUuid(QStringLiteral("{7C5C2EA4-7A31-4AD6-941E-031DAB2B0152}"))};

THostCustAgreementManager::THostCustAgreementManager()
{
    SetIID(THostCustAgreementElement::TypeIID);
}

Ref<IVoucherConvert> THostCustAgreementManager::CreateConverter()
{
    return std::make_shared<THostCustAgreementConvert>(GetAccountBook());
}

HResult THostCustAgreementManager::DoLoad()
{
    return LoadStandardLists(Lists);
}
