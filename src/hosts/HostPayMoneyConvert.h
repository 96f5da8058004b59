// The converter of the payment to the provider: list rows (search rows for
// a non-zero flag), one payment read, blank payments.
#pragma once

#include "hosts/AdvHostPayMoneyElement.h"
#include "hosts/HostVoucherConvert.h"
#include "hosts/SrchHostPayMoneyElement.h"

class THostPayMoneyConvert
    : public THostVoucherConvert<THostPayMoneyElement, TAdvHostPayMoneyElement, TSrchHostPayMoneyElement> {
public:
    explicit THostPayMoneyConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "THostPayMoneyConvert") {}
};
