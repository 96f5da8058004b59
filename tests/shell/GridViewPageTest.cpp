// The grid page (page kind 2) over data-base lists of a real SQLite book,
// offscreen: made by the page factory, shows a list with its count, follows
// links only over the link, runs button cells, supports no commands.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "grid/CellSetRegistration.h"
#include "shell/FrmViewPage_GridView.h"
#include "shell/ViewPageFactory.h"
#include "support/PopupDriver.h"
#include "support/ProgramFixture.h"
#include "support/Screenshot.h"
#include "support/TestDbList.h"
#include "support/TestLinkList.h"
#include "support/TestViewWindow.h"
#include "support/WaitFor.h"

namespace {

class GridViewPageTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
        conn = NewTestItemsBook(dir.filePath(QStringLiteral("items.tav")));
        ASSERT_TRUE(conn);
        book = std::make_shared<TTestSqlBook>();
        book->SetDataConn(conn);
        ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
        window = std::make_shared<TTestViewWindow>();
        Ref<IViewPage> made;
        TViewPageFactory factory;
        ASSERT_EQ(factory.CreateViewPage(&host, window, made, ViewKindGridView), S_OK);
        page = std::dynamic_pointer_cast<TFrmViewPage_GridView>(made);
        ASSERT_TRUE(page);
        page->SetParentControl(&host);
        host.resize(760, 300);
        host.show();
    }
    void TearDown() override
    {
        page.reset();
        for (auto& l : lists)
            l->SetAccountBook(nullptr);
        lists.clear();
        ProgramFixture::TearDown();
    }
    template <class L = TTestItemList>
    Ref<L> NewList()
    {
        auto list = std::make_shared<L>();
        list->SetAccountBook(book);
        lists.push_back(list);
        return list;
    }
    // Moves over a cell and clicks it: over its link text (or inside its
    // button), or beside the text at the cell's right end.
    void ClickCell(int col, int row, bool overLink)
    {
        const QRect cell = page->Grid()->CellRect(col, row);
        const QPoint point = overLink ? QPoint(cell.left() + 9, cell.center().y()) : QPoint(cell.right() - 1, cell.center().y());
        QTest::mouseMove(page->Grid()->viewport(), point);
        QTest::mouseClick(page->Grid()->viewport(), Qt::LeftButton, {}, point);
    }

    Ref<TSqliteDataConn> conn;
    Ref<TTestSqlBook> book;
    Ref<TTestViewWindow> window;
    QWidget host;
    Ref<TFrmViewPage_GridView> page;
    std::vector<Ref<TTestItemList>> lists;
};

}  // namespace

TEST_F(GridViewPageTest, ShowsAListWithItsCountAndFooter)
{
    auto list = NewList();
    QVariant data;
    list->GetViewData(data);
    EXPECT_EQ(page->SetData(data), 0);
    TAdvGridView* grid = page->Grid();
    EXPECT_EQ(grid->parentWidget(), &host);
    EXPECT_EQ(grid->GetCellSet(), query<ICellSet>(list));
    EXPECT_EQ(window->status, QStringLiteral("共 3 条"));
    EXPECT_TRUE(grid->ShowFoot());
    EXPECT_FALSE(page->IsCommandSupported(ViewCmd::CmdCopy));
    EXPECT_FALSE(page->IsCommandSupported(ViewCmd::CmdSelectAll));
    EXPECT_EQ(page->SetData(QStringLiteral("<p>text</p>")), 0);  // other data is ignored
    EXPECT_EQ(grid->GetCellSet(), query<ICellSet>(list));
    grid->setFocus();
    grid->SetRow(2);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(host.grab().save(folder + QStringLiteral("/grid-view-page.png")));
    page->Clear();
    EXPECT_FALSE(grid->GetCellSet());
}

TEST_F(GridViewPageTest, ALongListShowsItsFirstScreenAndCountsOnToTheWhole)
{
    ASSERT_EQ(FillTestItems(*conn, 4997, QStringLiteral("行")), S_OK);
    auto list = NewList();
    auto* partial = dynamic_cast<IPartialList*>(query<ICollection>(list)->GetItems().get());
    ASSERT_TRUE(partial);
    QVariant data;
    list->GetViewData(data);
    page->SetData(data);
    TAdvGridView* grid = page->Grid();
    host.grab();  // paints the first screen and its footer
    // The first screen, the column widths, the footer and the count read no
    // further than the first rows.
    EXPECT_EQ(partial->ReadCount(), kFirstReadRows);
    EXPECT_FALSE(partial->IsComplete());
    EXPECT_FALSE(grid->RowsComplete());
    EXPECT_EQ(grid->ShownRowCount(), kFirstReadRows);
    EXPECT_EQ(window->status, QStringLiteral("共 %1 条").arg(kFirstReadRows));
    EXPECT_TRUE(SaveScreenshot(host, QStringLiteral("grid-view-page-first-rows.png")));

    // Scrolling to the end of the rows read reads on, and the count follows.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    EXPECT_GT(grid->ShownRowCount(), kFirstReadRows);
    EXPECT_EQ(grid->ShownRowCount(), partial->ReadCount());
    EXPECT_EQ(window->status, QStringLiteral("共 %1 条").arg(grid->ShownRowCount()));

    // A click on the corner selects every row, those not read yet too.
    const QRect corner = grid->CellRect(0, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, corner.center());
    EXPECT_EQ(grid->SelectedRowCount(), 5000);
    EXPECT_EQ(grid->ShownRowCount(), 5000);
    EXPECT_EQ(window->status, QStringLiteral("共 5000 条"));
    grid->ClearRowSelection();
    // A new read of the list shows its first rows again and reads on.
    ASSERT_EQ(list->RefreshAndNotify(), S_OK);
    grid->SyncWithCellSet();
    EXPECT_EQ(grid->ShownRowCount(), kFirstReadRows);
    EXPECT_EQ(window->status, QStringLiteral("共 %1 条").arg(kFirstReadRows));

    // The event loop reads the rest a part at a time; then the whole count.
    QElapsedTimer clock;
    clock.start();
    while (!partial->IsComplete() && clock.elapsed() < kAnswerWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    EXPECT_TRUE(partial->IsComplete());
    EXPECT_TRUE(grid->RowsComplete());
    EXPECT_EQ(grid->ShownRowCount(), 5000);
    EXPECT_EQ(grid->RowCount(), 5001);  // the caption row and every data row
    EXPECT_EQ(window->status, QStringLiteral("共 5000 条"));
}

TEST_F(GridViewPageTest, FollowsLinksOnlyOverTheLinkAndRunsButtonCells)
{
    auto target = NewList();
    auto list = NewList<TLinkItemList>();
    list->linked = RefOf(static_cast<IAccountBookSyntax*>(target.get()));
    QVariant data;
    list->GetViewData(data);
    page->SetData(data);
    TAdvGridView* grid = page->Grid();
    for (int col : {3, 4})
        grid->SetColWidths(col, 160);
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());  // every column fits
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(host.grab().save(folder + QStringLiteral("/grid-view-page-links.png")));

    ClickCell(4, 2, false);  // beside the link text
    EXPECT_EQ(window->route->Items()->Count(), 0);
    ClickCell(4, 0, true);  // the header never opens anything
    ClickCell(0, 2, true);
    EXPECT_EQ(window->route->Items()->Count(), 0);
    ClickCell(4, 2, true);
    ASSERT_EQ(window->route->Items()->Count(), 1);
    EXPECT_EQ(window->route->GetCurrent(), list->linked);
    ClickCell(3, 1, true);  // the button cell runs its action
    EXPECT_EQ(list->actions, 1);
    EXPECT_EQ(window->route->Items()->Count(), 1);
}

TEST_F(GridViewPageTest, ContextMenuOffersTheQuickFilters)
{
    auto list = NewList();
    QVariant data;
    list->GetViewData(data);
    page->SetData(data);
    TAdvGridView* grid = page->Grid();
    // On a data cell: the quick filters with their edit item, a tool-bar menu.
    QMenu* shown = nullptr;
    WhenMenuShows([&shown](QMenu* menu) {
        shown = menu;
        menu->close();
    });
    RightClick(grid->viewport(), grid->CellRect(1, 1).center());
    ASSERT_EQ(shown, page->PpmCellsetOnselected.data());
    EXPECT_TRUE(page->PpmVIewElement->isEmpty());
    ASSERT_FALSE(shown->isEmpty());
    // Two rows picked in the row-number column: plain items, the plain menu.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 1).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->CellRect(0, 2).center());
    shown = nullptr;
    WhenMenuShows([&shown](QMenu* menu) {
        shown = menu;
        menu->close();
    });
    RightClick(grid->viewport(), grid->CellRect(1, 1).center());
    ASSERT_EQ(shown, page->PpmVIewElement.data());
    EXPECT_TRUE(page->PpmCellsetOnselected->isEmpty());
    ASSERT_EQ(shown->actions().size(), 2);
    EXPECT_EQ(shown->actions().first()->text(), QStringLiteral("按选定内容筛选(&S)"));
    shown->actions().first()->trigger();
    auto result = query<ICellSet>(window->route->GetCurrent());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetRows()->Count(), 2);
}
