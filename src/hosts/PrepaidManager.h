// The navigator node of the prepayments to providers (预付主机款单): the
// prepayments still to be split first, then the standard lists.
#pragma once

#include "hosts/KindListsManager.h"
#include "hosts/PrePaidConvert.h"
#include "product/TavVoucherManager.h"

class TPrepaidManager : public TKindListsManager<TTavVoucherManager, TPrePaidConvert> {
public:
    TPrepaidManager();

protected:
    void AddLeadingLists() override;
};
