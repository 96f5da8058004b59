// The provider agreement as a row of the list of one host's documents: the
// provider as the company, the contract total as the amount.
#pragma once

#include "hosts/HostProviderAgreementElement.h"
#include "hosts/SrchHostVoucherRow.h"

class TSrchHostProviderAgreementElement : public TSrchHostVoucherRow<THostProviderAgreementElement> {};
