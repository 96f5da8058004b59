// The monthly deduction as a row of its lists: sixteen columns of its own
// before the common document columns. Its converter makes no blank
// deduction: deductions are prepared from the host's mortgage-back row.
#pragma once

#include "financing/HostMortgageReceiveMoneyElement.h"
#include "hosts/HostSearchRow.h"
#include "hosts/HostVoucherConvert.h"

class TAdvHostMortgageReceiveMoneyElement : public THostMortgageReceiveMoneyElement {
public:
    int GetOwnColumnCount() override { return 16; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // -1 (hidden) for principal, interest and penalty.
    int GetOwnColumnKind(int column) override;
    unsigned GetOwnColumnFlags(int column) override;
};

// The deduction as a row of one host's documents: the company column shows
// the customer and the period (and the advance), the amount the total.
class TSrchHostMortgageReceiveMoneyElement : public THostSearchRow<THostMortgageReceiveMoneyElement> {
public:
    QVariant GetValue(int index) override;
};

class THostMortgageReceiveMoneyConvert
    : public THostVoucherConvert<THostMortgageReceiveMoneyElement, TAdvHostMortgageReceiveMoneyElement,
                                 TSrchHostMortgageReceiveMoneyElement> {
public:
    explicit THostMortgageReceiveMoneyConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "THostMortgageReceiveMoneyConvert")
    {
    }
    Ref<IInterface> CreateNew() override { return nullptr; }
};
