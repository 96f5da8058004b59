// The receipt into storage as a row of its lists: twelve columns of its own
// before the five common document columns.
#pragma once

#include "hosts/HostInStorageElement.h"

class TAdvHostInStorageElement : public THostInStorageElement {
public:
    int GetOwnColumnCount() override { return 12; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // -1 (hidden) for the engine number and the host type.
    int GetOwnColumnKind(int column) override { return column == 5 || column == 7 ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;
};
