// The advance repayment as a row of the list of one host's documents: the
// customer as the company, the amount.
#pragma once

#include "hosts/SrchHostVoucherRow.h"
#include "sales/HostLeasingReceivedElement.h"

class TSrchHostLeasingReceivedElement : public TSrchHostVoucherRow<THostLeasingReceivedElement> {};
