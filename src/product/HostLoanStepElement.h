// The loan-step row of one host (CHostObject_LoanStep, one row per host
// sold under a financed pay style): its current loan step, customer, sale
// place and financing institution. Read-only: the data base keeps the step
// and its dates in line with the host's loan-step logs. Its IID is the
// host's.
#pragma once

#include <functional>
#include <optional>

#include "product/HostRecordElement.h"

class IInterfaceList;

class THostLoanStepElement : public THostRecordElement, public virtual IHostLoanStepElement {
public:
    // The four loan steps the loan-step logs know (pages 0 to 3 of the log's form).
    static const QUuid NotSentIncompleteStep;
    static const QUuid NotSentCompleteStep;
    static const QUuid SentStep;
    static const QUuid LoanedStep;
    // The first step of a host, which its customer agreement writes.
    static const QUuid FirstStep;
    static bool IsLoanStep(const QUuid& step);

    // Makes the action of a row and a chosen loan step; the financing
    // folder sets it, and without it no action is offered.
    using TActionMaker = std::function<Ref<IInterface>(const Ref<THostLoanStepElement>& row, const QUuid& step)>;
    static void SetActionMaker(const TActionMaker& maker);

    THostLoanStepElement();
    // The columns read: the declaration of the loan-step row.
    static QString ColumnList() { return TTavDataView::LoanStep::Columns().FieldList(); }

    QUuid GetIID() override { return THostRecordElement::GetIID(); }
    // IElement
    QString GetCaption() override { return GetProgressText(); }
    QString GetHint() override { return row_.BankName; }
    QString GetTypeName() override { return QStringLiteral("主机融资进度"); }

    // IHostLoanStepElement
    Ref<IInterface> GetCust() override { return THostRecordElement::GetCust(); }
    Ref<IInterface> GetSalePlace() override { return THostRecordElement::GetSalePlace(); }
    QString GetBankName() override { return row_.BankName; }
    QString GetSaleStyle() override { return row_.SaleStyle; }
    QString GetProgressText() override;
    QUuid GetHostIID() override { return GetIID(); }
    Ref<IHostElement> GetHost() override { return HostOfRecord(); }
    Ref<IInterface> GetWorkProcessAction(const Ref<IInterface>& workProcess) override;

    // The current step (IWorkProcessElement); none when not found.
    Ref<IInterface> GetWorkProcess();
    // The successors of the current step, in their stored order (elements
    // that may not be work processes); worked out once per read of the row.
    Ref<IInterfaceList> GetNextProcesses();
    // The host's newest loan-step log (a draft, posted or rechecked); none without one.
    Ref<IInterface> GetLatestLog();
    // The host's loan-step logs (THostHostLoanStepList); none while the
    // loan-step logs are not in the program.
    Ref<IInterface> GetLogList();
    // Reads the row again and forgets the successors.
    HResult Reload();

    QUuid GetWorkProcessIID() const { return row_.WorkProcessIID; }
    QDateTime GetWorkProcessVrDate() const { return row_.WorkProcessVrDate; }
    bool GetWorkProcessCompleted() const { return row_.WorkProcessCompleted; }
    QDateTime GetDocToBankDate() const { return row_.DocToBankDate; }
    QDateTime GetBankLoanDate() const { return row_.BankLoanDate; }

protected:
    const TTavDataView::HostFinanceHead& Head() const override { return row_; }
    void SetRowField(int column, const QVariant& value) override
    {
        TTavDataView::LoanStep::Columns().Set(row_, column, value);
    }

private:
    TTavDataView::LoanStep row_;
    std::optional<Ref<IInterfaceList>> nextProcesses_;
};
