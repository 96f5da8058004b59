// The navigator node of the receipts into storage on a real book: its six
// lists, in order and with their fixed IIDs, hold exactly the receipts of
// their periods (receipts made and voided through the real operations), and
// the book's paths reach the node, its lists and one receipt.
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "data/SQLVoucherOP.h"
#include "hosts/HostBookFixture.h"
#include "hosts/HostInStorageManager.h"
#include "support/TestText.h"

namespace {

// The product book with a business date the test sets.
class TDatedHostBook : public TTavAccountBookElement {
public:
    using TTavAccountBookElement::SetOpNow;
};

// Swaps the book the base fixture made for a TDatedHostBook on the same connection. The period
// lists are measured from the book's business date, so a fixed date keeps the expected rows the
// same on whatever day the tests run.
class HostInStorageManagerTest : public HostBookFixture {
protected:
    void SetUp() override
    {
        HostBookFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        RegisterApprovalFlow();
        // The base fixture's book is unloaded before the new one takes over conn and logs in.
        book->UnLoad();
        dated = std::make_shared<TDatedHostBook>();
        dated->SetDataConn(conn);
        // Both pointers share one object: the helpers and tests go through book, while dated keeps
        // the derived type, through which SetOpNow can be called.
        book = dated;
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        // A Wednesday: the week runs from 13 to 19 May.
        dated->SetOpNow(QDate(2024, 5, 15));
    }
    void TearDown() override
    {
        // Takes the element factory out again so that none stays registered for the next test.
        RegisterRvElementFactory(nullptr);
        // Lets go of the second reference first, so that the base TearDown deals with book alone.
        dated.reset();
        HostBookFixture::TearDown();
    }
    // A receipt of the date saved through the document operations.
    QUuid Receive(const QString& serial, const QDate& day)
    {
        auto receipt = NewReceipt(serial);
        receipt->Prem().VrDate = QDateTime(day, QTime(0, 0));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A failed save is reported with its serial and the test goes on.
        EXPECT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << U(serial);
        return receipt->GetIID();
    }
    std::shared_ptr<THostInStorageManager> Manager()
    {
        Ref<IInterface> found;
        EXPECT_EQ(book->GetSyntax(GUIDToString(THostInStorageElement::TypeIID), found), S_OK);
        // Gives null when the path finds nothing or an object of another class, so callers assert
        // the result before using it.
        return std::dynamic_pointer_cast<THostInStorageManager>(found);
    }
    // The numbers of a list's rows in list order, read now.
    static QStringList Numbers(const Ref<IInterface>& list)
    {
        auto sync = query<ISynchronizationAble>(list);
        // A failed read gives one marker entry, since an empty result would pass for a period
        // without receipts.
        if (!sync || sync->Synchronize(0, nullptr) != S_OK)
            return {QStringLiteral("<read failed>")};
        QStringList numbers;
        auto items = query<ICollection>(list)->GetItems();
        for (int i = 0; i < items->Count(); ++i)
            numbers << query<IVoucherElement>(items->Get(i))->GetSN();
        return numbers;
    }

    std::shared_ptr<TDatedHostBook> dated;
};

} // namespace

TEST_F(HostInStorageManagerTest, TheSixListsHoldTheReceiptsOfTheirPeriods)
{
    // With 15 May 2024 as the business date, O falls in last year and belongs to the full list
    // alone, Y adds this year, P the prior month, M this month but before the week that starts on
    // the 13th, and W the week itself.
    Receive(QStringLiteral("O"), QDate(2023, 12, 31));
    Receive(QStringLiteral("Y"), QDate(2024, 1, 10));
    Receive(QStringLiteral("P"), QDate(2024, 4, 20));
    Receive(QStringLiteral("M"), QDate(2024, 5, 2));
    Receive(QStringLiteral("W"), QDate(2024, 5, 14));
    auto voided = NewReceipt(QStringLiteral("V"));
    ASSERT_EQ(voided->GetSQLVoucherOP().Save(), S_OK);
    // Voiding keeps the receipt's row and sets its status to -5, so the lists themselves must
    // leave it out: R-V is expected in none of them, not even in the list of all receipts.
    ASSERT_EQ(voided->GetSQLVoucherOP().InValid(true), S_OK);
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select Status from V_HostInStorage where SN='R-V'")).toInt(), -5);

    auto manager = Manager();
    ASSERT_TRUE(manager) << "the module tree offers the manager under the kind's type GUID";
    EXPECT_EQ(manager->GetIID(), THostInStorageElement::TypeIID);
    EXPECT_EQ(manager->GetCaption(), QStringLiteral("主机入库单"));
    manager->EnsureLoaded();
    auto items = manager->GetItems();
    ASSERT_EQ(items->Count(), 6);

    struct Case {
        QUuid iid;
        QString caption;
        QStringList numbers;
    };
    // Entries stand at the index of their list in the manager, and the numbers run from the newest
    // date to the oldest. The fifth entry is an empty placeholder for the query view, which keeps
    // the last one at index 5.
    const Case cases[] = {
        {THostInStorageManager::ThisWeekIID, QStringLiteral("本周主机入库单"), {"R-W"}},
        {THostInStorageManager::ThisMonthIID, QStringLiteral("本月主机入库单"), {"R-W", "R-M"}},
        {THostInStorageManager::PriorMonthIID, QStringLiteral("上月主机入库单"), {"R-P"}},
        {THostInStorageManager::ThisYearIID, QStringLiteral("本年主机入库单"), {"R-W", "R-M", "R-P", "R-Y"}},
        {QUuid(), QString(), {}},
        {THostInStorageManager::AllIID, QStringLiteral("所有主机入库单"), {"R-W", "R-M", "R-P", "R-Y", "R-O"}},
    };
    for (int i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        auto list = items->Get(i);
        if (c.iid.isNull())
            continue; // the query view: checked below
        EXPECT_EQ(query<IUniqueObject>(list)->GetIID(), c.iid) << i;
        EXPECT_EQ(query<IElement>(list)->GetCaption(), c.caption) << i;
        EXPECT_EQ(Numbers(list), c.numbers) << U(c.caption);
    }

    // The query view gets a fresh IID at every load.
    const QUuid query1 = query<IUniqueObject>(items->Get(4))->GetIID();
    EXPECT_FALSE(query1.isNull());
    for (const Case& c : cases)
        EXPECT_NE(query1, c.iid);
    manager->UnLoad();
    // Loading again builds new lists, so they are fetched through GetItems once more. The query
    // view at index 4 must have changed its IID, while the full list at index 5 keeps its fixed
    // one.
    ASSERT_EQ(manager->EnsureLoaded(), S_OK);
    ASSERT_EQ(manager->GetItems()->Count(), 6);
    EXPECT_NE(query<IUniqueObject>(manager->GetItems()->Get(4))->GetIID(), query1);
    EXPECT_EQ(query<IUniqueObject>(manager->GetItems()->Get(5))->GetIID(), THostInStorageManager::AllIID);
}

TEST_F(HostInStorageManagerTest, TheBooksPathsReachTheListsAndOneReceipt)
{
    // The quote, percent sign and markup in the serial also end up in the receipt's number, which
    // must come back unchanged below.
    const QUuid receipt = Receive(QStringLiteral("Q'%<b>1</b>"), QDate(2024, 5, 14));
    const QString kind = GUIDToString(THostInStorageElement::TypeIID);

    Ref<IInterface> found;
    // The IID is lower-cased here and left as GUIDToString writes it in the second lookup; both
    // spellings must lead to the same object.
    ASSERT_EQ(book->GetSyntax(kind + QStringLiteral(".items[") + GUIDToString(receipt).toLower() + "]", found), S_OK);
    auto element = query<IHostInStorageElement>(found);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetSN(), QStringLiteral("R-Q'%<b>1</b>"));
    Ref<IInterface> again;
    book->GetSyntax(kind + QStringLiteral(".items[") + GUIDToString(receipt) + "]", again);
    // Also covers a failed second lookup: again would then be null, and found is known not to be.
    EXPECT_EQ(again, found) << "a receipt found by its path is kept";

    const struct {
        // The receipt of 14 May lies in the week of 13 to 19 May and in the full list, but not in
        // April.
        QUuid list;
        int rows;
    } lists[] = {{THostInStorageManager::ThisWeekIID, 1}, {THostInStorageManager::PriorMonthIID, 0},
                 {THostInStorageManager::AllIID, 1}};
    for (const auto& l : lists) {
        Ref<IInterface> list;
        ASSERT_EQ(book->GetSyntax(kind + QStringLiteral(".folders[") + GUIDToString(l.list) + "]", list), S_OK);
        EXPECT_EQ(Numbers(list).size(), l.rows) << l.list.toString().toStdString();
    }

    auto manager = Manager();
    ASSERT_TRUE(manager);
    // The link starts at the manager itself, so it lacks the kind's GUID that begins the book's
    // paths.
    EXPECT_FALSE(manager->FindByLink(QStringLiteral("items[") + GUIDToString(NewGUID()) + "]"))
        << "no receipt has that IID";
    EXPECT_TRUE(manager->CanCreate());
}
