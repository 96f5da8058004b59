// The advance repayment as a row of its lists: fourteen columns of its own
// (number, sale place, customer, host, amount, summary, payment, bill dates,
// capital account, date, comments) before the five common document columns.
#pragma once

#include "hosts/IndexSNAble.h"
#include "sales/HostLeasingReceivedElement.h"

class TAdvHostLeasingReceivedElement : public THostLeasingReceivedElement {
public:
    int GetOwnColumnCount() override { return 14; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int column) override { return column == 9 || column == 10 || column > 13 ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;
};

// The advance repayment as a row of the host's advance account: income on
// the account (收入 the amount, 支出 0); the account numbers the rows and
// runs the balance through them.
class TCA_HostLeasingReceivedElement : public THostLeasingReceivedElement, public virtual IIndexSNAble {
public:
    int GetOwnColumnCount() override { return 10; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    QVariant GetOwnColumnDisplayValue(int column) override;
    int GetOwnColumnKind(int column) override { return column == 8 || column == 9 || column > 9 ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;

    QUuid GetTypeIID() override { return THostLeasingReceivedElement::GetTypeIID(); }
    QDateTime GetIndexDate() override { return GetVrDate(); }
    void SetIndex(int index) override { index_ = index; }
    int GetIndex() override { return index_; }
    void SetBalanceBefore(const Currency& balance) override { before_ = balance; }
    Currency GetBalanceAfter() override { return (before_ + Record().Amount).Rounded(4); }

private:
    int index_ = 0;
    Currency before_;
};
