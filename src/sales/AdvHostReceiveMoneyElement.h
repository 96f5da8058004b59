// The money received as a row of its lists: 27 columns of its own before
// the five common document columns (number, sale place, payer, host, amount,
// use, source, payment, dates, the agreement's figures, overdue days, months
// and years, comments). The agreement and the host's other documents are
// read at most once per row.
#pragma once

#include "sales/HostReceiveMoneyElement.h"

class TAdvHostReceiveMoneyElement : public THostReceiveMoneyElement {
public:
    int GetOwnColumnCount() override { return 27; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;

    // Whole days from the agreement's due date to the payment date: -1 without
    // an agreement, 0 when the due date is 0 or not before the payment date.
    int OverdueDays();
    // The listed sale place: the receipt's, else the agreement's.
    QString ListedSalePlace();
    // The host has an agreement of another sale place than the receipt's.
    bool SalePlaceDiffers();
};
