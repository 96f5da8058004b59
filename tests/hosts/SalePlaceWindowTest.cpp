// The main window logged in as "shanghai", a user limited to 上海分店 with
// receipts 查阅 and move notes 查阅+新建 and no right on customers, in a
// book with receipts of 北京总店 and 上海分店: the receipts' list from the
// navigator and the quick search by host number show 上海分店 only, a card
// link to a 北京总店 receipt opens nothing, the move form refuses a host
// that stands in 北京总店, and the customers' register opens as the
// no-rights page (from a link and from the quick search). Screenshots of
// each.
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include "data/NowPowserViewElement.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/FilterHostCollection.h"
#include "hosts/FmHostMoveStorage.h"
#include "data/VoucherManager.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostInStorageManager.h"
#include "hosts/HostWindowFixture.h"
#include "hosts/LimitedUser.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "support/PopupDriver.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"
#include "support/WindowSteps.h"
#include "support/FixtureWrites.h"

namespace {

// The book file is filled first through a connection of its own, with an administrator logged in
// and no window. Each test then opens the same file in a TFmMain as the limited user and drives
// real widgets. 北京总店 is the base fixture's salePlace, renamed; shanghai is a second place added
// here.
class SalePlaceWindowTest : public HostWindowFixture {
protected:
    QUuid shanghai = NewGUID();
    // Kept from SetUp so that the link step can name a document that exists but lies outside the
    // user's range.
    QUuid beijingReceipt;

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the steps below would run on a half-built book.
        if (HasFatalFailure())
            return;
        // The administrator receives one host into each sale place; then the limited user is added.
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        ASSERT_TRUE(conn);
        // Both names must stand in the book before the window opens: the refusal checked at the
        // move form quotes 北京总店.
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(
                      {QStringLiteral("update ESalePlace set SalePlaceName='北京总店' where IID=%1;").arg(conn->GuidToSql(salePlace)),
                       conn->InsertSql(QStringLiteral("ESalePlace"), {QStringLiteral("IID"), QStringLiteral("SalePlaceName")},
                                       {conn->GuidToSql(shanghai), conn->QuotedStr(QStringLiteral("上海分店"))})})),
                  S_OK);
        auto book = std::make_shared<TTavAccountBookElement>();
        book->SetDataConn(conn);
        Ref<IAccountElement> admin;
        ASSERT_EQ(book->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), admin), S_OK);
        book->Login(admin, nullptr);
        for (const auto& [serial, place, name] : {std::tuple{QStringLiteral("BJ-1"), salePlace, QStringLiteral("北京总店")},
                                                 std::tuple{QStringLiteral("SH-1"), shanghai, QStringLiteral("上海分店")}}) {
            auto receipt = std::make_shared<TAdvHostInStorageElement>();
            receipt->SetAccountBook(book);
            receipt->InitNew();
            // The receipt's number differs from the host's serial ("BJ-1-R" against "BJ-1"), so
            // the tests can tell a receipt row from a host row.
            receipt->SetSN(serial + QStringLiteral("-R"));
            receipt->Record().Provider_IID = provider;
            receipt->Record().Host_model_IID = model;
            receipt->Record().Host_serial_number = serial;
            receipt->Record().SalePlace_IID = place;
            receipt->Record().Location = name;
            ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
            if (place == salePlace)
                beijingReceipt = receipt->GetIID();
        }
        // The rights are sums of flags: 1 is 查阅, and 3 is 1 for 查阅 plus 2 for 新建. Customers get 0,
        // which the second test relies on. The closing list holds the sale places the user is
        // limited to, here 上海分店 alone.
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"),
                                 {{TavKinds::HostInStorage, 1}, {TavKinds::HostMoveStorage, 3}, {TavRegisters::Customers, 0},
                                  {TavRegisters::Models, 1}, {TavRegisters::SalePlaces, 1}},
                                 {shanghai}),
                  S_OK);
        // The book is unloaded while its connection is still open, and both are done with before a
        // test's window opens the same file.
        book->UnLoad();
        conn->Disconnect();
    }
    static TFrmViewPage_Html* HtmlPage(TFmMain& window)
    {
        // Null when the page is of another class, so callers assert the result before they
        // dispatch links.
        return dynamic_cast<TFrmViewPage_Html*>(window.FindOrCreateViewPage(ViewKindHtml).get());
    }
    // Clicks a node of the navigator and waits until its element is shown.
    static bool ClickNode(TFmMain& window, QTreeWidgetItem* node, const QUuid& id)
    {
        TFolderView* tree = Navigator(window);
        // The click goes to viewport coordinates, so a node scrolled out of sight would be missed.
        // Its parents must already be expanded, because an item under a closed parent has no
        // visible rectangle.
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        // The shown element is compared by its id, so a page left over from an earlier click does
        // not count. False means the element did not appear in time.
        return WaitFor(
            [&] {
                auto current = query<IUniqueObject>(Current(window));
                return current && current->GetIID() == id;
            });
    }
};

} // namespace

TEST_F(SalePlaceWindowTest, TheLimitedUserSeesAndMovesOnlyHisSalePlacesHosts)
{
    TFmMain window;
    auto conn = OpenBook(window, QStringLiteral("shanghai"), QStringLiteral("pw"));
    ASSERT_TRUE(conn) << U(messages.join('\n'));

    // The receipts' list of all receipts, from the navigator: 上海分店's only.
    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    QTreeWidgetItem* cargo = ChildNamed(tree->topLevelItem(0), QStringLiteral("物流管理"));
    ASSERT_TRUE(cargo) << U(ChildTexts(tree->topLevelItem(0)).join(' '));
    cargo->setExpanded(true);
    QTreeWidgetItem* receipts = ChildNamed(cargo, QStringLiteral("主机入库单"));
    ASSERT_TRUE(receipts) << U(ChildTexts(cargo).join(' '));
    ASSERT_TRUE(ClickNode(window, receipts, THostInStorageElement::TypeIID));
    receipts->setExpanded(true);
    QTreeWidgetItem* all = ChildNamed(receipts, QStringLiteral("所有主机入库单"));
    ASSERT_TRUE(all) << U(ChildTexts(receipts).join(' '));
    ASSERT_TRUE(ClickNode(window, all, THostInStorageManager::AllIID));
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    // The book holds two receipts, BJ-1-R and SH-1-R. A count of 1 together with SH-1-R being
    // found shows that the other place's row is left out.
    EXPECT_EQ(grid->Model()->rowCount(), 1);
    EXPECT_GE(RowShowing(*grid, 0, QStringLiteral("SH-1-R")), 0);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("sale-place-receipts.png")));

    // The quick search by host number finds the 上海分店 host only.
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("ESearchWord"));
    auto* menu = window.findChild<QMenu*>(QStringLiteral("ppmSearch"));
    ASSERT_TRUE(box && menu);
    // Set up before exec, which blocks until the menu closes. The handler closes the menu even if
    // the entry is not found; otherwise the test would hang there.
    WhenMenuShows([](QMenu* shown) {
        if (QAction* pick = MenuAction(shown, QStringLiteral("通过主机号搜索")))
            pick->trigger();
        shown->close();
    });
    menu->exec(box->mapToGlobal(QPoint(0, box->height())));
    box->setFocus();
    // "-1" occurs in both BJ-1 and SH-1, so the text alone would match two hosts. The single row
    // below therefore comes from the sale place limit.
    QTest::keyClicks(box, QStringLiteral("-1"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(std::dynamic_pointer_cast<TFilterHostCollection>(Current(window)));
    grid = Grid(window);
    QApplication::processEvents();
    EXPECT_EQ(grid->Model()->rowCount(), 1);
    EXPECT_GE(RowShowing(*grid, 2, QStringLiteral("SH-1")), 0);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("sale-place-host-search.png")));

    // A card link to the 北京总店 receipt opens nothing.
    window.OpenHomePage();
    QApplication::processEvents();
    TFrmViewPage_Html* html = HtmlPage(window);
    ASSERT_TRUE(html);
    const Ref<IInterface> home = Current(window);
    // The link names the kind first and then the document, as "<kind>.items[<IID>]".
    html->DispatchLink(QStringLiteral("zuride:%1.items[%2]").arg(GUIDToString(TavKinds::HostInStorage), GUIDToString(beijingReceipt)));
    QApplication::processEvents();
    EXPECT_EQ(Current(window), home);
    EXPECT_FALSE(query<IVoucherElement>(Current(window)));

    // The move form: the 北京总店 host is refused at the check, and nothing is saved.
    Ref<IInterface> moves;
    query<IOrvikAccountBookElement>(window.AccountBook())->GetSyntax(GUIDToString(TavKinds::HostMoveStorage), moves);
    ASSERT_TRUE(moves);
    auto manager = std::dynamic_pointer_cast<TVoucherManager>(moves);
    ASSERT_TRUE(manager);
    // The items are loaded before they are indexed, since the last one is opened by its position,
    // Count() - 1.
    manager->EnsureLoaded();
    ASSERT_EQ(window.OpenElement(manager->GetItems()->Get(manager->GetItems()->Count() - 1)), S_OK);
    QApplication::processEvents();
    grid = Grid(window);
    ASSERT_TRUE(grid);
    QString checkTitle, checkText;
    bool shown = false;
    // Registered before the menu entry is chosen, because the form appears during that call. The
    // texts are copied out while the form exists and compared after it has closed; shown proves
    // that the handler ran at all.
    WhenDialogShown<TFmHostMoveStorage>([&](TFmHostMoveStorage* form) {
        shown = true;
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), QStringLiteral("BJ-1"));
        // The destination is the user's own place, so the refusal can only come from where the
        // host stands now.
        form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(shanghai));
        TypeText(form->LocationBox(), QStringLiteral("上海分店"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        checkTitle = form->LastCheckTitle();
        checkText = form->LastCheckText();
        EXPECT_TRUE(form->isVisible()) << "the form stays open";
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("sale-place-move-refused.png")));
        // Closes the form without saving, so that the call that opened it can return.
        form->reject();
    });
    // No move note has been saved in this book, so the click near the bottom edge lands on empty
    // grid and brings up the list's own menu.
    RightClickAndChoose(grid->viewport(), QPoint(20, grid->viewport()->height() - 10), QStringLiteral("新建 主机调拨单 (&N)"));
    QApplication::processEvents();
    EXPECT_TRUE(shown);
    EXPECT_EQ(checkTitle, QStringLiteral("权限不足"));
    EXPECT_EQ(checkText, QStringLiteral("无权录入 '北京总店' 的相关单据。"));
    // The fixture saves receipts only, so a row in either table could only come from the refused
    // move.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostMoveStorage")).toInt(), 0);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from RHostMoveLog")).toInt(), 0);
    window.CloseAccountBook();
}

TEST_F(SalePlaceWindowTest, TheCustomersRegisterOpensAsTheNoRightsPage)
{
    TFmMain window;
    auto conn = OpenBook(window, QStringLiteral("shanghai"), QStringLiteral("pw"));
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    TFrmViewPage_Html* html = HtmlPage(window);
    ASSERT_TRUE(html);

    // A link to the register (as the home page and cards link it).
    html->DispatchLink(QStringLiteral("zuride:") + GUIDToString(TavRegisters::Customers));
    QApplication::processEvents();
    ASSERT_TRUE(std::dynamic_pointer_cast<TNowPowserViewElement>(Current(window)));
    QTextBrowser* browser = Browser(window);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("你无相关权限查阅!"))) << U(browser->toPlainText());
    EXPECT_FALSE(query<INewable>(Current(window))) << "nothing to make a new customer from";
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("customer-no-right.png")));

    // The quick search starts by host number for him, not with the customers
    // he may not see; its menu offers the customers greyed.
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("ESearchWord"));
    ASSERT_TRUE(box);
    EXPECT_EQ(U(box->placeholderText()), U(QStringLiteral("快速搜索: 通过主机号搜索")));
    box->setFocus();
    // The search kind is left as it is at login, unlike in the first test, so this runs whatever
    // search the placeholder announces.
    TypeText(box, QStringLiteral("SH-1"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(std::dynamic_pointer_cast<TNowPowserViewElement>(Current(window)));
    auto found = query<ICollection>(Current(window));
    ASSERT_TRUE(found);
    ASSERT_EQ(found->GetItems()->Count(), 1);
    EXPECT_TRUE(query<IElement>(found->GetItems()->Get(0))->GetCaption().contains(QStringLiteral("SH-1")));
    auto* menu = window.findChild<QMenu*>(QStringLiteral("ppmSearch"));
    ASSERT_TRUE(menu);
    // Starts as true so that a missing entry, or a menu that never shows, fails the check below
    // instead of passing as greyed.
    bool customersOffered = true;
    WhenMenuShows([&](QMenu* shown) {
        if (QAction* customers = MenuAction(shown, QStringLiteral("客户")))
            customersOffered = customers->isEnabled();
        shown->close();
    });
    menu->exec(box->mapToGlobal(QPoint(0, box->height())));
    EXPECT_FALSE(customersOffered);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("quick-search-by-host.png")));
    window.CloseAccountBook();
}
