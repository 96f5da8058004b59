// The converter of the relationship plans: list rows (search rows for a
// non-zero flag), one plan read, blank plans.
#pragma once

#include "crm/AdvCRMRelationshipElement.h"
#include "hosts/HostVoucherConvert.h"

class TCRMRelationshipConvert
    : public THostVoucherConvert<TCRMRelationshipElement, TAdvCRMRelationshipElement, TSrchCRMRelationshipElement> {
public:
    explicit TCRMRelationshipConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "TCRMRelationshipConvert") {}
};
