// The navigator folder of the intention plans (客户业务意向): the standard
// lists of the kind.
#pragma once

#include "crm/CRMIntentionConvert.h"
#include "hosts/KindListsManager.h"
#include "product/TavVoucherManager.h"

// The lists of the plan folders: this week, this month, the prior month,
// this year, the query view and all plans, each with its fixed IID.
TKindListIds CrmPlanListIds();

class TCRMIntentionManager : public TKindListsManager<TTavVoucherManager, TCRMIntentionConvert> {
public:
    TCRMIntentionManager();
};
