// The charge agreement as a row of the list of one host's documents:
// "customer(sale place)" as the company, the charge total as the amount.
#pragma once

#include "hosts/SrchHostVoucherRow.h"
#include "sales/HostChargeAgreementElement.h"

class TSrchHostChargeAgreementElement : public TSrchHostVoucherRow<THostChargeAgreementElement> {};
