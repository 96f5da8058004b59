// A list of the real main window read again, as a clerk reads it all day:
// after 刷新, after a write and a click on its node (its rows clicked,
// arrowed over and selected before, or not), and at an idle moment after a
// write while it stays shown. Every way holds the rows of one read only: the
// rows of the read before are let go of, however often the list is read.
#include <QApplication>
#include <QTest>

#include "hosts/HostWindowFixture.h"
#include "support/RowsSeen.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

class ListReReadWindowTest : public HostWindowFixture {
protected:
    // Finds the nodes of the receipts' lists in the window's navigator, all
    // of them and this month's, and clicks the first.
    bool ShowAllReceipts(TFmMain& window)
    {
        tree = Navigator(window);
        if (!tree)
            return false;
        const QString kind = QStringLiteral("主机入库单");
        all = ListNode(*tree, QStringLiteral("物流管理"), kind, QStringLiteral("所有主机入库单"));
        month = ListNode(*tree, QStringLiteral("物流管理"), kind, QStringLiteral("本月主机入库单"));
        return all && month && ClickNode(window, *tree, all);
    }
    // `count` more receipts like the one numbered `sn`, stored at once.
    static void CopyReceipts(ISqlDataConn& conn, const QString& sn, int count)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<%1) "
                                     "INSERT INTO V_HostInStorage (Status,SN,VrDate,Provider_IID,Host_model_IID,"
                                     "Host_serial_number,Host_IID,SalePlace_IID,Location) "
                                     "SELECT h.Status,h.SN||'-'||x,h.VrDate,h.Provider_IID,h.Host_model_IID,"
                                     "h.Host_serial_number||'-'||x,h.Host_IID,h.SalePlace_IID,h.Location "
                                     "FROM c, V_HostInStorage h WHERE h.SN=%2")
                          .arg(count)
                          .arg(conn.QuotedStr(sn))),
                  S_OK);
    }

    TFolderView* tree = nullptr;
    QTreeWidgetItem* all = nullptr;
    QTreeWidgetItem* month = nullptr;
};

TEST_F(ListReReadWindowTest, AListReadAgainAndAgainHoldsTheRowsOfOneRead)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    ReceiveIn(window, QStringLiteral("LR-1"));
    CopyReceipts(*conn, QStringLiteral("R-LR-1"), 299);
    ASSERT_TRUE(ShowAllReceipts(window));
    const auto shown = Current(window);
    auto list = query<ICollection>(shown);
    ASSERT_TRUE(list);
    TRowsSeen rows;
    rows.Note(*list);
    ASSERT_EQ(rows.Alive(), 300);

    QWidget* refresh = ToolBarButton(window, QStringLiteral("acRefresh"));
    ASSERT_TRUE(refresh);
    int written = 0;
    // Rows clicked and arrowed over as a clerk looks through a list, the last
    // few selected with Shift.
    const auto arrowOverRows = [&] {
        TCellView* grid = Grid(window);
        ASSERT_TRUE(grid);
        for (int row : {0, 7, 3}) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(row, 0)).center());
            for (int down = 0; down < 12; ++down)
                QTest::keyClick(grid, Qt::Key_Down);
        }
        for (int down = 0; down < 5; ++down)
            QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    };
    const struct Way {
        const char* name;
        std::function<void()> readAgain;
    } ways[] = {
        {"刷新", [&] { QTest::mouseClick(refresh, Qt::LeftButton); }},
        {"rows clicked and arrowed over, the row in focus refreshed at an idle moment, then 刷新",
         [&] {
             arrowOverRows();
             // The window's second route names the row in focus, for its idle task.
             TCellView* grid = Grid(window);
             const auto focused = grid->GetRowAt(grid->currentIndex().row());
             ASSERT_TRUE(focused);
             EXPECT_TRUE(SameObject(window.FocusElements()->GetCurrent().get(), focused.get()));
             NextIdleMoment();
             QTest::mouseClick(refresh, Qt::LeftButton);
         }},
        {"rows selected, a receipt saved, the list clicked again",
         [&] {
             arrowOverRows();
             const auto selected = [&] { return Grid(window)->selectionModel()->selectedRows().size(); };
             const auto before = selected();
             ASSERT_GT(before, 1);
             ReceiveIn(window, QStringLiteral("LR-W%1").arg(++written));
             ASSERT_TRUE(ClickNode(window, *tree, month));
             ASSERT_TRUE(ClickNode(window, *tree, all));
             EXPECT_EQ(selected(), before) << "the rows selected before the read are selected after it";
         }},
        {"a receipt saved, the list clicked again",
         [&] {
             ReceiveIn(window, QStringLiteral("LR-W%1").arg(++written));
             ASSERT_TRUE(ClickNode(window, *tree, month));
             ASSERT_TRUE(ClickNode(window, *tree, all));
         }},
        {"a receipt saved while the list is shown, then an idle moment",
         [&] {
             ReceiveIn(window, QStringLiteral("LR-W%1").arg(++written));
             NextIdleMoment();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (int read = 1; read <= 5; ++read) {
            way.readAgain();
            QApplication::processEvents();
            ASSERT_EQ(Current(window), shown) << "the list is shown";
            rows.Note(*list);
            const int held = list->GetItems()->Count();
            ASSERT_EQ(held, 300 + written);
            EXPECT_EQ(rows.Alive(), held) << "rows of earlier reads are alive after read " << read;
        }
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("list-read-again-many-times.png")));
    window.CloseAccountBook();
}

// The window's idle task keeps the row in focus up to date: a receipt
// another program changed while its row was in focus is read again at an
// idle moment, while its list waits in the history.
TEST_F(ListReReadWindowTest, TheRowInFocusIsReadAgainAtAnIdleMoment)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    for (const char* serial : {"LF-1", "LF-2", "LF-3"})
        ReceiveIn(window, QString::fromLatin1(serial));
    ASSERT_TRUE(ShowAllReceipts(window));
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(0, 0)).center());
    QTest::keyClick(grid, Qt::Key_Down);
    auto focused = std::dynamic_pointer_cast<TAdvHostInStorageElement>(grid->GetRowAt(1));
    ASSERT_TRUE(focused);
    const QString sn = focused->GetSN();
    ASSERT_TRUE(ClickNode(window, *tree, month));

    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostInStorage set Location='二号库', "
                                                              "ModifiedTime='2030-01-01 00:00:00.000' where SN=%1")
                                                   .arg(conn->QuotedStr(sn))),
              S_OK);
    EXPECT_TRUE(WaitFor([&] {
        NextIdleMoment();
        return focused->Record().Location == QStringLiteral("二号库");
    })) << U(sn) << " still shows " << U(focused->Record().Location);
    window.CloseAccountBook();
}

}  // namespace
