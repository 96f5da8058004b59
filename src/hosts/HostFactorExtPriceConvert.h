// The converter of the price adjustment: list rows (search rows for a
// non-zero flag), one adjustment read, blank adjustments.
#pragma once

#include "hosts/AdvHostFactorExtPriceElement.h"
#include "hosts/HostVoucherConvert.h"
#include "hosts/SrchHostFactorExtPriceElement.h"

class THostFactorExtPriceConvert : public THostVoucherConvert<THostFactorExtPriceElement, TAdvHostFactorExtPriceElement,
                                                              TSrchHostFactorExtPriceElement> {
public:
    explicit THostFactorExtPriceConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "THostFactorExtPriceConvert")
    {
    }
};
