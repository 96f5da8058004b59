// The converter of the charge agreement: list rows (search rows for a
// non-zero flag), one agreement read, blank agreements.
#pragma once

#include "hosts/HostVoucherConvert.h"
#include "sales/AdvHostChargeAgreementElement.h"
#include "sales/SrchHostChargeAgreementElement.h"

class THostChargeAgreementConvert : public THostVoucherConvert<THostChargeAgreementElement, TAdVHostChargeAgreementElement,
                                                               TSrchHostChargeAgreementElement> {
public:
    explicit THostChargeAgreementConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "THostChargeAgreementConvert")
    {
    }
};
