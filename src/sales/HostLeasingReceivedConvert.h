// The converter of the advance repayment: list rows (search rows for a
// non-zero flag), one repayment read, blank repayments.
#pragma once

#include "hosts/HostVoucherConvert.h"
#include "sales/AdvHostLeasingReceivedElement.h"
#include "sales/SrchHostLeasingReceivedElement.h"

class THostLeasingReceivedConvert : public THostVoucherConvert<THostLeasingReceivedElement, TAdvHostLeasingReceivedElement,
                                                               TSrchHostLeasingReceivedElement> {
public:
    explicit THostLeasingReceivedConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "THostLeasingReceivedConvert")
    {
    }
};
