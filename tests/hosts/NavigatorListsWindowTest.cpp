// The kinds' lists in the navigator of the real main window, clicked as a
// user clicks them: every kind's standard lists carry the same IIDs, yet each
// node opens its own kind's list on the first click whatever list is shown,
// with its caption and its rows, and the tree keeps the clicked node; and a
// list shown again after this program changed the documents behind its
// figures (a price adjustment of an agreement's host) shows them as stored,
// without 刷新, as does a list that stays shown while adjustments are saved
// one after another, at the next idle moment after each. A list opened by
// its link selects its own node too.
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "basic/CustomerTestSteps.h"
#include "data/SqliteDataConn.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/FmHostFactorExtPrice.h"
#include "hosts/HostWindowFixture.h"
#include "product/TavVoucherKinds.h"
#include "support/BrowserSteps.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"

namespace {

class NavigatorListsWindowTest : public HostWindowFixture {
protected:
    QUuid lowering = NewGUID();

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        OnBookFile([&](ISqlDataConn& own) {
            ASSERT_EQ(own.ExecuteNoRecords(own.InsertSql(QStringLiteral("EPriceHeading"), {"IID", "HeadingName", "Direction"},
                                                         {own.GuidToSql(lowering), own.QuotedStr(QStringLiteral("降价")), "0"})),
                      S_OK);
        });
    }
    // What ShowAgreementOfNewHost shows.
    struct TShownAgreements {
        QUuid host;
        TFolderView* tree = nullptr;
        QTreeWidgetItem* node = nullptr;
    };
    // A host received (serial `serial`) with its agreement at 810,000, then
    // 所有主机结算合同 clicked in the tree: its row shows no adjustment yet.
    void ShowAgreementOfNewHost(TFmMain& window, const QString& serial, TShownAgreements& shown)
    {
        shown.host = ReceiveIn(window, serial);
        SaveAgreement(window, shown.host, QStringLiteral("HT-") + serial, Currency::FromInt(810000));
        shown.tree = Navigator(window);
        ASSERT_TRUE(shown.tree);
        shown.node = ListNode(*shown.tree, QStringLiteral("结算管理"), QStringLiteral("主机结算合同"),
                              QStringLiteral("所有主机结算合同"));
        ASSERT_TRUE(shown.node);
        ASSERT_TRUE(ClickNode(window, *shown.tree, shown.node));
        EXPECT_EQ(U(Cell(window, 0, QStringLiteral("调价"))), U(QStringLiteral("0.00")));
    }
    // The numbers of the documents the shown list's grid holds, and whether
    // every one of them is of the kind.
    static QStringList ShownNumbers(TFmMain& window, const QUuid& kind, bool& allOfKind)
    {
        QStringList numbers;
        allOfKind = true;
        TCellView* grid = Grid(window);
        auto cells = grid ? grid->GetCellSet() : nullptr;
        auto rows = cells ? cells->GetRows() : nullptr;
        for (int i = 0, n = rows ? rows->Count() : 0; i < n; ++i) {
            auto document = query<IVoucherElement>(rows->Get(i));
            allOfKind = allOfKind && document && document->GetTypeIID() == kind;
            numbers << (document ? document->GetSN() : QStringLiteral("<no document>"));
        }
        return numbers;
    }
};

TEST_F(NavigatorListsWindowTest, EveryStandardListNodeOpensItsOwnKindsListOnTheFirstClick)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    auto book = std::dynamic_pointer_cast<TTavAccountBookElement>(window.AccountBook());
    ASSERT_TRUE(book);
    // One document of each kind, dated on the business date: every
    // standard list of a kind holds its kind's one document.
    const QUuid host = ReceiveIn(window, QStringLiteral("NL-1"));
    auto cust = StoreCustomer(*book, QStringLiteral("张三"), QStringLiteral("0001"));
    ASSERT_TRUE(cust);
    Deliver(window, host, cust->GetIID(), QStringLiteral("张三"), QStringLiteral("J-NL-1"));
    SaveAgreement(window, host, QStringLiteral("HT-NL-1"), Currency::FromInt(100000));
    SavePriceCut(window, host, QStringLiteral("TJ-NL-1"), Currency::FromInt(1000), lowering);
    const struct Kind {
        const char* folder;
        const char* caption;
        QUuid type;
        const char* number;
    } kinds[] = {
        {"物流管理", "主机交车单", TavKinds::HostToCust, "J-NL-1"},
        {"物流管理", "主机入库单", TavKinds::HostInStorage, "R-NL-1"},
        {"结算管理", "主机结算合同", TavKinds::HostProviderAgreement, "HT-NL-1"},
        {"结算管理", "主机结算调价单", TavKinds::HostFactorExtPrice, "TJ-NL-1"},
    };
    // Each period's lists of every kind in a row, so that a click goes from
    // one kind's list to another kind's list of the same IID (所有 to 所有,
    // 本年 to 本年 …), and last the 所有 lists backwards, shown before.
    QList<std::pair<const Kind*, QString>> clicks;
    for (const char* period : {"本周", "本月", "本年", "所有"})
        for (const Kind& kind : kinds)
            clicks.append({&kind, QString::fromUtf8(period)});
    for (int i = int(std::size(kinds)) - 1; i >= 0; --i)
        clicks.append({&kinds[i], QStringLiteral("所有")});

    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    for (const auto& [kind, period] : clicks) {
        const QString caption = period + QString::fromUtf8(kind->caption);
        SCOPED_TRACE(U(caption));
        QTreeWidgetItem* node = ListNode(*tree, QString::fromUtf8(kind->folder), QString::fromUtf8(kind->caption), caption);
        ASSERT_TRUE(node);
        ASSERT_TRUE(ClickNode(window, *tree, node)) << "the click opened nothing; shown: "
                                                    << U(query<IElement>(Current(window))->GetCaption());
        EXPECT_TRUE(window.windowTitle().startsWith(caption + QStringLiteral(" - "))) << U(window.windowTitle());
        // The tree keeps the clicked node, not the first node of the IID.
        EXPECT_EQ(tree->currentItem(), node) << U(tree->currentItem() ? tree->currentItem()->text(0) : QString());
        bool allOfKind = false;
        EXPECT_EQ(ShownNumbers(window, kind->type, allOfKind), QStringList{QString::fromUtf8(kind->number)});
        EXPECT_TRUE(allOfKind);
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("navigator-lists-all-of-a-kind.png")));
    window.CloseAccountBook();
}

TEST_F(NavigatorListsWindowTest, AListOpenedByTheLinkOnItsKindsPageSelectsItsOwnNode)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    // Kinds whose 所有 node is not the first node of that IID in the tree.
    for (const auto& [folder, kind] : {std::pair{"物流管理", "主机交车单"}, std::pair{"结算管理", "主机结算调价单"}}) {
        const QString all = QStringLiteral("所有") + QString::fromUtf8(kind);
        SCOPED_TRACE(U(all));
        QTreeWidgetItem* node = ListNode(*tree, QString::fromUtf8(folder), QString::fromUtf8(kind), all);
        ASSERT_TRUE(node);
        ASSERT_TRUE(ClickNode(window, *tree, node->parent()));
        ASSERT_TRUE(ClickLink(*Browser(window), all)) << U(LinkTexts(*Browser(window)).join(' '));
        ASSERT_TRUE(WaitFor([&] {
            auto shown = query<IElement>(Current(window));
            return shown && shown->GetCaption() == all;
        }));
        EXPECT_EQ(tree->currentItem(), node) << U(tree->currentItem() ? tree->currentItem()->text(0) : QString());
    }
    window.CloseAccountBook();
}

TEST_F(NavigatorListsWindowTest, AnAgreementListShownAgainAfterAnAdjustmentWasPostedShowsItsFiguresAsStored)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    TShownAgreements shown;
    ASSERT_NO_FATAL_FAILURE(ShowAgreementOfNewHost(window, QStringLiteral("NL-2"), shown));
    TFolderView* tree = shown.tree;
    QTreeWidgetItem* agreements = shown.node;
    const auto statusTotal = [&] { return window.StatusText().section(QLatin1Char('|'), 0, 0); };
    EXPECT_EQ(U(statusTotal()), U(QStringLiteral("合计=81万")));

    // A price cut of 5,000 of the host entered and posted through the 制单
    // tab's button and its form; the window then shows the new document.
    QTabWidget* tabs = window.TaskTabs();
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    auto* adjust = tabs->widget(2)->findChild<QToolButton*>(QStringLiteral("AcHostFactorExtPrice"));
    ASSERT_TRUE(adjust && adjust->isEnabled());
    WhenDialogShown<TFmHostFactorExtPrice>([&](TFmHostFactorExtPrice* form) {
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), QStringLiteral("NL-2"));
        TypeText(form->AmountBox(), QStringLiteral("0.5"));
        form->HeadingBox()->setCurrentIndex(form->HeadingBox()->findData(lowering));
        form->HeadingChosen();
        form->LowerItems()->button(0)->click();
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    QTest::mouseClick(adjust, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostFactorExtPrice where Status=0")).toInt(), 1);
    ASSERT_NE(Current(window), nullptr);
    ASSERT_NE(U(query<IElement>(Current(window))->GetCaption()), U(agreements->text(0)));

    // The agreements clicked again in the 导航 tab: the row's 调价 and the
    // total as stored.
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    ASSERT_TRUE(tree->isVisible());
    ASSERT_TRUE(ClickNode(window, *tree, agreements));
    EXPECT_EQ(U(Cell(window, 0, QStringLiteral("调价"))), U(QStringLiteral("-5,000.00")));
    EXPECT_EQ(U(statusTotal()), U(QStringLiteral("合计=80.5万")));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("navigator-lists-agreements-again.png")));
    window.CloseAccountBook();
}

TEST_F(NavigatorListsWindowTest, AShownListShowsEveryWriteOfThisProgramAtTheNextIdleMoment)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    TShownAgreements shown;
    ASSERT_NO_FATAL_FAILURE(ShowAgreementOfNewHost(window, QStringLiteral("NL-3"), shown));
    const auto list = Current(window);

    // Price cuts saved one after another while the list stays shown: after
    // each, the next idle moment shows the row's 调价 as stored.
    const struct Cut {
        int amount;
        const char* column;  // the row's 调价 after it
    } cuts[] = {{600, "-600.00"}, {100, "-700.00"}, {250, "-950.00"}, {50, "-1,000.00"}, {1000, "-2,000.00"}};
    int number = 0;
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.column);
        SavePriceCut(window, shown.host, QStringLiteral("TJ-NL-3-%1").arg(++number), Currency::FromInt(cut.amount), lowering);
        NextIdleMoment();
        ASSERT_EQ(Current(window), list);
        EXPECT_EQ(U(Cell(window, 0, QStringLiteral("调价"))), U(QString::fromUtf8(cut.column)));
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("navigator-lists-agreements-while-writing.png")));
    window.CloseAccountBook();
}

}  // namespace
