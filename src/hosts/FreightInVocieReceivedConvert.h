// The converter of the freight invoice received: list rows (search rows for a
// non-zero flag), one invoice read, blank invoices.
#pragma once

#include "hosts/AdvFreightInVocieReceivedElement.h"
#include "hosts/HostVoucherConvert.h"
#include "hosts/SrchFreightInVocieReceivedElement.h"

class TFreightInVocieReceivedConvert : public THostVoucherConvert<TFreightInVocieReceivedElement, TAdvFreightInVocieReceivedElement, TSrchFreightInVocieReceivedElement> {
public:
    explicit TFreightInVocieReceivedConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "TFreightInVocieReceivedConvert") {}
};
