#include "product/InvoiceKindTables.h"

namespace InvoiceKindTables {

namespace {
using namespace KindWrite;

// The columns every invoice ends with: price, tax, the other party's
// particulars and the invoice type.
template <class TRecord>
TKindTable<TRecord>& WithInvoicePartyColumns(TKindTable<TRecord>& table, unsigned writes)
{
    return table.Money("PurePrice", &TRecord::PurePrice, writes)
        .Money("Tax", &TRecord::Tax, writes)
        .Text("Cust_Name", &TRecord::Cust_Name, writes)
        .Text("Cust_Address", &TRecord::Cust_Address, writes)
        .Text("Cust_Phone", &TRecord::Cust_Phone, writes)
        .Text("Cust_taxCode", &TRecord::Cust_taxCode, writes)
        .Text("Cust_Bankofdeposit", &TRecord::Cust_Bankofdeposit, writes)
        .Text("Cust_Acount", &TRecord::Cust_Acount, writes)
        .Int("InvoiceType", &TRecord::InvoiceType, writes);
}

// An invoice received: the host and the issuing provider, then (for the
// freight invoice) its total, then the party. A draft is the only invoice
// the form edits, and an edit writes all of it.
TKindTable<TTavDataView::InvoiceReceived> InvoiceReceivedTable(const QString& view, bool withAmount)
{
    using R = TTavDataView::InvoiceReceived;
    TKindTable<R> t(view);
    t.Guid("Host_IID", &R::Host_IID, Both).Guid("Provider_IID", &R::Provider_IID, Both);
    if (withAmount)
        t.Derived(
            "Amount", TColumnKind::Money,
            [](ISqlDataConn& conn, const R& r) { return conn.CurrencyToSql(r.PurePrice + r.Tax); }, Both);
    WithInvoicePartyColumns(t, Both).HeadUpdate(HeadWrite::All);
    return t;
}
} // namespace

const TKindTable<TTavDataView::InvoiceReceived>& HostInVocieReceived()
{
    static const auto table = InvoiceReceivedTable(QStringLiteral("V_HostInVocieReceived"), false);
    return table;
}

const TKindTable<TTavDataView::InvoiceReceived>& FreightInVocieReceived()
{
    // The freight invoice keeps its price and tax's total too.
    static const auto table = InvoiceReceivedTable(QStringLiteral("V_FreightInVocieReceived"), true);
    return table;
}

const TKindTable<TTavDataView::HostInVocieOut>& HostInVocieOut()
{
    using R = TTavDataView::HostInVocieOut;
    // Never edited: a wrong invoice is reversed in red and issued again.
    static const auto table = [] {
        TKindTable<R> t(QStringLiteral("V_HostInVocieOut"));
        t.Guid("SalePlace_IID", &R::SalePlace_IID).Guid("Host_IID", &R::Host_IID).Guid("Cust_IID", &R::Cust_IID);
        WithInvoicePartyColumns(t, Insert);
        return t;
    }();
    return table;
}

} // namespace InvoiceKindTables
