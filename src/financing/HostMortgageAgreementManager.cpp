/*
 * Gives the general host-kind node its mortgage agreement parts: the kind's identity, a converter
 * bound to the node's account book, and a load step that puts the kanban ahead of the standard
 * lists.
 */
#include "financing/HostMortgageAgreementManager.h"

#include "financing/FinancingLog.h"
#include "financing/HostMortgageAgreementConvert.h"
#include "financing/MortgageKanBans.h"

const THostKindLists THostMortgageAgreementManager::Lists{.PriorMonth = QUuid(QStringLiteral("{61E64CB0-A868-4DDF-BAC1-C93FA41C336C}"))};

THostMortgageAgreementManager::THostMortgageAgreementManager()
{
    SetIID(THostMortgageAgreementElement::TypeIID);
}

Ref<IVoucherConvert> THostMortgageAgreementManager::CreateConverter()
{
    return std::make_shared<THostMortgageAgreementConvert>(GetAccountBook());
}

HResult THostMortgageAgreementManager::DoLoad()
{
    // An exception while the kanban is built or added becomes false, which ends the load with
    // E_FAIL before the standard lists are requested.
    const bool added = Guarded(lcFinancing(), false, [this] {
        auto kanban = std::make_shared<TNotCompleteMortageKanBanCollection>();
        kanban->SetAccountBook(GetAccountBook());
        AddList(std::static_pointer_cast<IElement>(kanban));
        return true;
    });
    if (!added)
        return E_FAIL;
    return LoadStandardLists(Lists);
}
