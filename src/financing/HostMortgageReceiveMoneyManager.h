// The navigator node of the monthly deductions (融资扣款单): this week's, this
// month's, the prior month's and this year's deductions, the query view and
// all deductions. Its IID is the kind's type GUID.
#pragma once

#include "hosts/HostKindManager.h"

class THostMortgageReceiveMoneyManager : public THostKindManager {
public:
    static const THostKindLists Lists;
    THostMortgageReceiveMoneyManager();

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    HResult DoLoad() override;
};
