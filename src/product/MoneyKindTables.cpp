/*
 * Describes five kinds of money documents as tables that tie view columns to record members and
 * say what an edit may write and when a void may go through. A field marked Both is written by the
 * insert and by an edit, an unmarked one by the insert only, so dropping or adding that mark
 * changes what users can alter later. Each function builds its table at its first call and returns
 * that same constant object afterwards. The head update, the update expression and the void
 * condition refine the statements that are made from the field list.
 */
#include "product/MoneyKindTables.h"

#include "data/StatusWhere.h"

namespace MoneyKindTables {

namespace {
using namespace KindWrite;
} // namespace

// Four fields carry Both: the two pay styles and the two accept dates. Provider, amount, draft
// number and the account links stay as first entered. The void condition starts with its own " and
// " because it is a fragment that continues a where clause; a replacement must keep that form or
// the statement will not parse.
const TKindTable<TTavDataView::HostPayMoney>& HostPayMoney()
{
    using R = TTavDataView::HostPayMoney;
    // An edit changes only how it was paid (and the status, so that posting a draft posts it).
    static const auto table = TKindTable<R>(QStringLiteral("V_HostPayMoney"))
                                  .Guid("Host_IID", &R::Host_IID)
                                  .Guid("Provider_IID", &R::Provider_IID)
                                  .Text("Provider_Name", &R::Provider_Name)
                                  .Text("PayStyle", &R::PayStyle, Both)
                                  .Money("Amount", &R::Amount)
                                  .Text("BankdraftSN", &R::BankdraftSN)
                                  .Text("UseFor", &R::UseFor)
                                  .Int("PayStyleEx", &R::PayStyleEx, Both)
                                  .OptionalDate("AcceptDateFrom", &R::AcceptDateFrom, Both)
                                  .OptionalDate("AcceptDateToo", &R::AcceptDateToo, Both)
                                  .Guid("CapitalAccount_IID", &R::CapitalAccount_IID)
                                  .Guid("VPrePaidIID", &R::VPrePaidIID)
                                  .HeadUpdate(HeadWrite::Status)
                                  .VoidWhere(QStringLiteral(" and ") + StatusWhere::DraftOrLive())
                                  .VoidKeepsLinks();
    // The local static is initialised once, even when threads race for the first call, and lives
    // until the program ends, so callers may keep the reference. Declaring it with plain auto
    // makes it an object of its own, not a reference into the temporary the chain starts from.
    return table;
}

// Host_IID, Amount and VPreReceiveIID are the fields without Both, which keeps them fixed after
// the insert. A new column that an edit may correct needs the mark, while one that takes part in
// the amount or the pre-received link must go without it. No extra void condition is set here.
const TKindTable<TTavDataView::HostReceiveMoney>& HostReceiveMoney()
{
    using R = TTavDataView::HostReceiveMoney;
    // An edit never changes host, amount, status or the pre-received link.
    static const auto table =
        TKindTable<R>(QStringLiteral("V_HostReceiveMoney"))
            .Guid("Host_IID", &R::Host_IID)
            .Guid("SalePlace_IID", &R::SalePlace_IID, Both)
            .Guid("Cust_IID", &R::Cust_IID, Both)
            .Text("Cust_Name", &R::Cust_Name, Both)
            .Guid("CapitalAccount_IID", &R::CapitalAccount_IID, Both)
            .Text("UseFor", &R::UseFor, Both)
            .Text("PayStyle", &R::PayStyle, Both)
            .Money("Amount", &R::Amount)
            .Text("BankdraftSN", &R::BankdraftSN, Both)
            .Int("PayStyleEx", &R::PayStyleEx, Both)
            .OptionalDate("AcceptDateFrom", &R::AcceptDateFrom, Both)
            .OptionalDate("AcceptDateToo", &R::AcceptDateToo, Both)
            .Int("MoneySource", &R::MoneySource, Both)
            .Text("BankName", &R::BankName, Both)
            .Guid("VPreReceiveIID", &R::VPreReceiveIID)
            .HeadUpdate(HeadWrite::Texts);
    return table;
}

// No field has Both and no head update is declared, so the table describes an insert only. Marking
// a single field would open part of a repayment to edits, against the rule below.
const TKindTable<TTavDataView::HostLeasingReceived>& HostLeasingReceived()
{
    using R = TTavDataView::HostLeasingReceived;
    // Never edited: a wrong repayment is voided and entered again.
    static const auto table = TKindTable<R>(QStringLiteral("V_HostLeasingReceived"))
                                  .Guid("SalePlace_IID", &R::SalePlace_IID)
                                  .Guid("Cust_IID", &R::Cust_IID)
                                  .Guid("Host_IID", &R::Host_IID)
                                  .Text("PayStyle", &R::PayStyle)
                                  .Int("PayStyleEx", &R::PayStyleEx)
                                  .Money("Amount", &R::Amount)
                                  .Text("UseFor", &R::UseFor)
                                  .Text("BankdraftSN", &R::BankdraftSN)
                                  .OptionalDate("AcceptDateFrom", &R::AcceptDateFrom)
                                  .OptionalDate("AcceptDateToo", &R::AcceptDateToo)
                                  .Guid("CapitalAccount_IID", &R::CapitalAccount_IID)
                                  .Guid("VPreReceiveIID", &R::VPreReceiveIID);
    return table;
}

// Money paid or received ahead is voided only while nothing was split off it.
constexpr const char* kWholeRemains = " and RemainAmount=TotalAmount";

// RemainAmount is marked Both like its neighbours, yet an edit does not store the record's value
// for it: the update expression takes its place. The insert still writes the record's own
// RemainAmount, so a new document must bring it filled in, equal to the total if it is to be
// voidable.
const TKindTable<TTavDataView::prepaid>& Prepaid()
{
    using R = TTavDataView::prepaid;
    // What is left moves by the change of the total (set clauses read the
    // old TotalAmount), so what was split off stays split off; the data
    // base refuses a total below what was split off.
    static const auto table =
        TKindTable<R>(QStringLiteral("V_Prepaid"))
            .Guid("Provider_IID", &R::Provider_IID, Both)
            .Text("PayStyle", &R::PayStyle, Both)
            .Money("TotalAmount", &R::TotalAmount, Both)
            .Money("RemainAmount", &R::RemainAmount, Both)
            .Text("BankdraftSN", &R::BankdraftSN, Both)
            .Text("UseFor", &R::UseFor, Both)
            .Text("Agreement_SN", &R::Agreement_SN, Both)
            .Int("PayStyleEx", &R::PayStyleEx, Both)
            .OptionalDate("AcceptDateFrom", &R::AcceptDateFrom, Both)
            .OptionalDate("AcceptDateToo", &R::AcceptDateToo, Both)
            .Guid("CapitalAccount_IID", &R::CapitalAccount_IID, Both)
            .HeadUpdate(HeadWrite::All)
            .UpdateExpression("RemainAmount", [](ISqlDataConn& conn, const R& r) {
                // With a stored total of 1000 and 400 left, 600 were split off. A new total of
                // 1200 gives 400+1200-1000=600 left, and still 600 split off. A new total of 500
                // would give -100, the case that is refused. Only the new total comes from the
                // record; what is left is read from the row itself, so a split made since the
                // record was loaded is counted too.
                return QStringLiteral("round(RemainAmount+%1-TotalAmount,4)").arg(conn.CurrencyToSql(r.TotalAmount));
            })
            .VoidWhere(kWholeRemains);
    return table;
}

// Unlike the prepaid table, there is no update expression: an edit stores the record's
// RemainAmount as it stands. Whoever changes TotalAmount must therefore set RemainAmount to match
// before saving, or the void condition, which compares the two, no longer holds.
const TKindTable<TTavDataView::PreReceived>& PreReceived()
{
    using R = TTavDataView::PreReceived;
    // Only a draft is rewritten, all of it.
    static const auto table =
        TKindTable<R>(QStringLiteral("V_PreReceived"))
            .WithAttachmentCount()
            .Guid("SalePlace_IID", &R::SalePlace_IID, Both)
            .Guid("Cust_IID", &R::Cust_IID, Both)
            .Guid("CapitalAccount_IID", &R::CapitalAccount_IID, Both)
            .Text("PayStyle", &R::PayStyle, Both)
            .Money("TotalAmount", &R::TotalAmount, Both)
            .Money("RemainAmount", &R::RemainAmount, Both)
            .Text("BankdraftSN", &R::BankdraftSN, Both)
            .Text("UseFor", &R::UseFor, Both)
            .Text("Agreement_SN", &R::Agreement_SN, Both)
            .Int("PayStyleEx", &R::PayStyleEx, Both)
            .OptionalDate("AcceptDateFrom", &R::AcceptDateFrom, Both)
            .OptionalDate("AcceptDateToo", &R::AcceptDateToo, Both)
            .Int("MoneySource", &R::MoneySource, Both)
            .Text("BankName", &R::BankName, Both)
            .HeadUpdate(HeadWrite::All)
            .VoidWhere(kWholeRemains);
    return table;
}

} // namespace MoneyKindTables
