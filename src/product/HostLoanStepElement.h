// The loan-step row of one host (CHostObject_LoanStep, one row per host
// sold under a financed pay style): its current loan step, customer, sale
// place and financing institution. Read-only; its IID is the host's.
#pragma once

#include "product/HostRecordElement.h"

class THostLoanStepElement : public THostRecordElement, public virtual IHostLoanStepElement {
public:
    // The loan steps whose date follows the step's name.
    static const QUuid SentStep;
    static const QUuid LoanedStep;

    THostLoanStepElement();
    // The columns read, in the order of SetFieldFromRow.
    static QString ColumnList();

    QUuid GetIID() override { return THostRecordElement::GetIID(); }
    // IElement
    QString GetCaption() override { return GetStepText(); }
    QString GetHint() override { return bankName_; }
    QString GetTypeName() override { return QStringLiteral("主机融资进度"); }

    // IHostLoanStepElement
    Ref<IInterface> GetCust() override { return THostRecordElement::GetCust(); }
    Ref<IInterface> GetSalePlace() override { return THostRecordElement::GetSalePlace(); }
    QString GetBankName() override { return bankName_; }
    QString GetSaleStyle() override { return saleStyle_; }
    QString GetStepText() override;
    QUuid GetHostIID() override { return GetIID(); }
    Ref<IHostElement> GetHost() override { return HostOfRecord(); }
    Ref<IInterface> GetWorkProcessAction(const Ref<IInterface>& workProcess) override;

    // The current step (IWorkProcessElement); none when not found.
    Ref<IInterface> GetWorkProcess();
    QUuid GetWorkProcessIID() const { return workProcess_; }
    QDateTime GetWorkProcessVrDate() const { return workProcessVrDate_; }
    bool GetWorkProcessCompleted() const { return workProcessCompleted_; }
    QDateTime GetDocToBankDate() const { return docToBankDate_; }
    QDateTime GetBankLoanDate() const { return bankLoanDate_; }

protected:
    void SetOwnField(int column, const QVariant& value) override;

private:
    QDateTime workProcessVrDate_, docToBankDate_, bankLoanDate_;
    QString bankName_, saleStyle_;
    QUuid workProcess_;
    bool workProcessCompleted_ = false;
};
