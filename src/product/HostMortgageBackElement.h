// The mortgage-repayment row of one host (CHostObject_MortgageBack, one row
// per host sold with a mortgage): the loan terms and the running totals of
// the bank's monthly deductions and the dealer's advances. Read-only; its
// IID is the host's.
#pragma once

#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/Syntax.h"
#include "data/SqlReadAbleElementOp.h"
#include "product/HostInterfaces.h"

class IBankElement;

class THostMortgageBackElement : public TAggregateParentUniqueElement,
                                 public virtual IHostMortgageBackElement,
                                 public virtual ISqlReadAbleElement,
                                 public virtual IAccountBookSyntax {
public:
    THostMortgageBackElement();
    ~THostMortgageBackElement() override;

    // The columns read, in the order of SetFieldFromRow.
    static QString ColumnList();

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }
    void SetIID(const QUuid& id) { TAggregateParentUniqueElement::SetIID(id); }
    // The read operation (ISynchronizationAble): 0 read, 1 no row.
    TSQLReadAbleElementOp& GetReadOp();

    // IElement
    QString GetCaption() override { return GetRepaymentMethodText(); }
    QString GetTypeName() override { return QStringLiteral("主机融资扣款"); }
    // ISqlElement, ISqlReadAbleElement
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override;
    QString GetSelectSql() override;
    QString GetUnchangedSql() override;
    void SetFieldFromRow(int column, const QVariant& value) override;
    // IAccountBookSyntax (the book is not kept alive by its rows)
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    // IHostMortgageBackElement
    QUuid GetHostIID() override { return GetIID(); }
    Ref<IHostElement> GetHost() override;
    int GetBackPeriodIndex() override { return backPeriodIndex_; }
    int GetLoanMonth() override { return loanMonth_; }
    Currency GetLoanAmount() override { return loanAmount_; }
    QDateTime GetRepaymentDate() override { return repaymentDate_; }
    Currency GetLeasingTotal() override { return leasingTotal_; }
    int GetLeasingCnt() override { return leasingCnt_; }
    QString GetBackStatusText() override;
    QString GetLeasingStatusText() override;

    // The sale place (ISalePlaceElement), customer (ICustElement) and bank; none when not found.
    Ref<IInterface> GetSalePlace();
    Ref<IInterface> GetCust();
    Ref<IBankElement> GetBank();
    // "等额本金还款法" for method 1, else "等额本息还款法".
    QString GetRepaymentMethodText() const;
    int GetRepaymentMethod() const { return repaymentMethod_; }
    Currency GetLoanMonthRate() const { return loanMonthRate_; }
    QString GetRepaymentAccount() const { return repaymentAccount_; }
    QDateTime GetBackVrDate() const { return backVrDate_; }
    Currency GetBackPrincipayTotal() const { return backPrincipayTotal_; }
    Currency GetBackInterestTotal() const { return backInterestTotal_; }
    Currency GetBackForfeitTotal() const { return backForfeitTotal_; }

private:
    std::weak_ptr<IInterface> book_;
    std::unique_ptr<TSQLReadAbleElementOp> readOp_;
    QDateTime establishTime_, modifiedTime_, repaymentDate_, backVrDate_;
    QString comments_, repaymentAccount_;
    QUuid salePlace_, cust_, bank_;
    Currency loanAmount_, loanMonthRate_, backPrincipayTotal_, backInterestTotal_, backForfeitTotal_, leasingTotal_;
    int loanMonth_ = 0, repaymentMethod_ = 0, backPeriodIndex_ = 0, leasingCnt_ = 0;
};
