// The navigator node of pre-received money (客户预收款单): the documents still
// to be split first, then the standard lists.
#pragma once

#include "hosts/KindListsManager.h"
#include "product/TavVoucherManager.h"
#include "sales/PreReceivedConvert.h"

class TPreReceivedManager : public TKindListsManager<TTavVoucherManager, TPreReceivedConvert> {
public:
    TPreReceivedManager();

protected:
    void AddLeadingLists() override;
};
