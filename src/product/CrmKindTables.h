// The tables of the CRM plans, each declared once: the columns every
// followed plan starts with (its progress, sale place and customer, and for
// the intention and the debt the contact person) are declared once for
// them, each plan adding only its own. The registry takes their view names
// and field lists from here, the plans their statements and row readers.
#pragma once

#include "data/KindTable.h"
#include "product/TavDataViewCrm.h"

namespace CrmKindTables {

const TKindTable<TTavDataView::CRMRelationship>& Relationship();
const TKindTable<TTavDataView::CRMIntention>& Intention();
const TKindTable<TTavDataView::CRMDebt>& Debt();
const TKindTable<TTavDataView::CRMHostCheck>& HostCheck();

} // namespace CrmKindTables
