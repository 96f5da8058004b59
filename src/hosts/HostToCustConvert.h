// The converter of the delivery note: list rows (search rows for a non-zero
// flag), one note read, blank notes.
#pragma once

#include "hosts/AdvHostToCustElement.h"
#include "hosts/HostVoucherConvert.h"
#include "hosts/SrchHostToCustElement.h"

class THostToCustConvert
    : public THostVoucherConvert<THostToCustElement, TAdvHostToCustElement, TSrchHostToCustElement> {
public:
    explicit THostToCustConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "THostToCustConvert") {}
};
