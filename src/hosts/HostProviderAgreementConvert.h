// The converter of the provider agreement: list rows (search rows for a
// non-zero flag), one agreement read, blank agreements.
#pragma once

#include "hosts/AdvHostProviderAgreementElement.h"
#include "hosts/HostVoucherConvert.h"
#include "hosts/SrchHostProviderAgreementElement.h"

class THostProviderAgreementConvert : public THostVoucherConvert<THostProviderAgreementElement,
                                                                 TAdvHostProviderAgreementElement,
                                                                 TSrchHostProviderAgreementElement> {
public:
    explicit THostProviderAgreementConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "THostProviderAgreementConvert")
    {
    }
};
