// The price adjustment as a row of its lists: thirteen columns of its own
// before the five common document columns.
#pragma once

#include "hosts/HostFactorExtPriceElement.h"

class TAdvHostFactorExtPriceElement : public THostFactorExtPriceElement {
public:
    int GetOwnColumnCount() override { return 13; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // Engine model, engine number, configuration and the signed amount hidden until shown.
    int GetOwnColumnKind(int column) override { return column >= 3 && column <= 6 ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;
};
