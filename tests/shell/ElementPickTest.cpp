// The element edits of a form picking from a data-base list of a real SQLite
// book through the program's select window, driven with keys and the mouse.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "grid/ElementEdit.h"
#include "grid/ElmentListEdit.h"
#include "shell/FmSelect.h"
#include "support/ProgramFixture.h"
#include "support/TestDbList.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"

namespace {

// Drives a TElementEdit and the select window over eight rows of a SQLite book that SetUp makes
// for each test. SetUp links connection, book, list and edit, so a pick made in the window travels
// from the list back into the edit. A test first arms WhenSelectWindowShows and then performs the
// action that opens the window. The checks follow that action without waiting, so they rely on the
// window having been driven and closed before the action returns. The flag `shown` tells whether
// the driver found a window.
class ElementPickTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
        RegisterSelectWindow();
        conn = NewTestItemsBook(dir.filePath(QStringLiteral("pick.tav")));
        // A failed ASSERT leaves SetUp at once and the test body is not run, so the tests can take
        // the book and its rows for granted.
        ASSERT_TRUE(conn);
        ASSERT_EQ(FillTestItems(*conn, 8), S_OK);
        book = std::make_shared<TTestSqlBook>();
        book->SetDataConn(conn);
        list = std::make_shared<TTestItemList>();
        list->SetAccountBook(book);
        source = RefOf(static_cast<IAccountBookSyntax*>(list.get()));
        form.resize(360, 160);
        edit = new TElementEdit(&form);
        other = new QLineEdit(&form);
        edit->setGeometry(10, 10, 240, 26);
        other->setGeometry(10, 44, 240, 26);
        edit->SetSelectFunction(TElementEdit::ProgramPicker(source));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kAnswerWaitMs));
    }
    void TearDown() override
    {
        // The fixture's members live until after TearDown, so the list is parted from its book
        // here, before the base fixture ends.
        list->SetAccountBook(nullptr);
        // The picker is set on the class, not on an object of this fixture, so it would outlast
        // the test if it were not emptied here.
        TTindarelProgam::SetElementPicker({});
        ProgramFixture::TearDown();
    }
    // Runs `drive` on the select window once it is shown.
    void WhenSelectWindowShows(std::function<void(TFmSelect&)> drive)
    {
        // Cleared on each arming, so a second window in the same test cannot pass on the `true`
        // left by the first.
        shown = false;
        // The timer fires once, at the next turn of an event loop. When the following action opens
        // the window, that turn is the window's own loop. Whatever `drive` captures by reference
        // must still exist then.
        QTimer::singleShot(0, [this, drive] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TFmSelect*>(w); f && f->isVisible()) {
                    shown = true;
                    drive(*f);
                    // Leaving after the first match matters: `drive` usually closes the window,
                    // and the remaining pointers in the list may no longer be valid.
                    return;
                }
        });
    }
    // A null element gives an empty caption, so a missing row shows up as a failed comparison
    // instead of a crash.
    QString CaptionOf(const Ref<IInterface>& element) { return element ? query<IElement>(element)->GetCaption() : QString(); }
    QUuid IIDOf(const Ref<IInterface>& element) { return element ? query<IUniqueObject>(element)->GetIID() : QUuid(); }

    Ref<TSqliteDataConn> conn;
    Ref<TTestSqlBook> book;
    Ref<TTestItemList> list;
    Ref<IInterface> source;
    // Members are destroyed in reverse order, so the form and its two child edits go before the
    // source, list, book and connection they pick from.
    QWidget form;
    TElementEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    bool shown = false;
};

}  // namespace

TEST_F(ElementPickTest, DoubleClickOpensTheSelectWindowAndHoldsTheChosenRow)
{
    QString chosen;
    WhenSelectWindowShows([&](TFmSelect& f) {
        auto* rows = f.List();
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_Down);  // the first row
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Down);
        // Read before Return is pressed, while the window and its current row still exist. Three
        // Downs end on the third row, 项00003.
        chosen = CaptionOf(rows->GetRowAt(rows->currentIndex().row()));
        QTest::keyClick(rows, Qt::Key_Return);
    });
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(20, edit->height() / 2));
    ASSERT_TRUE(shown);
    EXPECT_EQ(chosen, QStringLiteral("项00003"));
    ASSERT_TRUE(edit->HasElement());
    EXPECT_EQ(edit->text(), QStringLiteral("项00003"));
    EXPECT_EQ(edit->Hint(), QStringLiteral("项00003"));
    EXPECT_EQ(edit->BackgroundColor(), QColor(166, 202, 240));
    // The held element is the book's row.
    Ref<IInterface> row;
    // Looking the held IID up in the source ties the edit to a row of the book, which comparing
    // captions alone would not.
    ASSERT_EQ(query<IFilterAble>(source)->FindByIID(edit->GetElementIID(), nullptr, row), S_OK);
    EXPECT_EQ(CaptionOf(row), QStringLiteral("项00003"));

    // Cancelling the window keeps what is held.
    WhenSelectWindowShows([](TFmSelect& f) { QTest::keyClick(f.List(), Qt::Key_Escape); });
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(20, edit->height() / 2));
    ASSERT_TRUE(shown);
    EXPECT_EQ(edit->text(), QStringLiteral("项00003"));
    EXPECT_TRUE(edit->HasElement());
}

TEST_F(ElementPickTest, EnterOnAWordThatNamesOneRowPicksItWithoutTheWindow)
{
    // If the window did open, this would close it, so the test would fail on `shown` instead of
    // waiting in the window's loop.
    WhenSelectWindowShows([](TFmSelect& f) { f.done(2); });
    edit->setFocus(Qt::TabFocusReason);
    TypeText(edit, QStringLiteral("00006"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Lets the zero-delay timer fire now, with no window open. Left pending, it could fire in the
    // second half and close the window that is expected there.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(edit->text(), QStringLiteral("项00006"));
    ASSERT_TRUE(edit->HasElement());

    // A word that names several rows opens the window on them.
    int offered = -1;
    WhenSelectWindowShows([&](TFmSelect& f) {
        // All eight captions, 项00001 to 项00008, contain "0000", so the word narrows nothing and 8
        // rows are offered.
        offered = f.List()->GetRowCount();
        f.List()->setFocus();
        QTest::keyClick(f.List(), Qt::Key_Down);
        QTest::keyClick(f.List(), Qt::Key_Down);
        QTest::keyClick(f.List(), Qt::Key_Return);
    });
    // Selects the old text so that typing replaces it; otherwise "0000" would be added to 项00006.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    TypeText(edit, QStringLiteral("0000"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(shown);
    EXPECT_EQ(offered, 8);
    EXPECT_EQ(edit->text(), QStringLiteral("项00002"));
}

// The select window's status bar speaks of the list it shows: after a row
// of eight was chosen, a word that filters the list to fewer rows is
// counted anew, not "第3条/共8条" of the list before.
TEST_F(ElementPickTest, TheStatusBarCountsTheRowsAWordFiltersTheListTo)
{
    QStringList said;
    WhenSelectWindowShows([&](TFmSelect& f) {
        TCellView* view = f.List();
        // Rows count from 0, so index 2 is the third row. visualRect answers in viewport
        // coordinates, which is why the click goes to the viewport.
        const QRect third = view->visualRect(view->Model()->index(2, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, third.center());
        said << f.StatusPanelText();
        f.SearchBox()->setFocus();
        QTest::keyClicks(f.SearchBox(), QStringLiteral("00007"));
        QApplication::processEvents();
        said << f.StatusPanelText() << QString::number(view->Model()->rowCount());
        // Closes the window without a choice, which lets the double click below return.
        f.reject();
    });
    QTest::mouseDClick(edit, Qt::LeftButton);
    ASSERT_TRUE(shown);
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said[0], QStringLiteral("第3条/共8条"));
    EXPECT_EQ(said[2], QStringLiteral("1"));
    // Both wordings are right for one row: a plain count when no row is current, or the position
    // when the first one is.
    EXPECT_TRUE(said[1] == QStringLiteral("1条纪录") || said[1] == QStringLiteral("第1条/共1条")) << said[1].toStdString();
}

TEST_F(ElementPickTest, PickedRowsKeepTheirOrderThroughTheIIDListText)
{
    auto* places = new TElmentListEdit(&form);
    places->setGeometry(10, 80, 300, 40);
    places->show();
    WhenSelectWindowShows([&](TFmSelect& f) {
        auto* rows = f.List();
        const auto click = [rows](int row, Qt::KeyboardModifiers modifiers) {
            const QRect cell = rows->visualRect(rows->Model()->index(row, 0));
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, modifiers, cell.center());
        };
        // Rows 4, 1 and 6 are clicked in that order, Ctrl adding to the selection. The picked list
        // comes back in row order instead: 项00002, 项00005, 项00007.
        click(4, {});
        click(1, Qt::ControlModifier);
        click(6, Qt::ControlModifier);
        QTest::keyClick(rows, Qt::Key_Return);
    });
    Ref<IInterfaceList> picked;
    ASSERT_EQ(program->SelectElements(source, QString(), picked), S_OK);
    ASSERT_TRUE(shown);
    places->AddElements(picked);
    places->AddElements(picked);  // again: nothing doubles
    EXPECT_EQ(places->toPlainText(), QStringLiteral("项00002; 项00005; 项00007"));
    const QString xml = places->Get_IIDListXML();

    // Read back through the book's list.
    TElmentListEdit again(&form);
    // The XML carries identities, and this function turns an IID back into an element. A failed
    // lookup leaves `element` null.
    again.LoadIIDListXML(xml, [this](const QUuid& iid) {
        Ref<IInterface> element;
        query<IFilterAble>(source)->FindByIID(iid, nullptr, element);
        return element;
    });
    EXPECT_EQ(again.toPlainText(), places->toPlainText());
    EXPECT_EQ(again.Get_IIDListXML(), xml);
    // Compares identities rather than pointers, since a row read back need not be the same object.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(IIDOf(again.Elements()->Get(i)), IIDOf(places->Elements()->Get(i)));
}
