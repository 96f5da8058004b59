#include "product/TavDataViewDocuments.h"

#include "product/HostCustAgreementInterfaces.h"

using namespace FieldValue;

namespace TTavDataView {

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

}  // namespace TTavDataView
