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

#include "crm/KindRegistryFixture.h"
#include "core/CellSetInterfaces.h"
#include "data/ApprovalProcess.h"
#include "data/SqlCollectionOp.h"
#include "grid/CellsetFunc.h"
#include "hosts/LimitedUser.h"
#include "product/KindAllList.h"
#include "product/TavKindRegistry.h"
#include "support/FixtureWrites.h"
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

class KindListTotalsTest : public KindRegistryFixture {
protected:
    int stored = 0;

    // `rows` documents of the kind as saves leave them, every other one at
    // the second sale place (kinds that have one), each of a host and a
    // customer of its own and with amounts of its own; one draft and one
    // voided document besides, which the list leaves out.
    // A number of a document or a host, each its own, of the shapes a
    // clerk's numbers take: numbers, letters of either case, Chinese and
    // punctuation, which a header click sorts each by its rule.
    static QString NumberText(int n, int shape)
    {
        switch ((n + shape) % 5) {
        case 0: return QStringLiteral("%1.5").arg(n * 37 % 1009);
        case 1: return QStringLiteral("LT-%1").arg(n);
        case 2: return QStringLiteral("lt-%1a").arg(n);
        case 3: return QStringLiteral("合同%1").arg(n);
        default: return QStringLiteral("#%1-b").arg(n);
        }
    }

    void StoreRows(const TTavKindRow& kind, int rows)
    {
        QStringList statements;
        for (int i = 0; i < rows + 2; ++i) {
            const int n = ++stored;
            const QUuid host = NewGUID(), cust = NewGUID();
            statements << conn->InsertSql(QStringLiteral("CHostObject"),
                                          {QStringLiteral("IID"), QStringLiteral("Provider_IID"), QStringLiteral("Host_model_IID"),
                                           QStringLiteral("Host_serial_number")},
                                          {conn->GuidToSql(host), conn->GuidToSql(provider), conn->GuidToSql(model),
                                           conn->QuotedStr(NumberText(n, 2))})
                       << conn->InsertSql(QStringLiteral("ECust"), {QStringLiteral("IID"), QStringLiteral("CustomerName")},
                                          {conn->GuidToSql(cust), conn->QuotedStr(QStringLiteral("客户%1").arg(n))});
            const int status = i == rows ? VoucherStatus::Draft
                               : i == rows + 1 ? VoucherStatus::InvalidPosted
                               : i % 5 == 1    ? VoucherStatus::Rechecked
                                               : VoucherStatus::Posted;
            const QDateTime stamp(today, QTime(8, 0).addMSecs(n));
            QMap<QString, QString> values{
                {QStringLiteral("IID"), conn->GuidToSql(NewGUID())},
                {QStringLiteral("Status"), conn->IntToSql(status)},
                {QStringLiteral("SN"), conn->QuotedStr(NumberText(n, 0))},
                {QStringLiteral("Host_serial_number"), conn->QuotedStr(NumberText(n, 2))},
                {QStringLiteral("VrDate"), conn->DateTimeToSql(QDateTime(today.addDays(-(n % 40)), QTime(0, 0)))},
                {QStringLiteral("EstablishTime"), conn->DateTimeToSql(stamp)},
                {QStringLiteral("ModifiedTime"), conn->DateTimeToSql(stamp)},
                {QStringLiteral("Host_IID"), conn->GuidToSql(host)},
                {QStringLiteral("Cust_IID"), conn->GuidToSql(cust)},
                {QStringLiteral("Provider_IID"), conn->GuidToSql(provider)},
                {QStringLiteral("Bank_IID"), conn->GuidToSql(bank)},
                {QStringLiteral("CapitalAccount_IID"), conn->GuidToSql(account)},
                {QStringLiteral("Host_model_IID"), conn->GuidToSql(model)},
                {QStringLiteral("PeriodIndex"), conn->IntToSql(1)},
            };
            for (const QString& column : kind.Table.SalePlaceColumns)
                values[column] = conn->GuidToSql(i % 2 ? salePlace2 : salePlace);
            int money = 0;
            for (const TKindColumnShape& column : kind.Shape.Columns) {
                if (column.Kind == TColumnKind::Money)
                    values[column.Name] = conn->CurrencyToSql(Currency::FromRaw(qint64(n * 7919 % 100000 + ++money * 13) * 10025));
                else if (column.Kind == TColumnKind::Bool)
                    values[column.Name] = conn->BoolToSql(n % 3 != 0);
            }
            const QStringList columns = Columns(kind.Table);
            for (auto it = values.begin(); it != values.end();)
                it = columns.contains(it.key()) ? std::next(it) : values.erase(it);
            statements << conn->InsertSql(kind.Table.ViewName, values.keys(), values.values());
        }
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(statements)), S_OK) << U(kind.Table.Caption) << ": " << U(conn->GetLastError());
    }

    // The kind's 所有 list, for the administrator, of `rows` documents some
    // of which show something of other tables (StoreWhatRowsShowOfOthers);
    // null for a kind without one.
    Ref<IInterface> ListShowingOthers(const TTavKindRow& kind, int rows)
    {
        EXPECT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        auto all = KindAllList(*book, kind.Table.TypeIID);
        if (all) {
            StoreRows(kind, rows);
            StoreWhatRowsShowOfOthers(kind);
        }
        return all;
    }

    // The step of an approval flow whose handler is due.
    inline static const QUuid kFlowStepDue{QStringLiteral("{5E1B0C7A-2F43-4C8E-9B1D-6A0F3E2C7D11}")};

    // What some of the kind's rows show of other tables: a delivery note of
    // the host (for a request without a host, one made from the request), an
    // approval flow come to its end or waiting for its handler ("进行中
    // 李审批"), the host's mortgage deductions.
    void StoreWhatRowsShowOfOthers(const TTavKindRow& kind)
    {
        const QString view = kind.Table.ViewName;
        const bool hosted = Columns(kind.Table).contains(QStringLiteral("Host_IID"));
        const QString posted = conn->IntToSql(VoucherStatus::Posted);
        QStringList statements;
        statements << QStringLiteral("insert into CFlow (VIID, StepIID, FlowXML) select IID, %1, '' From %2 "
                                     "where rowid % 2 = 0 and IID not in (select VIID From CFlow where VIID is not null);")
                          .arg(conn->GuidToSql(FlowStepStatus::Approved), view)
               << QStringLiteral("insert into CFlow (VIID, StepIID, FlowXML) select IID, %1, %2 From %3 "
                                 "where rowid % 4 = 1 and IID not in (select VIID From CFlow where VIID is not null);")
                      .arg(conn->GuidToSql(kFlowStepDue),
                           conn->QuotedStr(QStringLiteral("<Flow><Step IID=\"%1\" Index=\"0\" LinkManName=\"李审批\"/></Flow>")
                                               .arg(kFlowStepDue.toString())),
                           view);
        if (hosted) {
            if (view.startsWith(QLatin1String("Req_")))
                statements << QStringLiteral("update %1 set Host_IID=NULL where rowid % 4 = 3;").arg(view)
                           << QStringLiteral("insert into V_HostToCust (Status, SN, VSourceIID, VrDate) select %1, 'JS-%2-'||rowid, IID, "
                                             "'2026-03-05 00:00:00.000' From %2 where Host_IID is null and rowid % 8 = 7;")
                                  .arg(posted, view);
            statements << QStringLiteral("insert into V_HostToCust (Status, SN, Host_IID, VrDate) select %1, 'JC-%2-'||rowid, Host_IID, "
                                         "'2026-03-0'||(rowid % 9 + 1)||' 00:00:00.000' From %2 v where rowid % 3 = 0 and "
                                         "Host_IID is not null and not exists (select 1 From V_HostToCust d where d.Host_IID=v.Host_IID);")
                              .arg(posted, view)
                       << QStringLiteral("insert or ignore into CHostObject_MortgageBack (Host_IID, LoanAmount, LoanMonth, RepaymentDate, "
                                         "BackPeriodIndex) select Host_IID, 120000, 12, '2026-01-15 00:00:00.000', rowid % 4 From %1 "
                                         "where rowid % 3 = 1 and Host_IID is not null;")
                              .arg(view);
        }
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(statements)), S_OK) << U(kind.Table.Caption) << ": " << U(conn->GetLastError());
    }

    // The clerk "shanghai" of the second sale place, with every kind's rights.
    void AddClerkOfThePlace()
    {
        QList<std::pair<QUuid, int>> rights;
        for (const TTavKindRow& kind : TavKindRegistry::Rows()) {
            rights << std::pair{kind.Table.TypeIID, 0xFF};
            if (!kind.Table.RightIID.isNull())
                rights << std::pair{kind.Table.RightIID, 0xFF};
        }
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"), rights, {salePlace2}), S_OK);
    }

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

    // Cells compared that showed a flow waiting for its handler.
    int waitingShown = 0;

    // Compares every column of items first..last with the same document read
    // alone; answers how many rows were compared (a row of another class
    // than its document's is not).
    int CompareWithReadAlone(const TTavKindRow& kind, const Ref<IInterfaceList>& items, int first, int last)
    {
        int compared = 0;
        for (int row = first; row <= last; ++row) {
            auto shown = query<IPriorityListItem>(items->Get(row));
            auto alone = query<IPriorityListItem>(book->GetTypedVoucher(kind.Table.TypeIID, query<IUniqueObject>(items->Get(row))->GetIID()));
            EXPECT_TRUE(shown && alone) << U(kind.Table.Caption) << " row " << row;
            if (!shown || !alone || typeid(*shown) != typeid(*alone))
                continue;
            ++compared;
            for (int c = 0; c < shown->GetColumnCount(); ++c) {
                const QVariant a = shown->GetValue(c), b = alone->GetValue(c);
                waitingShown += a.toString() == QStringLiteral("进行中 李审批");
                EXPECT_TRUE(a == b) << U(kind.Table.Caption) << " row " << row << " " << U(shown->GetColumnCaption(c)) << ": "
                                    << U(a.toString()) << " against " << U(b.toString());
            }
        }
        return compared;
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
