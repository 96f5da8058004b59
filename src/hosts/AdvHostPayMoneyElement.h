// The payment to the provider as a row of its lists: 22 columns of its own
// before the five common document columns.
#pragma once

#include "hosts/HostPayMoneyElement.h"

class TAdvHostPayMoneyElement : public THostPayMoneyElement {
public:
    int GetOwnColumnCount() override { return 22; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;
};
