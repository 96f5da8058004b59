// The general fund voucher as a row of its lists: fifteen columns of its
// own before the five common document columns.
#pragma once

#include "sales/CommJournalAccountElement.h"

class TAdvCommJournalAccountElement : public TCommJournalAccountElement {
public:
    int GetOwnColumnCount() override { return 15; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // Hidden until shown: the counterpart's path, the signed amount, the direction, the kind.
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;
};
