#include "sales/HostChargeAgreementManager.h"

#include "sales/HostChargeAgreementConvert.h"

const THostKindLists THostChargeAgreementManager::Lists{
    QUuid(QStringLiteral("{2D395868-8F37-4319-A835-BF966861CDAB}")), QUuid(QStringLiteral("{C78FB280-8410-4104-889B-027E87EE47A7}")),
    QUuid(QStringLiteral("{E77F1544-8FF8-47B8-97CE-EE69C13D94A6}")), QUuid(QStringLiteral("{E9E827CE-A248-48C9-A3B2-C274AD895AD9}")),
    QUuid(QStringLiteral("{6F251A4C-3AE9-4B83-B7F1-997FFEB19E28}"))};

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
