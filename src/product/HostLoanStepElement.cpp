#include "product/HostLoanStepElement.h"

#include "core/FormatRoutines.h"
#include "core/OrvikDataView.h"
#include "product/ProductLog.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"

const QUuid THostLoanStepElement::SentStep{QStringLiteral("{A629169D-977A-41F4-85BB-E79B5C079074}")};
const QUuid THostLoanStepElement::LoanedStep{QStringLiteral("{33848F06-8D4B-45C6-AB49-0DDDDD92C162}")};

THostLoanStepElement::THostLoanStepElement() = default;
THostLoanStepElement::~THostLoanStepElement() = default;

QString THostLoanStepElement::ColumnList()
{
    return QStringLiteral("Host_IID,EstablishTime,ModifiedTime,Comments,SalePlace_IID,Cust_IID,Bank_IID,BankName,"
                          "SaleStyle,WorkProcessIID,WorkProcessVrDate,WorkProcessCompleted,DocToBankDate,BankLoanDate");
}

Ref<IInterface> THostLoanStepElement::QueryInterface(const InterfaceId& id)
{
    if (id.Is<ISynchronizationAble>())
        return Aggregate(&GetReadOp());
    return TAggregateParentUniqueElement::QueryInterface(id);
}

TSQLReadAbleElementOp& THostLoanStepElement::GetReadOp()
{
    if (!readOp_)
        readOp_ = std::make_unique<TSQLReadAbleElementOp>(static_cast<IHostLoanStepElement*>(this));
    return *readOp_;
}

Ref<IAccountBookSyntax> THostLoanStepElement::GetAccountBookSyntax()
{
    return std::dynamic_pointer_cast<IAccountBookSyntax>(SelfRef());
}

QString THostLoanStepElement::GetSelectSql()
{
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return QString();
    return QStringLiteral("select ") + ColumnList()
           + QStringLiteral(" From CHostObject_LoanStep  where Host_IID=%1;").arg(conn->GuidToSql(GetIID()));
}

QString THostLoanStepElement::GetUnchangedSql()
{
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return QString();
    return QStringLiteral("select Count(1) from CHostObject_LoanStep where Host_IID=%1 and ModifiedTime=%2;")
        .arg(conn->GuidToSql(GetIID()), conn->DateTimeToSql(modifiedTime_));
}

void THostLoanStepElement::SetFieldFromRow(int column, const QVariant& value)
{
    if (value.isNull())
        return;
    switch (column) {
    case 0: SetIID(FieldValue::ToGuid(value)); break;
    case 1: establishTime_ = FieldValue::ToDateTime(value); break;
    case 2: modifiedTime_ = FieldValue::ToDateTime(value); break;
    case 3: comments_ = FieldValue::ToText(value); break;
    case 4: salePlace_ = FieldValue::ToGuid(value); break;
    case 5: cust_ = FieldValue::ToGuid(value); break;
    case 6: bank_ = FieldValue::ToGuid(value); break;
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

Ref<IInterface> THostLoanStepElement::GetCust()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return book && !cust_.isNull() ? book->GetCust(cust_) : nullptr;
}

Ref<IInterface> THostLoanStepElement::GetSalePlace()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return book && !salePlace_.isNull() ? book->GetSalePlace(salePlace_) : nullptr;
}

Ref<IHostElement> THostLoanStepElement::GetHost()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return book ? book->GetHost(GetIID()) : nullptr;
}

Ref<IInterface> THostLoanStepElement::GetWorkProcess()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return book && !workProcess_.isNull() ? book->GetWorkProcess(workProcess_) : nullptr;
}

QString THostLoanStepElement::GetProgressText()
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
        LogCaughtException(lcProduct(), "THostLoanStepElement::GetProgressText");
        return QString();
    }
}

Ref<IInterface> THostLoanStepElement::GetWorkProcessAction(const Ref<IInterface>&)
{
    qCInfo(lcProduct()) << "the loan-step documents are not in the program yet";
    return nullptr;
}
