// The draw grid as a control, offscreen and driven as a user would: its
// events fire from the keys, clicks, wheel, focus and drags that reach it;
// rows and columns move by mouse and by call, are deleted and inserted; its
// control settings take effect on the widget; the editor takes the cell's
// mask, length limit and read-only state, and a paste into it asks the
// clipboard's owner once; a handler that fails is logged and its event goes
// no further.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

#include "grid/OrvikDrawGrid.h"
#include "grid/OrvikInplaceEdit.h"
#include "support/ClipboardOwner.h"
#include "support/LogCapture.h"
#include "support/PopupDriver.h"
#include "support/WaitFor.h"

namespace {

class OrvikDrawGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(420, 260);
        grid = new TOrvikDrawGrid(&host);
        grid->setGeometry(10, 10, 400, 240);
        grid->SetColCount(6);
        grid->SetRowCount(30);
        grid->SetOptions(grid->Options() | goEditing | goRowMoving | goColMoving);
        dragged.setText(QStringLiteral("张三"));
        texts.resize(6 * 30);
        for (int i = 0; i < texts.size(); ++i)
            texts[i] = QStringLiteral("格%1").arg(i);
        grid->OnDrawCell = [this](TOrvikDrawGrid*, QPainter& p, int col, int row, const QRect& r, int) {
            p.drawText(r, Qt::AlignCenter, texts[row * 6 + col]);
        };
        grid->OnGetEditText = [this](TOrvikDrawGrid*, int col, int row, QString& text) { text = texts[row * 6 + col]; };
        grid->OnSetEditText = [this](TOrvikDrawGrid*, int col, int row, const QString& text) {
            texts[row * 6 + col] = text;
        };
        grid->OnMouseDown = [this](TOrvikCustomGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
            log << (b == Qt::RightButton ? QStringLiteral("right-down") : QStringLiteral("down"));
        };
        grid->OnMouseUp = [this](TOrvikCustomGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { log << QStringLiteral("up"); };
        grid->OnClick = [this](TOrvikCustomGrid*) { log << QStringLiteral("click"); };
        grid->OnDblClick = [this](TOrvikCustomGrid*) { log << QStringLiteral("dblclick"); };
        grid->OnKeyDown = [this](TOrvikCustomGrid*, int& key, Qt::KeyboardModifiers) {
            log << QStringLiteral("keydown");
            if (key == Qt::Key_F9)
                key = 0;  // a key the form takes for itself
        };
        grid->OnKeyUp = [this](TOrvikCustomGrid*, int&, Qt::KeyboardModifiers) { log << QStringLiteral("keyup"); };
        grid->OnKeyPress = [this](TOrvikCustomGrid*, QChar& key) {
            log << QStringLiteral("keypress");
            if (key == QLatin1Char('x'))
                key = QLatin1Char('X');  // a form that types capitals
        };
        grid->OnEnter = [this](TOrvikCustomGrid*) { log << QStringLiteral("enter"); };
        grid->OnExit = [this](TOrvikCustomGrid*) { log << QStringLiteral("exit"); };
        grid->OnMouseWheelDown = [this](TOrvikCustomGrid*, Qt::KeyboardModifiers, const QPoint&, bool& handled) {
            log << QStringLiteral("wheeldown");
            handled = takeWheel;
        };
        grid->OnMouseWheelUp = [this](TOrvikCustomGrid*, Qt::KeyboardModifiers, const QPoint&, bool&) {
            log << QStringLiteral("wheelup");
        };
        other = new QLineEdit(&host);
        other->setGeometry(0, 250, 100, 10);
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host, kAnswerWaitMs));
        other->setFocus();
        QApplication::processEvents();
        log.clear();
    }
    QPoint At(int col, int row) const { return grid->CellRect(col, row).center(); }
    // A drag of `dragged` comes onto the grid and `event` follows it;
    // answers whether the grid accepted it.
    bool DragOnto(QDropEvent& event)
    {
        QDragEnterEvent enter(At(1, 0), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        QApplication::sendEvent(grid->viewport(), &event);
        return event.isAccepted();
    }
    void Wheel(int delta)
    {
        QWheelEvent wheel(At(2, 2), grid->viewport()->mapToGlobal(At(2, 2)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
    }

    // What the handlers write to outlives the widgets (closing them moves the focus).
    QVector<QString> texts;
    QMimeData dragged;
    QStringList log;
    bool takeWheel = false;
    QWidget host;
    TOrvikDrawGrid* grid = nullptr;
    QLineEdit* other = nullptr;
};

}  // namespace

TEST_F(OrvikDrawGridTest, EventsFireFromWhatTheUserDoes)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList events;
    };
    const Case cases[] = {
        {"focus comes in", [&] { grid->setFocus(); }, {QStringLiteral("enter")}},
        {"a click on a cell", [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, At(2, 3)); },
         {QStringLiteral("down"), QStringLiteral("up"), QStringLiteral("click")}},
        {"a double click", [&] { QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, At(4, 3)); },
         {QStringLiteral("dblclick")}},
        {"a navigation key", [&] { QTest::keyClick(grid, Qt::Key_Down); },
         {QStringLiteral("keydown"), QStringLiteral("keyup")}},
        {"a key the form takes", [&] { QTest::keyClick(grid, Qt::Key_F9); },
         {QStringLiteral("keydown"), QStringLiteral("keyup")}},
        {"the wheel down, then up", [&] { Wheel(-120); Wheel(120); },
         {QStringLiteral("wheeldown"), QStringLiteral("wheelup")}},
        {"focus goes to another control", [&] { other->setFocus(); }, {QStringLiteral("exit")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.act();
        QApplication::processEvents();
        // A double click also presses and releases.
        log.removeAll(QStringLiteral("down"));
        log.removeAll(QStringLiteral("up"));
        log.removeAll(QStringLiteral("click"));
        QStringList expected = c.events;
        expected.removeAll(QStringLiteral("down"));
        expected.removeAll(QStringLiteral("up"));
        expected.removeAll(QStringLiteral("click"));
        EXPECT_EQ(log, expected);
    }
}

TEST_F(OrvikDrawGridTest, HandlersChangeWhatTheGridDoes)
{
    grid->setFocus();
    grid->SetRow(3);
    grid->SetCol(2);
    // The click itself comes as press, release, click.
    log.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, At(3, 5));
    EXPECT_EQ(log, (QStringList{QStringLiteral("down"), QStringLiteral("up"), QStringLiteral("click")}));
    EXPECT_EQ(grid->Row(), 5);
    // A key set to 0 by OnKeyDown does nothing more; others navigate.
    QTest::keyClick(grid, Qt::Key_F9);
    EXPECT_EQ(grid->Row(), 5);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 6);
    // A typed character goes through OnKeyPress into the editor.
    QTest::keyClick(grid, Qt::Key_X, {}, 10);
    ASSERT_TRUE(grid->InplaceEditor() && grid->InplaceEditor()->isVisible());
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("X"));
    // A double click in the editor is the grid's double click.
    log.clear();
    QTest::mouseDClick(grid->InplaceEditor(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(log.contains(QStringLiteral("dblclick")));
    // A wheel turn a handler takes leaves the current row alone.
    grid->HideEditor();
    const int row = grid->Row();
    takeWheel = true;
    Wheel(-120);
    EXPECT_EQ(grid->Row(), row);
    takeWheel = false;
    Wheel(-120);
    EXPECT_EQ(grid->Row(), row + 1);
}

TEST_F(OrvikDrawGridTest, RowsAndColumnsMoveByMouseAndByCall)
{
    QList<QPair<int, int>> rowsMoved, colsMoved;
    grid->OnRowMoved = [&](TOrvikDrawGrid*, int from, int to) { rowsMoved << qMakePair(from, to); };
    grid->OnColumnMoved = [&](TOrvikDrawGrid*, int from, int to) { colsMoved << qMakePair(from, to); };
    grid->SetRowHeights(2, 30);
    // Dragging row 2 by its fixed cell onto row 4.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, At(0, 2));
    QTest::mouseMove(grid->viewport(), At(0, 4));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, At(0, 4));
    ASSERT_EQ(rowsMoved, (QList<QPair<int, int>>{qMakePair(2, 4)}));
    EXPECT_EQ(grid->RowHeights(4), 30);
    EXPECT_EQ(grid->RowHeights(2), grid->DefaultRowHeight());
    // Dragging column 1 by its header onto column 3.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, At(1, 0));
    QTest::mouseMove(grid->viewport(), At(3, 0));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, At(3, 0));
    EXPECT_EQ(colsMoved, (QList<QPair<int, int>>{qMakePair(1, 3)}));
    // By call; deleting moves the row or column to the end and drops it.
    grid->MoveColumn(5, 2);
    EXPECT_EQ(colsMoved.last(), qMakePair(5, 2));
    grid->DeleteRow(4);
    EXPECT_EQ(rowsMoved.last(), qMakePair(4, 29));
    EXPECT_EQ(grid->RowCount(), 29);
    grid->DeleteColumn(1);
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_THROW(grid->MoveRow(0, 40), EInvalidGridOperation);
    TOrvikDrawGrid one;
    one.SetColCount(1);
    try {
        one.DeleteColumn(0);
        FAIL() << "deleting the last column";
    } catch (const EInvalidGridOperation& e) {
        EXPECT_STREQ(e.what(), "Too many rows or columns deleted");
    }
}

TEST_F(OrvikDrawGridTest, ControlSettingsTakeEffectOnTheWidget)
{
    EXPECT_EQ(grid->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(grid->frameShape(), QFrame::StyledPanel);
    grid->SetBorderStyle(TBorderStyle::bsNone);
    EXPECT_EQ(grid->frameShape(), QFrame::NoFrame);
    // No scroll bars: none shows even with rows beyond the view.
    grid->SetScrollBars(TScrollStyle::ssNone);
    EXPECT_FALSE(grid->ScrollBarVisible(1));
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    grid->SetScrollBars(TScrollStyle::ssBoth);
    EXPECT_TRUE(grid->ScrollBarVisible(1));
    // Tab stop, bidirectional mode, constraints.
    grid->SetTabStop(false);
    EXPECT_EQ(grid->focusPolicy(), Qt::ClickFocus);
    grid->SetTabStop(true);
    grid->SetBiDiMode(TBiDiMode::bdRightToLeft);
    EXPECT_EQ(grid->layoutDirection(), Qt::RightToLeft);
    grid->SetBiDiMode(TBiDiMode::bdLeftToRight);
    grid->SetConstraints({100, 80, 500, 0});
    EXPECT_EQ(grid->minimumSize(), QSize(100, 80));
    EXPECT_EQ(grid->maximumWidth(), 500);
    EXPECT_EQ(grid->maximumHeight(), QWIDGETSIZE_MAX);
    // The parent's colour.
    QPalette palette = host.palette();
    palette.setColor(host.backgroundRole(), QColor(10, 200, 30));
    host.setPalette(palette);
    grid->SetParentColor(true);
    EXPECT_EQ(grid->Color(), QColor(10, 200, 30));
    // Anchored right and bottom, the grid keeps its distances as the parent grows.
    grid->setGeometry(10, 10, 300, 200);
    grid->SetAnchors(akLeft | akTop | akRight | akBottom);
    host.resize(520, 360);
    QApplication::processEvents();
    EXPECT_EQ(grid->geometry(), QRect(10, 10, 400, 300));
    // The tab order among siblings: Tab from the first goes to the grid,
    // not to the control made after it.
    auto* third = new QLineEdit(&host);
    third->setGeometry(120, 250, 100, 10);
    third->show();
    other->setProperty("TabOrder", 0);
    third->setProperty("TabOrder", 2);
    grid->SetTabOrder(1);
    EXPECT_EQ(grid->TabOrder(), 1);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Tab);
    EXPECT_TRUE(grid->IsActiveControl());
}

TEST_F(OrvikDrawGridTest, RightClickShowsThePopupMenuUnlessAHandlerTakesIt)
{
    QMenu popup;
    popup.addAction(QStringLiteral("复制(&C)"));
    grid->SetPopupMenu(&popup);
    QMenu* shown = nullptr;
    WhenMenuShows([&shown](QMenu* menu) {
        shown = menu;
        menu->close();
    });
    RightClick(grid->viewport(), At(2, 2));
    WaitFor([&] { return shown != nullptr; });
    EXPECT_EQ(shown, &popup);
    bool asked = false;
    grid->OnContextPopup = [&asked](TOrvikCustomGrid*, const QPoint&, bool& handled) {
        asked = true;
        handled = true;
    };
    RightClick(grid->viewport(), At(2, 2));
    EXPECT_TRUE(WaitFor([&] { return asked; }));
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(OrvikDrawGridTest, DraggedDataGoesToTheDropHandlers)
{
    QMimeData data;
    data.setText(QStringLiteral("张三"));
    QStringList dropped;
    grid->OnDragOver = [](TOrvikCustomGrid* g, const QMimeData* source, int x, int y, bool& accept) {
        int col = -1, row = -1;
        g->MouseToCell(x, y, col, row);
        accept = source->hasText() && row >= 1;  // never onto the header
    };
    grid->OnDragDrop = [&dropped](TOrvikCustomGrid* g, const QMimeData* source, int x, int y) {
        int col = -1, row = -1;
        g->MouseToCell(x, y, col, row);
        dropped << QStringLiteral("%1@%2,%3").arg(source->text()).arg(col).arg(row);
    };
    QDragEnterEvent enter(At(1, 0), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());  // the drag stays with the grid
    QDragMoveEvent overHeader(At(1, 0), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &overHeader);
    EXPECT_FALSE(overHeader.isAccepted());
    QDragMoveEvent overCell(At(2, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &overCell);
    EXPECT_TRUE(overCell.isAccepted());
    QDropEvent drop(At(2, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drop);
    EXPECT_EQ(dropped, QStringList{QStringLiteral("张三@2,3")});
}

TEST_F(OrvikDrawGridTest, AHandlerThatFailsIsLoggedAndTheEventGoesNoFurther)
{
    grid->setFocus();
    grid->SetRow(3);
    grid->SetCol(2);
    struct Case {
        const char* what;
        std::function<void()> fail;     // makes one handler throw
        std::function<bool()> act;      // what the user does; answers whether the grid took it
        const char* logged;
    };
    const Case cases[] = {
        {"a key whose handler throws does not move the current cell",
         [&] { grid->OnKeyDown = [](TOrvikCustomGrid*, int&, Qt::KeyboardModifiers) { throw std::runtime_error("key"); }; },
         [&] {
             QTest::keyClick(grid, Qt::Key_Down);
             return grid->Row() != 3;
         },
         "tav.grid: TOrvikCustomGrid::keyPressEvent failed: key"},
        {"a drag whose handler throws is not accepted",
         [&] {
             grid->OnDragOver = [](TOrvikCustomGrid*, const QMimeData*, int, int, bool& accept) {
                 accept = true;
                 throw std::runtime_error("over");
             };
         },
         [&] {
             QDragMoveEvent over(At(2, 3), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
             return DragOnto(over);
         },
         "tav.grid: TOrvikCustomGrid::dragMoveEvent failed: over"},
        {"a drop whose handler throws is ignored",
         [&] {
             grid->OnDragDrop = [](TOrvikCustomGrid*, const QMimeData*, int, int) { throw std::runtime_error("drop"); };
         },
         [&] {
             QDropEvent drop(At(2, 3), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
             return DragOnto(drop);
         },
         "tav.grid: TOrvikCustomGrid::dropEvent failed: drop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fail();
        LogCapture capture;
        EXPECT_FALSE(c.act());
        EXPECT_TRUE(capture.Warnings().contains(QString::fromUtf8(c.logged))) << capture.Warnings().join('\n').toStdString();
    }
    // The grid goes on once its handler does.
    grid->OnKeyDown = nullptr;
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 4);
}

TEST_F(OrvikDrawGridTest, ASelectionDraggedBelowTheGridScrollsOnItsOwn)
{
    grid->setFocus();
    const int top = grid->TopRow();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, At(2, 2));
    QMouseEvent beyond(QEvent::MouseMove, QPointF(At(2, 2).x(), grid->viewport()->height() + 30),
                       grid->viewport()->mapToGlobal(QPointF(At(2, 2).x(), grid->viewport()->height() + 30)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &beyond);
    EXPECT_TRUE(WaitFor([&] { return grid->TopRow() > top + 1; }));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, At(2, 2));
    const int stopped = grid->TopRow();
    QTest::qWait(200);
    EXPECT_EQ(grid->TopRow(), stopped);
    EXPECT_GT(grid->Selection().height(), 1);
}

TEST_F(OrvikDrawGridTest, TheEditorTakesTheCellsMaskLimitAndReadOnlyState)
{
    grid->OnGetEditMask = [](TOrvikDrawGrid*, int col, int, QString& mask) {
        if (col == 2)
            mask = QStringLiteral("9999;_");
    };
    grid->setFocus();
    grid->SetCol(2);
    grid->SetRow(1);
    grid->ShowEditor();
    ASSERT_TRUE(grid->InplaceEditor());
    EXPECT_EQ(grid->InplaceEditor()->inputMask(), QStringLiteral("9999;_"));
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("12ab34"));
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("1234"));
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(texts[1 * 6 + 2], QStringLiteral("1234"));
    // A cell without a mask: no limit.
    EXPECT_EQ(grid->GetEditLimit(), 0);
    grid->SetCol(3);
    EXPECT_TRUE(grid->InplaceEditor()->inputMask().isEmpty());
    EXPECT_EQ(grid->InplaceEditor()->maxLength(), 32767);
    EXPECT_FALSE(grid->InplaceEditor()->isReadOnly());
}

// A program that owns the clipboard and never answers costs a paste into
// the cell editor one of Qt's clipboard time-outs, whichever way the paste
// comes (keys, a middle click, the editor's right-click menu); an owner that
// answers is asked once as well, and its text is pasted.
TEST_F(OrvikDrawGridTest, APasteIntoTheEditorAsksTheClipboardsOwnerOnce)
{
    grid->setFocus();
    grid->SetCol(2);
    grid->SetRow(1);
    grid->ShowEditor();
    TOrvikInplaceEdit* editor = grid->InplaceEditor();
    ASSERT_TRUE(editor && editor->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), editor);
    ExpectOneQuestionAPaste({editor, [editor] { editor->setText(QStringLiteral("原文")); }, [editor] { return editor->text(); }},
                            PasteWaysInto(editor));
}

TEST_F(OrvikDrawGridTest, SizesThatDifferFromTheDefaultsAreStoredAndReadBack)
{
    QVariantMap stored;
    grid->DefineProperties(stored);
    EXPECT_TRUE(stored.isEmpty());
    grid->SetColWidths(1, 120);
    grid->DefineProperties(stored);
    ASSERT_TRUE(stored.contains(QStringLiteral("ColWidths")));
    EXPECT_FALSE(stored.contains(QStringLiteral("RowHeights")));
    TOrvikDrawGrid copy;
    copy.SetColCount(6);
    copy.ReadProperties(stored);
    EXPECT_EQ(copy.ColWidths(1), 120);
    EXPECT_EQ(copy.ColWidths(2), copy.DefaultColWidth());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(host.grab().save(folder + QStringLiteral("/orvik-draw-grid.png")));
}
