// The move note as a row of the list of one host's documents: the fifteen
// host-document columns, the new place as the company, no amount.
#pragma once

#include "hosts/HostMoveStorageElement.h"
#include "hosts/HostSearchRow.h"

class TSrchHostMoveStorageElement : public THostSearchRow<THostMoveStorageElement> {
public:
    QVariant GetValue(int index) override;
};
