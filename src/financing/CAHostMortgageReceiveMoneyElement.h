// A company-advanced deduction as a row of the host's advance account:
// "公司垫 %d 期" on its due date, the advance as the expense, and the row's
// sum the advance taken off.
#pragma once

#include "financing/HostMortgageReceiveMoneyElement.h"
#include "hosts/IndexSNAble.h"

class TCA_HostMortgageReceiveMoneyElement : public THostMortgageReceiveMoneyElement, public virtual IIndexSNAble {
public:
    int GetOwnColumnCount() override { return 10; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int column) override { return column == 8 || column == 9 ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;
    // The summary opens the deduction itself; the other cells name their column.
    QVariant GetOwnColumnDisplayValue(int column) override;
    Currency GetSum() override { return Currency() - Record().Leasing; }

    QUuid GetTypeIID() override { return TypeIID; }
    QDateTime GetIndexDate() override { return Record().MaturityDate; }
    void SetIndex(int index) override { index_ = index; }
    int GetIndex() override { return index_; }
    void SetBalanceBefore(const Currency& balance) override { balance_ = balance + GetSum(); }
    Currency GetBalanceAfter() override { return balance_; }

private:
    int index_ = 0;
    Currency balance_;
};
