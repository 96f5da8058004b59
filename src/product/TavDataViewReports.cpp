#include "product/TavDataViewReports.h"

using namespace FieldValue;

namespace TTavDataView {

void Host::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 1: EstablishTime = ToDateTime(v); break;
    case 2: ModifiedTime = ToDateTime(v); break;
    case 3: Comments = ToText(v); break;
    case 4: Status = ToInt(v); break;
    case 5: Provider_IID = ToGuid(v); break;
    case 6: Host_model_IID = ToGuid(v); break;
    case 7: Host_serial_number = ToText(v); break;
    case 8: HostGuaranteSn = ToText(v); break;
    case 9: Engine_model_Name = ToText(v); break;
    case 10: Engine_serial_number = ToText(v); break;
    case 11: Disposition = ToText(v); break;
    case 12: CompleteDate = ToDateTime(v); break;
    case 13: Organ_IID = ToGuid(v); break;
    case 14: OrganType = ToInt(v); break;
    case 15: Location = ToText(v); break;
    default: break;
    }
}

void HostFinanceHead::SetHeadColumn(int column, const QVariant& v)
{
    switch (column) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: EstablishTime = ToDateTime(v); break;
    case 2: ModifiedTime = ToDateTime(v); break;
    case 3: Comments = ToText(v); break;
    case 4: SalePlace_IID = ToGuid(v); break;
    case 5: Cust_IID = ToGuid(v); break;
    case 6: Bank_IID = ToGuid(v); break;
    default: break;
    }
}

void LoanStep::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 7: BankName = ToText(v); break;
    case 8: SaleStyle = ToText(v); break;
    case 9: WorkProcessIID = ToGuid(v); break;
    case 10: WorkProcessVrDate = ToDateTime(v); break;
    case 11: WorkProcessCompleted = ToBool(v); break;
    case 12: DocToBankDate = ToDateTime(v); break;
    case 13: BankLoanDate = ToDateTime(v); break;
    default: SetHeadColumn(column, v); break;
    }
}

void MortgageBack::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 7: LoanAmount = ToCurrency(v); break;
    case 8: LoanMonth = ToInt(v); break;
    case 9: LoanMonthRate = ToCurrency(v); break;
    case 10: RepaymentDate = ToDateTime(v); break;
    case 11: RepaymentAccount = ToText(v); break;
    case 12: RepaymentMethod = ToInt(v); break;
    case 13: BackPeriodIndex = ToInt(v); break;
    case 14: BackVrDate = ToDateTime(v); break;
    case 15: BackPrincipayTotal = ToCurrency(v); break;
    case 16: BackInterestTotal = ToCurrency(v); break;
    case 17: BackForfeitTotal = ToCurrency(v); break;
    case 18: LeasingTotal = ToCurrency(v); break;
    case 19: LeasingCnt = ToInt(v); break;
    default: SetHeadColumn(column, v); break;
    }
}

void HostProfitValue::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: SaleStyle = ToText(v); break;
    case 2: ToCust_VrDate = ToDateTime(v); break;
    case 3: Provider_IID = ToGuid(v); break;
    case 4: SalePlace_IID = ToGuid(v); break;
    case 5: Cust_IID = ToGuid(v); break;
    case 6: P_HostPrice = ToCurrency(v); break;
    case 7: P_Freight = ToCurrency(v); break;
    case 8: P_Earnestmoney = ToCurrency(v); break;
    case 9: P_HostPriceXML = ToText(v); break;
    case 10: P_ExtPrice = ToCurrency(v); break;
    case 11: P_PayAmount = ToCurrency(v); break;
    case 12: C_HostPrice = ToCurrency(v); break;
    case 13: C_ChargePrice = ToCurrency(v); break;
    case 14: C_CustPrice = ToCurrency(v); break;
    case 15: C_CustReceivedAmount = ToCurrency(v); break;
    case 16: C_ReceivedAmount = ToCurrency(v); break;
    case 17: JournalAccountPayed = ToCurrency(v); break;
    case 18: HadCustAgreement = ToBool(v); break;
    case 19: HadProviderAgreement = ToBool(v); break;
    default: break;
    }
}

Currency HostProfitValue::GetCostTotal() const
{
    return P_HostPrice + P_Freight + P_Earnestmoney + P_ExtPrice - P_PayAmount;
}

Currency HostProfitValue::GetIncomeTotal() const
{
    return C_HostPrice + C_ChargePrice - C_ReceivedAmount;
}

void HostPayAble::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 0: SN = ToText(v); break;
    case 1: Provider_IID = ToGuid(v); break;
    case 2: Host_IID = ToGuid(v); break;
    case 3: AllPrice = ToCurrency(v); break;
    case 4: HostPrice = ToCurrency(v); break;
    case 5: Freight = ToCurrency(v); break;
    case 6: Earnestmoney = ToCurrency(v); break;
    case 7: ExtPrice = ToCurrency(v); break;
    case 8: HostPriceXML = ToText(v); break;
    case 9: PayAmount = ToCurrency(v); break;
    case 10: PayAble = ToCurrency(v); break;
    case 11: PayAmount_HostPrice = ToCurrency(v); break;
    case 12: PayAmount_Freight = ToCurrency(v); break;
    case 13: PayAmount_Earnestmoney = ToCurrency(v); break;
    case 14: ExtPrice_HostPrice = ToCurrency(v); break;
    case 15: ExtPrice_Freight = ToCurrency(v); break;
    case 16: ExtPrice_Earnestmoney = ToCurrency(v); break;
    case 17: PayStyleEx = ToInt(v); break;
    case 18: VrDate = ToDateTime(v); break;
    default: break;
    }
}

void CreditPayAble::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 19: ThisMonthPayedAmount = ToCurrency(v); break;
    case 20: ThisMonthExtPriceAmount = ToCurrency(v); break;
    default: HostPayAble::SetRowColumn(column, v); break;
    }
}

void CreditReceiveAbleValue::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SalePlace_IID = ToGuid(v); break;
    case 1: Host_IID = ToGuid(v); break;
    case 2: Cust_IID = ToGuid(v); break;
    case 3: HostPrice = ToCurrency(v); break;
    case 4: ChargePrice = ToCurrency(v); break;
    case 5: HostReceivedAmount = ToCurrency(v); break;
    case 6: ChargeReceivedAmount = ToCurrency(v); break;
    case 7: CustPrice = ToCurrency(v); break;
    case 8: CustReceivedAmount = ToCurrency(v); break;
    case 9: NextMaturitydate = ToDateTime(v); break;
    case 10: PriorMonthMaturityPrice = ToCurrency(v); break;
    case 11: EndofMonthMaturityPrice = ToCurrency(v); break;
    case 12: LeasingTotal = ToCurrency(v); break;
    case 13: LeasingReceivedAmount = ToCurrency(v); break;
    case 14: PayStyleEx = ToInt(v); break;
    case 15: ThisMonthCustReceivedAmount = ToCurrency(v); break;
    case 16: ThisMonthBankReceivedAmount = ToCurrency(v); break;
    case 17: ThisMonthLeasingReceivedAmount = ToCurrency(v); break;
    case 18: VrDate = ToDateTime(v); break;
    default: break;
    }
}

Currency CreditReceiveAbleValue::GetReceivable() const
{
    return HostPrice + ChargePrice - CustPrice;
}

Currency CreditReceiveAbleValue::GetSum() const
{
    return HostReceivedAmount + ChargeReceivedAmount;
}

Currency CreditReceiveAbleValue::GetBalance() const
{
    return GetSum() - CustReceivedAmount;
}

Currency CreditReceiveAbleValue::GetDifference() const
{
    return CustPrice - CustReceivedAmount;
}

void HostReceiveAbleValue::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SalePlace_IID = ToGuid(v); break;
    case 1: Host_IID = ToGuid(v); break;
    case 2: Cust_IID = ToGuid(v); break;
    case 3: HostPrice = ToCurrency(v); break;
    case 4: ChargePrice = ToCurrency(v); break;
    case 5: CustPrice = ToCurrency(v); break;
    case 6: CustReceivedAmount = ToCurrency(v); break;
    case 7: HostReceivedAmount = ToCurrency(v); break;
    case 8: ChargeReceivedAmount = ToCurrency(v); break;
    case 9: LeasingTotal = ToCurrency(v); break;
    case 10: LeasingReceivedAmount = ToCurrency(v); break;
    case 11: PayStyleEx = ToInt(v); break;
    case 12: VrDate = ToDateTime(v); break;
    case 13: NextMaturitydate = ToDateTime(v); break;
    default: break;
    }
}

Currency HostReceiveAbleValue::GetDifference1() const
{
    return CustPrice - CustReceivedAmount;
}

Currency HostReceiveAbleValue::GetDifference2() const
{
    return LeasingTotal - LeasingReceivedAmount;
}

Currency HostReceiveAbleValue::GetReceivable() const
{
    return HostPrice + ChargePrice - CustPrice;
}

Currency HostReceiveAbleValue::GetReceived() const
{
    return HostReceivedAmount + ChargeReceivedAmount - CustReceivedAmount;
}

Currency HostReceiveAbleValue::GetBalance() const
{
    return GetReceivable() - GetReceived();
}

void ChartSalePlaceReceiveAbleValue::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 0: SalePlace_IID = ToGuid(v); break;
    case 1: ReceiveAble = ToCurrency(v); break;
    case 2: HostCnt = ToInt(v); break;
    case 3: ReceiveAbleDesc = ToText(v); break;
    default: break;
    }
}

void ChartCatalogReceiveAbleValue::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 0: CatalogName = ToText(v); break;
    case 1: ReceiveAbleAmount = ToCurrency(v); break;
    case 2: ReceiveAbleDesc = ToText(v); break;
    default: break;
    }
}

void ChartMoneySourceReceiveAbleValue::SetRowColumn(int column, const QVariant& v)
{
    if (column == 0)
        CatalogIID = ToGuid(v);
    else if (column > 0)
        ChartCatalogReceiveAbleValue::SetRowColumn(column - 1, v);
}

void ChartOrganStorageValue::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 0: Organ_IID = ToGuid(v); break;
    case 1: OrganType = ToInt(v); break;
    case 2: StorageCnt = ToInt(v); break;
    case 3: StorageDesc = ToText(v); break;
    default: break;
    }
}

void ChartYearValue::SetYearColumn(int column, const QVariant& v)
{
    switch (column) {
    case 1: Y = ToInt(v); break;
    case 2: YearValue = ToInt(v); break;
    default: break;
    }
}

void ChartSaleStyleYearValue::SetRowColumn(int column, const QVariant& v)
{
    if (column == 0)
        SaleStyle = ToText(v);
    else
        SetYearColumn(column, v);
}

void ChartTradeYearValue::SetRowColumn(int column, const QVariant& v)
{
    if (column == 0)
        WhatTrade = ToText(v);
    else
        SetYearColumn(column, v);
}

}  // namespace TTavDataView
