/*
 * Gives the node the kind's GUID and fills it on load with the kanbans, in the order of the add
 * calls.
 */
#include "financing/HostLoanStepLogManager.h"

#include "financing/FinancingLog.h"
#include "financing/HostLoanStepLogElement.h"
#include "financing/LoanStepKanBans.h"

THostLoanStepLogManager::THostLoanStepLogManager()
{
    SetIID(THostLoanStepLogElement::TypeIID);
}

Ref<IVoucherConvert> THostLoanStepLogManager::CreateConverter()
{
    return std::make_shared<THostLoanStepLogConvert>(GetAccountBook());
}

HResult THostLoanStepLogManager::DoLoad()
{
    return Guarded(lcFinancing(), HResult(E_FAIL), [&]() -> HResult {
        // The account book is set before the kanban joins the list, so the node never holds one
        // without its book.
        const auto add = [this](std::shared_ptr<TLoanStepKanBanCollection> kanban) {
            kanban->SetAccountBook(GetAccountBook());
            AddList(std::static_pointer_cast<IElement>(kanban));
        };
        add(std::make_shared<TNotLoanedStepKanBanCollection>());
        add(std::make_shared<TThisYearLoanedStepKanBanCollection>());
        add(std::make_shared<TPriorYearLoanedStepKanBanCollection>());
        add(std::make_shared<TAllLoanedStepKanBanCollection>());
        return S_OK;
    });
}
