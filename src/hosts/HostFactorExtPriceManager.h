// The navigator node of the price adjustments (主机结算调价单).
#pragma once

#include "hosts/HostFactorExtPriceConvert.h"
#include "hosts/KindListsManager.h"
#include "product/TavHostVoucherManager.h"

class THostFactorExtPriceManager : public TKindListsManager<TTavHostVoucherManager, THostFactorExtPriceConvert> {
public:
    // Only PriorMonth is named, so the other list settings keep their defaults. TypeIID is defined
    // in another source file and must be initialised before a manager is built.
    THostFactorExtPriceManager()
        : TKindListsManager(THostFactorExtPriceElement::TypeIID,
                            {.PriorMonth = QUuid(QStringLiteral("{8C89FFFF-5F8E-40C1-94C5-2D256FE841FB}"))})
    {
    }
};
