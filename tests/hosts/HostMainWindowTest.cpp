// The receipt into storage in the real main window, driven as a user would:
// log in through the dialog, open this month's receipts, make a receipt from
// the list's menu through the form, find it in the list and on its card, and
// void it from the card's menu. Screenshots of the form and of the card.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "basic/RegisterBookFixture.h"
#include "core/BalloonHint.h"
#include "core/DateRanges.h"
#include "core/Guid.h"
#include "data/DataConn.h"
#include "data/HostDbVoucherCollection.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "data/SQLVoucherOP.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "grid/CellsetDataObject.h"
#include "grid/CellsetOp.h"
#include "hosts/DateRangeHostInStorage.h"
#include "platform/GbkCodec.h"
#include "hosts/FilterHostCollection.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostInStorageManager.h"
#include "hosts/HostWindowFixture.h"
#include "hosts/HostsRegistration.h"
#include "product/ProductShell.h"
#include "product/TaskPanel.h"
#include "product/TavBookCreator.h"
#include "product/TavHostVoucherManager.h"
#include "product/TavVoucherKinds.h"
#include "shell/FmMain.h"
#include "shell/FolderView.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/CaughtWorkbooks.h"
#include "support/CommandBarSteps.h"
#include "support/PopupDriver.h"
#include "support/ProductProgram.h"
#include "support/Screenshot.h"
#include "support/TestHome.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"
#include "support/WindowSteps.h"
#include "support/XlsxRead.h"
#include "support/FixtureWrites.h"

namespace {

// The tests drive a real TFmMain: they open a book, click and type as a user does, and then
// compare the shown page with the database, the clipboard or a written file. Dialogs and menus are
// answered by handlers that are set before the step that opens them. Window helpers such as Grid,
// Browser and Current are asked again after a page change, because opening an element replaces
// what the window shows. The book is closed at the end of each test, while its window still
// exists.
class HostMainWindowTest : public HostWindowFixture {};

} // namespace

TEST_F(HostMainWindowTest, AHostIsReceivedFoundOnItsCardAndVoided)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));

    // This month's receipts, empty.
    auto book = query<IOrvikAccountBookElement>(window.AccountBook());
    // The month is taken from the book's own day, the one the document number is checked against
    // below. Noon only completes the date to the date and time that MonthRangeOf takes.
    auto list = std::make_shared<TDateRangeHostInStorage>(MonthRangeOf(QDateTime(book->GetOpNow(), QTime(12, 0))),
                                                          QStringLiteral("本月"));
    list->SetAccountBook(window.AccountBook());
    EXPECT_EQ(list->GetCaption(), QStringLiteral("本月主机入库单"));
    ASSERT_EQ(window.OpenElement(list), S_OK);
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    QApplication::processEvents();
    EXPECT_EQ(grid->Model()->rowCount(), 0);

    // A receipt through the list's menu and the form.
    const QString serial = QStringLiteral("SD16-'%<i>7</i>");
    bool formSeen = false;
    // The handler has to be in place before the menu entry is chosen, since it works while the
    // form is up. If the form never came, its checks would be skipped without a word, and formSeen
    // turns that into a failure.
    WhenDialogShown<TFmHostInStorage>([&](TFmHostInStorage* form) {
        formSeen = true;
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        EXPECT_TRUE(form->NumberBox()->text().startsWith(book->GetOpNow().toString(QStringLiteral("yyyy-MM-dd-"))))
            << U(form->NumberBox()->text());
        // The entries are picked by the IID stored with them, not by position. findData answers -1
        // for an IID that is not offered, which would leave the box without a choice and the form
        // incomplete.
        form->ProviderBox()->setCurrentIndex(form->ProviderBox()->findData(provider));
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(salePlace));
        // The serial holds a quote, a percent sign and markup on purpose. The quote must survive
        // the SQL that stores it, and the markup must appear on the card as typed text.
        TypeText(form->SerialBox(), serial);
        TypeText(form->EngineSerialBox(), QStringLiteral("E-88"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-in-storage-form.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    // The right-click lands ten pixels above the bottom edge, on the blank part of the empty list,
    // so the menu is the list's own and not that of a row.
    const QStringList menu = RightClickAndChoose(grid->viewport(), QPoint(20, grid->viewport()->height() - 10),
                                                  QStringLiteral("新建 主机入库单 (&N)"));
    EXPECT_TRUE(menu.contains(QStringLiteral("新建 主机入库单 (&N)"))) << U(menu.join(' '));
    QApplication::processEvents();
    ASSERT_TRUE(formSeen);
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostInStorage")).toInt(), 1);
    // Saving one receipt writes two rows: the document and the host it brings in. Voiding at the
    // end of the test has to undo the second.
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from CHostObject")).toInt(), 1);
    // The host's IID is made during the save, so it is read from the stored row. It then checks
    // the card's receipt and selects the host for its own list of receipts.
    const QUuid host(conn->QueryValue(QStringLiteral("select Host_IID from V_HostInStorage")).toString());
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Host_serial_number from CHostObject")).toString(), serial);

    // The saved receipt opens on its card, the typed text escaped.
    auto receipt = query<IHostInStorageElement>(Current(window));
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->GetHostIID(), host);
    QTextBrowser* browser = Browser(window);
    ASSERT_TRUE(browser);
    QApplication::processEvents();
    EXPECT_TRUE(browser->toPlainText().contains(serial)) << U(browser->toPlainText());
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("山推厂")));
    // The card names where the host was put, as the list does.
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("停放网点\t一号库")) ||
                browser->toPlainText().contains(QStringLiteral("停放网点\n一号库")))
        << U(browser->toPlainText());
    // This goes with the plain text check above. The plain text shows that the serial is readable
    // in full, and the HTML source shows that its tags were not taken over as tags.
    EXPECT_FALSE(browser->toHtml().contains(QStringLiteral("<i>7</i>")));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-in-storage-card.png")));

    // Back in the list: one row with the host's serial number.
    window.Action(QStringLiteral("acprior"))->trigger();
    QApplication::processEvents();
    // Going back changes the page, so the table is asked for again instead of using the pointer
    // from before the receipt was opened.
    grid = Grid(window);
    ASSERT_EQ(grid->Model()->rowCount(), 1);
    EXPECT_GE(RowShowing(*grid, 3, serial), 0);
    // The host's own list of receipts has it too.
    auto hostList = std::make_shared<THostDbVoucherCollection>(std::make_shared<THostInStorageConvert>(window.AccountBook()));
    hostList->SetAccountBook(window.AccountBook());
    // This list is bound to one host instead of a range of dates. It holds the same single
    // receipt, reached through the host.
    hostList->SetHost(query<ITavAccountBookElement>(window.AccountBook())->GetHost(host));
    ASSERT_EQ(window.OpenElement(hostList), S_OK);
    QApplication::processEvents();
    ASSERT_EQ(Grid(window)->Model()->rowCount(), 1);
    window.Action(QStringLiteral("acprior"))->trigger();
    QApplication::processEvents();

    // Open the row, then "作废" from the card's menu.
    grid = Grid(window);
    OpenRow(*grid, 0);
    ASSERT_TRUE(query<IHostInStorageElement>(Current(window)));
    browser = Browser(window);
    const QStringList cardMenu = RightClickAndChoose(browser->viewport(), QPoint(30, 30), QStringLiteral("作废(&D)"));
    EXPECT_TRUE(cardMenu.contains(QStringLiteral("作废(&D)"))) << U(cardMenu.join(' '));
    QApplication::processEvents();
    // Voiding keeps the document's row and marks it with Status -5. The host that came in with it
    // is deleted, and one row in the log of voided documents records the step.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from V_HostInStorage")).toInt(), -5) << U(messages.join('\n'));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from CHostObject")).toInt(), 0);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from LInvalidLog")).toInt(), 1);
    window.CloseAccountBook();
}

TEST_F(HostMainWindowTest, TheReceiptsNodeOpensFromTheNavigatorWithItsLists)
{
    TFmMain window;
    // The tree is clicked at real positions further down, so the window must have a size and be on
    // screen before the items have usable rectangles.
    window.resize(1100, 700);
    window.show();
    // The answer to the login is arranged first, because the dialog comes up inside the next call
    // and that call does not return until it is answered.
    AnswerLogin(QStringLiteral("Administrator"), QStringLiteral("secret"));
    window.OpenAccountBookLink(QStringLiteral("LITE:") + bookFile);
    ASSERT_TRUE(window.AccountBook()) << U(messages.join('\n'));
    window.activateWindow();

    // One receipt of today, through the document operations.
    auto receipt = std::make_shared<TAdvHostInStorageElement>();
    receipt->SetAccountBook(window.AccountBook());
    // The order is book, InitNew, own fields, Save. The fields are filled after InitNew so that
    // its starting values cannot replace them.
    receipt->InitNew();
    receipt->SetSN(QStringLiteral("NAV-1"));
    receipt->Record().Provider_IID = provider;
    receipt->Record().Host_model_IID = model;
    receipt->Record().Host_serial_number = QStringLiteral("N-1");
    receipt->Record().SalePlace_IID = salePlace;
    receipt->Record().Location = QStringLiteral("一号库");
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);

    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* cargo = ChildNamed(tree->topLevelItem(0), QStringLiteral("物流管理"));
    ASSERT_TRUE(cargo) << U(ChildTexts(tree->topLevelItem(0)).join(' '));
    // An item under a closed parent has no rectangle in the tree. The branch is opened first and
    // the item then scrolled into view, or the click below would hit nothing.
    cargo->setExpanded(true);
    QTreeWidgetItem* node = ChildNamed(cargo, QStringLiteral("主机入库单"));
    ASSERT_TRUE(node) << U(ChildTexts(cargo).join(' '));
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    ASSERT_TRUE(WaitFor(
        [&] {
            auto current = query<IUniqueObject>(Current(window));
            // The node's element is recognised by the type's IID and not by its caption. WaitFor
            // is used because the page may open some time after the click has returned.
            return current && current->GetIID() == THostInStorageElement::TypeIID;
        }));
    node->setExpanded(true);
    // The first four lists must come in this order. Whatever follows them under the node is left
    // open by mid(0, 4).
    EXPECT_EQ(ChildTexts(node).mid(0, 4), (QStringList{QStringLiteral("本周主机入库单"), QStringLiteral("本月主机入库单"),
                                                     QStringLiteral("上月主机入库单"), QStringLiteral("本年主机入库单")}))
        << U(ChildTexts(node).join(' '));
    QTextBrowser* browser = Browser(window);
    ASSERT_TRUE(browser);
    QApplication::processEvents();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("本月主机入库单"))) << U(browser->toPlainText());
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-in-storage-manager.png")));

    // This month's list of the node shows the receipt.
    QTreeWidgetItem* month = ChildNamed(node, QStringLiteral("本月主机入库单"));
    ASSERT_TRUE(month);
    tree->scrollToItem(month);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(month).center());
    ASSERT_TRUE(WaitFor(
        [&] {
            auto current = query<IUniqueObject>(Current(window));
            return current && current->GetIID() == THostInStorageManager::ThisMonthIID;
        }));
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Model()->rowCount(), 1);
    // Column 0 of the receipts' list holds the document number. RowShowing gives the row, with a
    // negative answer when no row shows the text.
    EXPECT_GE(RowShowing(*grid, 0, QStringLiteral("NAV-1")), 0);
    window.CloseAccountBook();
}

TEST_F(HostMainWindowTest, HostsAreFoundByTypingInTheQuickSearchBoxAndTheTaskPanel)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    // The hosts are written straight into their table, without receipts, since the search reads
    // hosts. "A120" and "9912" contain "12" and the third does not, so the first search must give
    // two rows.
    for (const QString& serial : {QStringLiteral("A120"), QStringLiteral("9912"), QStringLiteral("X'5%_1")})
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("CHostObject"),
                      {QStringLiteral("IID"), QStringLiteral("Provider_IID"), QStringLiteral("Host_model_IID"),
                       QStringLiteral("Host_serial_number"), QStringLiteral("Engine_serial_number"),
                       QStringLiteral("Location")},
                      {conn->GuidToSql(NewGUID()), conn->GuidToSql(provider), conn->GuidToSql(model),
                       conn->QuotedStr(serial), conn->QuotedStr(QStringLiteral("E-") + serial),
                       conn->QuotedStr(QStringLiteral("一号库"))})),
                  S_OK);

    // The quick-search box: pick "by host number" from its menu, type, Enter.
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("ESearchWord"));
    auto* menu = window.findChild<QMenu*>(QStringLiteral("ppmSearch"));
    ASSERT_TRUE(box && menu);
    QStringList offered;
    // exec does not return while the menu is open, so the handler that reads and picks the entries
    // is set before it.
    WhenMenuShows([&](QMenu* shown) {
        for (QAction* a : shown->actions())
            offered << a->text();
        if (QAction* pick = MenuAction(shown, QStringLiteral("通过主机号搜索")))
            pick->trigger();
        // Triggering an action from code does not close the menu. Without this line exec would go
        // on waiting, also when the wanted entry is not there.
        shown->close();
    });
    menu->exec(box->mapToGlobal(QPoint(0, box->height())));
    EXPECT_TRUE(offered.contains(QStringLiteral("通过三包单号搜索"))) << U(offered.join(' '));
    // The choice is kept by the account book, which is what the Return key in the search box goes
    // by afterwards.
    EXPECT_EQ(query<IOrvikAccountBookElement>(window.AccountBook())->GetSearchCaption(), QStringLiteral("通过主机号搜索"));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    auto found = std::dynamic_pointer_cast<TFilterHostCollection>(Current(window));
    ASSERT_TRUE(found) << "the search's list is shown";
    // The caption repeats the typed word in quotes, so it also shows that this search produced the
    // page and not an earlier one.
    EXPECT_EQ(found->GetCaption(), QStringLiteral("机号 包含 '12' 主机列表"));
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    QApplication::processEvents();
    EXPECT_EQ(grid->Model()->rowCount(), 2);
    EXPECT_GE(RowShowing(*grid, 2, QStringLiteral("A120")), 0);
    EXPECT_GE(RowShowing(*grid, 2, QStringLiteral("9912")), 0);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-quick-search.png")));

    // Quotes, % and _ typed into the box are matched as they stand.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("'5%_"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    found = std::dynamic_pointer_cast<TFilterHostCollection>(Current(window));
    ASSERT_TRUE(found);
    // The third host, "X'5%_1", is the one that contains the typed characters. An unescaped quote
    // would have broken the statement and given no row.
    EXPECT_EQ(found->GetCollection()->GetItems()->Count(), 1);

    // The task panel's search page: a host number without a model.
    const auto [number, begin] = HostSearchOfTaskPanel(window);
    ASSERT_TRUE(number && begin);
    // "991" occurs in "9912" but not in "A120" or in the third number, so one row is expected.
    // Without a model the panel gives the same kind of list as the quick search.
    QTest::keyClicks(number, QStringLiteral("991"));
    QTest::mouseClick(begin, Qt::LeftButton);
    QApplication::processEvents();
    found = std::dynamic_pointer_cast<TFilterHostCollection>(Current(window));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetCaption(), QStringLiteral("机号 包含 '991' 主机列表"));
    grid = Grid(window);
    QApplication::processEvents();
    ASSERT_EQ(grid->Model()->rowCount(), 1);
    EXPECT_GE(RowShowing(*grid, 2, QStringLiteral("9912")), 0);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-task-panel-search.png")));
    window.CloseAccountBook();
}

// SQLite refuses a LIKE pattern of more than 50,000 bytes: a longer search
// word once gave an empty list and a log line. It is refused with a
// balloon before anything runs; a word at the limit is searched.
TEST_F(HostMainWindowTest, AnOverLongSearchWordIsRefusedBeforeTheSearchRuns)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("ESearchWord"));
    auto* menu = window.findChild<QMenu*>(QStringLiteral("ppmSearch"));
    ASSERT_TRUE(box && menu);
    WhenMenuShows([&](QMenu* shown) {
        if (QAction* pick = MenuAction(shown, QStringLiteral("通过主机号搜索")))
            pick->trigger();
        shown->close();
    });
    menu->exec(box->mapToGlobal(QPoint(0, box->height())));
    // The page before any search is remembered as an object. A refused word must leave this very
    // page in place, not open an equal one.
    const Ref<IInterface> before = Current(window);

    struct Case {
        int length;
        bool searched;
    };
    // The refused length comes first, because the accepted search replaces the page that the
    // refused one is compared with. Swapping the cases would break that comparison.
    const Case cases[] = {{kMaxSearchWordLength + 4000, false}, {kMaxSearchWordLength, true}};
    for (const Case& c : cases) {
        // A balloon left from an earlier step could satisfy the title check, so it is hidden
        // before each attempt.
        program->Balloon()->Hide();
        // The word goes in through the clipboard, as typing thousands of keys would be slow. Three
        // bytes is the most one QChar can need in UTF-8, so a word of this character at the limit
        // gives the longest pattern a word of that length can.
        QApplication::clipboard()->setText(QString(c.length, QChar(0x6C49)));  // 汉: three bytes each
        box->clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // If the box cut the pasted text, the refusal would never be put to the test. The full
        // length is therefore confirmed before Return is pressed.
        ASSERT_EQ(box->text().size(), c.length);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        auto found = std::dynamic_pointer_cast<TFilterHostCollection>(Current(window));
        EXPECT_EQ(bool(found), c.searched) << c.length;
        if (found) {
            EXPECT_EQ(found->GetCollection()->GetItems()->Count(), 0);
            // An empty list alone does not show that the search ran, since a pattern refused by
            // SQLite looks the same. An empty last error tells the two apart.
            EXPECT_TRUE(conn->GetLastError().isEmpty()) << U(conn->GetLastError());
        } else {
            EXPECT_EQ(Current(window), before);
            EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("搜索文字太长"));
            EXPECT_EQ(program->Balloon()->Prompt().join(QString()), SearchWordTooLongText());
        }
    }

    // The task panel's host number: the same rule.
    const auto [number, begin] = HostSearchOfTaskPanel(window);
    ASSERT_TRUE(number && begin);
    const Ref<IInterface> shown = Current(window);
    program->Balloon()->Hide();
    // This is the shortest refused length, one character over. The sign takes a single byte, so
    // the word has fewer bytes than the accepted one above and is refused all the same: the limit
    // counts characters.
    QApplication::clipboard()->setText(QString(kMaxSearchWordLength + 1, QLatin1Char('%')));
    number->setFocus();
    QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(begin, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Current(window), shown);
    EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("主机号太长"));
    window.CloseAccountBook();
}

TEST_F(HostMainWindowTest, TheTaskPanelFindsTheDocumentsOfTheShownHost)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    auto receipt = std::make_shared<TAdvHostInStorageElement>();
    receipt->SetAccountBook(window.AccountBook());
    receipt->InitNew();
    receipt->SetSN(QStringLiteral("R-T1"));
    receipt->Record().Provider_IID = provider;
    receipt->Record().Host_model_IID = model;
    receipt->Record().Host_serial_number = QStringLiteral("T'1");
    receipt->Record().Engine_serial_number = QStringLiteral("E1");
    receipt->Record().SalePlace_IID = salePlace;
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    ASSERT_EQ(window.OpenElement(receipt), S_OK);

    // "取当前主机" takes the model and number of the shown receipt's host.
    QTabWidget* tabs = window.TaskTabs();
    // The search page is brought to the front before its fields are used, since mouse clicks are
    // meant for visible widgets.
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    auto* take = tabs->widget(1)->findChild<QToolButton*>(QStringLiteral("acSearchGetHostInfo"));
    auto* modelBox = tabs->widget(1)->findChild<QLineEdit*>(QStringLiteral("EModelElement"));
    auto* number = tabs->widget(1)->findChild<QLineEdit*>(QStringLiteral("EHost_serial_number"));
    auto* begin = tabs->widget(1)->findChild<QPushButton*>(QStringLiteral("btBeginSearch"));
    ASSERT_TRUE(take && modelBox && number && begin);
    QTest::mouseClick(take, Qt::LeftButton);
    EXPECT_TRUE(modelBox->text().contains(QStringLiteral("SD16"))) << U(modelBox->text());
    // The quote in the number has to come back unchanged. It goes through the stored host, the
    // panel's box and then the search that follows.
    EXPECT_EQ(number->text(), QStringLiteral("T'1"));

    // With a model the host's documents are gathered from the managers.
    QTest::mouseClick(begin, Qt::LeftButton);
    QApplication::processEvents();
    auto documents = query<ICollection>(Current(window));
    ASSERT_TRUE(documents);
    // With a model filled in, the button gathers documents and not hosts, so the page is this list
    // and not the TFilterHostCollection that a number alone leads to.
    EXPECT_EQ(query<IElement>(documents)->GetCaption(), QStringLiteral("单据查询列表"));
    ASSERT_EQ(documents->GetItems()->Count(), 1);
    // The IIDs are compared because the list may hold its own object for the same stored receipt.
    EXPECT_EQ(query<IUniqueObject>(documents->GetItems()->Get(0))->GetIID(), receipt->GetIID());

    // A number the model has no host of: the begin button says so.
    const Ref<IInterface> before = Current(window);
    // keyClicks types at the cursor, so the old number is cleared first. The model taken from the
    // receipt stays, and it is what makes this a question about one definite host.
    number->clear();
    QTest::keyClicks(number, QStringLiteral("NONE"));
    QTest::mouseClick(begin, Qt::LeftButton);
    EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("请确认该主机已经入库"));
    EXPECT_EQ(program->Balloon()->Prompt().join(QString()),
              QStringLiteral("系统没有发现 %1 NONE 的主机信息").arg(modelBox->text()));
    EXPECT_EQ(Current(window), before);
    window.CloseAccountBook();
}

// The model lists its engines and equipment: choosing it in a new receipt
// offers them, followed by those its hosts already carry.
TEST_F(HostMainWindowTest, ChoosingAModelOffersItsEnginesAndEquipmentInTheReceipt)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    // Both lists are stored as one text with an entry on each line. "WD615\r\nWD618" must
    // therefore become two entries in the engine box.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update EModel set EngineModelList=%1, DisposeList=%2 where IID=%3")
                                         .arg(conn->QuotedStr(QStringLiteral("WD615\r\nWD618")),
                                              conn->QuotedStr(QStringLiteral("驾驶室空调")), conn->GuidToSql(model))),
              S_OK);
    // This host carries an engine that the model's list does not name. It should be offered after
    // the listed ones.
    Receive(window, QStringLiteral("E-1"), QStringLiteral("E-1"),
            [](TAdvHostInStorageElement& r) { r.Record().Engine_model_Name = QStringLiteral("YC6108"); });
    ASSERT_TRUE(ShowThisMonthsReceipts(window));
    // The entries are copied out of the form while it is open and compared after it has closed,
    // when its boxes may be gone.
    QStringList engines, equipment;
    WhenDialogShown<TFmHostInStorage>([&](TFmHostInStorage* form) {
        form->ModelBox()->setFocus();
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        for (int i = 0; i < form->EngineModelBox()->count(); ++i)
            engines << form->EngineModelBox()->itemText(i);
        for (int i = 0; i < form->DispositionBox()->count(); ++i)
            equipment << form->DispositionBox()->itemText(i);
        form->EngineModelBox()->showPopup();
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-in-storage-engines.png")));
        form->EngineModelBox()->hidePopup();
        // The form is left without saving, so no further receipt is made. Closing it also lets the
        // menu call that opened it come to an end.
        form->reject();
    });
    RightClickAndChoose(Grid(window)->viewport(), QPoint(20, Grid(window)->viewport()->height() - 10),
                        QStringLiteral("新建 主机入库单 (&N)"));
    QApplication::processEvents();
    // The order counts: the model's list as it was written, then the engine known from the
    // received host.
    EXPECT_EQ(engines, (QStringList{QStringLiteral("WD615"), QStringLiteral("WD618"), QStringLiteral("YC6108")}));
    // value(0) gives an empty text for an empty list, so a missing entry fails here instead of
    // reading past the end. Entries after the first are not looked at.
    EXPECT_EQ(equipment.value(0), QStringLiteral("驾驶室空调"));
    window.CloseAccountBook();
}

// From a list of hosts the task panel takes the host of the chosen row, and
// "获取更多详细信息" opens that host's card; where no host is shown it says so.
TEST_F(HostMainWindowTest, TheTaskPanelTakesTheChosenRowsHostAndOpensItsCard)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    // Receiving is what creates the hosts. Both numbers contain "T-2", so the search below finds
    // two and the choice of a row matters.
    for (const char* serial : {"T-21", "T-22"})
        Receive(window, QString::fromLatin1(serial), QString::fromLatin1(serial));
    QTabWidget* tabs = window.TaskTabs();
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    auto* take = tabs->widget(1)->findChild<QToolButton*>(QStringLiteral("acSearchGetHostInfo"));
    auto* more = tabs->widget(1)->findChild<QToolButton*>(QStringLiteral("AcMoreHostInfo"));
    auto* modelBox = tabs->widget(1)->findChild<QLineEdit*>(QStringLiteral("EModelElement"));
    auto* number = tabs->widget(1)->findChild<QLineEdit*>(QStringLiteral("EHost_serial_number"));
    ASSERT_TRUE(take && more && modelBox && number);

    // On the home page there is no host to take: a balloon says so.
    QTest::mouseClick(take, Qt::LeftButton);
    EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("取当前主机"));
    EXPECT_TRUE(number->text().isEmpty());
    // Nor more about a host without a model.
    QTest::mouseClick(more, Qt::LeftButton);
    // The take above found no host and left the model box empty, so this button has nothing to go
    // by and asks for a model.
    EXPECT_EQ(program->Balloon()->Prompt().join(QString()), QStringLiteral("请选择主机型号。"));

    // The hosts whose number contains "T-2"; the second row chosen.
    QTest::keyClicks(number, QStringLiteral("T-2"));
    // Return in the number box starts the search just as the panel's button does.
    QTest::keyClick(number, Qt::Key_Return);
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_EQ(grid->Model()->rowCount(), 2);
    // The row is looked up by its number, so the test does not depend on the order of the found
    // hosts.
    const int row = RowShowing(*grid, 2, QStringLiteral("T-22"));
    ASSERT_GE(row, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(row, 0)).center());
    QTest::mouseClick(take, Qt::LeftButton);
    EXPECT_TRUE(modelBox->text().contains(QStringLiteral("SD16"))) << U(modelBox->text());
    // The box held the typed "T-2". Taking the host replaces it with the full number of the chosen
    // row, where the first row would have given "T-21".
    EXPECT_EQ(number->text(), QStringLiteral("T-22"));

    // "获取更多详细信息": the host's card.
    QTest::mouseClick(more, Qt::LeftButton);
    QApplication::processEvents();
    auto host = query<IHostElement>(Current(window));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetSerialNumber(), QStringLiteral("T-22"));
    EXPECT_TRUE(Browser(window)->toPlainText().contains(QStringLiteral("区域:一号库"))) << U(Browser(window)->toPlainText());
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-task-panel-more.png")));
    window.CloseAccountBook();
}

// "导出至Excel" and "用 Microsoft Excel 分析" write the list as a workbook
// into the user's documents and open it with the desktop's spreadsheet
// program; where the desktop has none, the user is told where the file is.
TEST_F(HostMainWindowTest, ExportingAListWritesAWorkbookIntoTheDocumentsAndOpensOrTellsWhereItIs)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    Receive(window, QStringLiteral("X-1"), QStringLiteral("XZ500F2026A"));
    const QString documents = dir.filePath(QStringLiteral("我的文档"));
    // This object stands between the export and the desktop from here on. It directs the workbooks
    // to the given folder and notes each path that was to be opened; until opens is set, the
    // attempt counts as failed.
    TCaughtWorkbooks workbooks(documents);
    ASSERT_TRUE(ShowThisMonthsReceipts(window));

    messages.clear();
    ClickCommandBarButton(window, QStringLiteral("导出至Excel"));
    QApplication::processEvents();
    const QString workbook = QDir(documents).filePath(QStringLiteral("本月主机入库单.xlsx"));
    // The whole list is compared, so a second attempt to open the file would fail the check as
    // well.
    EXPECT_EQ(workbooks.opened, QStringList{workbook});
    ASSERT_TRUE(QFile::exists(workbook));
    // A real workbook: the list's captions, the serial as a text, the dates
    // as dates.
    const TXlsxBook book = ReadXlsx(workbook);
    ASSERT_EQ(book.SheetNames, QStringList{QStringLiteral("本月主机入库单")});
    const auto rows = book.Sheets.value(0);
    ASSERT_EQ(rows.size(), 2);
    const QStringList captions = XlsxTexts(rows).first();
    // The columns are found by their captions and not by number, so moving a column in the list
    // does not disturb the checks below.
    const int serialAt = int(captions.indexOf(QStringLiteral("主机号"))), dateAt = int(captions.indexOf(QStringLiteral("入库日期")));
    ASSERT_GE(serialAt, 0) << U(captions.join(' '));
    ASSERT_GE(dateAt, 0) << U(captions.join(' '));
    EXPECT_EQ(rows[1].value(serialAt).Text, QStringLiteral("XZ500F2026A"));
    // The serial must be stored as text. As a number cell a serial made of digits alone could lose
    // leading zeros or be rounded.
    EXPECT_EQ(rows[1].value(serialAt).Type, QStringLiteral("inlineStr"));
    EXPECT_TRUE(rows[1].value(dateAt).IsNumber());
    EXPECT_EQ(rows[1].value(dateAt).Format, QStringLiteral("yyyy-mm-dd"));
    // A date cell holds the days since 30 December 1899. For example 45352 stands for 1 March
    // 2024, and adding the cell's number to that first day must give the book's day again.
    EXPECT_EQ(QDate(1899, 12, 30).addDays(rows[1].value(dateAt).Text.toLongLong()),
              query<IOrvikAccountBookElement>(window.AccountBook())->GetOpNow());
    EXPECT_TRUE(messages.join('\n').contains(QDir::toNativeSeparators(workbook))) << U(messages.join('\n'));
    EXPECT_FALSE(messages.join('\n').contains(QStringLiteral("请安装MS Excel")));

    // With a spreadsheet program the list's own menu opens a new workbook in it.
    workbooks.opens = true;
    messages.clear();
    // Ten pixels from the top the click falls within the list's table, unlike the clicks near the
    // bottom edge that ask for a new document.
    RightClickAndChoose(Grid(window)->viewport(), QPoint(20, 10), QStringLiteral("用  Microsoft Excel  分析(&E)"));
    QApplication::processEvents();
    // The first workbook is still there, so the second gets "(2)" in its name and does not
    // overwrite it. Index 1 is the second path noted.
    EXPECT_EQ(workbooks.opened.value(1), QDir(documents).filePath(QStringLiteral("本月主机入库单(2).xlsx")));
    EXPECT_TRUE(messages.isEmpty()) << U(messages.join('\n'));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-list-exported.png")));
    window.CloseAccountBook();
}

// A workbook the user keeps is made as his other files are (the umask
// decides who may read it), and where the desktop has no opener (no
// xdg-open) the message says how to open it rather than that no
// spreadsheet program is installed.
TEST_F(HostMainWindowTest, AnExportedWorkbookHonoursTheUmaskAndTellsHowToOpenItWithoutTheDesktopsOpener)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    Receive(window, QStringLiteral("X-2"), QStringLiteral("XZ500F2026B"));
    const QString documents = dir.filePath(QStringLiteral("文档"));
    TCaughtWorkbooks workbooks(documents);
    ASSERT_TRUE(ShowThisMonthsReceipts(window));
    // A PATH with LibreOffice and without xdg-open.
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile office(bin + QStringLiteral("/libreoffice"));
    ASSERT_TRUE(office.open(QIODevice::WriteOnly));
    office.write("#!/bin/sh\nexit 0\n");
    office.close();
    office.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The PATH is replaced as a whole, which leaves the new folder as the one place to search:
    // libreoffice is found there and xdg-open is not.
    qputenv("PATH", QFile::encodeName(bin));
    // The umask holds for the whole process, and umask returns the former one. It and the PATH are
    // put back before the next ASSERT, because an early return in between would leave both changed
    // for later tests.
    const mode_t mask = ::umask(027);
    messages.clear();
    ClickCommandBarButton(window, QStringLiteral("导出至Excel"));
    QApplication::processEvents();
    ::umask(mask);
    qputenv("PATH", path);
    const QString workbook = QDir(documents).filePath(QStringLiteral("本月主机入库单.xlsx"));
    ASSERT_TRUE(QFile::exists(workbook));
    struct stat written {};
    ASSERT_EQ(::stat(QFile::encodeName(workbook).constData(), &written), 0);
    // A new file asks for 0666, and the mask 027 takes away the group's write bit and all bits of
    // others: 0640 remains. A file made as a private temporary one and then renamed would show
    // 0600.
    EXPECT_EQ(written.st_mode & 0777, 0640u) << std::oct << (written.st_mode & 0777);
    // Hidden files are listed too, so a leftover whose name begins with a dot would also be seen.
    EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("本月主机入库单.xlsx")})
        << "nothing left of the part file";
    const QString said = messages.join('\n');
    EXPECT_TRUE(said.contains(QStringLiteral("xdg-open"))) << U(said);
    EXPECT_TRUE(said.contains(QStringLiteral("libreoffice --calc"))) << U(said);
    EXPECT_FALSE(said.contains(QStringLiteral("请安装"))) << U(said);
    window.CloseAccountBook();
}

// Ctrl+A then Ctrl+C on a list copies every row of it, in each of the
// table's clipboard formats, not the text of the one cell under the cursor.
TEST_F(HostMainWindowTest, SelectingAllAndCopyingAListCopiesEveryRowInEveryFormat)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QStringList serials{QStringLiteral("XZ500F2026A001"), QStringLiteral("XZ500F2026A002"),
                              QStringLiteral("XZ500F2026A003")};
    for (int i = 0; i < serials.size(); ++i)
        Receive(window, QStringLiteral("X-%1").arg(i + 1), serials[i]);
    ASSERT_TRUE(ShowThisMonthsReceipts(window));
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Model()->rowCount(), 3);
    QApplication::clipboard()->clear();
    // The click gives the table the focus and makes one cell current. Copying just that cell is
    // the result the test has to tell apart from copying all rows.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(1, 2)).center());
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // The data belongs to the clipboard and is good until the next copy. All checks that use this
    // pointer therefore come before the second Ctrl+C below.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    const QStringList lines = data->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Four lines are the captions and three rows. A line break after the last row adds an empty
    // piece when the text is split, which SkipEmptyParts drops.
    ASSERT_EQ(lines.size(), 4) << U(data->text());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("单据编号\t"))) << U(lines[0]);
    for (const QString& serial : serials) {
        EXPECT_EQ(data->text().count(serial), 1) << U(serial);
        EXPECT_TRUE(QString::fromUtf8(data->data(CellsetMime::HtmlFormat)).contains(serial)) << U(serial);
        // The CSV format is encoded in GBK while the HTML is UTF-8, so each is decoded in its own
        // way before the search.
        EXPECT_TRUE(FromGbk(data->data(CellsetMime::Csv)).contains(serial)) << U(serial);
    }
    auto rows = InterfaceListFromMime(data);
    ASSERT_TRUE(rows);
    // This format carries the row elements themselves and no captions, so it counts three where
    // the text has four lines.
    EXPECT_EQ(rows->Count(), 3);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-list-all-copied.png")));

    // One row chosen: that row alone.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(2, 2)).center());
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // A plain click ends the selection of all rows. Two lines remain, the captions and the chosen
    // row.
    EXPECT_EQ(QApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 2)
        << U(QApplication::clipboard()->text());
    window.CloseAccountBook();
}
