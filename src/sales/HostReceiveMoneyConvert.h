// The converter of the money received: list rows (search rows for a
// non-zero flag), one receipt read, blank receipts.
#pragma once

#include "hosts/HostVoucherConvert.h"
#include "sales/AdvHostReceiveMoneyElement.h"
#include "sales/SrchHostReceiveMoneyElement.h"

class THostReceiveMoneyConvert
    : public THostVoucherConvert<THostReceiveMoneyElement, TAdvHostReceiveMoneyElement, TSrchHostReceiveMoneyElement> {
public:
    explicit THostReceiveMoneyConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "THostReceiveMoneyConvert")
    {
    }
};
