// The navigator node of the mortgage agreements (主机融资合同): the kanban of
// hosts whose deductions are not complete, then this week's, this month's,
// the prior month's and this year's agreements, the query view and all
// agreements. Its IID is the kind's type GUID.
#pragma once

#include "hosts/HostKindManager.h"

class THostMortgageAgreementManager : public THostKindManager {
public:
    static const THostKindLists Lists;
    THostMortgageAgreementManager();

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    HResult DoLoad() override;
};
