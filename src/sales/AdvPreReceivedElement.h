// Pre-received money as a row of its lists: fifteen columns of its own
// before the five common document columns.
#pragma once

#include "sales/PreReceivedElement.h"

class TAdvPreReceivedElement : public TPreReceivedElement {
public:
    int GetOwnColumnCount() override { return 15; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // Hidden until shown: the total, the bill dates, the contract number, the account.
    int GetOwnColumnKind(int column) override;
    // The sale place is marked (0x800) when the customer's relationship plan names another one.
    unsigned GetOwnColumnFlags(int column) override;

private:
    bool OtherPlanSalePlace();
};
