// The move note in the real main window, driven as a user would: a received
// host is moved to another sale place and then out to a receiving unit
// through the form opened from the move notes' list, the earlier move
// cannot be voided while the later one stands, and voiding the moves from
// their cards, the latest first, brings the host back step by step.
// Screenshots of the form and of the move-note list.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/DateRanges.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "data/SqliteDataConn.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/DateRangeHostInStorage.h"
#include "hosts/FmHostMoveStorage.h"
#include "hosts/HostMoveStorageManager.h"
#include "product/TavVoucherKinds.h"
#include "support/AnswerLogin.h"
#include "support/Screenshot.h"
#include "support/SmartBarSteps.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WindowSteps.h"
#include "hosts/HostPlace.h"
#include "hosts/HostWindowFixture.h"
#include "support/FixtureWrites.h"

namespace {

class HostMoveWindowTest : public HostWindowFixture {
protected:
    QUuid salePlace2 = NewGUID();
    Ref<ISqlDataConn> conn;

    void TearDown() override
    {
        RegisterRvElementFactory(nullptr);
        HostWindowFixture::TearDown();
    }
    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterApprovalFlow();
        auto own = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        ASSERT_TRUE(own);
        ASSERT_EQ(Fixture(own)->ExecuteNoRecords(own->InsertSql(QStringLiteral("ESalePlace"),
                                                       {QStringLiteral("IID"), QStringLiteral("SalePlaceName")},
                                                       {own->GuidToSql(salePlace2), own->QuotedStr(QStringLiteral("二号库"))})),
                  S_OK);
        own->Disconnect();
    }
    THostPlace PlaceOf(const QUuid& host) { return HostPlaceOf(*conn, host); }
    // The move notes' list of this month, from the navigator's node of the kind.
    static Ref<IInterface> ThisMonthsMoves(TFmMain& window)
    {
        return ListOfKind<THostMoveStorageManager>(window, TavKinds::HostMoveStorage, QStringLiteral("本月主机调拨单"));
    }
    // A new move note through the list's menu and the form; `target` fills the page of the move.
    bool MoveThroughTheForm(TCellView* grid, const QString& serial, const std::function<void(TFmHostMoveStorage*)>& target,
                            const QString& screenshot = QString())
    {
        bool seen = false;
        WhenDialogShown<TFmHostMoveStorage>([&](TFmHostMoveStorage* form) {
            seen = true;
            QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
            form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
            TypeText(form->SerialBox(), serial);
            target(form);
            TypeText(form->ReasonBox(), QStringLiteral("调货"));
            if (!screenshot.isEmpty()) {
                EXPECT_TRUE(SaveScreenshot(*form, screenshot));
            }
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
        });
        const QStringList menu = RightClickAndChoose(grid->viewport(), QPoint(20, grid->viewport()->height() - 10),
                                                      QStringLiteral("新建 主机调拨单 (&N)"));
        EXPECT_TRUE(menu.contains(QStringLiteral("新建 主机调拨单 (&N)"))) << U(menu.join(' '));
        QApplication::processEvents();
        return seen;
    }
    // Opens the list row of the note with that number and chooses "作废(&D)" on its card.
    void VoidFromItsCard(TFmMain& window, const QString& sn)
    {
        TCellView* grid = Grid(window);
        ASSERT_TRUE(grid);
        const int row = RowShowing(*grid, 0, sn);
        ASSERT_GE(row, 0) << U(sn);
        OpenRow(*grid, row);
        ASSERT_TRUE(query<IHostMoveStorageElement>(Current(window)));
        QTextBrowser* browser = Browser(window);
        const QStringList menu = RightClickAndChoose(browser->viewport(), QPoint(30, 30), QStringLiteral("作废(&D)"));
        EXPECT_TRUE(menu.contains(QStringLiteral("作废(&D)"))) << U(menu.join(' '));
        QApplication::processEvents();
        window.Action(QStringLiteral("acprior"))->trigger();
        QApplication::processEvents();
    }
    QString NumberOfMove(int style)
    {
        return conn->QueryValue(QStringLiteral("select SN from V_HostMoveStorage where MoveStyle=%1").arg(style)).toString();
    }
};

} // namespace

TEST_F(HostMoveWindowTest, AHostMovesTwiceThroughTheFormAndComesBackByVoiding)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));

    // A host received into "一号库".
    const QString serial = QStringLiteral("SD16-'%_9");
    const QUuid host = ReceiveIn(window, serial);
    ASSERT_FALSE(host.isNull());

    auto list = ThisMonthsMoves(window);
    ASSERT_TRUE(list);
    ASSERT_EQ(window.OpenElement(list), S_OK);
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    QApplication::processEvents();
    EXPECT_EQ(grid->Model()->rowCount(), 0);

    // First move: to the other sale place.
    ASSERT_TRUE(MoveThroughTheForm(
        grid, serial,
        [this](TFmHostMoveStorage* form) {
            form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(salePlace2));
            TypeText(form->LocationBox(), QStringLiteral("二号库 A区"));
        },
        QStringLiteral("host-move-form.png")))
        << U(messages.join('\n'));
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostMoveStorage")).toInt(), 1) << U(messages.join('\n'));
    THostPlace place = PlaceOf(host);
    EXPECT_EQ(place.organ, salePlace2);
    EXPECT_EQ(place.location, QStringLiteral("二号库 A区"));
    EXPECT_EQ(place.status, 0);
    ASSERT_TRUE(query<IHostMoveStorageElement>(Current(window))) << "the saved note opens on its card";
    EXPECT_TRUE(Browser(window)->toPlainText().contains(QStringLiteral("二号库 A区"))) << U(Browser(window)->toPlainText());
    EXPECT_TRUE(Browser(window)->toPlainText().contains(QStringLiteral("调拨原因"))) << U(Browser(window)->toPlainText());
    EXPECT_TRUE(Browser(window)->toPlainText().contains(QStringLiteral("调货"))) << U(Browser(window)->toPlainText());

    // Second move: out to a receiving unit, from the list again.
    window.Action(QStringLiteral("acprior"))->trigger();
    QApplication::processEvents();
    grid = Grid(window);
    ASSERT_TRUE(MoveThroughTheForm(grid, serial, [](TFmHostMoveStorage* form) {
        QTabBar* bar = form->Pages()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        TypeText(form->UnitBox()->lineEdit(), QStringLiteral("外单位'%_"));
    }));
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from RHostMoveLog")).toInt(), 2) << U(messages.join('\n'));
    place = PlaceOf(host);
    EXPECT_EQ(place.type, 105);
    EXPECT_EQ(place.location, QStringLiteral("外单位'%_"));
    EXPECT_EQ(place.status, 1);

    window.Action(QStringLiteral("acprior"))->trigger();
    QApplication::processEvents();
    grid = Grid(window);
    ASSERT_EQ(grid->Model()->rowCount(), 2);
    // The hidden engine and configuration columns are not shown: the move type is the fourth.
    EXPECT_GE(RowShowing(*grid, 3, QStringLiteral("外部调拨")), 0);
    EXPECT_GE(RowShowing(*grid, 3, QStringLiteral("内部调拨")), 0);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-move-list.png")));

    // The earlier move first: refused, the host stays out.
    const QString first = NumberOfMove(0), second = NumberOfMove(1);
    messages.clear();
    VoidFromItsCard(window, first);
    EXPECT_TRUE(messages.join('\n').contains(QStringLiteral("请先作废 主机调拨单:") + second)) << U(messages.join('\n'));
    EXPECT_EQ(PlaceOf(host).type, 105);

    // The latest first, then the earlier one: back to the other sale place, then home.
    VoidFromItsCard(window, second);
    place = PlaceOf(host);
    EXPECT_EQ(place.organ, salePlace2);
    EXPECT_EQ(place.location, QStringLiteral("二号库 A区"));
    EXPECT_EQ(place.status, 0);
    VoidFromItsCard(window, first);
    place = PlaceOf(host);
    EXPECT_EQ(place.organ, salePlace);
    EXPECT_EQ(place.type, 101);
    EXPECT_EQ(place.location, QStringLiteral("一号库"));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostMoveStorage where Status=-5")).toInt(), 2);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from RHostMoveLog")).toInt(), 0);
    window.CloseAccountBook();
}

// From a receipt's card the navigation bar leads on: to the host's move
// notes, from a move note to the host's card, which tells where the host
// stands now, and back to the receipt.
TEST_F(HostMoveWindowTest, TheReceiptsBarLeadsToTheHostsMovesAndToWhereTheHostStandsNow)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QString serial = QStringLiteral("XZ500F2026A");
    auto receipt = Receive(window, QStringLiteral("R-9"), serial);

    // The host moves to the other sale place through the form.
    auto moves = ThisMonthsMoves(window);
    ASSERT_TRUE(moves);
    ASSERT_EQ(window.OpenElement(moves), S_OK);
    QApplication::processEvents();
    ASSERT_TRUE(MoveThroughTheForm(Grid(window), serial, [this](TFmHostMoveStorage* form) {
        form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(salePlace2));
        TypeText(form->LocationBox(), QStringLiteral("二号库 A区"));
    })) << U(messages.join('\n'));

    // The receipt's card, opened from this month's receipts.
    ASSERT_TRUE(ShowThisMonthsReceipts(window));
    OpenRow(*Grid(window), 0);
    ASSERT_TRUE(query<IHostInStorageElement>(Current(window)));
    const QStringList tabs = SmartBarTabs(window);
    EXPECT_EQ(tabs.mid(0, 4), (QStringList{QStringLiteral("关系图"), QStringLiteral("主机"), QStringLiteral("调拨"),
                                           QStringLiteral("入库")}))
        << U(tabs.join(' '));
    // The kinds of several documents per host lead to the host's lists, empty or not.
    EXPECT_TRUE(tabs.contains(QStringLiteral("调价")) && tabs.contains(QStringLiteral("付款"))) << U(tabs.join(' '));
    EXPECT_FALSE(tabs.contains(QStringLiteral("结算合同"))) << "the host has no provider agreement";
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-receipt-card-bar.png")));
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("付款")));
    ASSERT_TRUE(query<ICollection>(Current(window)));
    EXPECT_EQ(Grid(window)->Model()->rowCount(), 0);
    window.Action(QStringLiteral("acprior"))->trigger();
    QApplication::processEvents();

    // "调拨": the host's move notes; the one move opens on its card.
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("调拨")));
    ASSERT_TRUE(query<ICollection>(Current(window))) << "the bar opens the host's move notes";
    TCellView* grid = Grid(window);
    ASSERT_EQ(grid->Model()->rowCount(), 1);
    OpenRow(*grid, 0);
    ASSERT_TRUE(query<IHostMoveStorageElement>(Current(window)));
    EXPECT_TRUE(SmartBarTabs(window).contains(QStringLiteral("入库")));

    // "主机": the host's card says where it stands now.
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("主机")));
    ASSERT_TRUE(query<IHostElement>(Current(window)));
    const QString card = Browser(window)->toPlainText();
    EXPECT_TRUE(card.contains(QStringLiteral("区域:二号库 A区"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("停放单位:二号库"))) << U(card);
    EXPECT_TRUE(card.contains(serial)) << U(card);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-card.png")));

    // And from the host's card back to its receipt.
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("入库")));
    auto shown = query<IHostInStorageElement>(Current(window));
    ASSERT_TRUE(shown);
    EXPECT_EQ(query<IUniqueObject>(shown)->GetIID(), receipt->GetIID());
    window.CloseAccountBook();
}

// A host moved to another branch with a place of its own typed for it
// ("二号库位") is shown where it stands with the branch first: on the move
// note's card and in the host search's list.
TEST_F(HostMoveWindowTest, AMovedHostShowsItsSalePlaceBesideItsLocation)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QUuid shanghai = NewGUID();
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("ESalePlace"),
                                                     {QStringLiteral("IID"), QStringLiteral("SalePlaceName")},
                                                     {conn->GuidToSql(shanghai), conn->QuotedStr(QStringLiteral("上海分店"))})),
              S_OK);
    const QString serial = QStringLiteral("XZ500F2026A0003");
    ASSERT_FALSE(ReceiveIn(window, serial).isNull());
    auto moves = ThisMonthsMoves(window);
    ASSERT_TRUE(moves);
    ASSERT_EQ(window.OpenElement(moves), S_OK);
    QApplication::processEvents();
    ASSERT_TRUE(MoveThroughTheForm(Grid(window), serial, [shanghai](TFmHostMoveStorage* form) {
        form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(shanghai));
        form->LocationBox()->clear();
        TypeText(form->LocationBox(), QStringLiteral("二号库位"));
    })) << U(messages.join('\n'));
    ASSERT_TRUE(query<IHostMoveStorageElement>(Current(window))) << "the saved note opens on its card";
    const QString card = Browser(window)->toPlainText();
    EXPECT_TRUE(card.contains(QRegularExpression(QStringLiteral("原停放位置\\s+一号库\\s+新停放位置\\s+上海分店 二号库位"))))
        << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("上海分店 二号库位"))) << U(card);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-move-card-place.png")));

    // The task panel's host search: the row says where the host stands.
    const auto [number, begin] = HostSearchOfTaskPanel(window);
    ASSERT_TRUE(number && begin);
    QTest::keyClicks(number, QStringLiteral("2026A0003"));
    QTest::mouseClick(begin, Qt::LeftButton);
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    QApplication::processEvents();
    ASSERT_EQ(grid->Model()->rowCount(), 1);
    const QStringList captions = [grid] {
        QStringList shown;
        for (int c = 0; c < grid->Model()->columnCount(); ++c)
            shown << grid->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return shown;
    }();
    const int place = int(captions.indexOf(QStringLiteral("停放地点")));
    ASSERT_GE(place, 0) << U(captions.join(' '));
    EXPECT_EQ(grid->Model()->index(0, place).data().toString(), QStringLiteral("上海分店 二号库位"));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-search-place.png")));

    // The place chosen with the keyboard fills the location with its
    // caption, and the user types on after it: the two read apart.
    const QString other = QStringLiteral("XZ500F2026A0004");
    ASSERT_FALSE(ReceiveIn(window, other).isNull());
    ASSERT_EQ(window.OpenElement(ThisMonthsMoves(window)), S_OK);
    QApplication::processEvents();
    ASSERT_TRUE(MoveThroughTheForm(Grid(window), other, [](TFmHostMoveStorage* form) {
        QComboBox* places = form->SalePlaceBox();
        places->setFocus();
        while (places->currentText() != QStringLiteral("上海分店") && places->currentIndex() + 1 < places->count())
            QTest::keyClick(places, Qt::Key_Down);
        EXPECT_EQ(U(form->LocationBox()->text()), U(QStringLiteral("上海分店")));
        form->LocationBox()->setFocus();
        QTest::keyClick(form->LocationBox(), Qt::Key_End);
        TypeText(form->LocationBox(), QStringLiteral("三号库位"));
    })) << U(messages.join('\n'));
    EXPECT_TRUE(Browser(window)->toPlainText().contains(QStringLiteral("上海分店 三号库位"))) << U(Browser(window)->toPlainText());
    window.CloseAccountBook();
}

// "验证该主机的合法性" answers every time: with only a host number typed it
// finds the host, fills in its model and where it stands and says it is
// right; an unknown number is refused at the box.
TEST_F(HostMoveWindowTest, VerifyingAHostNumberAloneFindsTheHostAndSaysWhereItStands)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    Receive(window, QStringLiteral("R-7"), QStringLiteral("V-77"));
    auto list = ThisMonthsMoves(window);
    ASSERT_TRUE(list);
    ASSERT_EQ(window.OpenElement(list), S_OK);
    QApplication::processEvents();

    QString from, chosenModel, unknownText;
    QStringList told;
    WhenDialogShown<TFmHostMoveStorage>([&](TFmHostMoveStorage* form) {
        TypeText(form->SerialBox(), QStringLiteral("V-77"));
        messages.clear();
        QTest::mouseClick(form->VerifyButton(), Qt::LeftButton);
        told = messages;
        from = form->FromLocationBox()->text();
        chosenModel = form->ModelBox()->currentText();
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-move-verified.png")));
        form->ModelBox()->setCurrentIndex(-1);
        form->SerialBox()->clear();
        TypeText(form->SerialBox(), QStringLiteral("NO-SUCH"));
        QTest::mouseClick(form->VerifyButton(), Qt::LeftButton);
        unknownText = form->LastCheckText();
        form->reject();
    });
    RightClickAndChoose(Grid(window)->viewport(), QPoint(20, Grid(window)->viewport()->height() - 10),
                        QStringLiteral("新建 主机调拨单 (&N)"));
    QApplication::processEvents();
    EXPECT_TRUE(told.join('\n').contains(QStringLiteral("该主机信息正确"))) << U(told.join('\n'));
    EXPECT_EQ(from, QStringLiteral("一号库"));
    EXPECT_EQ(chosenModel, QStringLiteral("SD16"));
    EXPECT_TRUE(unknownText.contains(QStringLiteral("没有入库"))) << U(unknownText);
    window.CloseAccountBook();
}
