// The navigator node of the customer agreements (主机客户合同): this week's,
// this month's, the prior month's and this year's agreements, the query view
// and all agreements, read through the agreement's converter. Its IID is the
// kind's type GUID.
#pragma once

#include "hosts/HostKindManager.h"

class THostCustAgreementManager : public THostKindManager {
public:
    static const THostKindLists Lists;
    THostCustAgreementManager();

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    HResult DoLoad() override;
};
