// The navigator node of the charge agreements (主机费用明细单): this week's,
// this month's, the prior month's and this year's documents, the query view
// and all documents. Its IID is the kind's type GUID.
#pragma once

#include "hosts/HostKindManager.h"

class THostChargeAgreementManager : public THostKindManager {
public:
    static const THostKindLists Lists;
    THostChargeAgreementManager();

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    HResult DoLoad() override;
};
