// The navigator node of the freight invoices received (运费进项发票): its
// own lists of this week, this month, the prior month and this year, the
// year query and all invoices.
#pragma once

#include "hosts/FreightInVocieReceivedConvert.h"
#include "product/TavHostVoucherManager.h"

class TFreightInVocieReceivedManager : public TTavHostVoucherManager {
public:
    TFreightInVocieReceivedManager();

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    HResult DoLoad() override;
};
