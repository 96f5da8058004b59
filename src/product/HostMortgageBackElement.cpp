#include "product/HostMortgageBackElement.h"

#include "core/OrvikDataView.h"
#include "product/ProductLog.h"

THostMortgageBackElement::THostMortgageBackElement()
    : THostRecordElement(QStringLiteral("CHostObject_MortgageBack"), ColumnList())
{
}

QString THostMortgageBackElement::ColumnList()
{
    return QStringLiteral("Host_IID,EstablishTime,ModifiedTime,Comments,SalePlace_IID,Cust_IID,Bank_IID,LoanAmount,"
                          "LoanMonth,LoanMonthRate,RepaymentDate,RepaymentAccount,RepaymentMethod,BackPeriodIndex,"
                          "BackVrDate,BackPrincipayTotal,BackInterestTotal,BackForfeitTotal,LeasingTotal,LeasingCnt");
}

void THostMortgageBackElement::SetOwnField(int column, const QVariant& value)
{
    switch (column) {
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

Ref<IInterface> THostMortgageBackElement::GetMortgagePlan()
{
    qCInfo(lcProduct()) << "the host's deduction plan is not in the program yet";
    return nullptr;
}
