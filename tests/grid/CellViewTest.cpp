// The cell view over data-base lists of a real SQLite book, offscreen: only
// visible rows are read, header clicks sort and sum, quick filters and
// selected rows become new pages, and each table's view state comes back.
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "core/FormatRoutines.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "grid/SelectedRange.h"
#include "support/ProgramFixture.h"
#include "support/TestDbList.h"
#include "support/TestViewWindow.h"

namespace {

class CellViewTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
        conn = NewTestItemsBook(dir.filePath(QStringLiteral("items.tav")));
        ASSERT_TRUE(conn);
        book = std::make_shared<TTestSqlBook>();
        book->SetDataConn(conn);
        window = std::make_shared<TTestViewWindow>();
        view = std::make_unique<TCellView>();
        view->resize(640, 300);
        view->SetViewWindow(window);
        view->show();
    }
    void TearDown() override
    {
        view.reset();
        for (auto& l : lists)
            l->SetAccountBook(nullptr);
        lists.clear();
        ProgramFixture::TearDown();
    }
    Ref<TTestItemList> NewList(const QString& select = QString())
    {
        auto list = std::make_shared<TTestItemList>();
        if (!select.isEmpty())
            list->selectSql = select;
        list->SetAccountBook(book);
        EXPECT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        lists.push_back(list);
        return list;
    }
    QString CellText(int column, int row) { return view->Model()->index(row, column).data().toString(); }
    QAction* FindAction(QMenu& menu, const QString& text)
    {
        for (QAction* a : menu.actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    Ref<TSqliteDataConn> conn;
    Ref<TTestSqlBook> book;
    Ref<TTestViewWindow> window;
    std::unique_ptr<TCellView> view;
    std::vector<Ref<TTestItemList>> lists;
};

}  // namespace

TEST_F(CellViewTest, OnlyVisibleRowsAreReadWhenPainting)
{
    ASSERT_EQ(FillTestItems(*conn, 5000), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    EXPECT_EQ(view->GetRowCount(), 5000);
    EXPECT_EQ(view->Model()->columnCount(), 4);
    view->Model()->cellReads = 0;
    view->grab();  // paints the first screen
    const qint64 firstScreen = view->Model()->cellReads;
    EXPECT_GT(firstScreen, 0);
    EXPECT_LT(firstScreen, 4 * 60);  // a screen's worth, not 5000 rows
    EXPECT_EQ(CellText(0, 0), QStringLiteral("项00001"));
    EXPECT_EQ(CellText(1, 0), QStringLiteral("1.25"));

    view->SetCellSet(nullptr);
    EXPECT_EQ(view->GetRowCount(), 0);
    view->grab();  // the empty text is painted without reading cells
}

TEST_F(CellViewTest, HeaderClickSortsSumsAndKeepsTheSelection)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    view->selectionModel()->setCurrentIndex(view->Model()->index(1, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto focused = view->GetFocusedRow();
    ASSERT_TRUE(focused);

    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(view->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(window->status, QStringLiteral("求和(金额)=%1|共3条").arg(FormatCellText(CellBit::Money, QVariant::fromValue(Currency::FromRaw(67500)))));
    const QString firstAfterOne = CellText(0, 0);
    view->ColumnClick(1);  // again: the direction turns
    const QString firstAfterTwo = CellText(0, 0);
    EXPECT_NE(firstAfterOne, firstAfterTwo);
    EXPECT_EQ(firstAfterTwo, QStringLiteral("项00003"));
    EXPECT_EQ(view->GetFocusedRow(), focused);  // the same element stays focused and selected
    auto selected = view->GetSelectedRows();
    ASSERT_EQ(selected->Count(), 1);
    EXPECT_EQ(selected->Get(0), focused);

    // An empty table still answers the click with a sum of 0.
    auto empty = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where 1=0"));
    view->SetCellSet(query<ICellSet>(empty));
    view->ColumnClick(0);
    EXPECT_TRUE(window->status.endsWith(QStringLiteral("|共0条"))) << window->status.toStdString();
}

TEST_F(CellViewTest, QuickFiltersAndSelectedRowsBecomeNewPages)
{
    ASSERT_EQ(FillTestItems(*conn, 6), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    view->grab();
    const QRect cell = view->visualRect(view->Model()->index(2, 0));
    const QPoint point = view->viewport()->mapTo(view.get(), cell.center());
    view->selectionModel()->setCurrentIndex(view->Model()->index(2, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    {
        QMenu menu;
        ASSERT_EQ(view->BuildQuickFilterMenu(point, menu), 0);
        QAction* exclude = FindAction(menu, QStringLiteral("内容排除筛选(&X)"));
        ASSERT_TRUE(exclude);
        ASSERT_TRUE(FindAction(menu, QStringLiteral("按选定内容筛选(&S)")));
        exclude->trigger();
    }
    auto filtered = query<ICellSet>(window->route->GetCurrent());
    ASSERT_TRUE(filtered);
    EXPECT_EQ(filtered->GetRows()->Count(), 5);
    EXPECT_EQ(window->route->Items()->Count(), 1);

    // Several rows: the selection becomes a collection of its own with its menu.
    view->selectionModel()->select(QItemSelection(view->Model()->index(0, 0), view->Model()->index(3, 3)),
                                   QItemSelectionModel::ClearAndSelect);
    {
        QMenu menu;
        ASSERT_EQ(view->BuildQuickFilterMenu(point, menu), 0);
        EXPECT_GT(menu.actions().size(), 3);  // the range's own items follow
        FindAction(menu, QStringLiteral("按选定内容筛选(&S)"))->trigger();
    }
    auto range = window->route->GetCurrent();
    ASSERT_TRUE(std::dynamic_pointer_cast<TSelectedRange>(range));
    EXPECT_EQ(query<ICellSet>(range)->GetRows()->Count(), 4);
    EXPECT_EQ(query<ICellSet>(range)->GetCellValue(0, 0).toString(), QStringLiteral("项00001"));
}

TEST_F(CellViewTest, ShowingATableAgainRestoresItsSelectionFocusAndWidths)
{
    ASSERT_EQ(FillTestItems(*conn, 200), S_OK);
    auto a = NewList();
    auto b = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Qty<5 order by Name"));
    view->SetCellSet(query<ICellSet>(a));
    view->setColumnWidth(0, 123);
    view->selectionModel()->setCurrentIndex(view->Model()->index(150, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(view->Model()->index(150, 0), QAbstractItemView::PositionAtTop);
    auto focused = view->GetFocusedRow();
    const int top = view->rowAt(0);
    ASSERT_GT(top, 100);

    view->SetCellSet(query<ICellSet>(b));
    EXPECT_EQ(view->GetRowCount(), 4);
    EXPECT_FALSE(view->currentIndex().isValid());
    view->SetCellSet(query<ICellSet>(a));
    EXPECT_EQ(view->columnWidth(0), 123);
    EXPECT_EQ(view->GetFocusedRow(), focused);
    ASSERT_EQ(view->GetSelectedRows()->Count(), 1);
    EXPECT_EQ(view->GetSelectedRows()->Get(0), focused);
    EXPECT_EQ(view->rowAt(0), top);
}
