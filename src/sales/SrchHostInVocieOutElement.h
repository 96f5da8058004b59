// The invoice issued as a row of the list of one host's documents: the
// buyer's name as the company, the total.
#pragma once

#include "hosts/SrchHostVoucherRow.h"
#include "sales/HostInVocieOutElement.h"

class TSrchHostInVocieOutElement : public TSrchHostVoucherRow<THostInVocieOutElement> {};
