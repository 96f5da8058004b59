// The receipt into storage as a row of the list of one host's documents:
// the fifteen host-document columns, the provider as the company.
#pragma once

#include "hosts/HostInStorageElement.h"
#include "hosts/HostSearchRow.h"

class TSrchHostInStorageElement : public THostSearchRow<THostInStorageElement> {
public:
    QVariant GetValue(int index) override;
};
