// The navigator folder of the host check plans (主机点检计划): the standard
// lists of the kind.
#pragma once

#include "crm/AdvCRMHostCheckElement.h"
#include "hosts/KindListsManager.h"
#include "product/TavHostVoucherManager.h"

class TCRMHostCheckManager : public TKindListsManager<TTavHostVoucherManager, TCrmHostCheckConvert> {
public:
    TCRMHostCheckManager();
};
