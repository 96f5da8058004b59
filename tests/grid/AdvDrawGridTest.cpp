// The editable grid over a small row set of the tests, offscreen, driven
// with keys and the mouse: typing, row growth, row selection and the row
// commands, pasting lines, and the in-place editor's check, pick-list and
// ellipsis styles.
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "GridTestRowSet.h"
#include "grid/AdvDrawGrid.h"
#include "grid/AdvInplaceEdit.h"
#include "grid/AdvPopupListbox.h"
#include "support/ProgramFixture.h"
#include "support/TestText.h"
#include "support/RecordingProgress.h"
#include "support/TypeText.h"

namespace {

// The grid and the row set are shared between the test body and the helpers, so a test drives the
// grid and then reads the set to see what was stored. Grid indexes run one higher than set
// indexes, since column 0 holds the row numbers and row 0 the captions: grid cell (4, 5) is
// GetCellValue(3, 4).
class AdvDrawGridTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        rows = std::make_shared<TGridTestRowSet>(3);
        grid = std::make_unique<TAdvDrawGrid>();
        grid->SetDefaultRowHeight(20);
        grid->SetDefaultColWidth(15);
        grid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSizing | goColSizing
                         | goEditing);
        // Has to be in place before SetRowSet, because binding opens the editor. With an editor of
        // another class the qobject_cast in Editor() would give null.
        grid->OnCreateEditorEvent = [](TAdvDrawGrid* g, TOrvikInplaceEdit*& editor) { editor = new TAdvInplaceEdit(g); };
        grid->resize(560, 300);
        grid->SetShowFoot(true);
        grid->show();
        grid->activateWindow();
        // Qt gives keyboard focus to a widget in the active window, so the window is made active
        // by hand before setFocus.
        QApplication::setActiveWindow(grid.get());
        grid->setFocus();
        grid->SetRowSet(rows);
        // Comes after binding, which sets the column count, and starts at 1 so that the number
        // column keeps the width the grid worked out itself.
        for (int c = 1; c < grid->ColCount(); ++c)
            grid->SetColWidths(c, 90);
    }
    void TearDown() override
    {
        // The grid goes first, while whatever the base fixture set up is still there for its
        // destructor.
        grid.reset();
        ProgramFixture::TearDown();
    }
    // Null when there is no in-place editor; callers that use the result directly count on the
    // current cell having one.
    TAdvInplaceEdit* Editor() { return qobject_cast<TAdvInplaceEdit*>(grid->InplaceEditor()); }
    // The point is in viewport coordinates, which is why Click sends its events to the viewport
    // and not to the grid.
    QPoint Center(int col, int row) { return grid->CellRect(col, row).center(); }
    void Click(int col, int row, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), button, mods, Center(col, row));
    }
    // The folder is made if needed. The result of save is not checked, so a picture that can't be
    // written does not fail a test.
    void SaveShot(const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        grid->grab().save(folder + QStringLiteral("/") + name);
    }

    // Putting another set in here does not reach the grid; SetRowSet has to follow, as in the
    // paste test.
    Ref<TGridTestRowSet> rows;
    std::unique_ptr<TAdvDrawGrid> grid;
};

}  // namespace

TEST_F(AdvDrawGridTest, BindingOpensTheEditorOnTheFirstCellWithPaddingRowsBelow)
{
    EXPECT_EQ(grid->ColCount(), TGridTestRow::kColumns + 1);
    // Three rows of data, yet the count exceeds the rows in view by at least seven: the rest are
    // padding rows with nothing in the set behind them.
    EXPECT_GE(grid->RowCount(), grid->RowsInView() + 7);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    ASSERT_TRUE(Editor());
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Editor()->text(), QStringLiteral("行1"));
    // Room for five digits in the grid's font plus two pixels, whatever the number of rows.
    EXPECT_EQ(grid->ColWidths(0), grid->fontMetrics().horizontalAdvance(QStringLiteral("10000")) + 2);
    EXPECT_EQ(grid->GetFixedCellText(2, 0), QStringLiteral("金额"));
    EXPECT_EQ(grid->GetFixedCellText(0, 3), QStringLiteral("3"));
    SaveShot(QStringLiteral("AdvDrawGrid.png"));
}

TEST_F(AdvDrawGridTest, TypedTextReachesTheRowSetOnlyWhileEditingIsAllowed)
{
    // With the old text selected, the first key replaces it; otherwise the cell would hold 行1
    // together with Box.
    Editor()->selectAll();
    QTest::keyClicks(Editor(), QStringLiteral("Box"));
    // No Enter or change of cell comes before this: a plain text cell writes to the set while it
    // is being typed in.
    EXPECT_EQ(rows->Line(0)->values[0].toString(), QStringLiteral("Box"));
    grid->SetCanEdit(false);
    QTest::keyClicks(Editor(), QStringLiteral("X"));
    EXPECT_EQ(rows->Line(0)->values[0].toString(), QStringLiteral("Box"));
    grid->SetCanEdit(true);
    // Enter moves down; with ReturnAsTab it moves right.
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(grid->Row(), 2);
    // From cell (1, 1) the first Enter led to (1, 2); now the same key goes right to (2, 2) and
    // the row stays.
    grid->SetReturnAsTab(true);
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(AdvDrawGridTest, MovingBelowAFilledLastRowAddsARowAndBelowAnEmptyOneIsRefused)
{
    // Row 3 is the last one in the set and has content, so Down appends a fourth line and moves
    // onto it. As that line is blank, the next Down changes neither the count nor the row.
    grid->SetRow(3);
    QTest::keyClick(Editor(), Qt::Key_Down);
    EXPECT_EQ(rows->items->Count(), 4);
    EXPECT_EQ(grid->Row(), 4);
    QTest::keyClick(Editor(), Qt::Key_Down);  // row 4 is empty: no fifth row
    EXPECT_EQ(rows->items->Count(), 4);
    EXPECT_EQ(grid->Row(), 4);
}

TEST_F(AdvDrawGridTest, RowNumbersSelectWithCtrlShiftAndDrag)
{
    // Together with the fixture's three rows this makes nine, enough for the range up to row 8 and
    // for the count after the corner click.
    for (int i = 0; i < 6; ++i)
        rows->AddRow()->SetValue(0, QStringLiteral("加%1").arg(i));
    grid->NotifyTopLeftChanged();
    Click(0, 5, Qt::ControlModifier);
    // The second Ctrl click takes row 5 out by setting its slot to -1 and leaves the list one
    // long. A single free slot is not selection mode, whereas the four in AdvGridViewTest are.
    Click(0, 5, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectionList(), std::vector<int>{-1});
    EXPECT_FALSE(grid->InRowSelectionMode());
    Click(0, 3);
    Click(0, 8, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectionList(), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    // The anchor is still 3 from the plain click, not 8 from the Shift click. The range is rebuilt
    // from the anchor towards the clicked row, hence the falling order 3, 2, 1.
    Click(0, 1, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectionList(), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(Editor()->isVisible());
    // Dragging along the row numbers selects a range.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, Center(0, 2));
    // Built by hand to carry what Qt reports during a drag: no button as the cause of the event,
    // but the left one held down. The grid can't take the move for a drag without the held button.
    QMouseEvent move(QEvent::MouseMove, QPointF(Center(0, 4)), grid->viewport()->mapToGlobal(QPointF(Center(0, 4))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, Center(0, 4));
    EXPECT_EQ(grid->SelectionList(), (std::vector<int>{2, 3, 4}));
    // The corner selects every row.
    Click(0, 0);
    // Nine rows of the set; the padding rows below them are not counted.
    EXPECT_EQ(grid->SelectedRowCount(), 9);
    // The first key after a row selection only returns to editing.
    const int row = grid->Row();
    // Sent to the grid itself, because the editor is hidden while rows are selected. Down is used
    // up by leaving the selection, so the row stays the same and the editor comes back.
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(grid->Row(), row);
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_FALSE(grid->AnyRowSelected());
}

TEST_F(AdvDrawGridTest, ContextMenuOffersTheRowCommandsOnlyOnSelectedRows)
{
    QMenu none;
    // True means that the row commands don't apply at this point; over a selected row number the
    // result is false and the menu is filled.
    EXPECT_TRUE(grid->BuildContextMenu(Center(2, 2), none));
    Click(0, 2);
    QMenu menu;
    EXPECT_FALSE(grid->BuildContextMenu(Center(0, 2), menu));
    QStringList captions;
    for (QAction* a : menu.actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Order and separators matter beyond this test, as the delete test picks its command by
    // position. The blank at the end of the clear caption is part of the comparison.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("剪切(&C)"), QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&V)"),
                                     QStringLiteral("-"), QStringLiteral("插入(&I)"), QStringLiteral("删除(&D)"),
                                     QStringLiteral("清除内容(&N) "), QStringLiteral("-")}));
}

TEST_F(AdvDrawGridTest, DeleteRemovesSelectedRowsAndLeavesOneEmptyRowAtTheEnd)
{
    rows->AddRow()->SetValue(0, QStringLiteral("行4"));
    // Rows 2 and 4 are not adjacent, so removing the first moves the other up. The check that 行1
    // and 行3 remain shows that the shift is allowed for.
    Click(0, 2, Qt::ControlModifier);
    Click(0, 4, Qt::ControlModifier);
    QMenu menu;
    ASSERT_FALSE(grid->BuildContextMenu(Center(0, 4), menu));
    // Separators count as actions: cut 0, copy 1, paste 2, separator 3, insert 4, delete 5.
    menu.actions().at(5)->trigger();  // 删除
    ASSERT_EQ(rows->items->Count(), 2);
    EXPECT_EQ(rows->Line(0)->values[0].toString(), QStringLiteral("行1"));
    EXPECT_EQ(rows->Line(1)->values[0].toString(), QStringLiteral("行3"));
    EXPECT_TRUE(grid->SelectionList().empty());
    Click(0, 0);
    grid->DeleteRows();
    // Deleting the whole set leaves one blank line and not zero, so there is still a row to type
    // in.
    ASSERT_EQ(rows->items->Count(), 1);
    EXPECT_FALSE(rows->Line(0)->HasContent());
}

TEST_F(AdvDrawGridTest, InsertAndClearWorkOnTheSelectedRows)
{
    for (int i = 0; i < 5; ++i)
        rows->AddRow()->SetValue(0, QStringLiteral("加%1").arg(i));
    grid->NotifyTopLeftChanged();
    // Three selected rows mean three new ones, 8 + 3 = 11. They go in as one block above the first
    // selected row, at set indexes 2 to 4, which pushes 行3 from index 2 to 5.
    for (int r : {3, 5, 7})
        Click(0, r, Qt::ControlModifier);
    grid->InsertRows();
    ASSERT_EQ(rows->items->Count(), 11);
    for (int i = 2; i < 5; ++i)
        EXPECT_FALSE(rows->Line(i)->HasContent()) << i;
    EXPECT_EQ(rows->Line(5)->values[0].toString(), QStringLiteral("行3"));
    // Ctrl adds to an existing selection, so it is emptied first to let ClearRows work on row 1
    // alone.
    grid->ClearRowSelection();
    Click(0, 1, Qt::ControlModifier);
    grid->ClearRows();
    EXPECT_FALSE(rows->Line(0)->HasContent());
}

TEST_F(AdvDrawGridTest, PastedLinesFillTheCurrentColumnDownwardsAsTyped)
{
    struct Case {
        QString clip;
        QStringList stored;
    };
    // The cases go through the line ends CR LF, LF and a lone CR. Tabs don't split a line into
    // cells, a line end at the close of the text adds no further line, and markup characters are
    // stored as they are.
    const Case cases[] = {
        {QStringLiteral("一\r\n二\r\n三"), {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}},
        {QStringLiteral("a\tb\tc\td\te\tf\tg\nx\n"), {QStringLiteral("a\tb\tc\td\te\tf\tg"), QStringLiteral("x")}},
        {QStringLiteral("<b>&'\"</b>\r%"), {QStringLiteral("<b>&'\"</b>"), QStringLiteral("%")}},
    };
    for (const Case& c : cases) {
        // A new set of five rows for each case keeps the row counts independent of the case
        // before.
        rows = std::make_shared<TGridTestRowSet>(5);
        grid->SetRowSet(rows);
        // Column 4 is the pick-list column, but pasted text is stored even if the list does not
        // offer it. Row 5 is the last row, so the second line onwards needs new rows.
        grid->SetCol(4);
        grid->SetRow(5);
        QApplication::clipboard()->setText(c.clip);
        grid->PasteRows();
        EXPECT_TRUE(grid->CanEdit());
        for (int i = 0; i < c.stored.size(); ++i)
            EXPECT_EQ(rows->GetCellValue(3, 4 + i).toString(), c.stored[i]) << U(c.clip);
        // Four untouched rows, the pasted lines and one blank row after them: three lines give 4 +
        // 3 + 1 = 8, two lines give 7.
        EXPECT_EQ(rows->items->Count(), 4 + c.stored.size() + 1) << U(c.clip);
    }
    // Pasting two lines into the editor goes over the rows as well.
    grid->SetCol(1);
    grid->SetRow(1);
    QApplication::clipboard()->setText(QStringLiteral("上\r\n下"));
    // The key goes to the editor, yet the two lines land in two rows and not in the one cell being
    // edited.
    QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(rows->GetCellValue(0, 0).toString(), QStringLiteral("上"));
    EXPECT_EQ(rows->GetCellValue(0, 1).toString(), QStringLiteral("下"));
}

TEST_F(AdvDrawGridTest, CheckCellsToggleWithSpaceAndClicksAndTakeNoTyping)
{
    grid->SetCol(3);  // row 1 holds 0
    ASSERT_EQ(Editor()->EditStyle(), esCheckCaption);
    EXPECT_EQ(Editor()->CheckCaption(), QStringLiteral("已完成"));
    QTest::keyClicks(Editor(), QStringLiteral("abc"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("0"));
    // Space flips the editor's text from 0 to -1 but leaves the set alone; the value is written
    // when Down leaves the cell.
    QTest::keyClick(Editor(), Qt::Key_Space);
    EXPECT_EQ(Editor()->text(), QStringLiteral("-1"));
    EXPECT_EQ(rows->GetCellValue(2, 0).toInt(), 0);  // not yet taken over
    QTest::keyClick(Editor(), Qt::Key_Down);
    EXPECT_EQ(rows->GetCellValue(2, 0).toString(), QStringLiteral("-1"));
    // One click on another check cell toggles it at once.
    const QRect cell = grid->CellRect(3, 3);
    // Half a row height from the left and top, (10, 10) in a row 20 high, falls on the box. The
    // middle of a cell 90 wide would be at x = 45.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(cell.height() / 2, cell.height() / 2));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(rows->GetCellValue(2, 2).toString(), QStringLiteral("-1"));
    // The editor now covers the cell, so this click is sent to it. Unlike Space, a click on the
    // box writes to the set without leaving the cell.
    QTest::mouseClick(Editor(), Qt::LeftButton, {}, Editor()->CheckBoxRect().center());
    EXPECT_EQ(rows->GetCellValue(2, 2).toString(), QStringLiteral("0"));
}

TEST_F(AdvDrawGridTest, PickListSearchesAsTypedAndWritesTheValuePart)
{
    grid->SetCol(4);
    ASSERT_EQ(Editor()->EditStyle(), esPickList);
    QTest::keyClick(Editor(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Editor()->ListVisible());
    TAdvPopupListbox* list = Editor()->PickList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("乙类=B"));
    EXPECT_GE(list->width(), Editor()->width());
    // The second argument is the time of the key, so the test needs no real waiting. A gap of 500
    // extends the search text, giving 丙乙; a gap of 2500 drops it and starts again with 乙.
    list->Search(QChar(u'丙'), 1000);
    EXPECT_EQ(list->currentRow(), 2);
    list->Search(QChar(u'乙'), 1500);  // "丙乙" matches nothing: stays
    EXPECT_EQ(list->currentRow(), 2);
    list->Search(QChar(u'乙'), 4000);  // after a pause a new search begins
    EXPECT_EQ(list->currentRow(), 1);
    // The key goes to the open list. Of the entry 乙类=B, the part after the equals sign is what
    // reaches the cell.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_EQ(rows->GetCellValue(3, 0).toString(), QStringLiteral("B"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("B"));
    // Closed with nothing picked, the cell keeps its value.
    Editor()->DropDown();
    Editor()->PickList()->clearSelection();
    // Current row and selection are separate states in a Qt list, so both are cleared to leave
    // nothing picked.
    Editor()->PickList()->setCurrentRow(-1);
    Editor()->CloseUp(true);
    EXPECT_EQ(rows->GetCellValue(3, 0).toString(), QStringLiteral("B"));
}

TEST_F(AdvDrawGridTest, EllipsisFillsPickedElementsDownwardsUnderProgress)
{
    auto progress = std::make_shared<RecordingProgress>();
    rows->progress = progress;
    rows->partners = std::make_shared<TInterfaceList>();
    auto picked = std::make_shared<TInterfaceList>();
    for (const char16_t* name : {u"甲公司", u"乙公司", u"丙公司"})
        picked->Add(std::make_shared<TGridTestPartner>(QString::fromUtf16(name)));
    rows->picked = picked;
    grid->SetCol(5);
    grid->SetRow(2);
    ASSERT_EQ(Editor()->EditStyle(), esEllipsis);
    // QTest::keyClicks passes characters on as Latin-1, so Chinese text needs this helper.
    TypeText(Editor(), QStringLiteral("公司"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(rows->lastSearch, QStringLiteral("公司"));
    // Three elements from row 2 on fill rows 2 to 4. The set had three rows, so one is added;
    // unlike pasting, no blank row follows.
    ASSERT_EQ(rows->items->Count(), 4);
    EXPECT_EQ(rows->GetCellValue(4, 1).toString(), QStringLiteral("甲公司"));
    EXPECT_EQ(rows->GetCellValue(4, 3).toString(), QStringLiteral("丙公司"));
    // One begin and one end for all three elements: the progress spans the whole fill, not a
    // single row.
    EXPECT_EQ(progress->begun, QStringList{QStringLiteral("开始导入数据")});
    EXPECT_EQ(progress->ended, 1);
    // A form's own action replaces the picker.
    int clicks = 0;
    Editor()->OnEditButtonClick = [&clicks](TAdvDrawGrid*) { ++clicks; };
    QTest::mouseClick(Editor(), Qt::LeftButton, {}, Editor()->ButtonRect().center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdvDrawGridTest, FooterShowsTheRowCountAndTheMoneyTotal)
{
    ASSERT_TRUE(grid->FootBand()->isVisible());
    // QRect::bottom() is the last pixel inside, so the footer starts one below it, with no gap or
    // overlap.
    EXPECT_EQ(grid->FootBand()->geometry().top(), grid->viewport()->geometry().bottom() + 1);
    QString painted;
    grid->OnPaintFootAreaEvent = [&painted](TOrvikCustomGrid*, QPainter&, const QRect& r) {
        painted = QStringLiteral("%1x%2").arg(r.width()).arg(r.height());
    };
    // grab() paints at once, so the handler has run before the next line without an event loop.
    grid->FootBand()->grab();
    EXPECT_EQ(painted, QStringLiteral("%1x20").arg(grid->viewport()->width()));
    EXPECT_EQ(rows->GetColumnSum(1).value<Currency>(), Currency::FromInt(60));
    EXPECT_EQ(grid->CellHint(0, 2), QStringLiteral("第2行"));
}

TEST_F(AdvDrawGridTest, AWideListOpensRightAlignedAndAboveTheCellNearTheScreenBottom)
{
    // Narrow enough for the list to be wider than the cell; with equal widths, right and left
    // alignment would look the same.
    grid->SetColWidths(4, 40);
    grid->SetCol(4);
    Editor()->DropDown();
    TAdvPopupListbox* list = Editor()->PickList();
    ASSERT_TRUE(Editor()->ListVisible());
    const QPoint editorTopLeft = Editor()->mapToGlobal(QPoint(0, 0));
    ASSERT_GT(list->width(), Editor()->width());
    // The list ends three pixels inside the editor's right edge and grows to the left: an editor
    // at x = 300 and 40 wide gives a right edge at 337.
    EXPECT_EQ(list->geometry().right() + 1, editorTopLeft.x() + Editor()->width() - 3);
    EXPECT_EQ(list->geometry().top(), editorTopLeft.y() + Editor()->height());
    Editor()->CloseUp(false);
    const QRect screen = grid->screen()->geometry();
    // Put the cell 10 pixels above the screen's bottom edge.
    const int cellBottom = Editor()->mapTo(grid.get(), QPoint(0, Editor()->height())).y();
    // With a screen bottom of 599 and a cell bottom of 60 inside the grid, the window goes to y =
    // 529 and the cell ends at 589. The list doesn't fit below that, so it has to open upwards.
    grid->move(grid->x(), screen.bottom() - cellBottom - 10);
    Editor()->DropDown();
    // The pointer was fetched at the first opening; the check relies on the editor using the same
    // list object again.
    EXPECT_EQ(list->geometry().bottom() + 1, Editor()->mapToGlobal(QPoint(0, 0)).y());
    Editor()->CloseUp(false);
}
