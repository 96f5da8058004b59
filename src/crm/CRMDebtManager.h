// The navigator folder of the debt plans (客户债权催收): the standard lists
// of the kind.
#pragma once

#include "crm/AdvCRMDebtElement.h"
#include "hosts/KindListsManager.h"
#include "product/TavVoucherManager.h"

class TCRMDebtManager : public TKindListsManager<TTavVoucherManager, TCRMDebtConvert> {
public:
    TCRMDebtManager();
};
