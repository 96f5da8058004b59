// The tables of the fund vouchers (the host and the general one), each
// declared once: the vouchers take their insert and row reader from here.
// A voucher is written once and never edited, so no column is an edit's.
#pragma once

#include "data/KindTable.h"
#include "product/TavDataViewMoney.h"

namespace JournalKindTables {

const TKindTable<TTavDataView::CommJournalAccount>& CommJournalAccount();
const TKindTable<TTavDataView::HostJournalAccount>& HostJournalAccount();

} // namespace JournalKindTables
