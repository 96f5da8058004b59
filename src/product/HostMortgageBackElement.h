// The mortgage-repayment row of one host (CHostObject_MortgageBack, one row
// per host sold with a mortgage): the loan terms and the running totals of
// the bank's monthly deductions and the dealer's advances. Read-only; its
// IID is the host's.
#pragma once

#include "core/Currency.h"
#include "product/HostRecordElement.h"
#include "product/LoanComputations.h"

class THostMortgageBackElement : public THostRecordElement, public virtual IHostMortgageBackElement {
public:
    THostMortgageBackElement();
    // The columns read, in the order of SetFieldFromRow.
    static QString ColumnList();

    QUuid GetIID() override { return THostRecordElement::GetIID(); }
    // IElement
    QString GetCaption() override { return GetRepaymentMethodText(); }
    QString GetTypeName() override { return QStringLiteral("主机融资扣款"); }

    // IHostMortgageBackElement
    QUuid GetHostIID() override { return GetIID(); }
    Ref<IHostElement> GetHost() override { return HostOfRecord(); }
    int GetBackPeriodIndex() override { return backPeriodIndex_; }
    int GetLoanMonth() override { return loanMonth_; }
    Currency GetLoanAmount() override { return loanAmount_; }
    QDateTime GetRepaymentDate() override { return repaymentDate_; }
    Currency GetLeasingTotal() override { return leasingTotal_; }
    int GetLeasingCnt() override { return leasingCnt_; }
    QString GetBackStatusText() override;
    QString GetLeasingStatusText() override;
    Ref<IInterface> GetMortgagePlan() override;
    int NewBack() override;
    int NewBackVoucher(Ref<IInterface>& voucher) override;
    Currency GetPeriodPrincipay(int period, int method) override;
    Currency GetPeriodInterest(int period, int method) override;

    // The kanban's action on the next due date: NewBack for a user with the
    // "新建" operation of the deduction's right; nothing for any other.
    Ref<IInterface> NewBackAction();
    // The due date of the next period (RepaymentDate advanced by
    // BackPeriodIndex months); invalid once every period is deducted.
    QDateTime GetNextDueDate() const;
    bool IsFullyDeducted() const { return backPeriodIndex_ >= loanMonth_; }
    // Whether now is later than the next due date.
    bool IsOverdue() const;
    // Whole months from the next due date to now, plus 1 (not capped).
    int GetOverdueCount() const;

    // "等额本金还款法" for method 1, else "等额本息还款法".
    QString GetRepaymentMethodText() const;
    int GetRepaymentMethod() const { return repaymentMethod_; }
    Currency GetLoanMonthRate() const { return loanMonthRate_; }
    QString GetRepaymentAccount() const { return repaymentAccount_; }
    QDateTime GetBackVrDate() const { return backVrDate_; }
    Currency GetBackPrincipayTotal() const { return backPrincipayTotal_; }
    Currency GetBackInterestTotal() const { return backInterestTotal_; }
    Currency GetBackForfeitTotal() const { return backForfeitTotal_; }
    // The monthly payment the agreement was made with; 0 when the rate alone gives it.
    Currency GetBackAmountPerMonth() const { return backAmountPerMonth_; }

protected:
    void SetOwnField(int column, const QVariant& value) override;

private:
    // Period `period` (1-based) of the plan by `method` (1 equal principal,
    // else annuity), laid out once per read.
    const LoanComputations::TLoanPeriod& Period(int period, int method);

    QDateTime repaymentDate_, backVrDate_;
    QString repaymentAccount_;
    Currency loanAmount_, loanMonthRate_, backPrincipayTotal_, backInterestTotal_, backForfeitTotal_, leasingTotal_,
        backAmountPerMonth_;
    QVector<LoanComputations::TLoanPeriod> schedules_[2];
    int loanMonth_ = 0, repaymentMethod_ = 0, backPeriodIndex_ = 0, leasingCnt_ = 0;
};
