// The converter of the host invoice received: list rows (search rows for a
// non-zero flag), one invoice read, blank invoices.
#pragma once

#include "hosts/AdvHostInVocieReceivedElement.h"
#include "hosts/HostVoucherConvert.h"
#include "hosts/SrchHostInVocieReceivedElement.h"

class THostInVocieReceivedConvert : public THostVoucherConvert<THostInVocieReceivedElement, TAdvHostInVocieReceivedElement, TSrchHostInVocieReceivedElement> {
public:
    explicit THostInVocieReceivedConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "THostInVocieReceivedConvert") {}
};
