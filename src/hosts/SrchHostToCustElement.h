// The delivery note as a row of the list of one host's documents: the
// fifteen host-document columns, "customer(sale place)" as the company, no
// amount.
#pragma once

#include "hosts/HostToCustElement.h"
#include "hosts/HostSearchRow.h"

class TSrchHostToCustElement : public THostSearchRow<THostToCustElement> {
public:
    QVariant GetValue(int index) override;
};
