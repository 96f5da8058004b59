/*
 * Ties the node to the deduction kind through its type IID and loads the standard lists from
 * Lists; rows become documents through a converter bound to the node's account book.
 */
#include "financing/HostMortgageReceiveMoneyManager.h"

#include "financing/AdvHostMortgageReceiveMoneyElement.h"

const THostKindLists THostMortgageReceiveMoneyManager::Lists{.PriorMonth = QUuid(QStringLiteral("{B49A4199-ED94-4128-8EC2-3C1475C3337B}"))};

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
