// The read-only data grid and the grid base under it, over data-base lists
// of a real SQLite book, offscreen: counts and padding rows, lazy reads,
// proportional scroll bars, row selection with Ctrl, Shift and drag, the
// wheel, the footer, view states, value texts and the quick-filter menu.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include "core/FormatRoutines.h"
#include "grid/AdvGridView.h"
#include "grid/CellSetRegistration.h"
#include "support/ProgramFixture.h"
#include "support/TestText.h"
#include "support/TestDbList.h"
#include "support/TestViewWindow.h"

namespace {

// Each test gets its own book and an empty grid already tied to a window. Lists come from NewList,
// which also records them, so that TearDown can undo the link to the book.
class AdvGridViewTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
        conn = NewTestItemsBook(dir.filePath(QStringLiteral("items.tav")));
        // A failed ASSERT in SetUp skips the test body but not TearDown, which therefore has to
        // cope with a null grid and no lists.
        ASSERT_TRUE(conn);
        book = std::make_shared<TTestSqlBook>();
        book->SetDataConn(conn);
        window = std::make_shared<TTestViewWindow>();
        grid = std::make_unique<TAdvGridView>();
        grid->resize(640, 300);
        grid->SetViewWindow(window);
        grid->show();
    }
    void TearDown() override
    {
        // The grid lets go of its list first; then the lists are taken off the book that NewList
        // gave them, and after that they are released.
        grid.reset();
        for (auto& l : lists)
            l->SetAccountBook(nullptr);
        lists.clear();
        ProgramFixture::TearDown();
    }
    // A list over the table after `rows` more rows; a kind's list
    // (TKindTestItemList) when `kind` is given.
    Ref<ICellSet> NewList(int rows, const QUuid& kind = QUuid(), const QUuid& id = QUuid())
    {
        // The rows go into one table shared by the lists of a test, so a later list can also find
        // the rows of earlier calls. The number of lists so far is part of the name prefix, 项0-
        // and then 项1-, which keeps the batches apart.
        if (rows > 0) {
            EXPECT_EQ(FillTestItems(*conn, rows, QStringLiteral("项%1-").arg(lists.size())), S_OK);
        }
        // The pointer to the kind's list converts to one of its base type, so both branches give
        // the same type. The id is used just when a kind is given.
        auto list = kind.isNull() ? std::make_shared<TTestItemList>() : std::make_shared<TKindTestItemList>(kind, id);
        list->SetAccountBook(book);
        // Needs the book set on the line before, since this is the step that loads the list.
        EXPECT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        lists.push_back(list);
        return query<ICellSet>(list);
    }
    void Click(int col, int row, Qt::KeyboardModifiers mods = {})
    {
        // CellRect and the viewport share coordinates, so the cell has to be scrolled into view
        // for the click to reach it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, grid->CellRect(col, row).center());
    }

    Ref<TSqliteDataConn> conn;
    Ref<TTestSqlBook> book;
    Ref<TTestViewWindow> window;
    std::unique_ptr<TAdvGridView> grid;
    std::vector<Ref<TTestItemList>> lists;
};

}  // namespace

TEST_F(AdvGridViewTest, BindingGivesOneFixedRowAndColumnAndPaddingRows)
{
    grid->SetCellSet(NewList(3));
    // The number column and four data columns; the limit on cell reads in the next test uses the
    // same four.
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_GE(grid->RowCount(), grid->RowsInView());
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_TRUE(grid->ShowFoot());  // the amount column is summed
    EXPECT_EQ(grid->GetFixedCellText(2, 0), QStringLiteral("金额"));
    // The list has three rows, so row 7 is padding and still shows its number.
    EXPECT_EQ(grid->GetFixedCellText(0, 7), QStringLiteral("7"));
    EXPECT_EQ(grid->GetFixedCellText(0, 0), QString());
    grid->SetCellSet(nullptr);
    EXPECT_TRUE(grid->ShowFoot());  // unbinding keeps it
}

TEST_F(AdvGridViewTest, OnlyPaintedCellsAreReadFromALongList)
{
    auto list = NewList(20000);
    grid->SetCellSet(list);
    EXPECT_EQ(grid->RowCount(), kFirstReadRows + 1);  // the rows read first, then the rest on
    grid->ReadAllRows();
    EXPECT_EQ(grid->RowCount(), 20001);
    // Paints the visible part at once, which is what causes the reads counted below.
    grid->viewport()->grab();
    EXPECT_GT(grid->CellReads(), 0);
    // Four columns times the rows in view, with two rows to spare for partly visible ones. With 12
    // rows in view that is at most 56 reads, against 80000 cells in the list.
    EXPECT_LE(grid->CellReads(), qint64(4) * (grid->VisibleRowCount() + 2));
    // The thumb's share follows the rows in view; its far end shows the last rows.
    QScrollBar* bar = grid->verticalScrollBar();
    EXPECT_EQ(bar->pageStep(), grid->VisibleRowCount());
    bar->setValue(bar->maximum());
    // Row indexes start at 0 with the header, so for 12 visible rows and a count of 20001 the top
    // row is 19989 and the last one shown is 20000.
    EXPECT_EQ(grid->TopRow() + grid->VisibleRowCount(), grid->RowCount());
}

TEST_F(AdvGridViewTest, ScrollBarPageIsTheShareOfRowsInView)
{
    auto list = NewList(99);
    grid->SetCellSet(list);
    grid->ReadAllRows();
    // Height for exactly 20 rows below the header.
    const int line = grid->GridLineWidth();
    // Twenty data rows and the header, each with its grid line.
    const int wanted = (grid->DefaultRowHeight() + line) * 21;
    // Grid height less viewport height is what the frame, bars and footer take; adding it back
    // gives the viewport the wanted height, plus two spare pixels that are too few for another
    // row.
    grid->resize(640, grid->height() - grid->viewport()->height() + wanted + 2);
    ASSERT_EQ(grid->VisibleRowCount(), 20);
    EXPECT_EQ(grid->RowCount(), 100);
    // 127 * 20 / 100 = 25.4, rounded to 25. The 100 includes the header row.
    EXPECT_EQ(grid->VerticalPage(), 25);  // MulDiv(127, 20, 100)
    EXPECT_TRUE(grid->ScrollBarVisible(1));
    grid->resize(640, 3000);  // every row fits: no vertical bar
    EXPECT_FALSE(grid->ScrollBarVisible(1));
    // Hiding the bar leaves the last computed page as it was; it does not grow to the full range.
    EXPECT_EQ(grid->VerticalPage(), 25);
}

TEST_F(AdvGridViewTest, GridBaseRefusesBadIndexesWithItsMessages)
{
    // The call is kept as a function so that it runs, and throws, inside the try block of the
    // loop.
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // Fixed counts equal to the full count are already refused, so at least one column and one row
    // must remain that can scroll.
    const Case cases[] = {
        {[this] { grid->SetCol(99); }, "Grid index out of range"},
        {[this] { grid->SetRowHeights(-1, 5); }, "Grid index out of range"},
        {[this] { grid->SetFixedCols(grid->ColCount()); }, "Fixed column count must be less than column count"},
        {[this] { grid->SetFixedRows(grid->RowCount()); }, "Fixed row count must be less than row count"},
        {[this] { grid->SetRowCount(200000000); }, "Grid too large for operation"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const EInvalidGridOperation& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // RowsInView: a grid area 200 pixels high with rows of 20 holds 10.
    grid->SetDefaultRowHeight(20);
    grid->resize(grid->width(), grid->height() - grid->viewport()->height() + 200);
    // 200 / 20 = 10, with nothing taken off for the header row.
    EXPECT_EQ(grid->RowsInView(), 10);
}

TEST_F(AdvGridViewTest, RowNumbersSelectRowsAndADataCellClearsTheSelection)
{
    // Column sizing has to be on for the border drag at the end of this test.
    grid->SetOptions(grid->Options() | goColSizing | goRowSizing);
    grid->SetCellSet(NewList(20));
    grid->setFocus();
    Click(0, 2, Qt::ControlModifier);
    Click(0, 3, Qt::ControlModifier);
    Click(0, 4, Qt::ControlModifier);
    Click(0, 5, Qt::ControlModifier);
    // A second Ctrl click on each row frees its slot instead of removing it, so the list stays
    // four long.
    for (int r : {2, 3, 4, 5})
        Click(0, r, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectionList(), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_TRUE(grid->InRowSelectionMode());  // four free slots still count
    // Empties the list and forgets the anchor too, which the Shift click after it depends on.
    grid->ClearRowSelection();
    Click(0, 3, Qt::ShiftModifier);  // no anchor: only the clicked row
    EXPECT_EQ(grid->SelectionList(), std::vector<int>{3});
    Click(0, 6, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectionList(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(grid->Row(), 6);  // the press moved the row
    Click(2, 2);
    EXPECT_TRUE(grid->SelectionList().empty());
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    // A press on a column border of the header sizes, nothing else.
    const QRect header = grid->CellRect(2, 0);
    const int before = grid->ColWidths(2);
    // One pixel past the header cell's right edge is the border itself. Dragging from right + 1 to
    // right + 31 widens the column by 30.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(header.right() + 1, header.center().y()));
    QMouseEvent drag(QEvent::MouseMove, QPointF(header.right() + 31, header.center().y()),
                     grid->viewport()->mapToGlobal(QPointF(header.right() + 31, header.center().y())), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drag);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(header.right() + 31, header.center().y()));
    EXPECT_EQ(grid->ColWidths(2), before + 30);
    // Column 2 was current before the drag, and the sizing press neither moved the cell nor
    // selected a row.
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_TRUE(grid->SelectionList().empty());
}

TEST_F(AdvGridViewTest, WheelScrollsByOneRowWithoutMovingTheCurrentCell)
{
    grid->SetCellSet(NewList(30));
    // A delta of 120 is one notch of an ordinary wheel; positive values turn it away from the
    // user, which scrolls up.
    auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &event);
    };
    wheel(120);
    // The top row can't go below 1, as row 0 is the fixed header.
    EXPECT_EQ(grid->TopRow(), 1);
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(grid->TopRow(), 3);
    // Row 1 is now above the visible part but is still the current one.
    EXPECT_EQ(grid->Row(), 1);
    for (int i = 0; i < 60; ++i)
        wheel(-120);
    // Sixty more notches would lead to 63, but scrolling stops when the last data row is at the
    // top. The scroll bar ends earlier, with the last rows filling the view.
    EXPECT_EQ(grid->TopRow(), 30);
}

TEST_F(AdvGridViewTest, ValueTextsFollowTheFlagWord)
{
    struct Case {
        quint32 flags;
        QVariant value;
        QString text;
    };
    // 0.12345 is 12.345 percent and rounds to 12.35%. FromRaw(5000) is 0.5, as the raw value
    // counts ten-thousandths, so the money case is -1234.5. Text under the number flag passes
    // through unchanged, an empty or zero date gives an empty text, and a withheld value shows as
    // stars.
    const Case cases[] = {
        {CellBit::Number | CellBit::Percent, 0.5, QStringLiteral("50.00%")},
        {CellBit::Number | CellBit::PercentBar, 0.12345, QStringLiteral("12.35%")},
        {CellBit::Number, 1234567.5, QStringLiteral("1,234,567.5")},
        {CellBit::Number, QStringLiteral("无"), QStringLiteral("无")},
        {CellBit::Money, QVariant::fromValue(Currency::FromInt(-1234) - Currency::FromRaw(5000)), QStringLiteral("-1,234.50")},
        {CellBit::DateTime, QDateTime(), QString()},
        {CellBit::DateTime, QVariant(0), QString()},
        {CellBit::Withheld, QStringLiteral("秘"), QStringLiteral("***")},
        {CellBit::Text, QStringLiteral("<b>&</b>"), QStringLiteral("<b>&</b>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAdvGridBase::FormatGridCellText(c.flags, c.value), c.text) << U(c.text);
}

// Another list starts at its top, also another kind's list of the same IID
// (every kind's standard lists carry the same IIDs); the first comes back
// where it was left.
TEST_F(AdvGridViewTest, RebindingBringsBackTheViewStateOfEachList)
{
    for (const bool sameIID : {false, true}) {
        SCOPED_TRACE(sameIID ? "another kind's list of the IID" : "another list");
        // Made anew in each pass, so a view state kept in the first pass can't be found in the
        // second. It matters just for the kinds' lists, as a plain list gets no id.
        const QUuid all = QUuid::createUuid();
        auto first = NewList(60, sameIID ? QUuid::createUuid() : QUuid(), all);
        auto second = NewList(5, sameIID ? QUuid::createUuid() : QUuid(), all);
        grid->SetCellSet(first);
        grid->SetTopRow(20);
        // Row 25 must be in view with row 20 on top; otherwise this call would scroll and the
        // later check for 20 would fail.
        grid->SetRow(25);
        grid->SetColWidths(1, 123);
        grid->SetCellSet(second);
        // In the second pass both lists have the same IID, so a view state kept by IID alone would
        // show up here as 20 instead of 1.
        EXPECT_EQ(grid->TopRow(), 1);
        EXPECT_EQ(grid->Row(), 1);
        grid->SetCellSet(first);
        EXPECT_EQ(grid->TopRow(), 20);
        EXPECT_EQ(grid->Row(), 25);
        EXPECT_EQ(grid->ColWidths(1), 123);
    }
}

TEST_F(AdvGridViewTest, QuickFilterMenuOfAMoneyCellOpensTheFilteredList)
{
    grid->SetCellSet(NewList(10));
    QMenu menu;
    // Zero means that the menu was filled; the call at the end, with no cell set, returns 1.
    ASSERT_EQ(grid->BuildQuickFilterMenu(grid->CellRect(2, 3).center(), menu), 0);
    QStringList captions;
    for (QAction* a : menu.actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : qobject_cast<QWidgetAction*>(a) ? QStringLiteral("edit") : a->text());
    // Fatal on purpose, since the lines below read fixed positions up to 5.
    ASSERT_GE(captions.size(), 6);
    EXPECT_EQ(captions.mid(0, 3), (QStringList{QStringLiteral("按选定内容筛选(&S)"), QStringLiteral("内容排除筛选(&X)"),
                                              QStringLiteral("edit")}));
    EXPECT_EQ(captions[3], QStringLiteral(">= 3.25"));
    EXPECT_EQ(captions[4], QStringLiteral("<= 3.25"));
    EXPECT_EQ(captions[5], QStringLiteral("-"));
    // Position 3 counts the embedded edit field at 2 as an action. The filtered list is then read
    // from the window's route, not from the grid.
    menu.actions().at(3)->trigger();
    auto shown = query<ICellSet>(window->route->GetCurrent());
    ASSERT_TRUE(shown);
    // With >= the clicked row's own value stays in, so of the ten rows just two drop out.
    EXPECT_EQ(shown->GetRows()->Count(), 8);
    // The header row gives the column menu; with no cell set nothing.
    QMenu columns;
    EXPECT_EQ(grid->BuildQuickFilterMenu(grid->CellRect(2, 0).center(), columns), 0);
    EXPECT_FALSE(columns.isEmpty());
    grid->SetCellSet(nullptr);
    QMenu empty;
    EXPECT_EQ(grid->BuildQuickFilterMenu(QPoint(5, 40), empty), 1);
}

TEST_F(AdvGridViewTest, WindowWithoutProgramIsRefused)
{
    class TNoProgramWindow : public TTestViewWindow {
    public:
        Ref<IProgram> GetProgram() override { return nullptr; }
    };
    // A second grid, so that the failed attempt does not touch the one SetUp tied to its window.
    TAdvGridView other;
    EXPECT_EQ(other.SetViewWindow(std::make_shared<TNoProgramWindow>()), E_FAIL);
    // The same window was already set in SetUp; setting it again is accepted.
    EXPECT_EQ(grid->SetViewWindow(window), S_OK);
}
