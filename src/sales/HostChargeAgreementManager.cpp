/*
 * Sets up the navigator node of the charge agreements: the constructor gives it the kind's type
 * IID, DoLoad fills in the standard lists, and THostChargeAgreementConvert handles the rows.
 */
#include "sales/HostChargeAgreementManager.h"

#include "sales/HostChargeAgreementConvert.h"

const THostKindLists THostChargeAgreementManager::Lists{.PriorMonth = QUuid(QStringLiteral("{E77F1544-8FF8-47B8-97CE-EE69C13D94A6}"))};

THostChargeAgreementManager::THostChargeAgreementManager()
{
    SetIID(THostChargeAgreementElement::TypeIID);
}

Ref<IVoucherConvert> THostChargeAgreementManager::CreateConverter()
{
    return std::make_shared<THostChargeAgreementConvert>(GetAccountBook());
}

HResult THostChargeAgreementManager::DoLoad()
{
    return LoadStandardLists(Lists);
}
