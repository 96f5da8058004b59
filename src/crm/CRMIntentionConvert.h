// The converter of the intention plans: list rows (search rows for a
// non-zero flag), one plan read, blank plans.
#pragma once

#include "crm/AdvCRMIntentionElement.h"
#include "hosts/HostVoucherConvert.h"

class TCRMIntentionConvert
    : public THostVoucherConvert<TCRMIntentionElement, TAdvCRMIntentionElement, TSrchCRMIntentionElement> {
public:
    explicit TCRMIntentionConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "TCRMIntentionConvert") {}
};
