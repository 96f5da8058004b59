#include "product/TavDataViewMoney.h"

#include "product/InvoiceKindTables.h"
#include "product/JournalKindTables.h"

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

void HostInVocieOut::SetValue(int index, const QVariant& v)
{
    SetDeclaredColumn(InvoiceKindTables::HostInVocieOut(), *this, index, v);
}

// Both invoices received read the host invoice's columns (the freight
// invoice's view adds only a total the statements derive).
void InvoiceReceived::SetValue(int index, const QVariant& v)
{
    SetDeclaredColumn(InvoiceKindTables::HostInVocieReceived(), *this, index, v);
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
