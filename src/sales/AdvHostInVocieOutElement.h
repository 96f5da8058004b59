// The invoice issued as a row of its lists: fifteen columns of its own
// (number, sale place, host, total, price, tax, type, the buyer's details,
// date, comments) before the five common document columns.
#pragma once

#include "sales/HostInVocieOutElement.h"

class TAdvHostInVocieOutElement : public THostInVocieOutElement {
public:
    int GetOwnColumnCount() override { return 15; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int column) override { return column >= 0 && column < 15 ? 0 : -1; }
    unsigned GetOwnColumnFlags(int column) override;
};
