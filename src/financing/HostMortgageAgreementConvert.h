// The converter of the mortgage agreement: list rows (search rows for a
// non-zero flag), one agreement read, blank agreements.
#pragma once

#include "financing/AdvHostMortgageAgreementElement.h"
#include "financing/SrchHostMortgageAgreementElement.h"
#include "hosts/HostVoucherConvert.h"

class THostMortgageAgreementConvert
    : public THostVoucherConvert<THostMortgageAgreementElement, TAdvHostMortgageAgreementElement,
                                 TSrchHostMortgageAgreementElement> {
public:
    explicit THostMortgageAgreementConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "THostMortgageAgreementConvert")
    {
    }
};
