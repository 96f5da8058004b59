// The book's typed look-ups of documents with the hosts in the program: a
// receipt is found by IID (kept for the login and read again), every kind
// names its element class, and kinds not in the program answer none.
#include "data/NowPowserViewElement.h"
#include "data/SQLVoucherOP.h"
#include "data/VoucherLog.h"
#include "hosts/DateRangeHostInStorage.h"
#include "product/TavVoucherKinds.h"
#include "support/TestText.h"
#include "hosts/HostBookFixture.h"
#include "support/FixtureWrites.h"

namespace {

// The tests store documents through the book and connection of HostBookFixture and read them back
// by another route: the book's typed look-ups, a date-range list, the log readers or the host's
// document view. A receipt is saved before a look-up is expected to find it. Some tests then
// change the data or the logged-in user and ask the same question again, to see what the book
// keeps and what it reads afresh.
class HostLookupsTest : public HostBookFixture {};

TEST_F(HostLookupsTest, AReceiptIsFoundKeptAndReadAgain)
{
    auto receipt = NewReceipt(QStringLiteral("L1"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    auto found = book->GetVoucher(TavKinds::HostInStorage, receipt->GetIID());
    ASSERT_TRUE(query<IHostInStorageElement>(found));
    // Both calls must hand out the same object, not two equal ones: the comparison is of pointers.
    // The general look-up by kind and the typed one therefore share what is kept.
    EXPECT_EQ(found, book->GetHostInStorage(receipt->GetIID())) << "receipts are kept for the login";
    // The number is changed by plain SQL, past the kept element, from the "R-L1" that NewReceipt
    // gave it. The next look-up must show "L1-b", so keeping the element may not mean showing old
    // values. The statement has no where clause because this is the one receipt saved here.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostInStorage set SN='L1-b';")), S_OK);
    EXPECT_EQ(query<IHostInStorageElement>(book->GetHostInStorage(receipt->GetIID()))->GetSN(), QStringLiteral("L1-b"));
    EXPECT_FALSE(book->GetHostInStorage(QUuid()));
    EXPECT_FALSE(book->GetHostInStorage(NewGUID()));
}

TEST_F(HostLookupsTest, KindsNotInTheProgramAnswerNone)
{
    const QUuid id = NewGUID();
    // The delivery view gets a document under an IID other than id, so the look-up of id further
    // down misses because of the IID and not because the view is empty.
    AddDocument(QStringLiteral("V_HostToCust"), NewGUID(), 0);
    struct Case {
        const char* name;
        // A pointer to member lets one loop call look-ups that differ only in name. They share
        // this signature, and an empty Ref is the answer for nothing found.
        Ref<IInterface> (ITavAccountBookElement::*lookup)(const QUuid&);
        QUuid kind;
    };
    const Case cases[] = {
        {"charge agreement", &ITavAccountBookElement::GetHostChargeAgreement, TavKinds::HostChargeAgreement},
        {"mortgage agreement", &ITavAccountBookElement::GetHostMortgageAgreement, TavKinds::HostMortgageAgreement},
        {"customer agreement", &ITavAccountBookElement::GetHostCustAgreement, TavKinds::HostCustAgreement},
        {"invoice issued", &ITavAccountBookElement::GetHostInVocieOut, TavKinds::HostInVocieOut},
        {"money received", &ITavAccountBookElement::GetHostReceiveMoney, TavKinds::HostReceiveMoney},
        {"relationship plan", &ITavAccountBookElement::GetCRMRelationship, TavKinds::CRMRelationship},
    };
    // The pointers to members belong to ITavAccountBookElement and are called with .* below, which
    // needs an object or reference of that type, not a smart pointer.
    ITavAccountBookElement& lookups = *book;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(TTavVoucherClasses::IsBuilt(c.kind));
        // A kind outside the program still has an element class name, so a name that is not empty
        // does not mean the kind can be opened. IsBuilt answers that.
        EXPECT_FALSE(TTavVoucherClasses::ElementClassName(c.kind).isEmpty());
        EXPECT_FALSE((lookups.*c.lookup)(id));
        EXPECT_FALSE(book->GetVoucher(c.kind, id));
    }
    EXPECT_TRUE(TTavVoucherClasses::IsBuilt(TavKinds::HostInStorage));
    EXPECT_TRUE(TTavVoucherClasses::IsBuilt(TavKinds::HostToCust));
    EXPECT_FALSE(book->GetHostToCust(id)) << "no delivery note has that IID";
    EXPECT_EQ(TTavVoucherClasses::ElementClassName(TavKinds::HostInStorage), QStringLiteral("THostInStorageElement"));
    EXPECT_FALSE(book->GetHostLoanStep(id));
    EXPECT_FALSE(book->GetHostMortgageBack(id));
}

TEST_F(HostLookupsTest, TheDateRangeListHoldsTheReceiptsOfItsRange)
{
    struct Case {
        const char* serial;
        QDate date;
    };
    // The dates sit on the edges of the range. M-1 lies on the first day of March and M-2 on the
    // last, A-1 on the day after. M-2 is dated 09:30, so a range that ended at 31 March 00:00
    // would lose it.
    const Case cases[] = {{"M-1", QDate(2024, 3, 1)}, {"M-2", QDate(2024, 3, 31)}, {"A-1", QDate(2024, 4, 1)}};
    for (const Case& c : cases) {
        auto receipt = NewReceipt(QLatin1String(c.serial));
        receipt->Prem().VrDate = QDateTime(c.date, QTime(9, 30));
        ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    }
    auto list = std::make_shared<TDateRangeHostInStorage>(MonthRange(2024, 3), QStringLiteral("三月"));
    list->SetAccountBook(book);
    EXPECT_EQ(list->GetCaption(), QStringLiteral("三月主机入库单"));
    EXPECT_TRUE(list->GetHint().startsWith(QStringLiteral("From "))) << U(list->GetHint());
    EXPECT_EQ(list->GetKindIID(), TavKinds::HostInStorage);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK) << U(list->GetSelectSql());
    auto items = query<ICollection>(list)->GetItems();
    ASSERT_EQ(items->Count(), 2);
    // The list runs from the newest date down, so item 0 is the receipt of 31 March. Its number is
    // "R-M-2" because NewReceipt puts "R-" before the serial it is given.
    auto newest = query<IHostInStorageElement>(items->Get(0));
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->GetSN(), QStringLiteral("R-M-2"));
    // The count statement is separate from the select that filled the list, and the two must agree
    // on the range.
    EXPECT_EQ(conn->QueryValue(list->GetCountSql()).toInt(), 2);
}

TEST_F(HostLookupsTest, ReceiptsShowTheCommonColumnsCountTheirNumbersAndReadTheirLogs)
{
    // Three numbers belong to 5 March, with the endings 1, 7 and x; the 9 belongs to 6 March. The
    // answer for 5 March is 7: counting rows would give 3, mixing the days 9, and the x must not
    // upset the reading.
    const char* numbers[] = {"2024-03-05-1", "2024-03-05-7", "2024-03-06-9", "2024-03-05-x"};
    // Declared outside the loop because the checks below go on with the receipt saved last, the
    // one numbered "2024-03-05-x".
    std::shared_ptr<TAdvHostInStorageElement> last;
    int i = 0;
    for (const char* number : numbers) {
        last = NewReceipt(QStringLiteral("C%1").arg(++i));
        last->SetSN(QLatin1String(number));
        ASSERT_EQ(last->GetSQLVoucherOP().Save(), S_OK);
    }
    qint64 count = -1;
    ASSERT_EQ(last->CountSNOfDay(QStringLiteral("2024-03-05"), QStringLiteral("V_HostInStorage"), count), S_OK);
    EXPECT_EQ(count, 7) << "the largest number of the day, not the rows";
    EXPECT_EQ(last->CountSNOfDay(QStringLiteral("2024-03-05"), QStringLiteral("V_NoSuchView"), count), E_FAIL);

    // Twelve own columns, then the five common ones.
    EXPECT_EQ(last->GetFieldCount(), 17);
    EXPECT_EQ(last->GetColumnCount(), 17);
    EXPECT_EQ(last->GetFieldCaption(0), QStringLiteral("单据编号"));
    // The common columns follow the twelve own ones, so they have the indexes 12 to 16. An own
    // column added to the receipt shifts every index from 12 on in these checks.
    EXPECT_EQ(last->GetFieldCaption(12), QStringLiteral("修改日期"));
    EXPECT_EQ(last->GetFieldCaption(16), QStringLiteral("单据状态"));
    EXPECT_EQ(last->GetFieldValue(0).toString(), QStringLiteral("2024-03-05-x"));
    EXPECT_EQ(last->GetFieldValue(14).toString(), QStringLiteral("系统管理员"));
    EXPECT_EQ(last->GetFieldWidth(5), -1);
    EXPECT_EQ(last->GetFieldWidth(13), -1);
    EXPECT_EQ(last->GetFieldKind(12), 0x80000000u);
    EXPECT_EQ(last->GetFieldKind(15), 0x10000000u);

    // Only the making-log row exists; the red copy's reader reads that table too.
    struct Case {
        QUuid kind;
        bool found, isNewLog;
    };
    const Case kinds[] = {{NewLogKind, true, true},
                          {RecheckLogKind, false, false},
                          {InValidLogKind, false, false},
                          {RedLogKind, false, false},
                          {RedNewLogKind, true, false}};
    for (const Case& c : kinds) {
        auto reader = TVoucherLog::Make(c.kind, last->GetIID());
        ASSERT_TRUE(reader);
        // S_FALSE means that the reader ran and found no row, which differs from a failure such as
        // the E_FAIL above.
        EXPECT_EQ(reader->Read(*conn), c.found ? S_OK : S_FALSE) << U(c.kind.toString());
        // The cast would also succeed for a class derived from TNewLog, so the red copy's reader
        // must not inherit from it although it finds the same row.
        EXPECT_EQ(std::dynamic_pointer_cast<TNewLog>(reader) != nullptr, c.isNewLog);
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<TRedNewLog>(TVoucherLog::Make(RedNewLogKind, last->GetIID())));
    EXPECT_FALSE(TVoucherLog::Make(QUuid(), last->GetIID()));
}

TEST_F(HostLookupsTest, AUserWithoutTheReceiptRightGetsTheRefusalPage)
{
    auto receipt = NewReceipt(QStringLiteral("V9"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    const QUuid host = receipt->Record().Host_IID;
    auto shown = book->GetHost(host)->GetDocumentView(TavKinds::HostInStorage);
    EXPECT_TRUE(query<IHostInStorageElement>(shown)) << "the administrator sees the receipt";

    // The clerk is entered with the delivery note's kind, not the receipt's, so the refusal
    // concerns this one kind of document.
    AddUser(QStringLiteral("clerk"), TavKinds::HostToCust, 1);
    ASSERT_TRUE(LogIn(QStringLiteral("clerk"), QStringLiteral("pw")));
    // The host is fetched from the book again after the login. A refused view is an element with a
    // caption and a message, not an empty pointer, so the window has something to show.
    auto refused = std::dynamic_pointer_cast<TNowPowserViewElement>(book->GetHost(host)->GetDocumentView(TavKinds::HostInStorage));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->GetCaption(), QStringLiteral("主机入库单"));
    EXPECT_EQ(refused->GetMessage(), QStringLiteral("无权查看 主机入库单 "));
}

} // namespace
