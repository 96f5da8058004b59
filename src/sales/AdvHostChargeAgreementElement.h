// The charge agreement as a row of its lists: 18 columns of its own (number,
// sale place, host, customer, total, line count, summary, the texts of the
// first eight lines, date and comments) before the five common columns.
#pragma once

#include "sales/HostChargeAgreementElement.h"

class TAdVHostChargeAgreementElement : public THostChargeAgreementElement {
public:
    int GetOwnColumnCount() override { return 18; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // -1 for the sale place, the customer, the summary and lines 6 to 8.
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;
};
