// The loan-step row of one host (CHostObject_LoanStep, one row per host
// sold under a financed pay style): its current loan step, customer, sale
// place and financing institution. Read-only; its IID is the host's.
#pragma once

#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/Syntax.h"
#include "data/SqlReadAbleElementOp.h"
#include "product/HostInterfaces.h"

class THostLoanStepElement : public TAggregateParentUniqueElement,
                             public virtual IHostLoanStepElement,
                             public virtual ISqlReadAbleElement,
                             public virtual IAccountBookSyntax {
public:
    // The loan steps whose date follows the step's name.
    static const QUuid SentStep;
    static const QUuid LoanedStep;

    THostLoanStepElement();
    ~THostLoanStepElement() override;

    // The columns read, in the order of SetFieldFromRow.
    static QString ColumnList();

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }
    void SetIID(const QUuid& id) { TAggregateParentUniqueElement::SetIID(id); }
    // The read operation (ISynchronizationAble): 0 read, 1 no row.
    TSQLReadAbleElementOp& GetReadOp();

    // IElement
    QString GetCaption() override { return GetProgressText(); }
    QString GetHint() override { return bankName_; }
    QString GetTypeName() override { return QStringLiteral("主机融资进度"); }
    // ISqlElement, ISqlReadAbleElement
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override;
    QString GetSelectSql() override;
    QString GetUnchangedSql() override;
    void SetFieldFromRow(int column, const QVariant& value) override;
    // IAccountBookSyntax (the book is not kept alive by its rows)
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    // IHostLoanStepElement
    Ref<IInterface> GetCust() override;
    Ref<IInterface> GetSalePlace() override;
    QString GetBankName() override { return bankName_; }
    QString GetSaleStyle() override { return saleStyle_; }
    QString GetProgressText() override;
    QUuid GetHostIID() override { return GetIID(); }
    Ref<IHostElement> GetHost() override;
    Ref<IInterface> GetWorkProcessAction(const Ref<IInterface>& workProcess) override;

    // The current step (IWorkProcessElement); none when not found.
    Ref<IInterface> GetWorkProcess();
    QUuid GetWorkProcessIID() const { return workProcess_; }
    QDateTime GetWorkProcessVrDate() const { return workProcessVrDate_; }
    bool GetWorkProcessCompleted() const { return workProcessCompleted_; }
    QDateTime GetDocToBankDate() const { return docToBankDate_; }
    QDateTime GetBankLoanDate() const { return bankLoanDate_; }
    QUuid GetBankIID() const { return bank_; }
    QString GetComments() const { return comments_; }

private:
    std::weak_ptr<IInterface> book_;
    std::unique_ptr<TSQLReadAbleElementOp> readOp_;
    QDateTime establishTime_, modifiedTime_, workProcessVrDate_, docToBankDate_, bankLoanDate_;
    QString comments_, bankName_, saleStyle_;
    QUuid salePlace_, cust_, bank_, workProcess_;
    bool workProcessCompleted_ = false;
};
