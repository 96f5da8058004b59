// The navigator folder of the relationship plans (客户关系维护): the plans
// of customers without a sale agreement first, then the standard lists.
#pragma once

#include "crm/CRMRelationshipConvert.h"
#include "hosts/KindListsManager.h"
#include "product/TavVoucherManager.h"

class TCRMRelationshipManager : public TKindListsManager<TTavVoucherManager, TCRMRelationshipConvert> {
public:
    TCRMRelationshipManager();

protected:
    void AddLeadingLists() override;
};
