// The host fund voucher as a row of the list of one host's documents: the
// heading's name as the company, the signed amount, the kind as the type.
#pragma once

#include "hosts/SrchHostVoucherRow.h"
#include "sales/HostJournalAccountElement.h"

class TSrchHostJournalAccountElement : public TSrchHostVoucherRow<THostJournalAccountElement> {};
