// The money received as a short row (the host's receipt list of the
// agreement statement): number, host hidden, amount, payment, use, capital
// account, source and date.
#pragma once

#include "sales/HostReceiveMoneyElement.h"

class TAdv2HostReceiveMoneyElement : public THostReceiveMoneyElement {
public:
    int GetOwnColumnCount() override { return 9; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int column) override { return column == 1 || column == 2 || column > 8 ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;
};
