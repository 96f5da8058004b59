// Every kind's 所有 list, walked from the document registry: what the list
// page shows of all its rows (its "合计" and "共 N 条") comes in one
// statement over the list's own condition, the rows past its first screen
// left unread, and equals what reading every row gives: for the
// administrator and for a clerk limited to one sale place, and again once
// this program wrote to the book. Each list reads its rows in its date
// index's order, its figures of other tables in one grouped read. A kind
// joins by being registered.
#include <sqlite3.h>
#include <algorithm>

#include <QTest>

#include "crm/KindListFixture.h"
#include "core/CellSetInterfaces.h"
#include "data/SqlCollectionOp.h"
#include "grid/CellsetFunc.h"
#include "support/ShownList.h"
#include "support/StatementTrace.h"
#include "support/WaitFor.h"

namespace {

// The lines of SQLite's plan of a statement.
QStringList PlanOf(sqlite3* db, const QString& sql)
{
    QStringList lines;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return {QStringLiteral("<no plan: %1>").arg(QString::fromUtf8(sqlite3_errmsg(db)))};
    while (sqlite3_step(st) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return lines;
}

class KindListTotalsTest : public KindListFixture {
protected:
    // None of `statements` looks up what one row shows of another table
    // (its host, its host's documents, its approval state, its sale place or
    // customer): `what` read them for its rows together.
    static void ExpectNoLookUpOnceARow(const TTavKindRow& kind, const QList<QByteArray>& statements, const char* what)
    {
        const QString trace = QString::fromUtf8(statements.join("\n"));
        EXPECT_EQ(CountOf(statements, [](const QByteArray& sql) { return sql.contains("From CHostObject  where IID="); }), 0)
            << U(kind.Table.Caption) << ": " << what << " reads its rows' hosts once a row\n" << U(trace);
        EXPECT_EQ(CountOf(statements, [](const QByteArray& sql) { return sql.contains("Host_IID="); }), 0)
            << U(kind.Table.Caption) << ": " << what << " looks up its hosts' documents once a row\n" << U(trace);
        EXPECT_EQ(CountOf(statements, [](const QByteArray& sql) { return sql.contains("From CFlow Where VIID="); }), 0)
            << U(kind.Table.Caption) << ": " << what << " reads its requests' approval states once a row\n" << U(trace);
        EXPECT_EQ(CountOf(statements, [](const QByteArray& sql) {
                      return sql.contains("From ESalePlace where IID=") || sql.contains("From ECust where IID=");
                  }),
                  0)
            << U(kind.Table.Caption) << ": " << what << " reads its rows' sale places or customers once a row\n" << U(trace);
    }

    struct TShown {
        TListTotals totals;
        bool sums = false;  // the list answers ISumAble
        Currency sum;
        int rowsRead = 0;  // before every row was read for the check
        QList<QByteArray> statements;
    };
    // What the list page asks of a list it shows: its 合计 and its 共 N 条,
    // twice (the window, then the page), and the statements that ran for it.
    static TShown Show(const Ref<IInterface>& list, sqlite3* db)
    {
        TShown shown;
        shown.statements = StatementsRun(db, [&] {
            for (int twice = 0; twice < 2; ++twice) {
                if (auto sum = query<ISumAble>(list)) {
                    shown.sums = true;
                    shown.sum = sum->GetSum();
                }
                auto known = query<IListTotals>(list);
                EXPECT_TRUE(known && known->GetTotals(shown.totals));
            }
        });
        shown.rowsRead = AvailableCount(query<ICollection>(list)->GetItems().get());
        return shown;
    }
    // Every row read, as a fresh read reads them: how many, and the sum of
    // their ISumAble answers.
    static std::pair<int, Currency> EveryRow(const Ref<IInterface>& list)
    {
        auto items = query<ICollection>(list)->GetItems();
        CurrencySum sum;
        for (int i = 0; i < items->Count(); ++i)
            if (auto row = query<ISumAble>(items->Get(i)))
                sum.Add(row->GetSum());
        return {items->Count(), sum.Total()};
    }
    // The IIDs of every row of the list, in its order.
    static QList<QUuid> RowIIDs(const Ref<IInterface>& list)
    {
        QList<QUuid> ids;
        auto items = query<ICollection>(list)->GetItems();
        for (int i = 0; i < items->Count(); ++i)
            ids << query<IUniqueObject>(items->Get(i))->GetIID();
        return ids;
    }
    // The values of a column over every row, as texts.
    static QStringList ColumnTexts(ICellSet& cellSet, int position)
    {
        QStringList texts;
        for (int row = 0, n = cellSet.GetRows()->Count(); row < n; ++row)
            texts << cellSet.GetCellValue(position, row).toString();
        return texts;
    }
    // The list sorted by each column its kind orders in the data base, up
    // and down, and read again: the read comes in the order the header's
    // sort gave every row of the read before, reading its first screen only.
    // `everyPlace`: the list of a user of every sale place.
    void ExpectOrderedReadsAsTheSort(const TTavKindRow& kind, const Ref<IInterface>& list, bool everyPlace)
    {
        auto sync = query<ISynchronizationAble>(list);
        ASSERT_EQ(sync->Synchronize(0, nullptr), S_OK);
        auto cellSet = query<ICellSet>(list);
        auto columns = cellSet->GetColumns();
        auto func = cellSet->GetCellsetFunc();
        ASSERT_TRUE(columns && func);
        columns->EnsureLoaded();
        QStringList shown;
        for (int p = 0; p < columns->GetVisibleCount(); ++p)
            shown << columns->GetVisibleCaption(p);
        int ordered = 0;
        for (const TListOrder& order : kind.Table.ListOrders) {
            // A time or an amount of the document's own, shown or not, comes
            // from an index in its order: the first screen of a list of every
            // sale place waits for no sort of every row.
            if (everyPlace && !order.Text && !order.Expression.contains(QStringLiteral("select"), Qt::CaseInsensitive)) {
                QString select;
                if (auto own = query<ISqlCollection>(list))
                    select = own->GetSelectSql();
                else if (auto own = query<ISqlReadAbleCollection>(list))
                    select = own->GetSelectSql();
                auto sorter = query<ISqlListOrder>(list);
                ASSERT_TRUE(sorter);
                for (const bool descending : {false, true}) {
                    const QString sorted = sorter->GetOrderedSelectSql(select, {order.Caption}, descending);
                    const QString plan = PlanOf(conn->Database().Handle(), sorted).join(QStringLiteral("\n"));
                    EXPECT_FALSE(plan.contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY")) || plan.startsWith(QStringLiteral("<no plan")))
                        << U(kind.Table.Caption) << " by " << U(order.Caption) << ": every row is sorted before the first comes\n"
                        << U(sorted) << "\n" << U(plan);
                }
            }
            const int position = int(shown.lastIndexOf(order.Caption));
            // Every text the kind orders by is one its lists show (the
            // document's number under the caption they show it by).
            if (position < 0) {
                EXPECT_FALSE(order.Text) << U(kind.Table.Caption) << ": its lists show no " << U(order.Caption);
                continue;
            }
            ++ordered;
            for (const char* way : {"up", "down"}) {
                SCOPED_TRACE(U(order.Caption) + " " + way);
                columns->SetSortColumnAt(position);
                ASSERT_EQ(func->SortBySortColumn(nullptr), 0);
                const QList<QUuid> sorted = RowIIDs(list);
                const QStringList sortedTexts = ColumnTexts(*cellSet, position);
                ASSERT_GT(sorted.size(), kFirstReadRows);
                ASSERT_EQ(sync->Synchronize(0, nullptr), S_OK);
                EXPECT_TRUE(query<ISortedReadAble>(list)->ReadInSortOrder());
                EXPECT_EQ(AvailableCount(query<ICollection>(list)->GetItems().get()), kFirstReadRows);
                if (RowIIDs(list) != sorted) {
                    const QList<QUuid> read = RowIIDs(list);
                    const QStringList texts = ColumnTexts(*cellSet, position);
                    qsizetype at = 0;
                    while (at < read.size() && at < sorted.size() && read[at] == sorted[at])
                        ++at;
                    ADD_FAILURE() << U(kind.Table.Caption) << ": the data base's order is not the sort's, from row " << at << ": "
                                  << U(texts.mid(at, 4).join(QStringLiteral(" | "))) << " against "
                                  << U(sortedTexts.mid(at, 4).join(QStringLiteral(" | ")));
                }
            }
        }
        EXPECT_GE(ordered, 1) << U(kind.Table.Caption) << ": its lists show none of the columns it orders by: "
                              << U(shown.join(QStringLiteral(",")));
        // A list that shows its host's number orders by it.
        if (shown.contains(QStringLiteral("主机号"))) {
            EXPECT_TRUE(std::any_of(kind.Table.ListOrders.begin(), kind.Table.ListOrders.end(),
                                    [](const TListOrder& order) { return order.Caption == QStringLiteral("主机号"); }))
                << U(kind.Table.Caption);
        }
    }
    // The list shown (read when it must be) totals as every row of its read
    // does, in one statement.
    void ExpectTotalsOfEveryRow(const TTavKindRow& kind, const Ref<IInterface>& list, const char* when)
    {
        SCOPED_TRACE(when);
        ASSERT_EQ(SynchronizeIfChanged(query<ISynchronizationAble>(list).get(), nullptr), S_OK);
        const TShown shown = Show(list, conn->Database().Handle());
        EXPECT_EQ(shown.statements.size(), 1) << U(kind.Table.Caption) << ": " << U(QString::fromUtf8(shown.statements.join("\n")));
        EXPECT_EQ(shown.rowsRead, kFirstReadRows) << U(kind.Table.Caption) << ": rows past the first screen were read";
        const auto [count, sum] = EveryRow(list);
        EXPECT_EQ(shown.totals.Count, count) << U(kind.Table.Caption);
        EXPECT_EQ(shown.sums, !kind.Table.ListSum.isEmpty())
            << U(kind.Table.Caption) << ": the rows answer a sum, and the kind declares its list's sum, alike";
        if (shown.sums) {
            EXPECT_TRUE(shown.totals.HasSum) << U(kind.Table.Caption);
            EXPECT_EQ(shown.sum, sum) << U(kind.Table.Caption) << ": " << U(shown.sum.ToString()) << " against " << U(sum.ToString());
        }
        // Shown again with no write: what was found stands, no statement runs.
        ASSERT_EQ(SynchronizeIfChanged(query<ISynchronizationAble>(list).get(), nullptr), S_OK);
        const TShown again = Show(list, conn->Database().Handle());
        EXPECT_TRUE(again.statements.isEmpty()) << U(kind.Table.Caption);
        EXPECT_EQ(again.totals.Count, count) << U(kind.Table.Caption);
        EXPECT_EQ(again.sum, shown.sum) << U(kind.Table.Caption);
    }
};

TEST_F(KindListTotalsTest, EveryKindsListTotalsItsRowsInOneStatementAsAReadOfEveryRowDoes)
{
    ASSERT_NO_FATAL_FAILURE(AddClerkOfThePlace());
    const int rows = 2 * kFirstReadRows + 6;
    int listed = 0;
    for (const TTavKindRow& kind : TavKindRegistry::Rows()) {
        SCOPED_TRACE(U(kind.Table.Caption));
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        auto all = KindAllList(*book, kind.Table.TypeIID);
        if (!all) {
            std::cout << U(kind.Table.Caption) << " has no 所有 list\n";
            continue;
        }
        ++listed;
        StoreRows(kind, rows);
        ExpectTotalsOfEveryRow(kind, all, "the administrator's first show");
        const int first = EveryRow(all).first;
        EXPECT_GE(first, rows) << U(kind.Table.Caption);
        // This program writes more of the kind: the list is read again.
        StoreRows(kind, 3);
        ExpectTotalsOfEveryRow(kind, all, "shown again after a write");
        EXPECT_EQ(EveryRow(all).first, first + 3) << U(kind.Table.Caption);

        ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
        auto mine = KindAllList(*book, kind.Table.TypeIID);
        ASSERT_TRUE(mine);
        ExpectTotalsOfEveryRow(kind, mine, "the clerk of one sale place");
        if (!kind.Table.SalePlaceColumns.isEmpty()) {
            EXPECT_LT(EveryRow(mine).first, first) << U(kind.Table.Caption) << ": the clerk's list holds another place's rows";
        }
    }
    EXPECT_GE(listed, 20);
}

// Every kind's 所有 list sorted by a column its data base can order it by
// (the times every document shows, an amount, the document's and the
// host's numbers) and read again, for the
// administrator and for a clerk of one sale place: the read comes in the
// order the header's sort gives, from the list's own statement.
TEST_F(KindListTotalsTest, EveryKindsListIsReadInTheOrderItsHeaderSortGives)
{
    ASSERT_NO_FATAL_FAILURE(AddClerkOfThePlace());
    const int rows = 2 * kFirstReadRows + 6;
    for (const TTavKindRow& kind : TavKindRegistry::Rows()) {
        SCOPED_TRACE(U(kind.Table.Caption));
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        auto all = KindAllList(*book, kind.Table.TypeIID);
        if (!all)
            continue;
        StoreRows(kind, rows);
        ExpectOrderedReadsAsTheSort(kind, all, true);
        if (kind.Table.SalePlaceColumns.isEmpty())
            continue;
        ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
        auto mine = KindAllList(*book, kind.Table.TypeIID);
        ASSERT_TRUE(mine);
        ExpectOrderedReadsAsTheSort(kind, mine, false);
    }
}

}  // namespace

// Every kind's 所有 list reads its rows newest first straight from the
// date index of its table, so that its first screen waits for no sort of
// every row of the newest date; and what its rows show of another table
// comes from one grouped read of it, in the list's select and in its
// totals, not from a look-up per row. The hosts, sale places and customers
// its first screen shows, what it shows of the hosts' documents and its
// requests' approval states are read together, not once a row, and are what
// each row's document read alone shows.
TEST_F(KindListTotalsTest, EveryKindsListReadsItsRowsInTheIndexOrderAndItsFiguresInOneRead)
{
    int listed = 0, compared = 0;
    for (const TTavKindRow& kind : TavKindRegistry::Rows()) {
        SCOPED_TRACE(U(kind.Table.Caption));
        auto all = ListShowingOthers(kind, 8);
        ASSERT_FALSE(HasFatalFailure());
        if (!all)
            continue;
        ++listed;
        QString select;
        if (auto list = query<ISqlCollection>(all))
            select = list->GetSelectSql();
        else if (auto list = query<ISqlReadAbleCollection>(all))
            select = list->GetSelectSql();
        ASSERT_FALSE(select.isEmpty());
        bool hasSum = false;
        auto totals = query<ISqlListTotals>(all);
        const QString totalsSql = totals ? totals->GetTotalsSql(hasSum) : QString();
        sqlite3* db = conn->Database().Handle();
        const QStringList plan = PlanOf(db, select);
        const QString shown = plan.join(QStringLiteral("\n"));
        EXPECT_FALSE(shown.contains(QStringLiteral("TEMP B-TREE FOR")) && shown.contains(QStringLiteral("ORDER BY")))
            << U(kind.Table.Caption) << ": the rows are sorted before the first one comes\n" << U(select) << "\n" << U(shown);
        EXPECT_FALSE(shown.contains(QStringLiteral("CORRELATED"))) << U(kind.Table.Caption) << ": a look-up per row\n"
                                                                   << U(select) << "\n" << U(shown);
        if (!totalsSql.isEmpty()) {
            const QString totalsPlan = PlanOf(db, totalsSql).join(QStringLiteral("\n"));
            EXPECT_FALSE(totalsPlan.contains(QStringLiteral("CORRELATED")) || totalsPlan.startsWith(QStringLiteral("<no plan")))
                << U(kind.Table.Caption) << ": a look-up per row in the totals\n" << U(totalsSql) << "\n" << U(totalsPlan);
        }
        // Every cell of the first screen, as the grid paints it.
        ASSERT_EQ(query<ISynchronizationAble>(all)->Synchronize(0, nullptr), S_OK);
        auto cellSet = query<ICellSet>(all);
        auto columns = cellSet->GetColumns();
        columns->EnsureLoaded();
        const auto painted = StatementsRun(db, [&] {
            for (int row = 0, n = AvailableCount(cellSet->GetRows().get()); row < n; ++row)
                for (int p = 0; p < columns->GetVisibleCount(); ++p)
                    cellSet->GetCellValue(p, row);
        });
        ExpectNoLookUpOnceARow(kind, painted, "the first screen");
        // What was read together is what each document read alone shows.
        auto items = query<ICollection>(all)->GetItems();
        compared += CompareWithReadAlone(kind, items, 0, AvailableCount(items.get()) - 1);
    }
    EXPECT_GE(listed, 20);
    EXPECT_GE(compared, 20 * 8) << "rows compared with the document read alone";
}

// The rows a clerk scrolls to, past the list's first read, read what they
// show of other tables a page at a time when the grid paints them, as the
// first screen does: no look-up once a row, and each row shows what its
// document read alone shows.
TEST_F(KindListTotalsTest, EveryKindsRowsScrolledToReadWhatTheyShowAPageAtATime)
{
    int listed = 0, compared = 0;
    for (const TTavKindRow& kind : TavKindRegistry::Rows()) {
        SCOPED_TRACE(U(kind.Table.Caption));
        auto all = ListShowingOthers(kind, 3 * kFirstReadRows);
        ASSERT_FALSE(HasFatalFailure());
        if (!all)
            continue;
        ++listed;
        auto shown = ShowList(all, QSize(900, 420), true);
        ASSERT_TRUE(shown->page);
        TCellView& view = shown->View();
        auto items = query<ICollection>(all)->GetItems();
        auto* partial = InterfaceCast<IPartialList>(items.get());
        ASSERT_TRUE(partial);
        // The list reads on from the event loop to its end.
        ASSERT_TRUE(WaitFor([&] { return partial->IsComplete() && view.model()->rowCount() == partial->ReadCount(); }));
        ASSERT_GT(partial->ReadCount(), kFirstReadRows * 2);
        // The clerk goes to the last row, then pages up once.
        view.setFocus();
        const auto painted = StatementsRun(conn->Database().Handle(), [&] {
            QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
            view.viewport()->repaint();
            QTest::keyClick(&view, Qt::Key_PageUp);
            view.viewport()->repaint();
        });
        const int first = view.rowAt(0), last = view.rowAt(view.viewport()->height() - 1);
        ASSERT_GE(first, kFirstReadRows) << "the page shown is past the first read";
        ExpectNoLookUpOnceARow(kind, painted, "a page scrolled to");
        compared += CompareWithReadAlone(kind, items, first, last < 0 ? partial->ReadCount() - 1 : last);
    }
    EXPECT_GE(listed, 20);
    EXPECT_GE(compared, 20 * 8) << "rows compared with the document read alone";
    EXPECT_GE(waitingShown, 3) << "requests shown waiting for their handler";
}
