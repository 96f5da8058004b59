#include "product/TavDataViewMoney.h"

using namespace FieldValue;

namespace TTavDataView {

void InvoiceParty::SetInvoiceValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: PurePrice = ToCurrency(v); break;
    case 1: Tax = ToCurrency(v); break;
    case 2: Cust_Name = ToText(v); break;
    case 3: Cust_Address = ToText(v); break;
    case 4: Cust_Phone = ToText(v); break;
    case 5: Cust_taxCode = ToText(v); break;
    case 6: Cust_Bankofdeposit = ToText(v); break;
    case 7: Cust_Acount = ToText(v); break;
    case 8: InvoiceType = ToInt(v); break;
    default: break;
    }
}

void HostInVocieOut::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SalePlace_IID = ToGuid(v); break;
    case 1: Host_IID = ToGuid(v); break;
    case 2: Cust_IID = ToGuid(v); break;
    default: SetInvoiceValue(index - 3, v); break;
    }
}

void InvoiceReceived::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: Provider_IID = ToGuid(v); break;
    default: SetInvoiceValue(index - 2, v); break;
    }
}

void CommJournalAccount::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Organ_IID = ToGuid(v); break;
    case 1: OrganType = ToInt(v); break;
    case 2: OrganName = ToText(v); break;
    case 3: Summary = ToText(v); break;
    case 4: PayStyle = ToText(v); break;
    case 5: PayStyleEx = ToInt(v); break;
    case 6: AcceptDateFrom = ToDateTime(v); break;
    case 7: AcceptDateToo = ToDateTime(v); break;
    case 8: BankdraftSN = ToText(v); break;
    case 9: Amount = ToCurrency(v); break;
    case 10: AccountHeadIID = ToGuid(v); break;
    case 11: Direction = ToBool(v); break;
    case 12: EmployeeName = ToText(v); break;
    case 13: Agreement_SN = ToText(v); break;
    case 14: CapitalAccount_IID = ToGuid(v); break;
    case 15: VPreReceiveIID = ToGuid(v); break;
    default: break;
    }
}

void HostJournalAccount::SetValue(int index, const QVariant& v)
{
    if (index == 0)
        Host_IID = ToGuid(v);
    else if (index > 0)
        CommJournalAccount::SetValue(index - 1, v);
}

}  // namespace TTavDataView
