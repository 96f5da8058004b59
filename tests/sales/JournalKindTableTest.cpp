// The fund vouchers' tables, declared once: the registry's field list names
// the declared columns in the declared order and the row reader follows it
// (what their insert writes is held on a real book by KindTableBookTest).
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SqlDataConn.h"
#include "product/JournalKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavDatabaseModel.h"
#include "product/TavVoucherKinds.h"
#include "sales/CommJournalAccountElement.h"
#include "sales/HostJournalAccountElement.h"
#include "support/KindTableChecks.h"
#include "support/RecordingConn.h"
#include "support/TestText.h"

namespace {

// Adds nothing to the account book it derives from; it gives this file its own book type, which
// NewVoucher takes.
class TJournalTableBook : public TTavAccountBookElement {};

// The arguments are hour, minute, second and millisecond, so this is 07:08:09.010, a time with
// every part filled.
const QDateTime kJournalFrom(QDate(2024, 3, 5), QTime(7, 8, 9, 10));
// Midnight exactly, so it equals the "2024-09-05 00:00:00.000" that the row below carries for
// AcceptDateToo.
const QDateTime kJournalToo(QDate(2024, 9, 5), QTime(0, 0));

// T needs the common fields behind Prem() and its own behind Record(), which both fund voucher
// kinds have. The values are set after InitNew, so they stand over whatever it put there. Several
// texts hold a single quote, the character that SQL text must escape.
template <class T>
std::shared_ptr<T> NewVoucher(const Ref<TJournalTableBook>& book, bool withDates)
{
    auto voucher = std::make_shared<T>();
    voucher->SetAccountBook(book);
    voucher->InitNew();
    voucher->SetSN(QStringLiteral("ZJ-0'1"));
    voucher->SetIID(NewGUID());
    voucher->Prem().Comments = QStringLiteral("备注'一");
    voucher->Prem().VrDate = kJournalFrom;
    voucher->Prem().Status = -1;
    auto& r = voucher->Record();
    r.Organ_IID = NewGUID();
    r.OrganType = 103;
    r.OrganName = QStringLiteral("客户'甲");
    r.Summary = QStringLiteral("摘要");
    r.PayStyle = QStringLiteral("承兑");
    r.PayStyleEx = 1;
    // Without dates both acceptance dates are invalid QDateTime values. The test asks for that, so
    // a valid AcceptDateToo after reading can only have come from the row.
    r.AcceptDateFrom = withDates ? kJournalFrom : QDateTime();
    r.AcceptDateToo = withDates ? kJournalToo : QDateTime();
    r.BankdraftSN = QStringLiteral("BD-1");
    // Raw units are ten-thousandths, so this is 12345.6789, using all four decimal places.
    r.Amount = Currency::FromRaw(123456789);
    r.AccountHeadIID = NewGUID();
    // Starts as true so that the row's 0 has to turn it to false; a reader that skipped the column
    // would be noticed.
    r.Direction = true;
    r.EmployeeName = QStringLiteral("经办'人");
    r.Agreement_SN = QStringLiteral("HT-1");
    r.CapitalAccount_IID = NewGUID();
    r.VPreReceiveIID = NewGUID();
    return voucher;
}

} // namespace

TEST(JournalKindTable, TheRegistryFieldListNamesTheDeclaredColumnsAndTheRowReaderFollowsIt)
{
    // The registry takes view and field list from the declaration, and they
    // are the texts it held written out before.
    ExpectRegistryFieldLists(
        {{TavKinds::CommJournalAccount, "V_CommJournalAccount",
          "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,Organ_IID,OrganType,OrganName,Summary,"
          "PayStyle,PayStyleEx,AcceptDateFrom,AcceptDateToo,BankdraftSN,Amount,AccountHeadIID,Direction,EmployeeName,"
          "Agreement_SN,CapitalAccount_IID,VPreReceiveIID"},
         {TavKinds::HostJournalAccount, "V_HostJournalAccount",
          "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt,Host_IID,Organ_IID,OrganType,OrganName,"
          "Summary,PayStyle,PayStyleEx,AcceptDateFrom,AcceptDateToo,BankdraftSN,Amount,AccountHeadIID,Direction,"
          "EmployeeName,Agreement_SN,CapitalAccount_IID,VPreReceiveIID"}});
    auto model = std::make_shared<TTavDatabaseModel>();

    // A host voucher's row in the registry's field list, each value in the form the engines give it.
    auto book = std::make_shared<TJournalTableBook>();
    book->SetDataConn(std::make_shared<RecordingConn>(TSqlDialect::Sqlite()));
    auto read = NewVoucher<THostJournalAccountElement>(book, false);
    const QUuid iid = NewGUID(), host = NewGUID(), heading = NewGUID();
    // A name's position in this list is the column number given to SetFieldFromRow, so the order
    // of the list is what the test depends on.
    QStringList fields = model->GetFieldList(TavKinds::HostJournalAccount).split(QLatin1Char(','));
    for (QString& name : fields)
        name = name.trimmed();
    // Only some columns are given, and not in list order, because each is looked up by name. Most
    // differ from what NewVoucher set, so a value landing in the wrong field shows up below.
    const QList<QPair<const char*, QVariant>> row{
        {"IID", GUIDToString(iid)},       {"Status", 1},
        {"SN", QStringLiteral("ZJ-7")},   {"AttachmentCnt", 2},
        {"Host_IID", GUIDToString(host)}, {"AccountHeadIID", GUIDToString(heading)},
        {"Amount", QStringLiteral("12.5")}, {"Direction", 0},
        {"AcceptDateToo", QStringLiteral("2024-09-05 00:00:00.000")},
        {"Agreement_SN", QStringLiteral("HT-9")}, {"Summary", QVariant()}};
    for (const auto& [name, value] : row) {
        // Host_IID, for example, is column 8, right after AttachmentCnt at 7, and it moves
        // Organ_IID to 9, where the general voucher has it at 8. A reader that left out the host
        // column would put each later value one field off.
        const int column = int(fields.indexOf(QLatin1String(name)));
        // indexOf gives -1 for a name the list lacks; the test stops here before that reaches the
        // reader as a column.
        ASSERT_GE(column, 0) << name;
        read->SetFieldFromRow(column, value);
    }
    const auto& r = read->Record();
    EXPECT_EQ(read->GetIID(), iid);
    EXPECT_EQ(read->GetStatus(), 1);
    EXPECT_EQ(read->GetSN(), QStringLiteral("ZJ-7"));
    EXPECT_EQ(read->GetAttachmentCnt(), 2);
    EXPECT_EQ(r.Host_IID, host);
    EXPECT_EQ(r.AccountHeadIID, heading);
    // The text "12.5" becomes 12.5 × 10000 = 125000 raw units.
    EXPECT_EQ(r.Amount, Currency::FromRaw(125000));
    EXPECT_FALSE(r.Direction);
    EXPECT_EQ(r.AcceptDateToo, kJournalToo);
    EXPECT_EQ(r.Agreement_SN, QStringLiteral("HT-9"));
    EXPECT_EQ(r.Summary, QStringLiteral("摘要")) << "a null value leaves the field as it was";
    book->UnLoad();
}
