#include "financing/HostMortgageAgreementManager.h"

#include "financing/FinancingLog.h"
#include "financing/HostMortgageAgreementConvert.h"
#include "financing/MortgageKanBans.h"

const THostKindLists THostMortgageAgreementManager::Lists{
    QUuid(QStringLiteral("{2D395868-8F37-4319-A835-BF966861CDAB}")), QUuid(QStringLiteral("{C78FB280-8410-4104-889B-027E87EE47A7}")),
    QUuid(QStringLiteral("{61E64CB0-A868-4DDF-BAC1-C93FA41C336C}")), QUuid(QStringLiteral("{E9E827CE-A248-48C9-A3B2-C274AD895AD9}")),
    QUuid(QStringLiteral("{6F251A4C-3AE9-4B83-B7F1-997FFEB19E28}"))};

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
