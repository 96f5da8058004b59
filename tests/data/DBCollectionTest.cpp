// Data-base lists on a real SQLite book: reading through the connection with
// progress and synchronization states, the change probe, sums, filters,
// lookup by IID and HTML (but no delete of all rows), and the failures of a read.
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/CollectionOp.h"
#include "core/History.h"
#include "support/RecordingProgress.h"
#include "support/TestItemListFixture.h"
#include "support/FixtureWrites.h"

namespace {

class DBCollectionTest : public TestItemListFixture {
protected:
    Ref<ISynchronizationAble> Sync() { return query<ISynchronizationAble>(list); }
};

}  // namespace

TEST_F(DBCollectionTest, ReadsRowsWithProgressThroughTheSynchronizationStates)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    EXPECT_EQ(query<ITypedElement>(list)->GetTypeIID(), DBCollectionTypeIID);
    auto sync = Sync();
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->GetSyncState(), SyncStateNone);
    EXPECT_EQ(Items()->Count(), 0);

    EXPECT_EQ(sync->Synchronize(1, nullptr), S_FALSE);  // other kinds are not handled
    EXPECT_EQ(sync->GetSyncState(), SyncStateNone);

    auto progress = std::make_shared<RecordingProgress>();
    int stateDuringRead = -1;
    HResult nested = S_OK;
    progress->stopWhen = [&] { return false; };
    struct Probe : RecordingProgress {
        std::function<void()> onBegin;
        int BeginTask(const QString& text) override
        {
            if (onBegin)
                onBegin();
            return RecordingProgress::BeginTask(text);
        }
    };
    auto probe = std::make_shared<Probe>();
    probe->onBegin = [&] {
        stateDuringRead = sync->GetSyncState();
        nested = sync->Synchronize(0, nullptr);  // re-entry while reading is refused
    };
    EXPECT_EQ(sync->Synchronize(0, probe), S_OK);
    EXPECT_EQ(stateDuringRead, SyncStateReading);
    EXPECT_EQ(nested, S_FALSE);
    EXPECT_EQ(sync->GetSyncState(), SyncStateDone);
    EXPECT_EQ(probe->begun, QStringList{QStringLiteral("测试清单")});
    ASSERT_EQ(Items()->Count(), 3);
    EXPECT_EQ(list->GetReadAbleCollectionOP().ExpectedRows(), 3);
    auto first = std::dynamic_pointer_cast<TTestItem>(Items()->Get(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, QStringLiteral("项00001"));
    EXPECT_EQ(first->amount, Currency::FromRaw(12500));
    EXPECT_EQ(first->made, QDateTime(QDate(2024, 2, 2), QTime(8, 0)));

    EXPECT_EQ(query<IDisActiveAble>(list)->DisActive(), S_OK);
    EXPECT_EQ(sync->GetSyncState(), SyncStateNone);
}

TEST_F(DBCollectionTest, ItsItemsKeepTheListAliveUntilTheLastOfThemIsLetGo)
{
    ASSERT_EQ(FillTestItems(*conn, 2), S_OK);
    ASSERT_EQ(Sync()->Synchronize(0, nullptr), S_OK);
    std::weak_ptr<TTestItemList> watch = list;
    auto first = Items();
    auto second = Items();  // asked again, as each painted cell asks
    list->SetAccountBook(nullptr);
    list.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(first->Count(), 2);
    first.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(second->Count(), 2);
    second.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(DBCollectionTest, ChangeProbeTellsWhenTheRowsChanged)
{
    ASSERT_EQ(FillTestItems(*conn, 2), S_OK);
    auto sync = Sync();
    ASSERT_EQ(sync->Synchronize(0, nullptr), S_OK);
    EXPECT_FALSE(sync->IsChanged());
    // Another program changes the rows: only the probe can tell.
    auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(other);
    ASSERT_EQ(Fixture(other)->ExecuteNoRecords(QStringLiteral("update TestItems set ModifiedTime='2025-05-05 10:00:00.000'")), S_OK);
    EXPECT_TRUE(sync->IsChanged());
    EXPECT_TRUE(sync->IsChanged());  // asking does not store the value
    ASSERT_EQ(SynchronizeIfChanged(sync.get(), nullptr), S_OK);
    EXPECT_FALSE(sync->IsChanged());
    ASSERT_EQ(Fixture(other)->ExecuteNoRecords(QStringLiteral("delete from TestItems")), S_OK);
    EXPECT_TRUE(sync->IsChanged());  // null after a non-null value

    list->modifiedSql.clear();  // without a probe nothing is asked
    EXPECT_FALSE(sync->IsChanged());
}

// A list read before this program wrote to its book is read again when it
// is next shown, whatever table the write went to (its rows may show figures
// of other documents), and no statement runs to tell it; reads, failed
// statements and another program's writes do not count (the change probe
// and the list watch tell those).
TEST_F(DBCollectionTest, AListReadBeforeThisProgramWroteToItsBookIsChanged)
{
    ASSERT_EQ(FillTestItems(*conn, 2), S_OK);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TABLE Elsewhere (X INTEGER)")), S_OK);
    auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
    ASSERT_TRUE(other);
    auto documents = std::make_shared<TTestItemCollection>();  // a list without a change probe
    documents->SetAccountBook(book);
    auto sync = query<ISynchronizationAble>(documents);
    EXPECT_FALSE(sync->IsChanged());  // not read yet: nothing to be out of date
    ASSERT_EQ(sync->Synchronize(0, nullptr), S_OK);
    const QString insert = QStringLiteral("insert into Elsewhere (X) values (1);");
    const struct Case {
        const char* what;
        std::function<HResult()> step;
        HResult answer;
        bool changed;
    } cases[] = {
        {"a read", [&] { return conn->QueryValue(QStringLiteral("select count(*) from Elsewhere")).isValid() ? S_OK : E_FAIL; },
         S_OK, false},
        {"a failed statement", [&] { return Fixture(conn)->ExecuteNoRecords(QStringLiteral("update NoSuchTable set X=1")); }, E_FAIL,
         false},
        {"another program's write", [&] { return Fixture(other)->ExecuteNoRecords(insert); }, S_OK, false},
        {"a statement to another table", [&] { return Fixture(conn)->ExecuteNoRecords(insert); }, S_OK, true},
        {"a batch", [&] { return Fixture(conn)->ExecuteBatch(conn->JoinSql({insert, insert})); }, S_OK, true},
        {"a write transaction", [&] { return conn->RunWriteTransaction([&] { return Fixture(conn)->ExecuteNoRecords(insert); }); },
         S_OK, true},
        {"a refused write transaction", [&] { return conn->RunWriteTransaction([&] { return HResult(S_FALSE); }); }, S_FALSE,
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.step(), c.answer) << c.what;
        EXPECT_EQ(sync->IsChanged(), c.changed) << c.what;
        const std::uint64_t writes = conn->GetWriteCount();
        ASSERT_EQ(SynchronizeIfChanged(sync.get(), nullptr), S_OK) << c.what;
        EXPECT_FALSE(sync->IsChanged()) << c.what;
        EXPECT_EQ(conn->GetWriteCount(), writes) << c.what << ": reading writes nothing";
    }
    documents->SetAccountBook(nullptr);
}

TEST_F(DBCollectionTest, FailedAndEmptyReadsEndInStateTwo)
{
    ASSERT_EQ(FillTestItems(*conn, 2), S_OK);
    auto sync = Sync();
    struct Case {
        QString select;
        bool withBook;
        HResult expected;
    };
    const QString fifteen = QStringLiteral("select 1 from x");
    ASSERT_EQ(fifteen.size(), 15);
    for (const Case& c : {Case{fifteen, true, S_FALSE}, Case{fifteen + QLatin1Char(' '), true, E_FAIL},
                          Case{list->selectSql, false, E_FAIL}, Case{list->selectSql, true, S_OK}}) {
        list->selectSql = c.select;
        list->SetAccountBook(c.withBook ? Ref<IInterface>(book) : nullptr);
        EXPECT_EQ(sync->Synchronize(0, nullptr), c.expected) << c.select.toStdString();
        EXPECT_EQ(sync->GetSyncState(), c.expected == S_OK ? SyncStateDone : SyncStateAgain);
    }
    // The count statement is not asked before the rows (whatever it would
    // answer): the rows read tell the count once every row is read.
    list->countSql = QStringLiteral("select 'many' as n from TestItems");
    EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(list->GetReadAbleCollectionOP().ExpectedRows(), 2);
    EXPECT_EQ(Items()->Count(), 2);
}

TEST_F(DBCollectionTest, MalformedGuidFailsTheReadWithAClearError)
{
    ASSERT_EQ(FillTestItems(*conn, 2), S_OK);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into TestItems(IID,Name) values('abc','坏行')")), S_OK);
    auto sync = Sync();
    EXPECT_EQ(sync->Synchronize(0, nullptr), E_FAIL);
    EXPECT_EQ(sync->GetSyncState(), SyncStateAgain);
    EXPECT_TRUE(list->GetReadAbleCollectionOP().GetLastError().contains(QStringLiteral("'abc' is not a valid GUID")))
        << list->GetReadAbleCollectionOP().GetLastError().toStdString();
}

TEST_F(DBCollectionTest, SumsFiltersFindsAndShowsHtmlButDeletesNothing)
{
    ASSERT_EQ(FillTestItems(*conn, 4), S_OK);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral(
                  "insert into TestItems(IID,Name,Amount) values('{00000000-0000-0000-0000-0000000000AA}','<锁>',1)")),
              S_OK);
    EXPECT_FALSE(query<ISumAble>(list));  // nothing read yet
    ASSERT_EQ(Sync()->Synchronize(0, nullptr), S_OK);
    ASSERT_EQ(Items()->Count(), 5);
    auto sum = query<ISumAble>(list);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->GetSum(), Currency::FromRaw(10000 * (1 + 2 + 3 + 4) + 4 * 2500 + 10000));

    Ref<IInterfaceList> found;
    ASSERT_EQ(query<IFilterAble>(list)->FilterByText(QStringLiteral("00003"), nullptr, found), S_OK);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->Count(), 1);
    EXPECT_EQ(query<IElement>(found->Get(0))->GetCaption(), QStringLiteral("项00003"));
    Ref<IInterface> byIID;
    const QUuid locked(QStringLiteral("{00000000-0000-0000-0000-0000000000AA}"));
    EXPECT_EQ(query<IFilterAble>(list)->FindByIID(locked, nullptr, byIID), S_OK);
    EXPECT_EQ(query<IElement>(byIID)->GetCaption(), QStringLiteral("<锁>"));

    QString html;
    ASSERT_EQ(query<IHtmlAble>(list)->GetHtml(nullptr, html), S_OK);
    EXPECT_TRUE(html.contains(QStringLiteral("<p>&lt;锁&gt;</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>项00004</p>")));

    // A list does not delete all its rows at once, read-only or editable:
    // rows go one by one, or through a selection of them.
    EXPECT_FALSE(query<IDelAble>(list));
    auto editable = std::make_shared<TTestItemCollection>();
    editable->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(editable)->Synchronize(0, nullptr), S_OK);
    EXPECT_FALSE(query<IDelAble>(editable));
    editable->SetAccountBook(nullptr);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from TestItems")).toInt(), 5);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DBCollectionTest, AccountBookLinkAndEditableListMenuAndLookup)
{
    auto links = book->GetLinkedElements();
    const int before = links->Count();
    list->SetAccountBook(book);
    EXPECT_EQ(links->Count(), before);  // the same book twice stays attached once
    auto other = std::make_shared<TTestSqlBook>();
    list->SetAccountBook(other);
    EXPECT_EQ(links->Count(), before - 1);
    EXPECT_EQ(other->GetLinkedElements()->Count(), 1);
    list->SetAccountBook(book);

    ASSERT_EQ(FillTestItems(*conn, 2), S_OK);
    auto editable = std::make_shared<TTestItemCollection>();
    editable->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(editable)->Synchronize(0, nullptr), S_OK);
    auto first = query<IUniqueObject>(query<ICollection>(editable)->GetItems()->Get(0));
    Ref<IInterface> found;
    EXPECT_EQ(editable->GetElementByIID(first->GetIID(), found), S_OK);
    EXPECT_EQ(query<IUniqueObject>(found)->GetIID(), first->GetIID());
    EXPECT_EQ(editable->GetElementByIID(QUuid(), found), S_FALSE);
    EXPECT_FALSE(found);
    EXPECT_EQ(editable->GetTypeName(), QStringLiteral("台帐"));

    QMenu menu;
    ASSERT_EQ(query<IContextMenuAble>(editable)->AddMenuItems(menu, InterfaceId::Of<ICellView>(), 0, 0), S_OK);
    QStringList captions;
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            captions << a->text();
    ASSERT_GE(captions.size(), 2);
    EXPECT_EQ(captions[0], QStringLiteral("刷新(&R)"));
    EXPECT_EQ(captions[1], QStringLiteral("新建 测试项 (&N)"));
    editable->SetAccountBook(nullptr);
}
