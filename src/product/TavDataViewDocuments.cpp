#include "product/TavDataViewDocuments.h"

#include "product/HostCustAgreementInterfaces.h"

using namespace FieldValue;

namespace TTavDataView {

void HostInStorage::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Provider_IID = ToGuid(v); break;
    case 1: Host_model_IID = ToGuid(v); break;
    case 2: Host_serial_number = ToText(v); break;
    case 3: Engine_model_Name = ToText(v); break;
    case 4: Engine_serial_number = ToText(v); break;
    case 5: Host_IID = ToGuid(v); break;
    case 6: completeDate = ToDateTime(v); break;
    case 7: Disposition = ToText(v); break;
    case 8: SalePlace_IID = ToGuid(v); break;
    case 9: Location = ToText(v); break;
    default: break;
    }
}

void HostMoveStorage::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: MoveStyle = ToInt(v); break;
    case 2: MoveReason = ToText(v); break;
    case 3: FromLocation = ToText(v); break;
    case 4: FromLocIID = ToGuid(v); break;
    case 5: FromLocType = ToInt(v); break;
    case 6: ToLocation = ToText(v); break;
    case 7: ToLocIID = ToGuid(v); break;
    case 8: ToLocType = ToInt(v); break;
    default: break;
    }
}

void HostToCustRequest::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SalePlace_IID = ToGuid(v); break;
    case 1: Host_model_IID = ToGuid(v); break;
    case 2: Host_quantity = ToInt(v); break;
    case 3: Host_IID = ToGuid(v); break;
    case 4: Cust_IID = ToGuid(v); break;
    case 5: Cust_Type = ToInt(v); break;
    case 6: Cust_Name = ToText(v); break;
    case 7: Cust_Address = ToText(v); break;
    case 8: Cust_Phone = ToText(v); break;
    case 9: Cust_LinkMan = ToText(v); break;
    case 10: IDCard = ToText(v); break;
    case 11: WhatTrade = ToText(v); break;
    case 12: EmployeeName = ToText(v); break;
    case 13: HostPrice = ToCurrency(v); break;
    case 14: PayStyleEx = ToInt(v); break;
    case 15: PayStyle = ToInt(v); break;
    case 16: InitialPayment = ToCurrency(v); break;
    case 17: Financing_Channel = ToText(v); break;
    case 18: WayofSecurity = ToText(v); break;
    case 19: BankName = ToText(v); break;
    case 20: InstalMentNum = ToInt(v); break;
    case 21: LeasingYear = ToCurrency(v); break;
    case 22: OtherDesc = ToText(v); break;
    default: break;
    }
}

void HostToCust::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: SalePlace_IID = ToGuid(v); break;
    case 2: Cust_IID = ToGuid(v); break;
    case 3: Cust_Type = ToInt(v); break;
    case 4: Cust_Name = ToText(v); break;
    case 5: Cust_Address = ToText(v); break;
    case 6: Cust_Phone = ToText(v); break;
    case 7: Cust_Linkman = ToText(v); break;
    case 8: WhatTrade = ToText(v); break;
    case 9: SaleStyle = ToText(v); break;
    case 10: EmployeeName = ToText(v); break;
    case 11: VSourceSN = ToText(v); break;
    case 12: VSourceIID = ToGuid(v); break;
    case 13: VSourceTypeIID = ToGuid(v); break;
    default: break;
    }
}

void HostProviderAgreement::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: Provider_IID = ToGuid(v); break;
    case 2: EmployeeName = ToText(v); break;
    case 3: HostPrice = ToCurrency(v); break;
    case 4: Earnestmoney = ToCurrency(v); break;
    case 5: Freight = ToCurrency(v); break;
    case 6: PayStyleEx = ToInt(v); break;
    case 7: PayStyle = ToInt(v); break;
    case 8: DelayDateNum = ToInt(v); break;
    case 9: DelayDateNum2 = ToInt(v); break;
    case 10: BeforeDate = ToDateTime(v); break;
    case 11: Instalment_XML = ToText(v); break;
    case 12: WareDetail = ToText(v); break;
    case 13: Financing_Channel = ToText(v); break;
    case 14: FinancingPayment = ToCurrency(v); break;
    case 15: Initial_Instalment_XML = ToText(v); break;
    case 16: HostPriceXML = ToText(v); break;
    default: break;
    }
}

void HostCustAgreement::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: SalePlace_IID = ToGuid(v); break;
    case 2: Cust_IID = ToGuid(v); break;
    case 3: HostPrice = ToCurrency(v); break;
    case 4: ChargePrice = ToCurrency(v); break;
    case 5: EmployeeName = ToText(v); break;
    case 6: PayStyleEx = ToInt(v); break;
    case 7: PayStyle = ToInt(v); break;
    case 8: Financing_Channel = ToText(v); break;
    case 9: Bank_IID = ToGuid(v); break;
    case 10: BankName = ToText(v); break;
    case 11: BeforeDate = ToDateTime(v); break;
    case 12: Instalment_Xml = ToText(v); break;
    case 13: InitialPayDate = ToDateTime(v); break;
    case 14: InitialPayment = ToCurrency(v); break;
    case 15: Initial_Instalment_XML = ToText(v); break;
    case 16: OtherDesc = ToText(v); break;
    case 17: leaseMonth = ToInt(v); break;
    case 18: WayofSecurity = ToText(v); break;
    default: break;
    }
}

Currency HostCustAgreement::GetSumAmount() const
{
    return HostPrice + ChargePrice;
}

Currency HostCustAgreement::GetCustPrice() const
{
    switch (PayStyleEx) {
    case PayStyles::MortgageFull:
    case PayStyles::MortgageLow:
    case PayStyles::LeaseFull:
    case PayStyles::LeaseLow: return InitialPayment;
    default: return GetSumAmount();
    }
}

void HostChargeAgreement::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: SalePlace_IID = ToGuid(v); break;
    case 2: Cust_IID = ToGuid(v); break;
    case 3: ChargeXml = ToText(v); break;
    case 4: ChargeAmount = ToCurrency(v); break;
    case 5: ChargeLineCnt = ToInt(v); break;
    case 6: ChargeSummary = ToText(v); break;
    default: break;
    }
}

void HostMortgageAgreement::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 7: LoanSN = ToText(v); break;
    case 8: Host_IID = ToGuid(v); break;
    case 9: SalePlace_IID = ToGuid(v); break;
    case 10: Bank_IID = ToGuid(v); break;
    case 11: Cust_IID = ToGuid(v); break;
    case 12: RepaymentAccount = ToText(v); break;
    case 13: RepaymentMethod = ToInt(v); break;
    case 14: RepaymentDate = ToDateTime(v); break;
    case 15: HostPrice = ToCurrency(v); break;
    case 16: InitPayMent = ToCurrency(v); break;
    case 17: LoanAmount = ToCurrency(v); break;
    case 18: LoanMonth = ToInt(v); break;
    case 19: LoanMonthRate = ToCurrency(v); break;
    case 20: BackAmountPerMonth = ToCurrency(v); break;
    default: break;
    }
}

void HostFactorExtPrice::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 7: Host_IID = ToGuid(v); break;
    case 8: Amount = ToCurrency(v); break;
    case 9: PriceHeadingIID = ToGuid(v); break;
    case 10: Direction = ToBool(v); break;
    case 11: PriceType = ToInt(v); break;
    case 12: Summary = ToText(v); break;
    default: break;
    }
}

}  // namespace TTavDataView
