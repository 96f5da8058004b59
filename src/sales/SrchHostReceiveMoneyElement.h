// The money received as a row of the list of one host's documents: the
// payer with the short source text as the company, the amount.
#pragma once

#include "hosts/SrchHostVoucherRow.h"
#include "sales/HostReceiveMoneyElement.h"

class TSrchHostReceiveMoneyElement : public TSrchHostVoucherRow<THostReceiveMoneyElement> {};
