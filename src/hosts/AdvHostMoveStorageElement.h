// The move note as a row of its lists: twelve columns of its own before the
// five common document columns.
#pragma once

#include "hosts/HostMoveStorageElement.h"

class TAdvHostMoveStorageElement : public THostMoveStorageElement {
public:
    int GetOwnColumnCount() override { return 12; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // -1 (hidden) for the engine model, engine number and configuration.
    int GetOwnColumnKind(int column) override { return column >= 3 && column <= 5 ? -1 : 0; }
    // The move type of a move other than internal in olive.
    unsigned GetOwnColumnFlags(int column) override;
};
