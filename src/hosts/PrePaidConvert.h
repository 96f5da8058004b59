// The converter of the prepayment to a provider: list rows (search rows
// for a non-zero flag), one prepayment read, blank prepayments.
#pragma once

#include "hosts/AdvPrepaidElement.h"
#include "hosts/HostVoucherConvert.h"
#include "hosts/SrchPrepaidElement.h"

class TPrePaidConvert : public THostVoucherConvert<TPrepaidElement, TAdvPrepaidElement, TSrchPrepaidElement> {
public:
    explicit TPrePaidConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "TPrePaidConvert") {}
};
