// The tables of the financing documents, each declared once: the registry
// takes their view names and field lists from here, the documents their
// statements and row readers.
#pragma once

#include "data/KindTable.h"
#include "product/TavDataViewDocuments.h"
#include "product/TavDataViewMoney.h"

namespace FinancingKindTables {

const TKindTable<TTavDataView::HostMortgageAgreement>& MortgageAgreement();
const TKindTable<TTavDataView::HostMortgageReceiveMoney>& MortgageReceiveMoney();
const TKindTable<TTavDataView::HostLoanStepLog>& LoanStepLog();

} // namespace FinancingKindTables
