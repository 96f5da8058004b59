#include "product/HostLoanStepElement.h"

#include "core/FormatRoutines.h"
#include "core/OrvikDataView.h"
#include "product/ProductLog.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"

const QUuid THostLoanStepElement::SentStep{QStringLiteral("{A629169D-977A-41F4-85BB-E79B5C079074}")};
const QUuid THostLoanStepElement::LoanedStep{QStringLiteral("{33848F06-8D4B-45C6-AB49-0DDDDD92C162}")};

THostLoanStepElement::THostLoanStepElement() : THostRecordElement(QStringLiteral("CHostObject_LoanStep"), ColumnList())
{
}

QString THostLoanStepElement::ColumnList()
{
    return QStringLiteral("Host_IID,EstablishTime,ModifiedTime,Comments,SalePlace_IID,Cust_IID,Bank_IID,BankName,"
                          "SaleStyle,WorkProcessIID,WorkProcessVrDate,WorkProcessCompleted,DocToBankDate,BankLoanDate");
}

void THostLoanStepElement::SetOwnField(int column, const QVariant& value)
{
    switch (column) {
    case 7: bankName_ = FieldValue::ToText(value); break;
    case 8: saleStyle_ = FieldValue::ToText(value); break;
    case 9: workProcess_ = FieldValue::ToGuid(value); break;
    case 10: workProcessVrDate_ = FieldValue::ToDateTime(value); break;
    case 11: workProcessCompleted_ = FieldValue::ToBool(value); break;
    case 12: docToBankDate_ = FieldValue::ToDateTime(value); break;
    case 13: bankLoanDate_ = FieldValue::ToDateTime(value); break;
    default: break;
    }
}

Ref<IInterface> THostLoanStepElement::GetWorkProcess()
{
    auto book = Book();
    return book && !workProcess_.isNull() ? book->GetWorkProcess(workProcess_) : nullptr;
}

QString THostLoanStepElement::GetStepText()
{
    try {
        auto step = query<IWorkProcessElement>(GetWorkProcess());
        if (!step)
            return QString();
        if (workProcess_ == SentStep)
            return QStringLiteral("%1 %2").arg(step->GetName(), ShortDateText(docToBankDate_.date()));
        if (workProcess_ == LoanedStep)
            return QStringLiteral("%1 %2").arg(step->GetName(), ShortDateText(bankLoanDate_.date()));
        return step->GetName();
    } catch (...) {
        LogCaughtException(lcProduct(), "THostLoanStepElement::GetStepText");
        return QString();
    }
}

Ref<IInterface> THostLoanStepElement::GetWorkProcessAction(const Ref<IInterface>&)
{
    qCInfo(lcProduct()) << "the loan-step documents are not in the program yet";
    return nullptr;
}
