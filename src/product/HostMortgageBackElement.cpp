#include "product/HostMortgageBackElement.h"

#include "core/OrvikDataView.h"
#include "product/ProductLog.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"

THostMortgageBackElement::THostMortgageBackElement() = default;
THostMortgageBackElement::~THostMortgageBackElement() = default;

QString THostMortgageBackElement::ColumnList()
{
    return QStringLiteral("Host_IID,EstablishTime,ModifiedTime,Comments,SalePlace_IID,Cust_IID,Bank_IID,LoanAmount,"
                          "LoanMonth,LoanMonthRate,RepaymentDate,RepaymentAccount,RepaymentMethod,BackPeriodIndex,"
                          "BackVrDate,BackPrincipayTotal,BackInterestTotal,BackForfeitTotal,LeasingTotal,LeasingCnt");
}

Ref<IInterface> THostMortgageBackElement::QueryInterface(const InterfaceId& id)
{
    if (id.Is<ISynchronizationAble>())
        return Aggregate(&GetReadOp());
    return TAggregateParentUniqueElement::QueryInterface(id);
}

TSQLReadAbleElementOp& THostMortgageBackElement::GetReadOp()
{
    if (!readOp_)
        readOp_ = std::make_unique<TSQLReadAbleElementOp>(static_cast<IHostMortgageBackElement*>(this));
    return *readOp_;
}

Ref<IAccountBookSyntax> THostMortgageBackElement::GetAccountBookSyntax()
{
    return std::dynamic_pointer_cast<IAccountBookSyntax>(SelfRef());
}

QString THostMortgageBackElement::GetSelectSql()
{
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return QString();
    return QStringLiteral("select ") + ColumnList()
           + QStringLiteral(" From CHostObject_MortgageBack  where Host_IID=%1;").arg(conn->GuidToSql(GetIID()));
}

QString THostMortgageBackElement::GetUnchangedSql()
{
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return QString();
    return QStringLiteral("select Count(1) from CHostObject_MortgageBack where Host_IID=%1 and ModifiedTime=%2;")
        .arg(conn->GuidToSql(GetIID()), conn->DateTimeToSql(modifiedTime_));
}

void THostMortgageBackElement::SetFieldFromRow(int column, const QVariant& value)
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
    case 7: loanAmount_ = FieldValue::ToCurrency(value); break;
    case 8: loanMonth_ = FieldValue::ToInt(value); break;
    case 9: loanMonthRate_ = FieldValue::ToCurrency(value); break;
    case 10: repaymentDate_ = FieldValue::ToDateTime(value); break;
    case 11: repaymentAccount_ = FieldValue::ToText(value); break;
    case 12: repaymentMethod_ = FieldValue::ToInt(value); break;
    case 13: backPeriodIndex_ = FieldValue::ToInt(value); break;
    case 14: backVrDate_ = FieldValue::ToDateTime(value); break;
    case 15: backPrincipayTotal_ = FieldValue::ToCurrency(value); break;
    case 16: backInterestTotal_ = FieldValue::ToCurrency(value); break;
    case 17: backForfeitTotal_ = FieldValue::ToCurrency(value); break;
    case 18: leasingTotal_ = FieldValue::ToCurrency(value); break;
    case 19: leasingCnt_ = FieldValue::ToInt(value); break;
    default: break;
    }
}

Ref<IHostElement> THostMortgageBackElement::GetHost()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return book ? book->GetHost(GetIID()) : nullptr;
}

Ref<IInterface> THostMortgageBackElement::GetSalePlace()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return book && !salePlace_.isNull() ? book->GetSalePlace(salePlace_) : nullptr;
}

Ref<IInterface> THostMortgageBackElement::GetCust()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return book && !cust_.isNull() ? book->GetCust(cust_) : nullptr;
}

Ref<IBankElement> THostMortgageBackElement::GetBank()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return book && !bank_.isNull() ? book->GetBank(bank_) : nullptr;
}

QString THostMortgageBackElement::GetRepaymentMethodText() const
{
    return repaymentMethod_ == 1 ? QStringLiteral("等额本金还款法") : QStringLiteral("等额本息还款法");
}

QString THostMortgageBackElement::GetBackStatusText()
{
    qCInfo(lcProduct()) << "the monthly mortgage deductions are not in the program yet";
    return QString();
}

QString THostMortgageBackElement::GetLeasingStatusText()
{
    qCInfo(lcProduct()) << "the dealer's mortgage advances are not in the program yet";
    return QString();
}
