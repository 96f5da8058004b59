// The tables of the delivery note and the two agreements of a sale (the
// customer agreement and the charge agreement), each declared once: the
// registry takes their view names and field lists from here, the documents
// their statements and row readers.
#pragma once

#include "data/KindTable.h"
#include "product/TavDataViewDocuments.h"

namespace AgreementKindTables {

const TKindTable<TTavDataView::HostToCust>& HostToCust();
const TKindTable<TTavDataView::HostCustAgreement>& HostCustAgreement();
const TKindTable<TTavDataView::HostChargeAgreement>& HostChargeAgreement();

} // namespace AgreementKindTables
