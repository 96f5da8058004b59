// The navigator node of the loan-step logs (主机融资进度): only the four
// kanbans, not loaned, loaned this year, last year and in all; no period
// lists. Its IID is the kind's type GUID.
#pragma once

#include "product/TavHostVoucherManager.h"

class THostLoanStepLogManager : public TTavHostVoucherManager {
public:
    THostLoanStepLogManager();

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    HResult DoLoad() override;
};
