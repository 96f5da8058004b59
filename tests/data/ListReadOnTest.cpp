// A list of the book shows its first rows before the rest are read: the rest
// stays in an open statement (on the book's second handle) and comes when
// the items are asked for it, when a view reads on, or before the book is
// closed. Callers that count, sum or walk the items see every row; this
// program and another one write while the statement is open; a new read
// drops the old statement.
#include <algorithm>
#include <vector>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/SqlItemList.h"
#include "support/TestItemListFixture.h"
#include "support/FixtureWrites.h"
#include "support/WaitFor.h"

namespace {

class ListReadOnTest : public TestItemListFixture {
protected:
    static constexpr int kRows = 1000;

    void SetUp() override
    {
        TestItemListFixture::SetUp();
        ASSERT_EQ(FillTestItems(*conn, kRows), S_OK);
    }
    IPartialList* Partial() { return dynamic_cast<IPartialList*>(Items().get()); }
    HResult Read() { return query<ISynchronizationAble>(list)->Synchronize(0, nullptr); }
    static QString NameAt(const Ref<IInterfaceList>& items, int index)
    {
        auto item = std::dynamic_pointer_cast<TTestItem>(items->Get(index));
        return item ? item->name : QString();
    }
    static QString NameOf(int i) { return QStringLiteral("项%1").arg(i, 5, 10, QLatin1Char('0')); }
};

}  // namespace

TEST_F(ListReadOnTest, FirstRowsComeFirstAndEveryCallerSeesEveryRow)
{
    ASSERT_EQ(Read(), S_OK);
    auto* partial = Partial();
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->ReadCount(), kFirstReadRows);
    EXPECT_FALSE(partial->IsComplete());
    EXPECT_EQ(conn->OpenReadCount(), 1);
    EXPECT_EQ(list->GetReadAbleCollectionOP().ExpectedRows(), -1);  // not counted before the first screen

    auto items = Items();
    EXPECT_EQ(NameAt(items, 0), NameOf(1));
    // An index past the rows read reads on to it, not to the end.
    EXPECT_EQ(NameAt(items, 499), NameOf(500));
    EXPECT_EQ(partial->ReadCount(), 500);
    EXPECT_FALSE(partial->IsComplete());
    EXPECT_TRUE(partial->ReadMore(100));
    EXPECT_EQ(partial->ReadCount(), 600);

    // Counting, the last item and a sum see every row, in the statement's order.
    EXPECT_EQ(items->Count(), kRows);
    EXPECT_TRUE(partial->IsComplete());
    EXPECT_FALSE(partial->ReadMore(100));
    EXPECT_EQ(conn->OpenReadCount(), 0);
    EXPECT_EQ(NameAt(items, kRows - 1), NameOf(kRows));
    CurrencySum total;
    for (int i = 0; i < items->Count(); ++i) {
        ASSERT_EQ(NameAt(items, i), NameOf(i + 1));
        total.Add(query<ISumAble>(items->Get(i))->GetSum());
    }
    // 1.25 + 2.25 + ... + 1000.25, to the fen.
    EXPECT_EQ(total.Total(), Currency::FromRaw(qint64(kRows) * (kRows + 1) / 2 * 10000 + qint64(kRows) * 2500));
}

TEST_F(ListReadOnTest, ChangingOrSearchingTheItemsReadsTheRestFirst)
{
    struct Case {
        const char* name;
        std::function<void(IInterfaceList&)> act;
        int count;
    };
    const Case cases[] = {
        {"add goes after every row", [](IInterfaceList& l) { l.Add(std::make_shared<TTestItem>()); }, kRows + 1},
        {"delete", [](IInterfaceList& l) { l.Delete(0); }, kRows - 1},
        {"last", [](IInterfaceList& l) { EXPECT_TRUE(l.Last()); }, kRows},
        {"index of an unknown item", [](IInterfaceList& l) { EXPECT_EQ(l.IndexOf(std::make_shared<TTestItem>()), -1); }, kRows},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Read(), S_OK) << c.name;
        auto* partial = Partial();
        ASSERT_FALSE(partial->IsComplete()) << c.name;
        c.act(*Items());
        EXPECT_TRUE(partial->IsComplete()) << c.name;
        EXPECT_EQ(partial->ReadCount(), c.count) << c.name;
    }
    ASSERT_EQ(Read(), S_OK);
    auto items = Items();
    EXPECT_EQ(items->IndexOf(items->Get(3)), 3);  // found among the rows read: nothing more is read
    EXPECT_FALSE(Partial()->IsComplete());
}

TEST_F(ListReadOnTest, WritesAndLookUpsGoOnWhileTheRestIsOpen)
{
    ASSERT_EQ(Read(), S_OK);
    auto* partial = Partial();
    ASSERT_FALSE(partial->IsComplete());
    // Another program writes while the statement is open: it is not kept
    // waiting.
    auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(other);
    other->SetBusyTimeout(200);
    ASSERT_EQ(FillTestItems(*other, 2, QStringLiteral("新")), S_OK);
    // This program looks up and writes, seeing the book as it is now.
    QVariant count;
    ASSERT_EQ(conn->QueryScalar(QStringLiteral("select count(*) from TestItems"), count), S_OK);
    EXPECT_EQ(count.toInt(), kRows + 2);
    conn->SetBusyTimeout(200);
    EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update TestItems set Qty=0 where Name='项00900'")), S_OK);
    EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")), S_OK);
    EXPECT_FALSE(partial->IsComplete());

    // The list keeps the rows of the moment it was read: none of the new
    // ones, and the row changed after it as it was.
    auto items = Items();
    EXPECT_EQ(items->Count(), kRows);
    EXPECT_EQ(std::dynamic_pointer_cast<TTestItem>(items->Get(899))->qty, 900);
    EXPECT_EQ(conn->OpenReadCount(), 0);
    // A new read sees them.
    ASSERT_EQ(Read(), S_OK);
    EXPECT_EQ(items->Count(), kRows + 2);
    other->Disconnect();
}

TEST_F(ListReadOnTest, ClosingTheBookReadsTheRestFirst)
{
    ASSERT_EQ(Read(), S_OK);
    EXPECT_FALSE(Partial()->IsComplete());
    conn->Disconnect();
    EXPECT_TRUE(Partial()->IsComplete());
    EXPECT_EQ(Partial()->ReadCount(), kRows);
}

TEST_F(ListReadOnTest, ANewReadDropsTheOldStatement)
{
    ASSERT_EQ(Read(), S_OK);
    auto items = Items();
    EXPECT_EQ(NameAt(items, 300), NameOf(301));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from TestItems where Qty > 10")), S_OK);
    ASSERT_EQ(Read(), S_OK);  // every row read again: 10 rows, and no row of the old read after them
    EXPECT_TRUE(Partial()->IsComplete());
    EXPECT_EQ(items->Count(), 10);
    EXPECT_EQ(NameAt(items, 9), NameOf(10));
    EXPECT_EQ(list->GetReadAbleCollectionOP().ExpectedRows(), 10);

    // A read stopped midway by a new one: only the new rows.
    ASSERT_EQ(FillTestItems(*conn, 500, QStringLiteral("续")), S_OK);
    ASSERT_EQ(Read(), S_OK);
    EXPECT_EQ(Partial()->ReadCount(), kFirstReadRows);
    ASSERT_EQ(Read(), S_OK);
    EXPECT_EQ(conn->OpenReadCount(), 1);
    EXPECT_EQ(items->Count(), 510);
}

// Lists left part of the way (the lists a user clicked through) keep the
// rows of their moment; a list read after this program wrote sees the book
// as it is now, however many rests stand open. When every second handle
// keeps a rest, the oldest rest is read to its end, with the rows of its
// moment.
TEST_F(ListReadOnTest, AListReadWhileOtherListsRestsStandOpenSeesTheBookAsItIsNow)
{
    std::vector<Ref<TTestItemList>> others;
    for (int i = 0; i < 6; ++i) {
        others.push_back(std::make_shared<TTestItemList>());
        others.back()->SetAccountBook(book);
        ASSERT_EQ(query<ISynchronizationAble>(others.back())->Synchronize(0, nullptr), S_OK);
        ASSERT_FALSE(dynamic_cast<IPartialList*>(query<ICollection>(others.back())->GetItems().get())->IsComplete()) << i;
        // This program writes between the clicks.
        ASSERT_EQ(FillTestItems(*conn, 1, QStringLiteral("第%1次").arg(i)), S_OK);
    }
    ASSERT_EQ(Read(), S_OK);
    EXPECT_EQ(Items()->Count(), kRows + 6) << "the list read last shows the rows of an earlier moment";
    for (int i = 0; i < 6; ++i) {
        auto items = query<ICollection>(others[i])->GetItems();
        EXPECT_EQ(items->Count(), kRows + i) << i;
        others[i]->SetAccountBook(nullptr);
    }
}

// A list read again shows its new first screen without first letting go of
// the rows of the read before (a million rows take seconds to free): they
// go from the event loop, a part at a time, and soon all of them.
TEST_F(ListReadOnTest, AListReadAgainLetsItsOldRowsGoFromTheEventLoop)
{
    ASSERT_EQ(Read(), S_OK);
    auto items = Items();
    std::vector<std::weak_ptr<IInterface>> old;
    for (int i = 0; i < items->Count(); ++i)
        old.push_back(items->Get(i));
    ASSERT_EQ(int(old.size()), kRows);
    const auto alive = [&] { return std::count_if(old.begin(), old.end(), [](const auto& row) { return !row.expired(); }); };
    ASSERT_EQ(Read(), S_OK);
    EXPECT_EQ(Partial()->ReadCount(), kFirstReadRows);
    EXPECT_EQ(alive(), kRows) << "the read let the old rows go before its first screen";
    EXPECT_TRUE(list->GetReadAbleCollectionOP().HasRetiredRows());
    EXPECT_TRUE(WaitFor([&] { return alive() == 0; }));
    EXPECT_FALSE(list->GetReadAbleCollectionOP().HasRetiredRows());
    EXPECT_EQ(items->Count(), kRows);
}

// A row of an earlier read that a card still holds names the list no
// more once that read has gone: from the event loop, or with the list.
TEST_F(ListReadOnTest, ARowKeptFromAnEarlierReadNamesNoListOnceItsReadGoes)
{
    IInterface* const container = list.get();
    const auto entries = [&](const Ref<IInterface>& row) {
        auto parents = query<IInnerELement>(row)->GetParentList();
        int n = 0;
        for (int i = 0; i < parents->Count(); ++i)
            n += parents->Get(i).get() == container;
        return n;
    };
    ASSERT_EQ(Read(), S_OK);
    const Ref<IInterface> kept = Items()->Get(3);
    ASSERT_EQ(entries(kept), 1);
    ASSERT_EQ(Read(), S_OK);
    EXPECT_TRUE(WaitFor([&] { return !list->GetReadAbleCollectionOP().HasRetiredRows(); }));
    EXPECT_EQ(entries(kept), 0) << "a row of a read gone still names the list";
    // The list goes before the event loop let the old rows go.
    const Ref<IInterface> keptToo = Items()->Get(5);
    ASSERT_EQ(entries(keptToo), 1);
    ASSERT_EQ(Read(), S_OK);
    ASSERT_TRUE(list->GetReadAbleCollectionOP().HasRetiredRows());
    list->SetAccountBook(nullptr);
    list.reset();
    EXPECT_EQ(entries(keptToo), 0) << "a row names a list that is gone";
    EXPECT_EQ(entries(kept), 0);
}

TEST_F(ListReadOnTest, ARowThatFailsLaterAsksForANewRead)
{
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update TestItems set IID='no guid' where Name='项00900'")), S_OK);
    auto sync = query<ISynchronizationAble>(list);
    ASSERT_EQ(sync->Synchronize(0, nullptr), S_OK);  // the first rows are sound
    EXPECT_EQ(sync->GetSyncState(), SyncStateDone);
    auto items = Items();
    EXPECT_EQ(items->Count(), 899);  // the rows before the failing one stay
    EXPECT_EQ(sync->GetSyncState(), SyncStateAgain);
    EXPECT_FALSE(list->GetReadAbleCollectionOP().GetLastError().isEmpty());
    EXPECT_EQ(conn->OpenReadCount(), 0);
}

TEST_F(ListReadOnTest, InsideAWriteTransactionEveryRowIsReadAtOnce)
{
    bool complete = false;
    ASSERT_EQ(conn->RunWriteTransaction([&] {
        const HResult r = Read();
        complete = Partial()->IsComplete();
        return r;
    }),
              S_OK);
    EXPECT_TRUE(complete);
    EXPECT_EQ(Partial()->ReadCount(), kRows);
}

namespace {

// The list of the fixture, keeping the values each row handed to its element.
class TRowKeepingList : public TTestItemList {
public:
    std::vector<TRowValues> rows;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        rows.push_back(row);
        return TTestItemList::CreateElementFromRow(row, element);
    }
};

}  // namespace

TEST_F(ListReadOnTest, EveryRowReachesItsElementAsTheBookHoldsIt)
{
    // Null, text, real and integer values, in rows of the first screen and of
    // the rest.
    struct Case {
        int row;  // 1-based, in the list's order
        const char* set;
    };
    const Case cases[] = {{2, "Amount=NULL, Made=NULL"},
                          {kFirstReadRows + 5, "Amount=NULL, Qty=NULL"},
                          {kRows - 1, "Made=NULL, Qty=NULL, Amount=NULL"}};
    for (const Case& c : cases)
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update TestItems set %1 where Name='%2'")
                                             .arg(QLatin1String(c.set), NameOf(c.row))),
                  S_OK);
    auto keeping = std::make_shared<TRowKeepingList>();
    keeping->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(keeping)->Synchronize(0, nullptr), S_OK);
    ASSERT_EQ(query<ICollection>(keeping)->GetItems()->Count(), kRows);
    ASSERT_EQ(int(keeping->rows.size()), kRows);
    for (int i = 1; i <= kRows; ++i) {
        const TRowValues& row = keeping->rows[size_t(i - 1)];
        ASSERT_EQ(row.size(), 5) << i;
        EXPECT_EQ(row[0].metaType(), QMetaType::fromType<QString>()) << i;
        EXPECT_EQ(row[1].toString(), NameOf(i)) << i;
        const auto nulled = std::find_if(std::begin(cases), std::end(cases), [i](const Case& c) { return c.row == i; });
        const QString set = nulled == std::end(cases) ? QString() : QLatin1String(nulled->set);
        auto expect = [&](int column, const char* name, QMetaType type) {
            if (set.contains(QLatin1String(name) + QLatin1String("=NULL"))) {
                EXPECT_FALSE(row[column].isValid()) << i << ' ' << name;
                EXPECT_TRUE(row[column].isNull()) << i << ' ' << name;
            } else {
                EXPECT_EQ(row[column].metaType(), type) << i << ' ' << name;
            }
        };
        expect(2, "Amount", QMetaType::fromType<double>());
        expect(3, "Qty", QMetaType::fromType<qint64>());
        expect(4, "Made", QMetaType::fromType<QString>());
    }
    auto items = query<ICollection>(keeping)->GetItems();
    auto last = std::dynamic_pointer_cast<TTestItem>(items->Get(kRows - 2));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->amount, Currency());
    EXPECT_FALSE(last->made.isValid());
    EXPECT_EQ(last->qty, 0);
    keeping->SetAccountBook(nullptr);
}
