// The move note as a row of the list of one host's documents: the fifteen
// host-document columns, the new place as the company, no amount.
#pragma once

#include "hosts/HostMoveStorageElement.h"

class TSrchHostMoveStorageElement : public THostMoveStorageElement {
public:
    int GetColumnCount() override { return GetHostColumnCount(); }
    QString GetColumnCaption(int index) override { return GetHostColumnCaption(index); }
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override { return GetHostColumnKind(index); }
    unsigned GetColumnFlags(int index) override { return GetHostColumnAttr(index); }
};
