// The converter of the customer agreement: list rows (search rows for a
// non-zero flag), one agreement read, blank agreements.
#pragma once

#include "hosts/HostVoucherConvert.h"
#include "sales/AdvHostCustAgreementElement.h"
#include "sales/SrchHostCustAgreementElement.h"

class THostCustAgreementConvert : public THostVoucherConvert<THostCustAgreementElement, TAdVHostCustAgreementElement,
                                                             TSrchHostCustAgreementElement> {
public:
    explicit THostCustAgreementConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "THostCustAgreementConvert") {}
};
