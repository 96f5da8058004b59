#include "financing/HostMortgageReceiveMoneyManager.h"

#include "financing/AdvHostMortgageReceiveMoneyElement.h"

const THostKindLists THostMortgageReceiveMoneyManager::Lists{
    QUuid(QStringLiteral("{2D395868-8F37-4319-A835-BF966861CDAB}")), QUuid(QStringLiteral("{C78FB280-8410-4104-889B-027E87EE47A7}")),
    QUuid(QStringLiteral("{B49A4199-ED94-4128-8EC2-3C1475C3337B}")), QUuid(QStringLiteral("{E9E827CE-A248-48C9-A3B2-C274AD895AD9}")),
    QUuid(QStringLiteral("{6F251A4C-3AE9-4B83-B7F1-997FFEB19E28}"))};

THostMortgageReceiveMoneyManager::THostMortgageReceiveMoneyManager()
{
    SetIID(THostMortgageReceiveMoneyElement::TypeIID);
}

Ref<IVoucherConvert> THostMortgageReceiveMoneyManager::CreateConverter()
{
    return std::make_shared<THostMortgageReceiveMoneyConvert>(GetAccountBook());
}

HResult THostMortgageReceiveMoneyManager::DoLoad()
{
    return LoadStandardLists(Lists);
}
