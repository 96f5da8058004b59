// The navigator node of the payments to providers (主机付款单).
#pragma once

#include "hosts/HostPayMoneyConvert.h"
#include "hosts/KindListsManager.h"
#include "product/TavHostVoucherManager.h"

class THostPayMoneyManager : public TKindListsManager<TTavHostVoucherManager, THostPayMoneyConvert> {
public:
    // Only PriorMonth is named in the initialiser, so any other member of that aggregate keeps its
    // default; TypeIID ties the node to the payment kind.
    THostPayMoneyManager()
        : TKindListsManager(THostPayMoneyElement::TypeIID,
                            {.PriorMonth = QUuid(QStringLiteral("{B49A4199-ED94-4128-8EC2-3C1475C3337B}"))})
    {
    }
};
