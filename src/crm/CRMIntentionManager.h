// The navigator folder of the intention plans (客户业务意向): the standard
// lists of the kind.
#pragma once

#include "crm/CRMIntentionConvert.h"
#include "hosts/KindListsManager.h"
#include "product/TavVoucherManager.h"

class TCRMIntentionManager : public TKindListsManager<TTavVoucherManager, TCRMIntentionConvert> {
public:
    TCRMIntentionManager();
};
