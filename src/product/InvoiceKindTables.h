// The tables of the invoices, each declared once: the host and freight
// invoices received from a provider (one record, two views) and the invoice
// issued to a customer. The registry takes their view names and field lists
// from here, the documents their statements and row readers.
#pragma once

#include "data/KindTable.h"
#include "product/TavDataViewMoney.h"

namespace InvoiceKindTables {

const TKindTable<TTavDataView::InvoiceReceived>& HostInVocieReceived();
const TKindTable<TTavDataView::InvoiceReceived>& FreightInVocieReceived();
const TKindTable<TTavDataView::HostInVocieOut>& HostInVocieOut();

} // namespace InvoiceKindTables
