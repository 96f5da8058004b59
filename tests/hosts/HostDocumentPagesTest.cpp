// The host documents' pages in the main window: a document list switched to
// "单据模式" from the context commands shows its documents' cards, and the
// navigation bar above a receipt's card leads a user only to the host's
// documents he holds a right on, or that the host has.
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "core/ViewElement.h"
#include "hosts/LimitedUser.h"
#include "product/TavKindRegistry.h"
#include "product/TavVoucherKinds.h"
#include "support/PopupDriver.h"
#include "support/Screenshot.h"
#include "support/SmartBarSteps.h"
#include "support/TestText.h"
#include "support/WindowSteps.h"
#include "hosts/HostWindowFixture.h"
#include "support/FixtureWrites.h"

namespace {

class HostDocumentPagesTest : public HostWindowFixture {
protected:
    // Chooses the item of "上下文命令" with that text; the texts the menu offered.
    static QStringList ChooseContextCommand(TFmMain& window, const QString& text)
    {
        auto* button = window.findChild<QToolButton*>(QStringLiteral("btnContext"));
        QStringList offered;
        if (!button)
            return offered;
        WhenMenuShows([&](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    offered << action->text();
            if (QAction* item = MenuAction(menu, text))
                item->trigger();
            menu->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        return offered;
    }
};

TEST_F(HostDocumentPagesTest, AReceiptListInDocumentModeShowsTheReceiptsCards)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    Receive(window, QStringLiteral("RK-71"), QStringLiteral("DOC-A1"));
    Receive(window, QStringLiteral("RK-72"), QStringLiteral("DOC-A2"));
    ASSERT_TRUE(ShowThisMonthsReceipts(window));
    ASSERT_EQ(query<IViewElement>(Current(window))->GetViewKind(), ViewKindCellView);

    const QStringList offered = ChooseContextCommand(window, QStringLiteral("单据模式"));
    EXPECT_TRUE(offered.contains(QStringLiteral("列表模式")) && offered.contains(QStringLiteral("单据模式")))
        << U(offered.join(' '));
    ASSERT_EQ(query<IViewElement>(Current(window))->GetViewKind(), ViewKindHtml);
    const QString page = Browser(window)->toPlainText();
    for (const QString& shown : {QStringLiteral("RK-71"), QStringLiteral("RK-72"), QStringLiteral("DOC-A1"),
                                 QStringLiteral("DOC-A2"), QStringLiteral("山推厂")})
        EXPECT_TRUE(page.contains(shown)) << U(shown) << "\n" << U(page);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-receipts-document-mode.png")));

    // And back to the list.
    ChooseContextCommand(window, QStringLiteral("列表模式"));
    EXPECT_EQ(query<IViewElement>(Current(window))->GetViewKind(), ViewKindCellView);
    ASSERT_TRUE(Grid(window));
    EXPECT_EQ(Grid(window)->Model()->rowCount(), 2);
    window.CloseAccountBook();
}

// The card's footer follows the document's state: "复核:" after a
// recheck, and gone again after "反核", from the card and from its list row.
TEST_F(HostDocumentPagesTest, TheCardsFooterLosesItsRecheckAfterAnUncheck)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    Receive(window, QStringLiteral("RK-81"), QStringLiteral("DOC-B1"));
    ASSERT_TRUE(ShowThisMonthsReceipts(window));
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    const auto cardOfRow = [&] {
        OpenRow(*grid, 0);
        return Browser(window)->toPlainText();
    };
    const auto chooseOnCard = [&](const QString& item) {
        const QStringList menu = RightClickAndChoose(Browser(window)->viewport(), QPoint(30, 30), item);
        EXPECT_TRUE(menu.contains(item)) << U(menu.join(' '));
        QApplication::processEvents();
    };
    const auto backToList = [&] {
        window.Action(QStringLiteral("acprior"))->trigger();
        QApplication::processEvents();
        grid = Grid(window);
    };
    EXPECT_FALSE(cardOfRow().contains(QStringLiteral("复核:")));
    chooseOnCard(QStringLiteral("复核(&K)"));
    EXPECT_TRUE(Browser(window)->toPlainText().contains(QStringLiteral("复核:"))) << U(Browser(window)->toPlainText());
    chooseOnCard(QStringLiteral("反核(&Q)"));
    EXPECT_FALSE(Browser(window)->toPlainText().contains(QStringLiteral("复核:"))) << U(Browser(window)->toPlainText());
    backToList();
    ASSERT_TRUE(grid);
    EXPECT_FALSE(cardOfRow().contains(QStringLiteral("复核:"))) << "the card opened again";
    // Rechecked on the card again: the list shown again reads the row as
    // stored, and its own menu (on the row's picture) refreshes it.
    chooseOnCard(QStringLiteral("复核(&K)"));
    backToList();
    ASSERT_TRUE(grid);
    EXPECT_TRUE(cardOfRow().contains(QStringLiteral("复核:"))) << "the card opened from the list shown again";
    chooseOnCard(QStringLiteral("反核(&Q)"));
    backToList();
    ASSERT_TRUE(grid);
    const QRect cell = grid->visualRect(grid->Model()->index(0, 0));
    const QStringList rowMenu =
        RightClickAndChoose(grid->viewport(), QPoint(cell.left() + 8, cell.center().y()), QStringLiteral("刷新该行(&R)"));
    EXPECT_EQ(rowMenu, (QStringList{QStringLiteral("刷新该行(&R)"), QStringLiteral("-"), QStringLiteral("编辑(&E)"),
                                    QStringLiteral("过账(&P)"), QStringLiteral("-"), QStringLiteral("删除(&D)")}));
    QApplication::processEvents();
    const QString card = cardOfRow();
    EXPECT_FALSE(card.contains(QStringLiteral("复核:"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("制单:"))) << U(card);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-receipt-unchecked.png")));
    window.CloseAccountBook();
}

// A clerk who holds only the receipt right sees on a receipt "关系图",
// "主机" and "入库": no link to documents he may not see that the host does
// not have. The host's move note shows him "调拨", since the host has one;
// the delivery note's link needs its right whatever the host has.
TEST_F(HostDocumentPagesTest, TheReceiptsBarFollowsTheUsersRights)
{
    struct Case {
        const char* user;
        bool moved;
        QStringList tabs;
    };
    // The administrator sees the list link of every kind in the program (an
    // empty list too) and the link of the one document the host has, its
    // receipt, in the bar's order: "调拨", "入库", "调价", "付款" and those of
    // any kind added since.
    QStringList adminTabs{QStringLiteral("关系图"), QStringLiteral("主机")};
    for (const THostNavLink& link : TavKindRegistry::HostLinks())
        if (TTavVoucherClasses::IsBuilt(link.Kind) && (link.List || link.Kind == TavKinds::HostInStorage))
            adminTabs << link.Caption;
    const Case cases[] = {
        {"clerk", false, {QStringLiteral("关系图"), QStringLiteral("主机"), QStringLiteral("入库")}},
        {"clerk", true, {QStringLiteral("关系图"), QStringLiteral("主机"), QStringLiteral("调拨"), QStringLiteral("入库")}},
        {"Administrator", false, adminTabs},
    };
    const QStringList known{QStringLiteral("关系图"), QStringLiteral("主机"), QStringLiteral("调拨"),
                            QStringLiteral("入库"), QStringLiteral("调价"), QStringLiteral("付款")};
    QStringList knownInAdminTabs = adminTabs;
    knownInAdminTabs.removeIf([&](const QString& tab) { return !known.contains(tab); });
    ASSERT_EQ(knownInAdminTabs, known) << U(adminTabs.join(' '));
    {
        TFmMain window;
        auto conn = OpenBook(window);
        ASSERT_TRUE(conn);
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("clerk"), {{TavKinds::HostInStorage, 0xFF}}, {salePlace}), S_OK);
        window.CloseAccountBook();
    }
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + (c.moved ? ", moved" : ""));
        TFmMain window;
        const bool admin = QLatin1String(c.user) == QLatin1String("Administrator");
        auto conn = OpenBook(window, QLatin1String(c.user), admin ? QStringLiteral("secret") : QStringLiteral("pw"));
        ASSERT_TRUE(conn) << U(messages.join('\n'));
        const QString number = QStringLiteral("BAR-%1").arg(++serial);
        auto receipt = Receive(window, number, number);
        if (c.moved) {
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                          QStringLiteral("V_HostMoveStorage"), {QStringLiteral("IID"), QStringLiteral("SN"), QStringLiteral("Host_IID")},
                          {conn->GuidToSql(NewGUID()), conn->QuotedStr(QStringLiteral("DB-1")),
                           conn->GuidToSql(receipt->Record().Host_IID)})),
                      S_OK);
        }
        ASSERT_EQ(window.OpenElement(receipt), S_OK);
        QApplication::processEvents();
        EXPECT_EQ(SmartBarTabs(window), c.tabs) << U(SmartBarTabs(window).join(' '));
        if (!admin && !c.moved) {
            EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-receipt-bar-clerk.png")));
        }
        window.CloseAccountBook();
    }
}

} // namespace
