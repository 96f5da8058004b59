// The converter of the receipt into storage: list rows (search rows for a
// non-zero flag), one receipt read, blank receipts.
#pragma once

#include "hosts/AdvHostInStorageElement.h"
#include "hosts/HostVoucherConvert.h"
#include "hosts/SrchHostInStorageElement.h"

class THostInStorageConvert
    : public THostVoucherConvert<THostInStorageElement, TAdvHostInStorageElement, TSrchHostInStorageElement> {
public:
    explicit THostInStorageConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "THostInStorageConvert") {}
};
