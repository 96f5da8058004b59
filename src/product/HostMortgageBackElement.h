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
    // The columns read: the declaration of the mortgage-back row.
    static QString ColumnList() { return TTavDataView::MortgageBack::Columns().FieldList(); }

    QUuid GetIID() override { return THostRecordElement::GetIID(); }
    // IElement
    QString GetCaption() override { return GetRepaymentMethodText(); }
    QString GetTypeName() override { return QStringLiteral("主机融资扣款"); }

    // IHostMortgageBackElement
    QUuid GetHostIID() override { return GetIID(); }
    Ref<IHostElement> GetHost() override { return HostOfRecord(); }
    int GetBackPeriodIndex() override { return row_.BackPeriodIndex; }
    int GetLoanMonth() override { return row_.LoanMonth; }
    Currency GetLoanAmount() override { return row_.LoanAmount; }
    QDateTime GetRepaymentDate() override { return row_.RepaymentDate; }
    Currency GetLeasingTotal() override { return row_.LeasingTotal; }
    int GetLeasingCnt() override { return row_.LeasingCnt; }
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
    bool IsFullyDeducted() const { return row_.BackPeriodIndex >= row_.LoanMonth; }
    // Whether now is later than the next due date.
    bool IsOverdue() const;
    // Whole months from the next due date to now, plus 1 (not capped).
    int GetOverdueCount() const;

    // "等额本金还款法" for method 1, else "等额本息还款法".
    QString GetRepaymentMethodText() const;
    int GetRepaymentMethod() const { return row_.RepaymentMethod; }
    Currency GetLoanMonthRate() const { return row_.LoanMonthRate; }
    QString GetRepaymentAccount() const { return row_.RepaymentAccount; }
    QDateTime GetBackVrDate() const { return row_.BackVrDate; }
    Currency GetBackPrincipayTotal() const { return row_.BackPrincipayTotal; }
    Currency GetBackInterestTotal() const { return row_.BackInterestTotal; }
    Currency GetBackForfeitTotal() const { return row_.BackForfeitTotal; }
    // The monthly payment the agreement was made with; 0 when the rate alone gives it.
    Currency GetBackAmountPerMonth() const { return row_.BackAmountPerMonth; }

protected:
    const TTavDataView::HostFinanceHead& Head() const override { return row_; }
    void SetRowField(int column, const QVariant& value) override;

private:
    // Period `period` (1-based) of the plan by `method` (1 equal principal,
    // else annuity), laid out once per read.
    const LoanComputations::TLoanPeriod& Period(int period, int method);

    TTavDataView::MortgageBack row_;
    QVector<LoanComputations::TLoanPeriod> schedules_[2];
};
