// The freight invoice received as a row of the list of one host's documents: the
// provider as the company, price + tax as the amount.
#pragma once

#include "hosts/FreightInVocieReceivedElement.h"
#include "hosts/SrchHostVoucherRow.h"

class TSrchFreightInVocieReceivedElement : public TSrchHostVoucherRow<TFreightInVocieReceivedElement> {};
