// The tables of the money documents, each declared once: the registry takes
// their view names and field lists from here, the documents their
// statements and row readers.
#pragma once

#include "data/KindTable.h"
#include "product/TavDataViewMoney.h"

namespace MoneyKindTables {

const TKindTable<TTavDataView::HostPayMoney>& HostPayMoney();
const TKindTable<TTavDataView::HostReceiveMoney>& HostReceiveMoney();
const TKindTable<TTavDataView::HostLeasingReceived>& HostLeasingReceived();
const TKindTable<TTavDataView::prepaid>& Prepaid();
const TKindTable<TTavDataView::PreReceived>& PreReceived();

} // namespace MoneyKindTables
