// The mortgage agreement as a row of one host's documents: the fifteen
// host-document columns, "customer(sale place)" as the company, the loan as
// the amount and the kind's caption as the type.
#pragma once

#include "financing/HostMortgageAgreementElement.h"
#include "hosts/HostSearchRow.h"

class TSrchHostMortgageAgreementElement : public THostSearchRow<THostMortgageAgreementElement> {
public:
    QVariant GetValue(int index) override;
};
