// What a new user met in a first day's trial, in the main window: home-page
// links that led nowhere, the navigator's year lists, empty and silent
// menu items and the approval centre's links; each now leads somewhere or
// says what is not there yet.
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "core/DateRanges.h"
#include "data/SQLVoucherOP.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/DateRangeHostInStorage.h"
#include "hosts/HostWindowFixture.h"
#include "shell/MainPrinting.h"
#include "support/PdfText.h"
#include "shell/FmSelect.h"
#include "shell/SelectYearWithViewType.h"
#include "support/BrowserSteps.h"
#include "support/PrintedOver.h"
#include "support/Screenshot.h"
#include "support/SmartBarSteps.h"
#include "support/TestText.h"

namespace {

class FirstDayDeadEndsTest : public HostWindowFixture {};

}  // namespace

TEST_F(FirstDayDeadEndsTest, TheHomePageListsEveryModuleOnceAndEachLinkOpensIt)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    QApplication::processEvents();
    QTextBrowser* home = Browser(window);
    ASSERT_TRUE(home);
    const QString text = home->toPlainText();
    EXPECT_EQ(text.count(QStringLiteral("组织机构")), 1) << U(text);
    // The modules outside the navigator's folders stand under "其他".
    const int other = text.indexOf(QStringLiteral("其他"));
    ASSERT_GT(other, text.indexOf(QStringLiteral("登陆日志")));
    EXPECT_GT(text.indexOf(QStringLiteral("协作单位")), other);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("home-page.png")));

    ASSERT_TRUE(ClickLink(*home, QStringLiteral("资金账户")));
    auto list = query<IElement>(Current(window));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetCaption(), QStringLiteral("资金账户"));
    window.CloseAccountBook();
}

TEST_F(FirstDayDeadEndsTest, TheNavigatorsYearListsAskForTheYear)
{
    const struct Case {
        QString module, node, yearly, shown;
    } cases[] = {
        {QStringLiteral("物流管理"), QStringLiteral("主机入库单"), QStringLiteral("X 年主机入库单"),
         QStringLiteral("2026 年 主机入库单")},
        {QStringLiteral("物流管理"), QStringLiteral("主机调拨单"), QStringLiteral("X 年主机调拨单"),
         QStringLiteral("2026 年 主机调拨单")},
        {QStringLiteral("系统管理"), QStringLiteral("登陆日志"), QStringLiteral("X 年登陆日志"),
         QStringLiteral("2026 年 登陆日志")},
    };
    RegisterSelectWindow();
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.yearly));
        tree->expandAll();
        QApplication::processEvents();
        QTreeWidgetItem* module = ChildNamed(tree->topLevelItem(0), c.module);
        ASSERT_TRUE(module) << U(ChildTexts(tree->topLevelItem(0)).join(' '));
        QTreeWidgetItem* node = ChildNamed(module, c.node);
        ASSERT_TRUE(node) << U(ChildTexts(module).join(' '));
        tree->expandItem(node);
        QApplication::processEvents();
        QTreeWidgetItem* yearly = ChildNamed(node, c.yearly);
        ASSERT_TRUE(yearly) << U(ChildTexts(node).join(' '));
        bool asked = false;
        WhenDialogShown<TFmSelectYearwithViewType>([&](TFmSelectYearwithViewType* dialog) {
            asked = true;
            dialog->EYear->setValue(2026);
            if (&c == cases) {
                EXPECT_TRUE(SaveScreenshot(*dialog, QStringLiteral("navigator-year-query.png")));
            }
            QTest::mouseClick(dialog->BtOK, Qt::LeftButton);
        });
        tree->scrollToItem(yearly);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(yearly).center());
        QApplication::processEvents();
        ASSERT_TRUE(asked);
        auto shown = query<IElement>(Current(window));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->GetCaption(), c.shown);
    }
    window.CloseAccountBook();
}

// Every click on a node opens it, the first expansion of a node and its
// child right after a modal dialog, and after 后退 too: page and title follow
// the click, and a node clicked again is opened again once another shows.
TEST_F(FirstDayDeadEndsTest, EveryClickOnANodeOpensItAfterAModalDialogAndAfterGoingBack)
{
    RegisterSelectWindow();
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    QTreeWidgetItem* top = tree->topLevelItem(0);
    const auto clickNode = [&](QTreeWidgetItem* node) {
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QApplication::processEvents();
    };
    // The arrow left of the node, as a user opens it.
    const auto expandNode = [&](QTreeWidgetItem* node) {
        tree->scrollToItem(node);
        const QRect rect = tree->visualItemRect(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(rect.left() - tree->indentation() / 2, rect.center().y()));
        QApplication::processEvents();
    };
    const auto shown = [&] {
        auto element = query<IElement>(Current(window));
        return element ? element->GetCaption() : QString();
    };
    const auto child = [&](QTreeWidgetItem* parent, const QString& caption) {
        QTreeWidgetItem* node = ChildNamed(parent, caption);
        EXPECT_TRUE(node) << U(caption) << ": " << U(ChildTexts(parent).join(' '));
        return node;
    };
    QTreeWidgetItem* logistics = child(top, QStringLiteral("物流管理"));
    ASSERT_TRUE(logistics);
    expandNode(logistics);
    ASSERT_TRUE(logistics->isExpanded());
    QTreeWidgetItem* receipts = child(logistics, QStringLiteral("主机入库单"));
    ASSERT_TRUE(receipts);
    expandNode(receipts);
    QTreeWidgetItem* yearly = child(receipts, QStringLiteral("X 年主机入库单"));
    ASSERT_TRUE(yearly);

    // A modal dialog: the year of the yearly list.
    WhenDialogShown<TFmSelectYearwithViewType>([](TFmSelectYearwithViewType* dialog) {
        dialog->EYear->setValue(2026);
        QTest::mouseClick(dialog->BtOK, Qt::LeftButton);
    });
    clickNode(yearly);
    ASSERT_EQ(U(shown()), U(QStringLiteral("2026 年 主机入库单")));

    // Right after it, the first expansion of another node and a click on a child.
    QTreeWidgetItem* moves = child(logistics, QStringLiteral("主机调拨单"));
    ASSERT_TRUE(moves);
    expandNode(moves);
    ASSERT_TRUE(moves->childCount() > 0) << "the node's lists";
    QTreeWidgetItem* firstMoves = moves->child(0);
    const QString firstMovesCaption = firstMoves->text(0);
    clickNode(firstMoves);
    EXPECT_EQ(U(shown()), U(firstMovesCaption));
    EXPECT_TRUE(window.windowTitle().startsWith(firstMovesCaption)) << U(window.windowTitle());
    EXPECT_EQ(tree->currentItem(), firstMoves);

    // 后退, then a click on another child of a node opened for the first time.
    QToolButton* back = nullptr;
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->defaultAction() == window.Action(QStringLiteral("acprior")))
            back = button;
    ASSERT_TRUE(back);
    QTest::mouseClick(back, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(U(shown()), U(QStringLiteral("2026 年 主机入库单")));
    QTreeWidgetItem* firstReceipts = receipts->child(0);
    clickNode(firstReceipts);
    EXPECT_EQ(U(shown()), U(firstReceipts->text(0)));
    EXPECT_TRUE(window.windowTitle().startsWith(firstReceipts->text(0))) << U(window.windowTitle());
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("navigator-click-after-back.png")));

    // The node shown before 后退, clicked again, opens again.
    clickNode(firstMoves);
    EXPECT_EQ(U(shown()), U(firstMovesCaption));
    window.CloseAccountBook();
}

TEST_F(FirstDayDeadEndsTest, MenuItemsAndTheApprovalCentreAnswerEveryClick)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    // 查看 → 工具栏 lists the bars that can be put away.
    auto* bars = window.findChild<QMenu*>(QStringLiteral("MenuToolBars"));
    ASSERT_TRUE(bars);
    QStringList texts;
    for (QAction* a : bars->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("命令栏(&C)"), QStringLiteral("任务面板(&T)")}));
    auto* commandBar = window.findChild<QWidget*>(QStringLiteral("CommBar"));
    ASSERT_TRUE(commandBar && commandBar->isVisible());
    window.Action(QStringLiteral("acCommandBar"))->trigger();
    EXPECT_FALSE(commandBar->isVisible());
    window.Action(QStringLiteral("acCommandBar"))->trigger();
    EXPECT_TRUE(commandBar->isVisible());
    window.Action(QStringLiteral("acTaskPanel"))->trigger();
    EXPECT_TRUE(window.IsTaskPanelCollapsed());
    window.Action(QStringLiteral("acTaskPanel"))->trigger();
    EXPECT_FALSE(window.IsTaskPanelCollapsed());

    // 帮助 → 升级记录 without a browser says where the record is.
    messages.clear();
    window.Action(QStringLiteral("AcUpgradeLog"))->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("升级记录"))) << U(messages[0]);

    // The approval centre's links lead somewhere: what is not there yet says so.
    QTextBrowser* home = Browser(window);
    ASSERT_TRUE(ClickLink(*home, QStringLiteral("审批中心")));
    const QStringList tabs = SmartBarTabs(window);
    ASSERT_TRUE(tabs.contains(QStringLiteral("年报"))) << U(tabs.join(' '));
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("年报")));
    EXPECT_TRUE(Browser(window)->toPlainText().contains(QStringLiteral("尚未提供"))) << U(Browser(window)->toPlainText());
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("approval-centre-not-there-yet.png")));
    window.CloseAccountBook();
}

TEST_F(FirstDayDeadEndsTest, BatchPrintingAListOfDocumentsPrintsTheirCardsOrSaysWhatToDo)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    for (const char* serial : {"B-1", "B-2"})
        Receive(window, QString::fromLatin1(serial), QStringLiteral("XZ500F2026A") + QLatin1String(serial));
    ASSERT_TRUE(ShowThisMonthsReceipts(window));
    TCellView* grid = Grid(window);
    ASSERT_EQ(grid->Model()->rowCount(), 2);
    grid->clearSelection();
    messages.clear();
    window.Action(QStringLiteral("AcBatchPrint"))->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("请先在列表中选中要打印的行。")});

    // Both rows chosen: each receipt's card is printed (to PDF files here).
    int printouts = 0;
    SetSystemPrinterMaker([&] { return NewPdfPrinter(dir.filePath(QStringLiteral("card%1.pdf").arg(++printouts))); });
    TMainPrinting::SetPrintDialogRunner([](QPrinter& printer, QWidget*, int) {
        printer.setPrintRange(QPrinter::Selection);
        return true;
    });
    grid->setFocus();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(0, 0)).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      grid->visualRect(grid->Model()->index(1, 0)).center());
    messages.clear();
    window.Action(QStringLiteral("AcBatchPrint"))->trigger();
    EXPECT_TRUE(messages.isEmpty()) << U(messages.join('\n'));
    ASSERT_EQ(printouts, 3) << "the printer checked, then one printout per row";
    const QString cards = Squeezed(PdfPageTexts(dir.filePath(QStringLiteral("card2.pdf"))).join(QString()) +
                                   PdfPageTexts(dir.filePath(QStringLiteral("card3.pdf"))).join(QString()));
    EXPECT_TRUE(cards.contains(QStringLiteral("XZ500F2026AB-1"))) << U(cards);
    EXPECT_TRUE(cards.contains(QStringLiteral("XZ500F2026AB-2"))) << U(cards);
    EXPECT_TRUE(cards.contains(QStringLiteral("主机入库单"))) << U(cards);
    SetSystemPrinterMaker({});
    TMainPrinting::SetPrintDialogRunner({});
    window.CloseAccountBook();
}

// Without a printer, a batch of cards printed over an old PDF file that
// cannot be written whole (no file may grow past 4 KB, its signal held back
// as on a full disk) keeps the old file's bytes, leaves nothing beside it,
// stops and tells the user why; without the limit the batch writes it.
TEST_F(FirstDayDeadEndsTest, ABatchWhosePdfFileCannotBeWrittenKeepsTheOldFileAndSaysWhy)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    for (const char* serial : {"C-1", "C-2"})
        Receive(window, QString::fromLatin1(serial), QStringLiteral("XZ500F2026A") + QLatin1String(serial));
    ASSERT_TRUE(ShowThisMonthsReceipts(window));
    TCellView* grid = Grid(window);
    ASSERT_EQ(grid->Model()->rowCount(), 2);
    SetSystemPrinterMaker([] { return std::unique_ptr<QPrinter>(); });
    const QDir folder(dir.filePath(QStringLiteral("batch")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString old = folder.filePath(QStringLiteral("入库单.pdf"));
    TMainPrinting::SetPrintDialogRunner([old](QPrinter& printer, QWidget*, int) {
        printer.setOutputFileName(old);
        printer.setPrintRange(QPrinter::Selection);
        return true;
    });
    grid->setFocus();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(0, 0)).center());
    for (const bool limited : {true, false}) {
        SCOPED_TRACE(limited ? "the file limited" : "the file free");
        messages.clear();
        window.SetMessageText(QString());
        ExpectPrintedOver(old, limited, [&window] { window.Action(QStringLiteral("AcBatchPrint"))->trigger(); }, messages,
                          [&window] { return window.MessageText(); });
        if (!limited) {
            EXPECT_TRUE(Squeezed(PdfPageTexts(old).join(QString())).contains(QStringLiteral("XZ500F2026AC-")));
        }
    }
    SetSystemPrinterMaker({});
    TMainPrinting::SetPrintDialogRunner({});
    window.CloseAccountBook();
}
