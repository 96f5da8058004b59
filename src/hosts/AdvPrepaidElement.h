// The prepayment to a provider as a row of its lists: fifteen columns of
// its own before the five common document columns.
#pragma once

#include "hosts/PrepaidElement.h"

class TAdvPrepaidElement : public TPrepaidElement {
public:
    int GetOwnColumnCount() override { return 15; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // Hidden until shown: the total, the bill dates, the contract host, the type.
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;
};
