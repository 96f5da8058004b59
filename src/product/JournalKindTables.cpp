/*
 * Builds the tables of both fund vouchers from one shared column list, so the two kinds cannot
 * drift apart in names or order. Each accessor builds its table on the first call and then hands
 * out a reference to the same function static.
 */
#include "product/JournalKindTables.h"

namespace JournalKindTables {

namespace {
// The columns both vouchers have, after the host where there is one; the
// agreement number is read but never written.
template <class R>
TKindTable<R> VoucherColumns(TKindTable<R> table)
{
    // Returned by value, because the chain works on this function's own parameter, which ends with
    // the call.
    return table.Guid("Organ_IID", &R::Organ_IID)
        .Int("OrganType", &R::OrganType)
        .Text("OrganName", &R::OrganName)
        .Text("Summary", &R::Summary)
        .Text("PayStyle", &R::PayStyle)
        .Int("PayStyleEx", &R::PayStyleEx)
        .OptionalDate("AcceptDateFrom", &R::AcceptDateFrom)
        .OptionalDate("AcceptDateToo", &R::AcceptDateToo)
        .Text("BankdraftSN", &R::BankdraftSN)
        .Money("Amount", &R::Amount)
        .Guid("AccountHeadIID", &R::AccountHeadIID)
        .Bool("Direction", &R::Direction)
        .Text("EmployeeName", &R::EmployeeName)
        .Text("Agreement_SN", &R::Agreement_SN, KindWrite::None)
        .Guid("CapitalAccount_IID", &R::CapitalAccount_IID)
        .Guid("VPreReceiveIID", &R::VPreReceiveIID)
        .WithAttachmentCount();
}
} // namespace

const TKindTable<TTavDataView::CommJournalAccount>& CommJournalAccount()
{
    using R = TTavDataView::CommJournalAccount;
    static const auto table = VoucherColumns(TKindTable<R>(QStringLiteral("V_CommJournalAccount")));
    return table;
}

const TKindTable<TTavDataView::HostJournalAccount>& HostJournalAccount()
{
    using R = TTavDataView::HostJournalAccount;
    // Host_IID is declared before the shared columns are added, so it stands ahead of Organ_IID in
    // the table's column order.
    static const auto table =
        VoucherColumns(TKindTable<R>(QStringLiteral("V_HostJournalAccount")).Guid("Host_IID", &R::Host_IID));
    return table;
}

} // namespace JournalKindTables
