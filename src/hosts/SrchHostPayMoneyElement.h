// The payment to the provider as a row of the list of one host's
// documents: the provider as the company, the amount.
#pragma once

#include "hosts/HostPayMoneyElement.h"
#include "hosts/SrchHostVoucherRow.h"

class TSrchHostPayMoneyElement : public TSrchHostVoucherRow<THostPayMoneyElement> {};
