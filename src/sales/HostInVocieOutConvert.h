// The converter of the invoice issued: list rows (search rows for a
// non-zero flag), one invoice read, blank invoices.
#pragma once

#include "hosts/HostVoucherConvert.h"
#include "sales/AdvHostInVocieOutElement.h"
#include "sales/SrchHostInVocieOutElement.h"

class THostInVocieOutConvert
    : public THostVoucherConvert<THostInVocieOutElement, TAdvHostInVocieOutElement, TSrchHostInVocieOutElement> {
public:
    explicit THostInVocieOutConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "THostInVocieOutConvert") {}
};
