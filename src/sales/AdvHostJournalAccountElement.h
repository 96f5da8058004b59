// The host fund voucher as a row of its lists: sixteen columns of its own
// before the five common document columns.
#pragma once

#include "sales/HostJournalAccountElement.h"

class TAdvHostJournalAccountElement : public THostJournalAccountElement {
public:
    int GetOwnColumnCount() override { return 16; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // Hidden until shown: the counterpart's path, the signed amount, the direction.
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;
};
