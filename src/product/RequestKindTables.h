// The tables of the requests (delivery, fee and general requests), each
// declared once: the registry takes their view names and field lists from
// here, the requests their statements and row readers. A new request row is
// posted by the table's default (no Status in the insert); an edit writes
// the texts, the date and every own column.
#pragma once

#include "data/KindTable.h"
#include "product/TavDataViewDocuments.h"
#include "product/TavDataViewMoney.h"

namespace RequestKindTables {

const TKindTable<TTavDataView::HostToCustRequest>& HostToCustRequest();
const TKindTable<TTavDataView::FeesRequest>& FeesRequest();
const TKindTable<TTavDataView::CommRequest>& CommRequest();

} // namespace RequestKindTables
