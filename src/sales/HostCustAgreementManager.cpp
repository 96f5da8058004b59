#include "sales/HostCustAgreementManager.h"

#include "sales/HostCustAgreementConvert.h"

const THostKindLists THostCustAgreementManager::Lists{
    QUuid(QStringLiteral("{2D395868-8F37-4319-A835-BF966861CDAB}")), QUuid(QStringLiteral("{C78FB280-8410-4104-889B-027E87EE47A7}")),
    QUuid(QStringLiteral("{7C5C2EA4-7A31-4AD6-941E-031DAB2B0152}")), QUuid(QStringLiteral("{E9E827CE-A248-48C9-A3B2-C274AD895AD9}")),
    QUuid(QStringLiteral("{6F251A4C-3AE9-4B83-B7F1-997FFEB19E28}"))};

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
