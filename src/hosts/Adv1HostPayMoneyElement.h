// The payment to the provider as a row of a prepayment's card: number,
// host, amount, purpose and when it was made.
#pragma once

#include "hosts/HostPayMoneyElement.h"

class TAdv1HostPayMoneyElement : public THostPayMoneyElement {
public:
    int GetOwnColumnCount() override { return 6; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int) override { return 0; }
    unsigned GetOwnColumnFlags(int column) override;
};
