// The price adjustment as a row of the list of one host's documents: the
// price heading as the company, the signed amount.
#pragma once

#include "hosts/HostFactorExtPriceElement.h"
#include "hosts/SrchHostVoucherRow.h"

class TSrchHostFactorExtPriceElement : public TSrchHostVoucherRow<THostFactorExtPriceElement> {};
