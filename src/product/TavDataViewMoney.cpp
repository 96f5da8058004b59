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

}  // namespace TTavDataView
