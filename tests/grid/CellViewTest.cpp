// The cell view over data-base lists of a real SQLite book, offscreen: only
// visible rows are read, header clicks sort and sum, quick filters and
// selected rows become new pages, and each table's view state comes back.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "CellSetTestSupport.h"
#include "core/CellPainter.h"
#include "core/FormatRoutines.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "grid/CellsetDataObject.h"
#include "grid/FmDesignColumns.h"
#include "grid/SelectedRange.h"
#include "grid/DesignAbleCellsetOp.h"
#include "support/DragMouse.h"
#include "support/PopupDriver.h"
#include "support/Screenshot.h"
#include "support/ProgramFixture.h"
#include "support/TestDbList.h"
#include "support/TestText.h"
#include "support/TestViewWindow.h"
#include "support/WaitFor.h"
#include "support/FixtureWrites.h"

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
    // A list over the table, read; a kind's list at the IID
    // (TKindTestItemList) when `kind` is given.
    Ref<TTestItemList> NewList(const QString& select = QString(), const QUuid& kind = QUuid(), const QUuid& id = QUuid())
    {
        auto list = kind.isNull() ? std::make_shared<TTestItemList>() : std::make_shared<TKindTestItemList>(kind, id);
        if (!select.isEmpty())
            list->selectSql = select;
        list->SetAccountBook(book);
        EXPECT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        lists.push_back(list);
        return list;
    }
    QString CellText(int column, int row) { return view->Model()->index(row, column).data().toString(); }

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

    // An empty table answers the click with no sum: it has no numbers, and
    // the status keeps what it said.
    auto empty = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where 1=0"));
    view->SetCellSet(query<ICellSet>(empty));
    window->status = QStringLiteral("合计=0|共 0 条");
    view->ColumnClick(1);
    EXPECT_EQ(window->status, QStringLiteral("合计=0|共 0 条"));
}

// Only a column of numbers is summed: a header click on a text or a date
// column, once or twice (a double-click) and with rows chosen or not,
// leaves the status as it was (the list's 合计); a number or money column
// gives its sum, of the rows chosen when more than one is, and says so.
TEST_F(CellViewTest, OnlyColumnsOfNumbersAreSummedInTheStatus)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    const QString before = QStringLiteral("合计=6.75|共 3 条");
    const QString qty = QStringLiteral("求和(数量)=%1|共3条").arg(FormatCellText(CellBit::Number, qint64(6)));
    const QString amount =
        QStringLiteral("求和(金额)=%1|共3条").arg(FormatCellText(CellBit::Money, QVariant::fromValue(Currency::FromRaw(67500))));
    const struct Case {
        const char* what;
        int column;
        int clicks;
        int chosen;  // rows chosen first
        QString status;
    } cases[] = {
        {"名称", 0, 1, 0, before},           {"名称, double-click", 0, 2, 0, before}, {"名称, rows chosen", 0, 1, 2, before},
        {"日期, double-click", 3, 2, 2, before}, {"数量", 2, 1, 0, qty},  {"数量, rows chosen", 2, 1, 2, QString()},
        {"金额", 1, 1, 0, amount},
    };
    for (Case c : cases) {
        window->status = before;
        view->ClearSelection();
        qint64 chosen = 0;
        for (int row = 0; row < c.chosen; ++row) {
            view->selectionModel()->select(view->Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            chosen += view->GetCellSet()->GetCellValue(c.column, row).toLongLong();
        }
        if (c.status.isNull())
            c.status = QStringLiteral("选中%1条求和(数量)=%2|共3条").arg(c.chosen).arg(FormatCellText(CellBit::Number, chosen));
        for (int click = 0; click < c.clicks; ++click)
            QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(view->horizontalHeader()->sectionViewportPosition(c.column) + 5, 5));
        EXPECT_EQ(window->status.toStdString(), c.status.toStdString()) << c.what;
        EXPECT_EQ(view->selectionModel()->selectedRows().size(), c.chosen) << c.what;
    }
    EXPECT_TRUE(SaveScreenshot(*view, QStringLiteral("cell-view-sum-of-number-columns.png")));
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
        QAction* exclude = MenuAction(&menu, QStringLiteral("内容排除筛选(&X)"));
        ASSERT_TRUE(exclude);
        ASSERT_TRUE(MenuAction(&menu, QStringLiteral("按选定内容筛选(&S)")));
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
        MenuAction(&menu, QStringLiteral("按选定内容筛选(&S)"))->trigger();
    }
    auto range = window->route->GetCurrent();
    ASSERT_TRUE(std::dynamic_pointer_cast<TSelectedRange>(range));
    EXPECT_EQ(query<ICellSet>(range)->GetRows()->Count(), 4);
    EXPECT_EQ(query<ICellSet>(range)->GetCellValue(0, 0).toString(), QStringLiteral("项00001"));
}

// Several rows chosen as a clerk chooses them (a click, control-clicks out
// of order, a shift-click), in a list still read on from the event loop:
// "内容排除筛选" leaves every other row of the list and none chosen, in the
// list's order, and "按选定内容筛选" the rows chosen.
TEST_F(CellViewTest, ExcludingSeveralChosenRowsLeavesEveryOtherRowAndNoneChosen)
{
    ASSERT_EQ(FillTestItems(*conn, 300), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    view->grab();
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        view->scrollTo(view->Model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(view->Model()->index(row, 0)).center());
    };
    click(40, {});
    click(3, Qt::ControlModifier);
    click(6, Qt::ControlModifier | Qt::ShiftModifier);
    click(10, Qt::ControlModifier);
    auto* partial = InterfaceCast<IPartialList>(query<ICellSet>(list)->GetRows().get());
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->IsComplete()) << "the list is read to its end before the rows are chosen";
    const QList<int> chosen{3, 4, 5, 6, 10, 40};
    ASSERT_EQ(view->SelectedRowCount(), chosen.size());
    const auto names = [](const Ref<IInterface>& shown) {
        QStringList texts;
        auto cellSet = query<ICellSet>(shown);
        for (int row = 0, n = cellSet ? cellSet->GetRows()->Count() : 0; row < n; ++row)
            texts << cellSet->GetCellValue(0, row).toString();
        return texts;
    };
    QStringList kept, left;
    for (int row = 0; row < 300; ++row)
        (chosen.contains(row) ? kept : left) << QStringLiteral("项%1").arg(row + 1, 5, 10, QLatin1Char('0'));
    for (const auto& [caption, expected] : {std::pair{QStringLiteral("内容排除筛选(&X)"), left}, std::pair{QStringLiteral("按选定内容筛选(&S)"), kept}}) {
        QMenu menu;
        ASSERT_EQ(view->BuildQuickFilterMenu(view->viewport()->mapTo(view.get(), view->visualRect(view->Model()->index(10, 0)).center()),
                                             menu),
                  0);
        QAction* action = MenuAction(&menu, caption);
        ASSERT_TRUE(action) << U(caption);
        action->trigger();
        EXPECT_EQ(U(names(window->route->GetCurrent()).join(QLatin1Char(','))), U(expected.join(QLatin1Char(',')))) << U(caption);
    }
}

TEST_F(CellViewTest, SelectedRowsOfAListAreDeletedFromTheSelectionMenu)
{
    ASSERT_EQ(FillTestItems(*conn, 5), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    view->grab();
    EXPECT_FALSE(query<IDelAble>(list));  // the list itself deletes nothing

    // The user picks the second and third rows and opens the menu on them.
    const QRect second = view->visualRect(view->Model()->index(1, 0));
    const QRect third = view->visualRect(view->Model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, third.center());
    ASSERT_EQ(view->GetSelectedRows()->Count(), 2);
    answer = MsgBox::IdYes;
    {
        QMenu menu;
        ASSERT_EQ(view->BuildQuickFilterMenu(view->viewport()->mapTo(view.get(), third.center()), menu), 0);
        QAction* remove = MenuAction(&menu, QStringLiteral("删除"));
        ASSERT_TRUE(remove);
        EXPECT_TRUE(remove->isEnabled());
        remove->trigger();
    }
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().text, QStringLiteral("确认要删除这 2 项\r\n警告:该操作不可恢复!"));
    QStringList names;
    ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select Name from TestItems order by Name"), names), S_OK);
    EXPECT_EQ(names, (QStringList{QStringLiteral("项00001"), QStringLiteral("项00004"), QStringLiteral("项00005")}));
}

TEST_F(CellViewTest, ShowingATableAgainRestoresItsSelectionFocusAndWidths)
{
    ASSERT_EQ(FillTestItems(*conn, 200), S_OK);
    auto a = NewList();
    auto b = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Qty<5 order by Name"));
    view->SetCellSet(query<ICellSet>(a));
    view->setColumnWidth(0, 123);
    view->Model()->ReadRowsTo(151);  // as scrolling down there reads them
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

// Every kind's standard lists carry the same IIDs: another kind's list of
// the IID starts at its top with nothing chosen, and the same list read
// anew (a new object at the list's address) comes back where it was left.
TEST_F(CellViewTest, AnotherKindsListOfTheSameIIDDoesNotTakeTheStateOfTheListShownBefore)
{
    ASSERT_EQ(FillTestItems(*conn, 200), S_OK);
    const QUuid all = QUuid::createUuid(), receipts = QUuid::createUuid();
    auto a = NewList(QString(), receipts, all);
    auto b = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems order by Qty"), QUuid::createUuid(), all);
    view->SetCellSet(query<ICellSet>(a));
    view->Model()->ReadRowsTo(151);
    view->selectionModel()->setCurrentIndex(view->Model()->index(150, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(view->Model()->index(150, 0), QAbstractItemView::PositionAtTop);
    ASSERT_GT(view->rowAt(0), 100);

    view->SetCellSet(query<ICellSet>(b));
    EXPECT_FALSE(view->currentIndex().isValid());
    EXPECT_EQ(view->GetSelectedRows()->Count(), 0);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);

    auto again = NewList(QString(), receipts, all);
    view->SetCellSet(query<ICellSet>(again));
    EXPECT_EQ(view->currentIndex().row(), 150);
    EXPECT_EQ(view->GetSelectedRows()->Count(), 1);
    EXPECT_GT(view->rowAt(0), 100);
}

namespace {

// A list whose address is empty, as a search's is.
class TSearchTestItemList : public TTestItemList {
public:
    QString GetHref() override { return QString(); }
};

}  // namespace

// Lists that carry one IID for every owner or search (the contact persons
// of each customer, each host search) and whose address is that IID alone
// or empty: the list of another owner or search starts at its top with
// nothing chosen; the list shown before, shown again, comes back where it
// was left.
TEST_F(CellViewTest, AListOfAnotherOwnerOrSearchStartsAtItsTop)
{
    ASSERT_EQ(FillTestItems(*conn, 200), S_OK);
    const QUuid shared = QUuid::createUuid();
    const struct {
        const char* name;
        std::function<Ref<TTestItemList>()> make;
    } cases[] = {
        {"its IID alone", [] { return std::make_shared<TTestItemList>(); }},
        {"no address", [] { return std::make_shared<TSearchTestItemList>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto listOf = [&](const QString& order) {
            auto list = c.make();
            list->SetIID(shared);
            list->selectSql = QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems order by ") + order;
            list->SetAccountBook(book);
            EXPECT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
            lists.push_back(list);
            return list;
        };
        auto first = listOf(QStringLiteral("Name"));
        view->SetCellSet(query<ICellSet>(first));
        view->Model()->ReadRowsTo(151);
        view->selectionModel()->setCurrentIndex(view->Model()->index(150, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(view->Model()->index(150, 0), QAbstractItemView::PositionAtTop);
        ASSERT_GT(view->rowAt(0), 100);
        const int top = view->rowAt(0);

        auto second = listOf(QStringLiteral("Qty"));
        view->SetCellSet(query<ICellSet>(second));
        EXPECT_FALSE(view->currentIndex().isValid());
        EXPECT_EQ(view->GetSelectedRows()->Count(), 0);
        EXPECT_EQ(view->verticalScrollBar()->value(), 0);

        view->SetCellSet(query<ICellSet>(first));
        EXPECT_EQ(view->currentIndex().row(), 150);
        EXPECT_EQ(view->rowAt(0), top);
        view->SetCellSet(nullptr);
    }
}

// A list left scrolled to its end comes back at its end, its last row shown.
TEST_F(CellViewTest, AListLeftAtItsEndComesBackAtItsEnd)
{
    ASSERT_EQ(FillTestItems(*conn, 200), S_OK);
    auto a = NewList();
    auto b = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Qty<5 order by Name"));
    view->SetCellSet(query<ICellSet>(a));
    view->Model()->ReadRowsTo(200);
    ASSERT_EQ(view->Model()->rowCount(), 200);
    view->scrollToBottom();
    QApplication::processEvents();
    const int top = view->rowAt(0);
    const int value = view->verticalScrollBar()->value();
    ASSERT_EQ(value, view->verticalScrollBar()->maximum());
    ASSERT_GT(top, 150);

    view->SetCellSet(query<ICellSet>(b));
    view->SetCellSet(query<ICellSet>(a));
    QApplication::processEvents();
    EXPECT_EQ(view->rowAt(0), top);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->Model()->index(199, 0)))) << "the last row is shown";
}

namespace {

// Items whose quantity column shows a percent bar (quantity / 10) and whose
// date column is a link text.
class TBarItem : public TTestItem {
public:
    QVariant GetValue(int i) override
    {
        if (i == 2)
            return double(qty) / 10.0;
        if (i == 3)
            return QStringLiteral("打开");
        return TTestItem::GetValue(i);
    }
    unsigned GetColumnFlags(int i) override
    {
        if (i == 2)
            return CellBit::Number | CellBit::PercentBar;
        if (i == 3)
            return CellBit::Text | CellBit::TextLink;
        return TTestItem::GetColumnFlags(i);
    }
};

class TBarList : public TTestItemList {
public:
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        auto plain = TTestItem::FromRow(row, GetDataConn());
        auto item = std::make_shared<TBarItem>();
        item->SetIID(plain->GetIID());
        item->name = plain->name;
        item->amount = plain->amount;
        item->qty = plain->qty;
        element = item;
        return S_OK;
    }
};

class TNoProgramWindow : public TTestViewWindow {
public:
    Ref<IProgram> GetProgram() override { return nullptr; }
};

bool Bluish(QRgb c) { return qBlue(c) > qRed(c) + 20; }
bool Greyish(QRgb c) { return qAbs(qRed(c) - qBlue(c)) < 8 && qAbs(qRed(c) - qGreen(c)) < 8; }

}  // namespace

TEST_F(CellViewTest, PercentBarFillsItsShareOfTheCell)
{
    struct Case {
        double value;
        int filledTo;  // of a 102-pixel bar (100 pixels inside)
    };
    for (const Case& c : {Case{0.5, 50}, Case{0.25, 25}, Case{1.0, 100}, Case{0.0, 0}}) {
        const QImage bar = TCellPainter::PercentBar(QSize(102, 16), c.value, QString(), view->font());
        for (int x = 3; x < 100; x += 7)
            EXPECT_EQ(Bluish(bar.pixel(x, 8)), x < c.filledTo) << c.value << " at " << x;
        if (c.filledTo < 90) {
            EXPECT_TRUE(Greyish(bar.pixel(95, 8)));
        }
    }

    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = std::make_shared<TBarList>();
    list->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    view->SetCellSet(query<ICellSet>(list));
    view->setColumnWidth(2, 200);
    const QImage shot = view->viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
        const double value = view->Model()->index(row, 2).data(Qt::UserRole).toDouble();
        const QRect cell = view->visualRect(view->Model()->index(row, 2));
        const int inside = 6 + 1 + 3;  // a few pixels into the filled part
        EXPECT_EQ(Bluish(shot.pixel(cell.left() + inside, cell.center().y())), value > 0.03) << row;
    }
    view->SetCellSet(nullptr);
    list->SetAccountBook(nullptr);
}

TEST_F(CellViewTest, HandCursorOverLinkTextAndDragCarriesSelectedRows)
{
    ASSERT_EQ(FillTestItems(*conn, 4), S_OK);
    auto list = std::make_shared<TBarList>();
    list->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    view->SetCellSet(query<ICellSet>(list));
    view->setColumnWidth(3, 200);
    const QRect link = view->visualRect(view->Model()->index(1, 3));
    const QPoint onText(link.left() + 8, link.center().y());
    const QPoint pastText(link.right() - 10, link.center().y());
    EXPECT_TRUE(view->IsHotPoint(onText));
    EXPECT_FALSE(view->IsHotPoint(pastText));
    EXPECT_FALSE(view->IsHotPoint(view->visualRect(view->Model()->index(1, 0)).center()));
    QTest::mouseMove(view->viewport(), onText);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(view->viewport(), pastText);
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::ArrowCursor);

    EXPECT_EQ(view->DragMimeData(), nullptr);  // nothing selected
    for (int row : {0, 2})
        view->selectionModel()->select(view->Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    std::unique_ptr<QMimeData> data(view->DragMimeData());
    ASSERT_TRUE(data);
    auto rows = InterfaceListFromMime(data.get());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->Count(), 2);
    EXPECT_EQ(rows->Get(0), view->GetRowAt(0));
    EXPECT_EQ(rows->Get(1), view->GetRowAt(2));
    const QString text = data->text();
    EXPECT_TRUE(text.contains(CellText(0, 0)));
    EXPECT_TRUE(text.contains(CellText(0, 2)));
    EXPECT_FALSE(text.contains(CellText(0, 1)));
    view->SetCellSet(nullptr);
    list->SetAccountBook(nullptr);
}

TEST_F(CellViewTest, LinkClicksComeOnlyFromOverTheLinkTextWhichLightsUpUnderTheMouse)
{
    ASSERT_EQ(FillTestItems(*conn, 4), S_OK);
    auto list = std::make_shared<TBarList>();
    list->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    view->SetCellSet(query<ICellSet>(list));
    view->setColumnWidth(3, 200);
    QList<QPoint> clicks;
    QObject::connect(view.get(), &TCellView::LinkClicked, [&](int column, int row) { clicks << QPoint(column, row); });
    const QModelIndex link = view->Model()->index(2, 3);
    const QRect cell = view->visualRect(link);
    const QPoint onText(cell.left() + 8, cell.center().y());
    const QPoint beside(cell.right() - 10, cell.center().y());
    const quint32 flags = CellBit::Text | CellBit::TextLink;

    QTest::mouseMove(view->viewport(), beside);
    EXPECT_EQ(view->PaintState(link, flags) & 0x38, CellState::LinkIdle);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, beside);
    EXPECT_TRUE(clicks.isEmpty());  // beside the text: no link click
    QTest::mouseMove(view->viewport(), onText);
    EXPECT_EQ(view->PaintState(link, flags) & 0x38, CellState::LinkHot);
    const QImage hot = view->viewport()->grab(cell).toImage();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onText);
    EXPECT_EQ(view->PaintState(link, flags) & 0x38, CellState::LinkPressed);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onText);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0], QPoint(3, 2));
    // Other rows' links stay idle; the hot link is painted otherwise.
    EXPECT_EQ(view->PaintState(view->Model()->index(1, 3), flags) & 0x38, CellState::LinkIdle);
    QTest::mouseMove(view->viewport(), beside);
    EXPECT_NE(view->viewport()->grab(cell).toImage(), hot);
    view->SetCellSet(nullptr);
    list->SetAccountBook(nullptr);
}

TEST_F(CellViewTest, SelectedRowsShowTheirFrameAndGradientAndTheSortColumnIsTinted)
{
    ASSERT_EQ(FillTestItems(*conn, 5), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), kAnswerWaitMs));
    view->setFocus();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->Model()->index(1, 1)).center());
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(view->horizontalHeader()->sectionViewportPosition(2) + 5, 5));  // sort by 数量
    ASSERT_EQ(view->GetSelectedRows()->Count(), 1);
    const int selected = view->currentIndex().row();
    const QRect first = view->visualRect(view->Model()->index(selected, 0));
    const QRect last = view->visualRect(view->Model()->index(selected, 3));
    auto colour = [](const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); };

    const QImage focused = view->viewport()->grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(focused.save(folder + QStringLiteral("/cell-view-selected-row.png")));
    EXPECT_EQ(colour(focused, first.left() + 20, first.top()), QColor(0x99, 0xDE, 0xFD));  // frame
    EXPECT_EQ(colour(focused, first.left(), first.center().y()), QColor(0x99, 0xDE, 0xFD));
    EXPECT_EQ(colour(focused, last.right(), last.center().y()), QColor(0x99, 0xDE, 0xFD));
    const QColor top = colour(focused, first.left() + 3, first.top() + 1);
    const QColor bottom = colour(focused, first.left() + 3, first.bottom() - 1);
    EXPECT_EQ(top.blue(), 0xFD);
    EXPECT_GT(top.red(), bottom.red());  // a vertical gradient, lighter at the top
    // An unselected row of the sort column is tinted, other cells are white.
    const int other = selected == 0 ? 1 : 0;
    const QRect sortCell = view->visualRect(view->Model()->index(other, 2));
    const QRect plainCell = view->visualRect(view->Model()->index(other, 0));
    EXPECT_EQ(colour(focused, sortCell.left() + 2, sortCell.top() + 2), QColor(0xF7, 0xF7, 0xF7));
    EXPECT_EQ(colour(focused, plainCell.left() + 2, plainCell.top() + 2), QColor(Qt::white));

    // Without the focus the frame is grey.
    view->clearFocus();
    const QImage unfocused = view->viewport()->grab().toImage();
    EXPECT_EQ(colour(unfocused, first.left() + 20, first.top()), QColor(0xD9, 0xD9, 0xD9));
}

TEST_F(CellViewTest, ViewWindowWithoutProgramIsRefused)
{
    EXPECT_EQ(view->SetViewWindow(window), S_OK);
    EXPECT_TRUE(view->Program());
    auto bare = std::make_shared<TNoProgramWindow>();
    EXPECT_EQ(view->SetViewWindow(bare), E_FAIL);
    EXPECT_FALSE(view->Program());
}

TEST_F(CellViewTest, BackgroundPictureShowsUntilARowIsSelected)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0x12, 0xC0, 0x34));
    const QString path = dir.filePath(QStringLiteral("legend.png"));
    ASSERT_TRUE(picture.save(path));

    view->SetBKImgURL(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(view->BKImgURL().isEmpty());
    view->SetBKImgURL(QUrl::fromLocalFile(path).toString());
    EXPECT_EQ(view->BKImgURL(), QUrl::fromLocalFile(path).toString());
    const QRect where = view->BKImageRect();
    ASSERT_EQ(where.size(), picture.size());
    EXPECT_GT(where.left(), view->viewport()->width() / 2);
    const QImage shot = view->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(where.center())), QColor(0x12, 0xC0, 0x34));

    view->selectionModel()->setCurrentIndex(view->Model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_TRUE(view->BKImgURL().isEmpty());
    EXPECT_TRUE(view->BKImageRect().isEmpty());
}

namespace {

// Gives every row whose name ends in an odd digit picture 0.
class TOddRowImages : public TInterfacedObject, public virtual IImageListManager {
public:
    HResult RegisterImages(const Ref<IInterface>&) override { return S_OK; }
    int GetImageIndex(const Ref<IInterface>& element) override
    {
        auto e = query<IElement>(element);
        return e && e->GetCaption().right(1).toInt() % 2 == 1 ? 0 : -1;
    }
    QList<QIcon> GetImageList() override { return {GetImage(0)}; }
    QIcon GetImage(int index) override
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        return index == 0 ? QIcon(pixmap) : QIcon();
    }
};

}  // namespace

TEST_F(CellViewTest, RowPicturesComeFromTheImageProvider)
{
    ASSERT_EQ(FillTestItems(*conn, 4), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    EXPECT_FALSE(view->Model()->index(0, 0).data(Qt::DecorationRole).isValid());
    view->SetImageProvider(std::make_shared<TOddRowImages>());
    for (int row = 0; row < 4; ++row) {
        const bool odd = CellText(0, row).right(1).toInt() % 2 == 1;
        EXPECT_EQ(view->Model()->index(row, 0).data(Qt::DecorationRole).isValid(), odd) << row;
        EXPECT_FALSE(view->Model()->index(row, 1).data(Qt::DecorationRole).isValid());
    }
}

namespace {

// Rows with a menu of their own: "打开(&O) <name>".
class TMenuRow : public TTestItem, public virtual IContextMenuAble {
public:
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int, int) override
    {
        if (view.Is<IPriorityListItem>())
            menu.addAction(QStringLiteral("打开(&O) ") + name);
        return S_OK;
    }
};

class TMenuRowList : public TTestItemList {
public:
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        if (row.isEmpty())
            return E_FAIL;  // no model row
        auto item = std::make_shared<TMenuRow>();
        item->SetIID(FieldValue::ToGuid(row[0]));
        item->name = FieldValue::ToText(row[1]);
        element = std::static_pointer_cast<IPriorityListItem>(item);
        return S_OK;
    }
};

}  // namespace

// The place of a row's picture (there is one for every row while the view
// shows pictures) offers the row's own menu; the row's text the filters.
TEST_F(CellViewTest, ARightClickOnARowsPictureOffersTheRowsOwnMenu)
{
    ASSERT_EQ(FillTestItems(*conn, 2), S_OK);
    auto list = std::make_shared<TMenuRowList>();
    list->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    lists.push_back(list);
    view->SetCellSet(query<ICellSet>(list));
    view->SetImageProvider(std::make_shared<TOddRowImages>());
    // The items of the menu a right click `x` pixels into the row's first cell opens.
    const auto menuAt = [&](int row, int x) {
        QStringList texts;
        WhenMenuShows([&texts](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    texts << action->text();
            menu->close();
        });
        const QRect cell = view->visualRect(view->Model()->index(row, 0));
        RightClick(view->viewport(), QPoint(cell.left() + x, cell.center().y()));
        return texts;
    };
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(menuAt(row, 8), QStringList{QStringLiteral("打开(&O) ") + CellText(0, row)});
        EXPECT_TRUE(menuAt(row, 40).contains(QStringLiteral("按选定内容筛选(&S)")));
    }
    EXPECT_TRUE(SaveScreenshot(*view, QStringLiteral("cell-view-row-pictures.png")));
    // Without pictures the row starts with its text.
    view->SetImageProvider(nullptr);
    EXPECT_TRUE(menuAt(0, 8).contains(QStringLiteral("按选定内容筛选(&S)")));
}

TEST_F(CellViewTest, RightClickOnTheHeaderHidesColumnsAndOpensTheChooser)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    ASSERT_EQ(view->Model()->columnCount(), 4);
    QHeaderView* header = view->horizontalHeader();
    auto captions = [&] {
        QStringList c;
        for (int i = 0; i < view->Model()->columnCount(); ++i)
            c << view->Model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        return c;
    };

    // The column menu: one check item per column, then its commands; a
    // click on "数量" hides that column.
    QStringList items;
    WhenMenuShows([&](QMenu* menu) {
        for (QAction* a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QAction* qty = MenuAction(menu, QStringLiteral("数量"));
        ASSERT_TRUE(qty);
        EXPECT_TRUE(qty->isChecked());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(qty).center());
    });
    RightClick(header->viewport(), QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(items, (QStringList{QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("数量"), QStringLiteral("日期"),
                                  QStringLiteral("-"), QStringLiteral("设定打印合计列"), QStringLiteral("-"),
                                  QStringLiteral("显示所有列(&A)"), QStringLiteral("重置显示列(&D)"),
                                  QStringLiteral("自定义显示列(&O)")}));
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("日期")}));

    // "自定义显示列(&O)" opens the chooser; "金额" unticked there and confirmed.
    bool chooserShown = false;
    WhenMenuShows([&](QMenu* menu) {
        WhenModalShown<TFmDesignColumns>([&](TFmDesignColumns* chooser) {
            chooserShown = true;
            QListWidget* columns = chooser->List();
            ASSERT_EQ(columns->count(), 4);
            ASSERT_EQ(columns->item(1)->text(), QStringLiteral("金额"));
            columns->item(1)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(chooser->OkButton(), Qt::LeftButton);
        });
        QTest::keyClick(menu, Qt::Key_O);
    });
    RightClick(header->viewport(), QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("名称"), QStringLiteral("日期")}));
    EXPECT_TRUE(view->Model()->index(0, 1).data(Qt::UserRole).metaType() == QMetaType::fromType<QDateTime>());
}

namespace {

// Items whose date column is a check box holding `marks[qty - 1]`; with
// `captions` the cell also shows its display text (the item's name in bold).
class TCheckItem : public TTestItem, public virtual IRichListItem {
public:
    QVariant mark;
    bool caption = false;
    QVariant GetValue(int i) override { return i == 3 ? mark : TTestItem::GetValue(i); }
    unsigned GetColumnFlags(int i) override
    {
        if (i == 3)
            return CellBit::CheckBox | (caption ? CellBit::UseDisplay | CellBit::CheckCaption : 0u);
        return TTestItem::GetColumnFlags(i);
    }
    QVariant GetDisplayValue(int i) override
    {
        return i == 3 ? QVariant(QStringLiteral("<strong>%1</strong>").arg(name.toHtmlEscaped())) : QVariant();
    }
};

class TCheckList : public TTestItemList {
public:
    QVariantList marks;
    bool captions = false;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        auto plain = TTestItem::FromRow(row, GetDataConn());
        auto item = std::make_shared<TCheckItem>();
        item->SetIID(plain->GetIID());
        item->name = plain->name;
        item->qty = plain->qty;
        item->mark = marks.value(plain->qty - 1);
        item->caption = captions;
        element = item;
        return S_OK;
    }
};

// Pixels of `image` inside `rect` that differ from the cell's background.
int InkIn(const QImage& image, const QRect& rect)
{
    const QRgb back = image.pixel(rect.left(), rect.top());
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += image.pixel(x, y) != back;
    return n;
}

}  // namespace

TEST_F(CellViewTest, CheckCellsDrawBoxesGreyedOrPartlyCheckedAndTheirCaptions)
{
    struct Case {
        QVariant mark;
        QVariant checkState;  // what the list reports for it
        bool words;           // drawn as text instead of a box
    };
    const QList<Case> cases{
        {true, Qt::Checked, false},
        {false, Qt::Unchecked, false},
        {QStringLiteral("gray_true"), Qt::Checked, false},
        {QStringLiteral("gray"), Qt::Checked, false},
        {QStringLiteral("gray_false"), Qt::Unchecked, false},
        {QStringLiteral("Graped"), Qt::PartiallyChecked, false},
        {QStringLiteral("其它文字"), QVariant(), true},
    };
    ASSERT_EQ(FillTestItems(*conn, int(cases.size())), S_OK);
    auto list = std::make_shared<TCheckList>();
    for (const Case& c : cases)
        list->marks << c.mark;
    list->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    view->SetCellSet(query<ICellSet>(list));
    view->setColumnWidth(3, 150);
    const QImage shot = view->viewport()->grab().toImage();
    auto box = [&](int row) {
        const QRect cell = view->visualRect(view->Model()->index(row, 3));
        return shot.copy(cell.center().x() - 10, cell.top() + 1, 20, cell.height() - 2);
    };
    for (int row = 0; row < cases.size(); ++row) {
        const Case& c = cases[row];
        const QModelIndex index = view->Model()->index(row, 3);
        EXPECT_EQ(index.data(Qt::CheckStateRole), c.checkState) << row;
        // Marks draw no words: only the box in the middle of the cell.
        EXPECT_EQ(index.data().toString().isEmpty(), !c.words) << row;
        const QRect cell = view->visualRect(index);
        const QRect rightPart(cell.right() - 40, cell.top() + 2, 34, cell.height() - 4);
        EXPECT_EQ(InkIn(shot, rightPart) > 0, c.words) << row;
    }
    // Checked, unchecked, greyed and partly checked boxes look different;
    // "gray" is another name of "gray_true".
    EXPECT_NE(box(0), box(1));
    EXPECT_NE(box(0), box(2));
    EXPECT_NE(box(1), box(4));
    EXPECT_NE(box(5), box(0));
    EXPECT_NE(box(5), box(1));
    EXPECT_EQ(box(2), box(3));

    // With a display text the cell shows the box and the text beside it.
    list->captions = true;
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    view->SetCellSet(query<ICellSet>(list));
    view->setColumnWidth(3, 150);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage captioned = view->viewport()->grab().toImage();
    EXPECT_TRUE(captioned.save(folder + QStringLiteral("/cell-view-check-boxes.png")));
    for (int row = 0; row < 6; ++row) {
        const QModelIndex index = view->Model()->index(row, 3);
        EXPECT_EQ(index.data().toString(), CellText(0, row)) << row;  // the name, without its markup
        const QRect cell = view->visualRect(index);
        EXPECT_GT(InkIn(captioned, QRect(cell.left() + 30, cell.top() + 2, 60, cell.height() - 4)), 20) << row;
    }
    view->SetCellSet(nullptr);
    list->SetAccountBook(nullptr);
}

TEST_F(CellViewTest, ADataBaseListBindsTheViewShowingItAndUnbindsItForTheNextTable)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto first = NewList();
    auto second = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Qty=1"));
    auto binder = query<IBinderElement>(first);
    ASSERT_TRUE(binder);
    EXPECT_TRUE(binder->SupportsSink(IID_ICellsetAdviseSink));
    EXPECT_FALSE(binder->SupportsSink(IID_ICellView));
    auto* table = dynamic_cast<TDesignAbleCellsetOP*>(first->GetDesignOp());
    ASSERT_TRUE(table);
    int resets = 0;
    QObject::connect(view->Model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });

    // Bound: rows read anew reach the view when the table says so.
    view->SetCellSet(query<ICellSet>(first));
    ASSERT_EQ(FillTestItems(*conn, 2, QStringLiteral("新")), S_OK);
    ASSERT_EQ(query<ISynchronizationAble>(first)->Synchronize(0, nullptr), S_OK);
    resets = 0;
    table->NotifyRowsChanged();
    EXPECT_GT(resets, 0);
    EXPECT_EQ(view->GetRowCount(), 5);

    // Another table shown: the first one's news no longer reach the view.
    view->SetCellSet(query<ICellSet>(second));
    EXPECT_EQ(view->GetRowCount(), 1);  // read before the new rows came
    resets = 0;
    table->NotifyRowsChanged();
    table->NotifyCellsetChanged();
    EXPECT_EQ(resets, 0);
}

TEST_F(CellViewTest, TheColumnOptionsFillTheListColumns)
{
    ASSERT_EQ(FillTestItems(*conn, 2), S_OK);
    auto list = NewList();
    auto columns = query<IColumnsAble>(list);
    ASSERT_TRUE(columns);
    struct Case {
        const char* what;
        QStringList before;
    };
    const Case cases[] = {
        {"an empty list gets every visible column", {}},
        {"surplus columns go from the end", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                             QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")}},
        {"old captions are replaced", {QStringLiteral("x")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList list = c.before;
        EXPECT_EQ(columns->ApplyToListColumns(list), S_OK);
        EXPECT_EQ(list, (QStringList{QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("数量"), QStringLiteral("日期")}));
    }

    // The view lays its columns out through them: a hidden column leaves
    // the header when the view reads the table again.
    view->SetCellSet(query<ICellSet>(list));
    columns->SetVisible(2, false);
    view->RefreshItems();
    QStringList header;
    for (int i = 0; i < view->Model()->columnCount(); ++i)
        header << view->Model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(header, (QStringList{QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("日期")}));
}

TEST_F(CellViewTest, AnEmptyTableIsDrawnWholeAndRowsAreOwnerDrawnWithEmptyItemCaptions)
{
    auto empty = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where 1=0"));
    view->SetCellSet(query<ICellSet>(empty));
    EXPECT_TRUE(view->IsCustomDrawn());
    const QImage blank = view->viewport()->grab().toImage();
    bool inked = false;
    for (int y = 60; y < 60 + view->fontMetrics().height() && !inked; ++y)
        for (int x = 0; x < blank.width() && !inked; ++x)
            inked = blank.pixelColor(x, y).lightness() < 128;
    EXPECT_TRUE(inked);  // "该处内容为空" stands 60 pixels down

    ASSERT_EQ(FillTestItems(*conn, 2), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    EXPECT_FALSE(view->IsCustomDrawn());
    EXPECT_TRUE(view->CustomDrawItem(0));
    // Row items carry no text of their own: everything comes from the table.
    EXPECT_EQ(view->Model()->headerData(0, Qt::Vertical, Qt::DisplayRole), QVariant(QString()));
    EXPECT_FALSE(view->Model()->headerData(0, Qt::Vertical, Qt::DecorationRole).isValid());
    EXPECT_TRUE(SaveScreenshot(*view, QStringLiteral("cellview_owner_drawn.png")));
}

TEST_F(CellViewTest, ADragFromARowWithoutClickingRaisesOnMouseDropDrag)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    struct Raised {
        Qt::MouseButton button = Qt::NoButton;
        Qt::KeyboardModifiers shift;
        QPoint point;
        int count = 0;
    } raised;
    view->OnMouseDropDrag = [&raised, this](TCellView* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                            const QPoint& point) {
        EXPECT_EQ(sender, view.get());
        raised = {button, shift, point, raised.count + 1};
    };
    const int far = QApplication::startDragDistance() + 10;
    struct Case {
        const char* what;
        QPoint from;
        Qt::KeyboardModifiers modifiers;
        bool raises;
    };
    const QPoint onRow = view->visualRect(view->Model()->index(1, 0)).center();
    const QPoint belowRows(onRow.x(), view->visualRect(view->Model()->index(2, 0)).bottom() + 30);
    const Case cases[] = {
        {"a plain drag from a row", onRow, Qt::NoModifier, true},
        {"Ctrl held", onRow, Qt::ControlModifier, false},
        {"below the rows", belowRows, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = raised.count;
        QTest::mousePress(view->viewport(), Qt::LeftButton, c.modifiers, c.from);
        for (const QPoint& to : {c.from + QPoint(1, 0), c.from + QPoint(far, 0)})
            DragMouseTo(view->viewport(), to, c.modifiers);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, c.modifiers, c.from + QPoint(far, 0));
        EXPECT_EQ(raised.count, before + (c.raises ? 1 : 0));
        if (c.raises) {
            EXPECT_EQ(raised.button, Qt::LeftButton);
            EXPECT_EQ(raised.point, c.from);
            EXPECT_EQ(raised.shift, Qt::KeyboardModifiers());
        }
    }
    view->OnMouseDropDrag = nullptr;
}

TEST_F(CellViewTest, ALongListShowsItsFirstRowsAndReadsOnWhenScrolledOrIdle)
{
    ASSERT_EQ(FillTestItems(*conn, 5000), S_OK);
    auto list = NewList();
    auto* partial = dynamic_cast<IPartialList*>(query<ICollection>(list)->GetItems().get());
    ASSERT_TRUE(partial);
    view->SetCellSet(query<ICellSet>(list));
    EXPECT_EQ(view->Model()->rowCount(), kFirstReadRows);
    view->grab();
    EXPECT_EQ(partial->ReadCount(), kFirstReadRows);  // the first screen and the widths read no further
    EXPECT_EQ(CellText(0, kFirstReadRows - 1), QStringLiteral("项%1").arg(kFirstReadRows, 5, 10, QLatin1Char('0')));
    EXPECT_TRUE(SaveScreenshot(*view, QStringLiteral("cellview-first-rows.png")));

    // Scrolling to the end of the rows read reads on.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    EXPECT_GT(view->Model()->rowCount(), kFirstReadRows);
    EXPECT_EQ(view->Model()->rowCount(), partial->ReadCount());
    EXPECT_FALSE(partial->IsComplete());

    // The event loop reads the rest a part at a time.
    QElapsedTimer clock;
    clock.start();
    while (!partial->IsComplete() && clock.elapsed() < kAnswerWaitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    EXPECT_TRUE(partial->IsComplete());
    EXPECT_EQ(view->Model()->rowCount(), 5000);
    EXPECT_EQ(CellText(0, 4999), QStringLiteral("项05000"));
}

TEST_F(CellViewTest, SumsExportsAndSelectAllOfAListStillReadingSeeEveryRow)
{
    ASSERT_EQ(FillTestItems(*conn, 3000), S_OK);
    const Currency total = Currency::FromRaw(qint64(3000) * 3001 / 2 * 10000 + qint64(3000) * 2500);
    struct Case {
        const char* name;
        std::function<void(const Ref<TTestItemList>&)> check;
    };
    const Case cases[] = {
        {"header click sums",
         [&](const Ref<TTestItemList>&) {
             view->ColumnClick(1);
             EXPECT_EQ(window->status,
                       QStringLiteral("求和(金额)=%1|共3000条").arg(FormatCellText(CellBit::Money, QVariant::fromValue(total))));
         }},
        {"csv export",
         [&](const Ref<TTestItemList>& list) {
             QString csv;
             ASSERT_EQ(query<ICSVAble>(list)->GetCSV(nullptr, csv), S_OK);
             EXPECT_EQ(csv.count(QStringLiteral("\r\n")), 3001);
             EXPECT_TRUE(csv.contains(QStringLiteral("项03000")));
         }},
        {"total text",
         [&](const Ref<TTestItemList>& list) {
             EXPECT_TRUE(query<ICellSet>(list)->GetSumTextAll().contains(FormatMoneyShort(total)));
         }},
        {"select all",
         [&](const Ref<TTestItemList>&) {
             view->SelectAllRows();
             EXPECT_EQ(view->GetSelectedRows()->Count(), 3000);
         }},
    };
    for (const Case& c : cases) {
        auto list = NewList();
        view->SetCellSet(query<ICellSet>(list));
        ASSERT_EQ(view->Model()->rowCount(), kFirstReadRows) << c.name;
        c.check(list);
        QCoreApplication::processEvents();  // the view takes in the rows read
        EXPECT_EQ(view->Model()->rowCount(), 3000) << c.name;
    }
}

// A view keeps the texts it drew laid out; a changed value or font must
// show as a view that never drew them shows it, and a repaint of the same
// screen the same as its first paint.
TEST_F(CellViewTest, ARepaintShowsChangedValuesAndFontsAsAViewThatNeverDrewThem)
{
    ASSERT_EQ(FillTestItems(*conn, 12, QStringLiteral("客户 SY")), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    const QImage first = view->viewport()->grab().toImage();
    EXPECT_EQ(view->viewport()->grab().toImage(), first);

    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update TestItems set Name = 'Name ' || Qty, Amount = Amount * 3")),
              S_OK);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    view->SyncWithCellSet();
    const QImage changed = view->viewport()->grab().toImage();
    EXPECT_NE(changed, first);
    QFont larger = view->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.4);
    view->setFont(larger);
    const QImage enlarged = view->viewport()->grab().toImage();
    EXPECT_NE(enlarged, changed);

    // A new view of the same rows, font and column widths.
    const QList<int> widths = view->GetColumnWidths();
    view->SetCellSet(nullptr);
    TCellView fresh;
    fresh.resize(view->size());
    fresh.SetViewWindow(window);
    fresh.show();
    fresh.SetCellSet(query<ICellSet>(list));
    fresh.setFont(larger);
    ASSERT_EQ(fresh.GetColumnWidths().size(), widths.size());
    for (int column = 0; column < widths.size(); ++column)
        fresh.horizontalHeader()->resizeSection(column, widths[column]);
    EXPECT_EQ(fresh.viewport()->grab().toImage(), enlarged);
    EXPECT_TRUE(SaveScreenshot(fresh, QStringLiteral("cellview-changed-values-and-font.png")));
    fresh.SetCellSet(nullptr);
}

// The view draws its grid lines itself; they must be the pixels the table's
// own solid pen draws, over a whole screen or a part of it, scrolled, with a
// hidden column or right to left.
TEST_F(CellViewTest, ItsGridLinesAreThePixelsOfTheTablesOwnSolidGrid)
{
    struct Case {
        const char* name;
        QRect part;  // empty: the whole viewport
        int scrollRows;
        int scrollX;
        int hiddenColumn;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"whole screen", QRect(), 0, 0, -1, false},
        {"a part", QRect(37, 15, 211, 93), 0, 0, -1, false},
        {"scrolled", QRect(), 17, 45, -1, false},
        {"a hidden column", QRect(), 3, 0, 1, false},
        {"right to left", QRect(), 0, 0, -1, true},
        {"a part right to left", QRect(101, 40, 300, 120), 5, 0, -1, true},
    };
    ASSERT_EQ(FillTestItems(*conn, 60), S_OK);
    auto list = NewList();
    for (const Case& c : cases) {
        view->setLayoutDirection(c.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        view->SetCellSet(query<ICellSet>(list));
        if (c.hiddenColumn >= 0)
            view->setColumnHidden(c.hiddenColumn, true);
        view->setColumnWidth(0, 400);  // wide enough to scroll sideways
        view->verticalScrollBar()->setValue(c.scrollRows);
        view->horizontalScrollBar()->setValue(c.scrollX);
        view->grab();  // the scroll bars settle
        QCoreApplication::processEvents();
        auto render = [&] {
            QWidget* area = view->viewport();
            QImage image(area->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::magenta);
            const QRegion part = c.part.isEmpty() ? QRegion(area->rect()) : QRegion(c.part);
            area->render(&image, QPoint(), part);
            return image;
        };
        ASSERT_EQ(view->gridStyle(), Qt::NoPen) << c.name;
        const QImage own = render();
        view->setGridStyle(Qt::SolidLine);
        const QImage table = render();
        view->setGridStyle(Qt::NoPen);
        // The first pixels that differ, to show where a line went astray.
        QString differ;
        for (int y = 0; y < own.height() && own.size() == table.size() && differ.size() < 300; ++y)
            for (int x = 0; x < own.width() && differ.size() < 300; ++x)
                if (own.pixel(x, y) != table.pixel(x, y))
                    differ += QStringLiteral(" (%1,%2)").arg(x).arg(y);
        EXPECT_EQ(own, table) << c.name << " differs at" << qPrintable(differ);
        // The lines are there: under the first visible row, inside the part.
        const QRect cell = view->visualRect(view->Model()->index(view->rowAt(0), 2));
        const QPoint under(cell.center().x(), cell.bottom() + 1);
        if (c.part.isEmpty() || c.part.contains(under)) {
            EXPECT_NE(own.pixel(under), own.pixel(cell.left() + 1, cell.top() + 1)) << c.name;
        }
        if (c.hiddenColumn >= 0)
            view->setColumnHidden(c.hiddenColumn, false);
        view->SetCellSet(nullptr);
    }
    view->setLayoutDirection(Qt::LeftToRight);
    view->SetCellSet(query<ICellSet>(list));
    EXPECT_TRUE(SaveScreenshot(*view, QStringLiteral("cellview-grid-lines.png")));
    view->SetCellSet(nullptr);
}

// A column's automatic width measures its sampled values through the texts
// the view draws its cells from: the widths are the font's own measures,
// and the cells that show a measured value whole draw its kept layout.
TEST_F(CellViewTest, ItsColumnsTakeTheFontsWidthsAndItsCellsDrawTheTextsLaidOutForThem)
{
    struct Case {
        const char* prefix;
        int rows;
    };
    const Case cases[] = {
        {"项", 40},
        {"客户 SY215 ", 12},
        {"Customer AVAV To ", 31},
        {"ＳＹ２１５（全角）", 3},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from TestItems")), S_OK);
        ASSERT_EQ(FillTestItems(*conn, c.rows, QString::fromUtf8(c.prefix)), S_OK);
        auto list = NewList();
        view->SetCellSet(query<ICellSet>(list));
        auto func = query<ICellSet>(list)->GetCellsetFunc();
        ASSERT_TRUE(func) << c.prefix;
        const QFontMetrics metrics(view->font());
        TCellTextCache texts;
        const TKeptTextMeasure kept{&texts, view->font(), view->viewport()};
        for (int column = 0; column < view->Model()->columnCount(); ++column)
            EXPECT_EQ(func->GetAutoWidth(metrics, column, &kept), func->GetAutoWidth(metrics, column))
                << c.prefix << " column " << column;
        EXPECT_GT(texts.Count(), 0) << c.prefix;
        // The screen reads a cell's flags and value in one call: the two
        // the table answers apart, through its column layout.
        auto cells = query<ICellSet>(list);
        for (int row = 0; row <= c.rows; ++row)
            for (int column = 0; column < view->Model()->columnCount(); ++column) {
                QVariant value;
                EXPECT_EQ(cells->GetCellFlagsAndValue(column, row, value), cells->GetCellFlags(column, row))
                    << c.prefix << " row " << row << " column " << column;
                EXPECT_EQ(value, cells->GetCellValue(column, row)) << c.prefix << " row " << row << " column " << column;
            }
        // The view's first screen is the screen of a view whose widths were
        // measured without its texts, at the same widths.
        const QImage shown = view->viewport()->grab().toImage();
        const QList<int> widths = view->GetColumnWidths();
        TCellView plain;
        plain.resize(view->size());
        plain.SetViewWindow(window);
        plain.show();
        plain.SetCellSet(query<ICellSet>(list));
        plain.setFont(view->font());  // a font change lets the kept texts go
        for (int column = 0; column < widths.size(); ++column)
            plain.horizontalHeader()->resizeSection(column, widths[column]);
        EXPECT_EQ(plain.viewport()->grab().toImage(), shown) << c.prefix;
        plain.SetCellSet(nullptr);
        view->SetCellSet(nullptr);
    }
}

// An unselected cell is not filled again with the base colour the viewport
// has filled it with: its pixels are those of the cell filled as well, over
// the whole screen or a part of it, selected or not, in the sort column,
// right to left and at any width.
TEST_F(CellViewTest, ACellOnTheViewportsOwnBaseIsThePictureOfACellFilledWithIt)
{
    struct Case {
        const char* name;
        int viewWidth;
        QList<int> selectedRows;
        bool sortByQty;
        bool rightToLeft;
        QRect part;  // empty: the whole viewport
        bool alternate = false;  // alternate rows in the palette's other colour
    };
    const Case cases[] = {
        {"plain", 640, {}, false, false, QRect()},
        {"narrow", 230, {}, false, false, QRect()},
        {"wide", 900, {}, false, false, QRect()},
        {"selected rows", 640, {1, 3, 4}, false, false, QRect()},
        {"sort column", 640, {2}, true, false, QRect()},
        {"right to left", 500, {0, 2}, true, true, QRect()},
        {"a part", 640, {3}, true, false, QRect(41, 17, 233, 70)},
        {"alternate rows", 640, {1}, false, false, QRect(), true},
    };
    ASSERT_EQ(FillTestItems(*conn, 30, QStringLiteral("客户 SY")), S_OK);
    auto list = NewList();
    for (const Case& c : cases) {
        view->resize(c.viewWidth, 300);
        view->setLayoutDirection(c.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        view->setAlternatingRowColors(c.alternate);
        view->SetCellSet(query<ICellSet>(list));
        if (c.sortByQty)
            QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(view->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
        view->ClearSelection();
        for (const int row : c.selectedRows)
            view->selectionModel()->select(view->Model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view->grab();  // the scroll bars settle
        QCoreApplication::processEvents();
        QWidget* area = view->viewport();
        auto render = [&] {
            QImage image(area->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::magenta);
            // A part lands where it stands on the screen.
            const QRect part = c.part.isEmpty() ? area->rect() : c.part;
            area->render(&image, part.topLeft(), QRegion(part));
            return image;
        };
        ASSERT_TRUE(area->autoFillBackground()) << c.name;
        const QImage own = render();
        // A viewport that does not fill itself has every cell filled.
        area->setAutoFillBackground(false);
        const QImage filled = render();
        area->setAutoFillBackground(true);
        // The cells' area: what the rows and columns cover.
        const QHeaderView* columns = view->horizontalHeader();
        const QHeaderView* rows = view->verticalHeader();
        QRect cells(0, 0, qMin(area->width(), columns->length() - columns->offset()),
                    qMin(area->height(), rows->length() - rows->offset()));
        if (c.rightToLeft)
            cells.moveRight(area->width() - 1);
        if (!c.part.isEmpty())
            cells &= c.part;
        ASSERT_FALSE(cells.isEmpty()) << c.name;
        int differ = 0;
        for (int y = cells.top(); y <= cells.bottom(); ++y)
            for (int x = cells.left(); x <= cells.right(); ++x)
                differ += own.pixel(x, y) != filled.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differ, 0) << c.name;
        // The screen shows its rows' texts, and the selected rows their frame.
        const QRgb base = area->palette().color(QPalette::Base).rgb();
        int inked = 0;
        for (int y = cells.top(); y <= cells.bottom(); ++y)
            for (int x = cells.left(); x <= cells.right(); ++x)
                inked += own.pixel(x, y) != base ? 1 : 0;
        EXPECT_GT(inked, 100) << c.name;
        for (const int row : c.selectedRows) {
            const QRect cell = view->visualRect(view->Model()->index(row, 1));
            const QPoint top(cell.center().x(), cell.top());
            if (cells.contains(top)) {
                const QColor frame(own.pixel(top));
                EXPECT_TRUE(frame == QColor(0xD9, 0xD9, 0xD9) || frame == QColor(0x99, 0xDE, 0xFD))
                    << c.name << " row " << row << ": " << qPrintable(frame.name());
            }
        }
        view->SetCellSet(nullptr);
    }
    view->setLayoutDirection(Qt::LeftToRight);
    view->setAlternatingRowColors(false);
    view->resize(640, 300);
    view->SetCellSet(query<ICellSet>(list));
    EXPECT_TRUE(SaveScreenshot(*view, QStringLiteral("cellview-cells-on-the-base.png")));
    view->SetCellSet(nullptr);
}

namespace {
// `count` rows "项000001"... of amounts 1.25, 2.25 ..., made in one statement.
HResult FillManyTestItems(ISqlDataConn& conn, int count)
{
    // Joined, not filled in with arg(): the statement holds printf formats.
    return Fixture(conn)->ExecuteNoRecords(
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<") + QString::number(count)
        + QStringLiteral(") INSERT INTO TestItems (IID,Name,Amount,Qty,Made,ModifiedTime) "
                         "SELECT printf('{%08X-0000-4000-8000-%012X}',x,x),'项'||printf('%06d',x),x+0.25,x,"
                         "'2024-01-01 08:00:00.000','2024-01-01 00:00:00.000' FROM c"));
}
}  // namespace

// Every row of a long list selected (ctrl+a), then the list read again:
// its first screen shows at once, and the rows come back selected as the
// list reads on, as one span, which every painted cell asks (not a range a
// row, which every painted cell would ask over).
TEST_F(CellViewTest, ManyRowsSelectedComeBackAsOneSpanWhenTheListIsReadAgain)
{
    const int rows = 100000;
    ASSERT_EQ(FillManyTestItems(*conn, rows), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(view->SelectedRowCount(), rows);
    auto* partial = dynamic_cast<IPartialList*>(query<ICollection>(list)->GetItems().get());
    ASSERT_TRUE(partial);

    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    view->grab();
    const qint64 shown = clock.elapsed();
    EXPECT_LE(partial->ReadCount(), 2 * kFirstReadRows) << "the list read again read past its first screen";
    EXPECT_EQ(view->selectionModel()->selection().size(), 1);
    ASSERT_TRUE(WaitFor([&] { return !view->IsRestoring(); }));
    EXPECT_TRUE(partial->IsComplete());
    EXPECT_EQ(view->SelectedRowCount(), rows);
    EXPECT_EQ(view->selectionModel()->selection().size(), 1) << "the rows selected again are one range";
    EXPECT_EQ(view->GetSelectedRows()->Count(), rows);
    // Generous: a range a row took minutes here.
    EXPECT_LT(shown, 10000) << "the list read again took " << shown << " ms to show";
    clock.restart();
    view->grab();
    EXPECT_LT(clock.elapsed(), 10000) << "painting the rows selected took " << clock.elapsed() << " ms";
}

// A list sorted by a header click and read again comes back in that order
// (sorted again where its data base does not order it), with the row
// chosen (by its IID, not its number) current and the rows selected by it.
TEST_F(CellViewTest, AListSortedByAHeaderAndReadAgainKeepsItsOrderAndTheRowChosen)
{
    ASSERT_EQ(FillTestItems(*conn, 3000), S_OK);
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    view->ColumnClick(1);
    view->ColumnClick(1);  // 金额, the largest first
    ASSERT_EQ(CellText(0, 0), QStringLiteral("项03000"));
    const int chosen = 1000;
    view->scrollTo(view->Model()->index(chosen, 0), QAbstractItemView::PositionAtCenter);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->Model()->index(chosen, 0)).center());
    const auto chosenRow = std::dynamic_pointer_cast<TTestItem>(view->GetFocusedRow());
    ASSERT_TRUE(chosenRow);
    ASSERT_EQ(chosenRow->name, QStringLiteral("项02000"));
    const QUuid id = chosenRow->GetIID();

    // A row written in that sorts first, and the list read again.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                  QStringLiteral("TestItems"), {QStringLiteral("IID"), QStringLiteral("Name"), QStringLiteral("Amount")},
                  {conn->GuidToSql(QUuid::createUuid()), conn->QuotedStr(QStringLiteral("项09999")), QStringLiteral("99999")})),
              S_OK);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(CellText(0, 0), QStringLiteral("项09999"));
    EXPECT_EQ(CellText(0, 1), QStringLiteral("项03000"));
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(), 1);
    ASSERT_TRUE(WaitFor([&] { return !view->IsRestoring(); }));
    auto focused = std::dynamic_pointer_cast<TTestItem>(view->GetFocusedRow());
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->GetIID(), id) << "now " << focused->name.toStdString();
    EXPECT_EQ(view->currentIndex().row(), chosen + 1);
    ASSERT_EQ(view->GetSelectedRows()->Count(), 1);
    EXPECT_EQ(query<IUniqueObject>(view->GetSelectedRows()->Get(0))->GetIID(), id);
}

// Texts of every shape a clerk's numbers and names take come from the book,
// ordered by its collation of texts, in the order a header click sorts them
// in, up and down: no text first, then the texts that read as numbers by
// their value, then the others collated, case aside.
TEST_F(CellViewTest, TextsTheBookOrdersComeInTheOrderAHeaderClickSortsThem)
{
    const QStringList texts{QString(),
                            QStringLiteral("10"),
                            QStringLiteral("9"),
                            QStringLiteral("9.5"),
                            QStringLiteral(" 7 "),
                            QStringLiteral("1,000"),
                            QStringLiteral("-5"),
                            QStringLiteral("1e3x"),
                            QStringLiteral("abc"),
                            QStringLiteral("ABD"),
                            QStringLiteral("Abb"),
                            QStringLiteral("x-1"),
                            QStringLiteral("x_1"),
                            QStringLiteral("x 1"),
                            QStringLiteral("é"),
                            QStringLiteral("e"),
                            QStringLiteral("f"),
                            QStringLiteral("合同12"),
                            QStringLiteral("合同2"),
                            QStringLiteral("主机"),
                            QStringLiteral("Ω"),
                            QStringLiteral("#3"),
                            QStringLiteral("HS-0012"),
                            QStringLiteral("hs-12")};
    QStringList statements;
    for (int i = 0; i < texts.size(); ++i)
        statements << conn->InsertSql(QStringLiteral("TestItems"), {QStringLiteral("IID"), QStringLiteral("Name"), QStringLiteral("Amount")},
                                      {conn->GuidToSql(QUuid::createUuid()),
                                       texts[i].isNull() ? QStringLiteral("NULL") : conn->QuotedStr(texts[i]),
                                       QString::number(i)});
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(statements)), S_OK) << conn->GetLastError().toStdString();
    auto list = NewList();
    view->SetCellSet(query<ICellSet>(list));
    for (const char* way : {"asc", "desc"}) {
        SCOPED_TRACE(way);
        view->ColumnClick(0);
        QStringList sorted;
        for (int row = 0; row < view->Model()->rowCount(); ++row)
            sorted << CellText(0, row);
        QStringList ordered;
        ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select coalesce(Name,'') from TestItems order by coalesce(Name,'') collate textorder ")
                                         + QLatin1String(way),
                                     ordered),
                  S_OK)
            << conn->GetLastError().toStdString();
        EXPECT_EQ(ordered, sorted);
        EXPECT_EQ(sorted.size(), texts.size());
    }
}
