// Small things a first week met in the real main window: a card's context
// commands leave it as its stored row now reads (反核 takes the recheck
// line away at once), a price heading picked since the form opened is read
// whole from its start, an agreement list opened again totals the
// adjustments its column shows, and a document kind's node is refreshed
// from its menu as from the tool bar, its lists read anew when next shown.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "core/FormatRoutines.h"
#include "core/TickCount.h"
#include "hosts/AdvHostFactorExtPriceElement.h"
#include "hosts/AdvHostProviderAgreementElement.h"
#include "hosts/FmHostFactorExtPrice.h"
#include "hosts/HostProviderAgreementManager.h"
#include "hosts/HostWindowFixture.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "shell/FmSelect.h"
#include "support/PopupDriver.h"
#include "support/Screenshot.h"
#include "support/SelectWindowSteps.h"
#include "support/TestText.h"
#include "support/WaitFor.h"
#include "support/FixtureWrites.h"

namespace {

// Plays a newcomer's steps in the real main window with menus, tree clicks, the tool bar and the
// picker, then compares what the screen says with the stored rows or with figures worked out from
// them. The tests open a book with OpenBook and end with CloseAccountBook, so a window's lists and
// cards start unread. ChooseOnNode and ClickNode drive the navigator tree, and Amount turns a
// cell's text back into money so that a row can be summed independently of the status bar. Where a
// click opens a dialog, its handler is registered first and hands its findings out through
// captured variables.
class FirstWeekSmallThingsTest : public HostWindowFixture {
protected:
    // The node's menu item chosen after a right click; false when the menu
    // offers it not, or greyed.
    static bool ChooseOnNode(TFolderView& tree, QTreeWidgetItem* node, const QString& text)
    {
        // The node must be scrolled into view first: visualItemRect answers in viewport
        // coordinates, and a click at a point outside the viewport would miss the node.
        tree.scrollToItem(node);
        RightClick(tree.viewport(), tree.visualItemRect(node).center());
        QMenu* menu = nullptr;
        // The condition both fetches the popup and tests it, so menu is set as soon as the wait
        // succeeds. After two seconds without a menu it is still null and the choice counts as
        // failed.
        WaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000);
        if (!menu)
            return false;
        QAction* item = MenuAction(menu, text);
        // MenuAction may find nothing, hence the null test before isEnabled. The answer is fixed
        // before Return is pressed, so it does not depend on what the command does to the menu.
        const bool chosen = item && item->isEnabled();
        if (chosen) {
            // Return triggers the active entry of a QMenu, so the wanted item has to be made
            // active first.
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            // A popup left open would keep the mouse and keyboard to itself and swallow the test's
            // next clicks.
            menu->close();
        }
        QApplication::processEvents();
        return chosen;
    }
    static void ClickNode(TFolderView& tree, QTreeWidgetItem* node)
    {
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
        // The condition is never true, so this waits out its full time while events run: three
        // times the tree's change delay, enough for the delayed change of node to take place.
        WaitFor([] { return false; }, 3 * TFolderView::ChangeDelayMs);
    }
    static Currency Amount(const QString& text)
    {
        return Currency::FromDouble(QString(text).remove(QLatin1Char(',')).toDouble());
    }
};

TEST_F(FirstWeekSmallThingsTest, TheCardsContextCommandsLeaveItAsItsStoredRowNowReads)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    auto receipt = Receive(window, QStringLiteral("R-K1"), QStringLiteral("K-1"));
    ASSERT_EQ(window.OpenElement(std::static_pointer_cast<IHostVoucherElement>(receipt)), S_OK);
    QApplication::processEvents();
    // The order matters, because both commands work on the same card: the second undoes the
    // recheck that the first one made.
    const struct Case {
        const char* command;
        int stored;
        bool rechecked;  // the card's footer names the rechecker
    } cases[] = {
        {"复核(&K)", VoucherStatus::Rechecked, true},
        {"反核(&Q)", VoucherStatus::Posted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(ChooseContextCommand(window, QString::fromUtf8(c.command)));
        // The status comes straight from the data base, so the card is measured against what was
        // stored and not against its own earlier text.
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from V_HostInStorage where SN='R-K1'")).toInt(), c.stored);
        const QString card = Browser(window)->toPlainText();
        // Comparing contains() with the flag demands the rechecker's line in the first case and
        // its absence in the second.
        EXPECT_EQ(card.contains(QStringLiteral("复核:系统管理员")), c.rechecked) << U(card);
        // The maker's line must survive both commands. Without this, a card that had gone blank
        // would pass the check that the recheck line is gone.
        EXPECT_TRUE(card.contains(QStringLiteral("制单:系统管理员"))) << U(card);
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("first-week-card-unchecked.png")));
    window.CloseAccountBook();
}

TEST_F(FirstWeekSmallThingsTest, AHeadingPickedSinceTheFormOpenedIsReadWholeFromItsStart)
{
    RegisterSelectWindow();
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    QString shown, picked;
    // The cursor starts at -1, which a line edit does not report, so a 0 at the end can only have
    // been read from the box.
    int cursor = -1, textWidth = 0, room = 0;
    bool seen = false;
    // Registered ahead of the click further down that opens the form; the block runs when the form
    // shows, and its results are judged after the form is closed.
    WhenDialogShown<TFmHostFactorExtPrice>([&](TFmHostFactorExtPrice* form) {
        seen = true;
        // The heading is made while the form is open (in the picker's folder).
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("EPriceHeading"),
                      {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("SerialCode"), QStringLiteral("HeadingName"),
                       QStringLiteral("Direction")},
                      {conn->GuidToSql(NewGUID()), conn->GuidToSql(TavRegisters::PriceDownHeadings), conn->QuotedStr(QStringLiteral("01")),
                       conn->QuotedStr(QStringLiteral("厂家返利降价")), QStringLiteral("0")})),
                  S_OK);
        WhenSelectWindowShows([&](TFmSelect& select) {
            // "降价科目", then its one heading.
            auto* list = select.List();
            list->setFocus();
            list->setCurrentIndex(list->Model()->index(1, 0));
            QTest::keyClick(list, Qt::Key_Return);
            // Return enters the folder and its rows replace the list's. Waiting for the count and
            // the name together keeps the next lines from reading the rows that stood there
            // before.
            WaitFor([&] {
                return list->Model()->rowCount() == 1
                       && list->Model()->data(list->Model()->index(0, 1), Qt::DisplayRole).toString() == QStringLiteral("厂家返利降价");
            }, 5000);
            picked = list->Model()->data(list->Model()->index(0, 1), Qt::DisplayRole).toString();
            list->setCurrentIndex(list->Model()->index(0, 0));
            QTest::keyClick(list, Qt::Key_Return);
        });
        QTest::mouseClick(form->HeadingBox()->Button(), Qt::LeftButton);
        QApplication::processEvents();
        QLineEdit* box = form->HeadingBox()->lineEdit();
        shown = box->text();
        // QLineEdit::setText leaves the cursor at the end, which makes a long text show its tail.
        // Position 0 means the box was turned back to the beginning.
        cursor = box->cursorPosition();
        textWidth = box->fontMetrics().horizontalAdvance(shown);
        room = box->contentsRect().width() - 4;  // the edit's own margin either side
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("first-week-heading-whole.png")));
        // Nothing else in the test closes the form, so the handler must do it.
        form->done(QDialog::Rejected);
    });
    QTabWidget* tabs = window.TaskTabs();
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    QTest::mouseClick(tabs->widget(2)->findChild<QToolButton*>(QStringLiteral("AcHostFactorExtPrice")), Qt::LeftButton);
    QApplication::processEvents();
    // If the form never came up, the values below would still be the ones they started with, so
    // this has to be settled first.
    ASSERT_TRUE(seen);
    ASSERT_EQ(U(picked), U(QStringLiteral("厂家返利降价")));
    EXPECT_EQ(U(shown), U(QStringLiteral("降价 - 厂家返利降价")));
    EXPECT_EQ(cursor, 0) << "from its start";
    EXPECT_LE(textWidth, room) << "whole";
    window.CloseAccountBook();
}

TEST_F(FirstWeekSmallThingsTest, AnAgreementListOpenedAgainTotalsTheAdjustmentsItsColumnShows)
{
    // The heading's IID is kept because the price cut further down is entered under it. The row
    // goes into the book file before the main window opens the book.
    const QUuid lowering = NewGUID();
    OnBookFile([&](ISqlDataConn& own) {
        ASSERT_EQ(Fixture(own)->ExecuteNoRecords(own.InsertSql(QStringLiteral("EPriceHeading"),
                                                     {QStringLiteral("IID"), QStringLiteral("HeadingName"), QStringLiteral("Direction")},
                                                     {own.GuidToSql(lowering), own.QuotedStr(QStringLiteral("降价")), QStringLiteral("0")})),
                  S_OK);
    });
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QUuid host = ReceiveIn(window, QStringLiteral("TJ-9"));
    SaveAgreement(window, host, QStringLiteral("HT-9"), Currency::FromInt(100000));
    auto list = ListOfKind<THostProviderAgreementManager>(window, TavKinds::HostProviderAgreement, QStringLiteral("所有主机结算合同"));
    ASSERT_TRUE(list);
    // What the list shows: the total of the status bar and the row's own sum of its amounts.
    const auto open = [&] {
        EXPECT_EQ(window.OpenElement(list), S_OK);
        QApplication::processEvents();
    };
    // Adds the four amount columns of the first row, giving a total that owes nothing to the
    // status bar. After the cut it is 100000 + 0 + 0 - 2000 = 98000.
    const auto rowTotal = [&] {
        Currency total;
        for (const char* caption : {"主机结算价", "保证金", "运费", "调价"})
            total += Amount(Cell(window, 0, QString::fromUtf8(caption)));
        return total;
    };
    const auto statusTotal = [&] { return window.StatusText().section(QLatin1Char('|'), 0, 0); };
    open();
    EXPECT_EQ(U(statusTotal()), U(QStringLiteral("合计=10万")));
    EXPECT_EQ(rowTotal(), Currency::FromInt(100000));

    // A price cut of the host, entered while the list stands, and the list
    // opened again a while later: its column and its total still agree.
    window.OpenHomePage();
    SavePriceCut(window, host, QStringLiteral("TJ-9"), Currency::FromInt(2000), lowering);
    {
        // The clock starts from the real tick count, so time only moves forward, and then jumps
        // 60000 ms without a wait. The braces end its life before the book is closed.
        ManualTickClock clock(GetTickCount64());
        clock.Advance(60000);
        open();
        // The expected total is built from the row itself, not from a fixed figure: what matters
        // here is that column and total agree, whether or not the list was read again.
        EXPECT_EQ(U(statusTotal()), U(QStringLiteral("合计=%1").arg(FormatMoneyShort(rowTotal()))));
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("first-week-agreements-again.png")));

        // 刷新 reads the list: both show the cut.
        QWidget* refresh = ToolBarButton(window, QStringLiteral("acRefresh"));
        ASSERT_TRUE(refresh);
        QTest::mouseClick(refresh, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(U(Cell(window, 0, QStringLiteral("调价"))), U(QStringLiteral("-2,000.00")));
        EXPECT_EQ(U(statusTotal()), U(QStringLiteral("合计=9.8万")));
        EXPECT_EQ(rowTotal(), Currency::FromInt(98000));
    }
    window.CloseAccountBook();
}

TEST_F(FirstWeekSmallThingsTest, AKindsNodeIsRefreshedFromItsMenuAsFromTheToolBarAndItsListsReadAnew)
{
    const struct Case {
        const char* how;
        bool fromMenu;
    } cases[] = {{"the node's menu", true}, {"the tool bar", false}};
    // Kept outside the loop because the book outlives each window: the first pass expects 0 rows
    // and then 1, the second 1 and then 2.
    int received = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TFmMain window;
        auto conn = OpenBook(window);
        ASSERT_TRUE(conn) << U(messages.join('\n'));
        TFolderView* tree = Navigator(window);
        ASSERT_TRUE(tree);
        QTreeWidgetItem* logistics = ChildNamed(tree->topLevelItem(0), QStringLiteral("物流管理"));
        QTreeWidgetItem* kind = ChildNamed(logistics, QStringLiteral("主机入库单"));
        ASSERT_TRUE(kind) << U(ChildTexts(logistics).join(' '));
        // Both levels must be open, since an item inside a collapsed branch has no rectangle to
        // click.
        logistics->setExpanded(true);
        kind->setExpanded(true);
        QTreeWidgetItem* month = ChildNamed(kind, QStringLiteral("本月主机入库单"));
        ASSERT_TRUE(month) << U(ChildTexts(kind).join(' '));
        ClickNode(*tree, month);
        // This baseline proves the month's list was read before the new receipt, so a higher count
        // later can only come from reading it anew.
        ASSERT_EQ(U(window.StatusText().section(QLatin1Char('|'), -1)), U(QStringLiteral("共 %1 条").arg(received)));
        // A receipt saved since the list was read, and the kind's node refreshed.
        ++received;
        Receive(window, QStringLiteral("R-N%1").arg(received), QStringLiteral("N-%1").arg(received));
        // Makes the kind's node the current one, which the tool bar's refresh acts on, and takes
        // the month's list off the screen.
        ClickNode(*tree, kind);
        ASSERT_EQ(U(query<IElement>(Current(window))->GetCaption()), U(QStringLiteral("主机入库单")));
        if (c.fromMenu) {
            EXPECT_TRUE(ChooseOnNode(*tree, kind, QStringLiteral("刷新(&R)")));
        } else {
            QWidget* refresh = ToolBarButton(window, QStringLiteral("acRefresh"));
            ASSERT_TRUE(refresh);
            QTest::mouseClick(refresh, Qt::LeftButton);
            QApplication::processEvents();
        }
        ClickNode(*tree, month);
        EXPECT_EQ(U(query<IElement>(Current(window))->GetCaption()), U(QStringLiteral("本月主机入库单")));
        EXPECT_EQ(U(window.StatusText().section(QLatin1Char('|'), -1)), U(QStringLiteral("共 %1 条").arg(received)));
        EXPECT_EQ(U(Cell(window, 0, QStringLiteral("单据编号"))), U(QStringLiteral("R-N%1").arg(received))) << "newest first";
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("first-week-kind-refreshed.png")));
        window.CloseAccountBook();
    }
}

} // namespace
