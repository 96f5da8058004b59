// A list of the real main window kept as a clerk keeps it: sorted by a
// header click, a row chosen deep in it and the list read on to its end,
// then read again, after a write made through another page and by 刷新.
// The list comes back at once (its first screen read, not the rows down to
// the one chosen), in the order its header shows, with the document chosen
// chosen again (by its IID, not its row number), and a command on the row
// in focus acts on that document. A read of the list, whoever asks for it,
// is what the window shows.
#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "core/FormatRoutines.h"
#include "core/TextSortOrder.h"
#include "hosts/HostPayMoneyManager.h"
#include "hosts/HostWindowFixture.h"
#include "product/TavVoucherKinds.h"
#include "shell/ViewPage.h"
#include "support/FixtureWrites.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

class ListOrderWindowTest : public HostWindowFixture {
protected:
    // `count` posted payments, each of a host of its own, the amounts and
    // the hosts' numbers scattered so that no order of the book is theirs:
    // amounts (x*7919 mod 10007) + 0.25; numbers of the shapes a clerk's
    // take, texts of either case, Chinese, and texts that read as numbers.
    void StorePayments(ISqlDataConn& conn, int count)
    {
        const QString hostIID = QStringLiteral("printf('{%08X-0000-4000-8000-%012X}',x,x)");
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<") + QString::number(count)
                      + QStringLiteral(") INSERT INTO CHostObject (IID,Provider_IID,Host_model_IID,Host_serial_number) SELECT ")
                      + hostIID + QLatin1Char(',') + conn.GuidToSql(provider) + QLatin1Char(',') + conn.GuidToSql(model)
                      + QStringLiteral(",CASE x%4 WHEN 0 THEN 'HS-'||((x*7919)%10007) WHEN 1 THEN 'hs-'||((x*31)%10007) "
                                       "WHEN 2 THEN ((x*13)%10007)||'.5' ELSE '主机'||x END FROM c")),
                  S_OK)
            << U(conn.GetLastError());
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<") + QString::number(count)
                      + QStringLiteral(") INSERT INTO V_HostPayMoney (Status,SN,VrDate,Host_IID,Provider_IID,UseFor,Amount) "
                                       "SELECT 0,'FK-'||x,'2024-03-05 00:00:00.000',")
                      + hostIID + QLatin1Char(',') + conn.GuidToSql(provider)
                      + QStringLiteral(",'主机款',(x*7919)%10007+0.25 FROM c")),
                  S_OK)
            << U(conn.GetLastError());
    }
    // Three posted payments of the host: 100, 200 and 300.
    void StorePaymentsOf(ISqlDataConn& conn, const QUuid& host)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<3) "
                                     "INSERT INTO V_HostPayMoney (Status,SN,VrDate,Host_IID,Provider_IID,UseFor,Amount) "
                                     "SELECT 0,'FV-'||x,'2024-03-05 00:00:00.000',%1,%2,'主机款',x*100 FROM c")
                          .arg(conn.GuidToSql(host), conn.GuidToSql(provider))),
                  S_OK)
            << U(conn.GetLastError());
    }
    // Clicks the row, scrolled to, as a user chooses it: the rows a sort
    // read are laid out from the event loop, as they are before a user's
    // scroll, and the row is on the screen when it is clicked.
    static void ClickRow(TCellView& grid, int row)
    {
        const QModelIndex index = grid.Model()->index(row, 0);
        ASSERT_TRUE(WaitFor([&] {
            grid.scrollTo(index, QAbstractItemView::PositionAtCenter);
            return grid.viewport()->rect().contains(grid.visualRect(index).center());
        })) << "row " << row << " cannot be scrolled to";
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    }
    static QUuid IIDOf(const Ref<IInterface>& row)
    {
        auto unique = query<IUniqueObject>(row);
        return unique ? unique->GetIID() : QUuid();
    }
    // The values of the column over every row of the grid, as sort keys
    // compare them: amounts as amounts, texts as they read.
    static QList<QVariant> ColumnValues(TCellView& grid, int column)
    {
        QList<QVariant> values;
        for (int row = 0; row < grid.Model()->rowCount(); ++row)
            values << grid.Model()->index(row, column).data(Qt::UserRole);
        return values;
    }
    static bool Ascending(const QList<QVariant>& values)
    {
        const QCollator collator = TextSortOrder::Collator();
        for (int i = 1; i < values.size(); ++i) {
            const QVariant& a = values[i - 1];
            const QVariant& b = values[i];
            if (a.canConvert<Currency>() && a.metaType() == QMetaType::fromType<Currency>()) {
                if (b.value<Currency>() < a.value<Currency>())
                    return false;
            } else if (TextSortOrder::Compare(a.toString(), b.toString(), collator) > 0) {
                return false;
            }
        }
        return true;
    }
    // The page's row in focus and rows selected: what "上下文命令 → 当前行"
    // acts on, the list read on to them first as the window does for it.
    static Ref<IInterface> RowOfTheRowMenu(TFmMain& window)
    {
        auto page = query<IViewPage2>(window.GetCurrentPage());
        if (!page)
            return nullptr;
        if (TCellView* grid = Grid(window))
            grid->FinishRestoring();
        auto selected = page->GetSelectedItems();
        return selected && selected->Count() == 1 ? selected->Get(0) : page->GetFocusedItem();
    }

    TFolderView* tree = nullptr;
};

// 所有主机付款单 sorted by 金额 and 所有主机入库单 sorted by 主机号, a row
// chosen, read again after a write made through another page and by 刷新.
TEST_F(ListOrderWindowTest, AListReadAgainKeepsTheOrderItsHeaderShowsAndTheDocumentChosen)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    auto receipt = Receive(window, QStringLiteral("R-LO-1"), QStringLiteral("LO-1"));
    for (const char* serial : {"LO-3", "LO-2"})
        ReceiveIn(window, QString::fromLatin1(serial));
    const int payments = 3000;
    StorePayments(*conn, payments);
    auto paymentsList = ListOfKind<THostPayMoneyManager>(window, TavKinds::HostPayMoney, QStringLiteral("所有主机付款单"));
    ASSERT_TRUE(paymentsList);
    QWidget* refresh = ToolBarButton(window, QStringLiteral("acRefresh"));
    ASSERT_TRUE(refresh);
    tree = Navigator(window);
    ASSERT_TRUE(tree);
    QTreeWidgetItem* receipts =
        ListNode(*tree, QStringLiteral("物流管理"), QStringLiteral("主机入库单"), QStringLiteral("所有主机入库单"));
    ASSERT_TRUE(receipts);

    const struct Case {
        const char* name;
        std::function<Ref<IInterface>()> show;  // shows the list, answers it
        const char* column;
        int rows;
        int chosen;  // the row chosen after the sort
    } cases[] = {
        {"所有主机付款单 by 金额",
         [&] { return window.OpenElement(paymentsList) == S_OK ? paymentsList : nullptr; }, "金额", payments, payments / 3},
        {"所有主机付款单 by 主机号",
         [&] { return window.OpenElement(paymentsList) == S_OK ? paymentsList : nullptr; }, "主机号", payments, payments / 2},
        // Three received, and one more by the write of each case before.
        {"所有主机入库单 by 主机号",
         [&]() -> Ref<IInterface> { return ClickNode(window, *tree, receipts) ? Current(window) : nullptr; }, "主机号", 5, 0},
    };
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = c.show();
        ASSERT_TRUE(list);
        TCellView* grid = Grid(window);
        ASSERT_TRUE(grid);
        const int column = ColumnOf(*grid, QString::fromUtf8(c.column));
        ASSERT_GE(column, 0);
        ClickHeader(*grid, column);
        ASSERT_EQ(grid->Model()->rowCount(), c.rows) << "a sort reads every row";
        ASSERT_TRUE(Ascending(ColumnValues(*grid, column)));
        ASSERT_NO_FATAL_FAILURE(ClickRow(*grid, c.chosen));
        const Ref<IInterface> chosenRow = grid->GetFocusedRow();
        const QUuid chosen = IIDOf(chosenRow);
        ASSERT_FALSE(chosen.isNull());
        ASSERT_EQ(IIDOf(RowOfTheRowMenu(window)), chosen);
        auto* partial = dynamic_cast<IPartialList*>(query<ICollection>(list)->GetItems().get());
        ASSERT_TRUE(partial);

        const struct Way {
            const char* name;
            std::function<void()> readAgain;
            bool firstScreen;  // the show reads the first screen only
        } ways[] = {
            {"a write through another page, the list shown again",
             [&] {
                 // The receipt's card, and the write made from it.
                 ASSERT_EQ(window.OpenElement(receipt), S_OK);
                 ASSERT_EQ(receipt->GetSQLVoucherOP().Recheck(true), S_OK) << LastErrorOf(window);
                 ReceiveIn(window, QStringLiteral("LO-W%1").arg(++written));
                 ASSERT_EQ(receipt->GetSQLVoucherOP().UnCheck(true), S_OK) << LastErrorOf(window);
                 NextIdleMoment();
                 ASSERT_EQ(window.OpenElement(list), S_OK);
             },
             true},
            {"刷新", [&] { QTest::mouseClick(refresh, Qt::LeftButton); }, true},
        };
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            way.readAgain();
            ASSERT_EQ(Current(window), list);
            // The list is back with its first screen: the rows down to the one
            // chosen come from the event loop.
            if (way.firstScreen && c.rows > 2 * kFirstReadRows) {
                EXPECT_LE(partial->ReadCount(), 2 * kFirstReadRows) << "the show read rows past its first screen";
            }
            EXPECT_TRUE(grid->horizontalHeader()->isSortIndicatorShown());
            EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), column);
            EXPECT_TRUE(Ascending(ColumnValues(*grid, column))) << "the rows shown are in the order of the header";
            // The row menu acts on the document chosen, even before its row is read again.
            EXPECT_EQ(IIDOf(RowOfTheRowMenu(window)), chosen);
            ASSERT_TRUE(WaitFor([&] { return !grid->IsRestoring(); }));
            EXPECT_EQ(IIDOf(grid->GetFocusedRow()), chosen) << "another document is chosen";
            EXPECT_EQ(IIDOf(RowOfTheRowMenu(window)), chosen);
            ASSERT_TRUE(WaitFor([&] { return partial->IsComplete(); }));
            QApplication::processEvents();
            EXPECT_TRUE(Ascending(ColumnValues(*grid, column))) << "every row in the order of the header";
            const int at = grid->currentIndex().row();
            EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->Model()->index(at, 0))))
                << "the row chosen, " << at << ", is not shown: the screen shows from row " << grid->rowAt(0) << " of "
                << grid->Model()->rowCount();
        }
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("list-read-again-in-its-order-%1.png").arg(c.rows)));
    }
    window.CloseAccountBook();
}

// A list read again before the window's idle task runs, between a write
// and the next idle moment, shows that read: its rows, 合计 and 共 N 条.
TEST_F(ListOrderWindowTest, AListReadAgainBeforeTheIdleTaskShowsTheRead)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    auto receipt = Receive(window, QStringLiteral("R-LV-1"), QStringLiteral("LV-1"));
    StorePaymentsOf(*conn, receipt->Record().Host_IID);
    auto list = ListOfKind<THostPayMoneyManager>(window, TavKinds::HostPayMoney, QStringLiteral("所有主机付款单"));
    ASSERT_TRUE(list);
    ASSERT_EQ(window.OpenElement(list), S_OK);
    QApplication::processEvents();
    ASSERT_EQ(U(window.StatusText()), U(QStringLiteral("合计=%1|共 3 条").arg(FormatMoneyShort(Currency::FromRaw(6000000)))));
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Model()->rowCount(), 3);

    // A payment voided through its own operation, then the list read again
    // at once, as another part of the program may read it.
    auto items = query<ICollection>(list)->GetItems();
    auto payment = std::dynamic_pointer_cast<TDBVoucher>(items->Get(0));
    ASSERT_TRUE(payment);
    const Currency voided = query<ISumAble>(payment)->GetSum();
    ASSERT_EQ(payment->GetSQLVoucherOP().InValid(true), S_OK) << LastErrorOf(window);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    NextIdleMoment();
    EXPECT_EQ(grid->Model()->rowCount(), 2);
    EXPECT_EQ(U(window.StatusText()), U(QStringLiteral("合计=%1|共 2 条").arg(FormatMoneyShort(Currency::FromRaw(6000000) - voided))));
    window.CloseAccountBook();
}

}  // namespace
