#include "product/TavDataViewMoney.h"

#include "product/JournalKindTables.h"

using namespace FieldValue;

namespace {
// Own column `index` of a record read through its declared table.
template <class TRecord>
void SetDeclaredColumn(const TKindTable<TRecord>& table, TRecord& record, int index, const QVariant& value)
{
    if (index >= 0 && index < table.Columns().size())
        table.Columns()[index].FromRow(record, value);
}
} // namespace

namespace TTavDataView {

void PreReceived::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SalePlace_IID = ToGuid(v); break;
    case 1: Cust_IID = ToGuid(v); break;
    case 2: CapitalAccount_IID = ToGuid(v); break;
    case 3: PayStyle = ToText(v); break;
    case 4: TotalAmount = ToCurrency(v); break;
    case 5: RemainAmount = ToCurrency(v); break;
    case 6: BankdraftSN = ToText(v); break;
    case 7: UseFor = ToText(v); break;
    case 8: Agreement_SN = ToText(v); break;
    case 9: PayStyleEx = ToInt(v); break;
    case 10: AcceptDateFrom = ToDateTime(v); break;
    case 11: AcceptDateToo = ToDateTime(v); break;
    case 12: MoneySource = ToInt(v); break;
    case 13: BankName = ToText(v); break;
    default: break;
    }
}

void HostReceiveMoney::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: SalePlace_IID = ToGuid(v); break;
    case 2: Cust_IID = ToGuid(v); break;
    case 3: Cust_Name = ToText(v); break;
    case 4: CapitalAccount_IID = ToGuid(v); break;
    case 5: UseFor = ToText(v); break;
    case 6: PayStyle = ToText(v); break;
    case 7: Amount = ToCurrency(v); break;
    case 8: BankdraftSN = ToText(v); break;
    case 9: PayStyleEx = ToInt(v); break;
    case 10: AcceptDateFrom = ToDateTime(v); break;
    case 11: AcceptDateToo = ToDateTime(v); break;
    case 12: MoneySource = ToInt(v); break;
    case 13: BankName = ToText(v); break;
    case 14: VPreReceiveIID = ToGuid(v); break;
    default: break;
    }
}

void HostLeasingReceived::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 7: SalePlace_IID = ToGuid(v); break;
    case 8: Cust_IID = ToGuid(v); break;
    case 9: Host_IID = ToGuid(v); break;
    case 10: PayStyle = ToText(v); break;
    case 11: PayStyleEx = ToInt(v); break;
    case 12: Amount = ToCurrency(v); break;
    case 13: UseFor = ToText(v); break;
    case 14: BankdraftSN = ToText(v); break;
    case 15: AcceptDateFrom = ToDateTime(v); break;
    case 16: AcceptDateToo = ToDateTime(v); break;
    case 17: CapitalAccount_IID = ToGuid(v); break;
    case 18: VPreReceiveIID = ToGuid(v); break;
    default: break;
    }
}

void HostMortgageReceiveMoney::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: SalePlace_IID = ToGuid(v); break;
    case 2: Cust_IID = ToGuid(v); break;
    case 3: MaturityDate = ToDateTime(v); break;
    case 4: PeriodIndex = ToInt(v); break;
    case 5: Principay = ToCurrency(v); break;
    case 6: Interest = ToCurrency(v); break;
    case 7: Forfeit = ToCurrency(v); break;
    case 8: Leasing = ToCurrency(v); break;
    case 9: MoneySource = ToInt(v); break;
    case 10: LoanMonthRate = ToCurrency(v); break;
    default: break;
    }
}

void prepaid::SetRowColumn(int column, const QVariant& v)
{
    switch (column) {
    case 7: Provider_IID = ToGuid(v); break;
    case 8: PayStyle = ToText(v); break;
    case 9: TotalAmount = ToCurrency(v); break;
    case 10: RemainAmount = ToCurrency(v); break;
    case 11: BankdraftSN = ToText(v); break;
    case 12: UseFor = ToText(v); break;
    case 13: Agreement_SN = ToText(v); break;
    case 14: PayStyleEx = ToInt(v); break;
    case 15: AcceptDateFrom = ToDateTime(v); break;
    case 16: AcceptDateToo = ToDateTime(v); break;
    case 17: CapitalAccount_IID = ToGuid(v); break;
    default: break;
    }
}

void HostPayMoney::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: Host_IID = ToGuid(v); break;
    case 1: Provider_IID = ToGuid(v); break;
    case 2: Provider_Name = ToText(v); break;
    case 3: PayStyle = ToText(v); break;
    case 4: Amount = ToCurrency(v); break;
    case 5: BankdraftSN = ToText(v); break;
    case 6: UseFor = ToText(v); break;
    case 7: PayStyleEx = ToInt(v); break;
    case 8: AcceptDateFrom = ToDateTime(v); break;
    case 9: AcceptDateToo = ToDateTime(v); break;
    case 10: CapitalAccount_IID = ToGuid(v); break;
    case 11: VPrePaidIID = ToGuid(v); break;
    default: break;
    }
}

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
    SetDeclaredColumn(JournalKindTables::CommJournalAccount(), *this, index, v);
}

void HostJournalAccount::SetValue(int index, const QVariant& v)
{
    SetDeclaredColumn(JournalKindTables::HostJournalAccount(), *this, index, v);
}

void FeesRequest::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SalePlace_IID = ToGuid(v); break;
    case 1: Catalog = ToText(v); break;
    case 2: FeeSetXML = ToText(v); break;
    case 3: FeeSetSummary = ToText(v); break;
    case 4: FeeAmount = ToCurrency(v); break;
    case 5: FeeCount = ToInt(v); break;
    case 6: FeeLineCnt = ToInt(v); break;
    case 7: EmployeeName = ToText(v); break;
    case 8: Employee_IID = ToGuid(v); break;
    case 9: FeeDesc = ToText(v); break;
    default: break;
    }
}

void CommRequest::SetValue(int index, const QVariant& v)
{
    switch (index) {
    case 0: SalePlace_IID = ToGuid(v); break;
    case 1:
    case 4: Catalog = ToText(v); break;
    case 2: Employee_IID = ToGuid(v); break;
    case 3: EmployeeName = ToText(v); break;
    case 5: ReqTitle = ToText(v); break;
    case 6: ReqDesc = ToText(v); break;
    default: break;
    }
}

}  // namespace TTavDataView
