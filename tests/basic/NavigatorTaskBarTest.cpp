// The navigator task bar of the real main window on a real book with the
// real registers, driven as a user would: the tree of the login's modules,
// opening a register by a click, the tree following the window without
// opening anything, a stored tree read when first opened, the rights of
// another user, the expansion kept from one login to the next, and a
// screenshot of the window with the navigator open.
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "basic/BasicRegisters.h"
#include "core/BarList.h"
#include "core/Guid.h"
#include "core/MD5.h"
#include "data/SqliteDataConn.h"
#include "grid/CellSetRegistration.h"
#include "grid/ImageList.h"
#include "product/ProductShell.h"
#include "product/Tav11Program.h"
#include "product/TavBookCreator.h"
#include "product/TavRegisterFolders.h"
#include "shell/FmMain.h"
#include "shell/FolderView.h"
#include "shell/FrmTaskPanel_Navagator.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/ProgressDialog.h"
#include "shell/TaskBar_Navagator.h"
#include "support/AnswerLogin.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/Screenshot.h"
#include "support/TestHome.h"
#include "support/TestText.h"
#include "support/WaitFor.h"
#include "support/FixtureWrites.h"

namespace {

QTreeWidgetItem* NodeNamed(QTreeWidgetItem* parent, const QString& text)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    return nullptr;
}

QStringList ChildTexts(QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}

class NavigatorTaskBarTest : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        StartProgram();
        RegisterCellSetOperations();
        RegisterBasicRegisters();
        bookFile = dir.filePath(QStringLiteral("demo.tav"));
        auto conn = CreateBook(QStringLiteral("demo.tav"), QStringLiteral("演示帐套"));
        ASSERT_TRUE(conn);
        // A clerk who may work with the price headings only.
        const QString xml = QStringLiteral("<__AuthorityElements><%1>1</%1></__AuthorityElements>")
                                .arg(GUIDToString(TavRegisters::PriceHeadings));
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("Audit"),
                      {QStringLiteral("IID"), QStringLiteral("UserName"), QStringLiteral("MD5PassWrd"),
                       QStringLiteral("Status"), QStringLiteral("AuthorityXML")},
                      {conn->GuidToSql(NewGUID()), conn->QuotedStr(QStringLiteral("Clerk")),
                       conn->QuotedStr(MD5OfText(QStringLiteral("pw"))), conn->IntToSql(0), conn->QuotedStr(xml)})),
                  S_OK);
        conn->Disconnect();
    }
    void LogIn(TFmMain& window, const QString& user, const QString& password)
    {
        window.resize(1000, 640);
        window.show();
        AnswerLogin(user, password);
        window.OpenAccountBookLink(QStringLiteral("LITE:") + bookFile);
        ASSERT_TRUE(window.AccountBook()) << U(messages.join('\n'));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, kAnswerWaitMs));
    }
    static TFolderView* Tree(TFmMain& window)
    {
        QTabWidget* tabs = window.TaskTabs();
        if (!tabs || tabs->count() == 0 || tabs->tabText(0) != QStringLiteral("导航"))
            return nullptr;
        return tabs->widget(0)->findChild<TFolderView*>(QStringLiteral("TViewByNavigator"));
    }
    static QUuid CurrentIID(TFmMain& window)
    {
        auto unique = query<IUniqueObject>(window.History() ? window.History()->GetCurrent() : nullptr);
        return unique ? unique->GetIID() : QUuid();
    }
    static void Click(TFolderView* tree, QTreeWidgetItem* item)
    {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
};

}  // namespace

TEST_F(NavigatorTaskBarTest, ANodeOpensByAClickAndTheTreeFollowsTheWindow)
{
    TFmMain window;
    LogIn(window, QStringLiteral("Administrator"), QStringLiteral("secret"));
    TFolderView* tree = Tree(window);
    ASSERT_TRUE(tree);
    EXPECT_EQ(window.GetActiveIndex(), 0);

    // The top node, expanded, is the home page the window shows.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree->topLevelItem(0);
    EXPECT_EQ(top->text(0), QStringLiteral("我的办公室"));
    EXPECT_TRUE(top->isExpanded());
    EXPECT_EQ(tree->currentItem(), top);
    EXPECT_EQ(ChildTexts(top), (QStringList{QStringLiteral("审批中心"), QStringLiteral("基本信息"), QStringLiteral("通讯录"), QStringLiteral("组织机构"),
                                         QStringLiteral("系统管理")}));
    QTreeWidgetItem* base = NodeNamed(top, QStringLiteral("基本信息"));
    EXPECT_FALSE(base->isExpanded());
    EXPECT_EQ(ChildTexts(base), (QStringList{QStringLiteral("车型目录"), QStringLiteral("资金科目"), QStringLiteral("价格科目"),
                                          QStringLiteral("费用目录"), QStringLiteral("资金账户"), QStringLiteral("流程名称")}));

    // A click on the register opens it in the window.
    base->setExpanded(true);
    QTreeWidgetItem* headings = NodeNamed(base, QStringLiteral("资金科目"));
    Click(tree, headings);
    ASSERT_TRUE(WaitFor([&] { return CurrentIID(window) == TavRegisters::AccountHeadings; }));

    // The income tree is a stored tree: its sub-folders are read when it is
    // first opened (there are none in a new book).
    headings->setExpanded(true);
    QTreeWidgetItem* income = NodeNamed(headings, QStringLiteral("收入科目"));
    ASSERT_TRUE(income) << U(ChildTexts(headings).join(' '));
    EXPECT_EQ(income->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    Click(tree, income);
    ASSERT_TRUE(WaitFor([&] { return CurrentIID(window) == TavRegisters::IncomeHeadings; }));
    EXPECT_EQ(income->childCount(), 0);
    EXPECT_EQ(income->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);

    // Back in the window: the tree selects the register, opening nothing.
    window.Action(QStringLiteral("acprior"))->trigger();
    EXPECT_EQ(CurrentIID(window), TavRegisters::AccountHeadings);
    EXPECT_EQ(tree->currentItem(), headings);
    QTest::qWait(4 * TFolderView::ChangeDelayMs);
    EXPECT_EQ(CurrentIID(window), TavRegisters::AccountHeadings);
    EXPECT_TRUE(window.Action(QStringLiteral("AcNext"))->isEnabled());

    // The keyboard moves to the next register, which opens after the delay.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_TRUE(WaitFor([&] { return CurrentIID(window) == TavRegisters::IncomeHeadings; }));
    QTest::keyClick(tree, Qt::Key_Up);
    QTest::keyClick(tree, Qt::Key_Up);
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_TRUE(WaitFor([&] { return CurrentIID(window) == TavRegisters::AccountHeadings; }));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("main-window-navigator.png")));

    // The tree on the panel is registered for drops onto its folders, with
    // its blank image list giving the pictures their size.
    auto bars = query<IBarList>(window.AccountBook()->GetTaskBars());
    auto navigator = std::dynamic_pointer_cast<TTaskBar_Navagator>(bars ? bars->GetBar(0) : nullptr);
    ASSERT_TRUE(navigator && navigator->Frame());
    TFrmTaskPanel_Navagator* frame = navigator->Frame();
    EXPECT_EQ(frame->DropHandle(), tree);
    EXPECT_TRUE(tree->viewport()->acceptDrops());
    ASSERT_TRUE(frame->ImageblankLView);
    EXPECT_EQ(frame->ImageblankLView->Count(), 0);
    EXPECT_EQ(tree->iconSize(), QSize(frame->ImageblankLView->Width(), frame->ImageblankLView->Height()));

    // Closing the book empties the tree and revokes the drops (the bar and
    // its tree then go).
    QPointer<TFolderView> closing(tree);
    window.Action(QStringLiteral("acDisConnectCurrentAccountBook"))->trigger();
    EXPECT_TRUE(!closing || closing->topLevelItemCount() == 0);
    EXPECT_TRUE(!closing || !closing->viewport()->acceptDrops());
    EXPECT_EQ(window.TaskTabs()->count(), 0);
}

TEST_F(NavigatorTaskBarTest, AUserWithoutARegistersRightDoesNotSeeIt)
{
    TFmMain window;
    LogIn(window, QStringLiteral("Clerk"), QStringLiteral("pw"));
    TFolderView* tree = Tree(window);
    ASSERT_TRUE(tree);
    QTreeWidgetItem* top = tree->topLevelItem(0);
    ASSERT_TRUE(top);
    // The approval centre is everyone's.
    EXPECT_EQ(ChildTexts(top), (QStringList{QStringLiteral("审批中心"), QStringLiteral("基本信息")}));
    EXPECT_EQ(ChildTexts(NodeNamed(top, QStringLiteral("基本信息"))), QStringList{QStringLiteral("价格科目")});
    // Nor on the home page.
    auto* html = dynamic_cast<TFrmViewPage_Html*>(window.FindOrCreateViewPage(ViewKindHtml).get());
    ASSERT_TRUE(html);
    const QString text = html->Browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("价格科目"))) << U(text);
    EXPECT_FALSE(text.contains(QStringLiteral("资金科目"))) << U(text);
    EXPECT_FALSE(text.contains(QStringLiteral("收入科目"))) << U(text);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("main-window-navigator-clerk.png")));
}

TEST_F(NavigatorTaskBarTest, TheExpandedFoldersAreKeptForTheNextLogin)
{
    {
        TFmMain window;
        LogIn(window, QStringLiteral("Administrator"), QStringLiteral("secret"));
        TFolderView* tree = Tree(window);
        ASSERT_TRUE(tree);
        QTreeWidgetItem* base = NodeNamed(tree->topLevelItem(0), QStringLiteral("基本信息"));
        ASSERT_TRUE(base);
        tree->expandItem(base);
        tree->expandItem(NodeNamed(base, QStringLiteral("价格科目")));
        window.close();
    }
    TFmMain window;
    LogIn(window, QStringLiteral("Administrator"), QStringLiteral("secret"));
    TFolderView* tree = Tree(window);
    ASSERT_TRUE(tree);
    QTreeWidgetItem* base = NodeNamed(tree->topLevelItem(0), QStringLiteral("基本信息"));
    ASSERT_TRUE(base);
    EXPECT_TRUE(base->isExpanded());
    EXPECT_TRUE(NodeNamed(base, QStringLiteral("价格科目"))->isExpanded());
    EXPECT_FALSE(NodeNamed(tree->topLevelItem(0), QStringLiteral("系统管理"))->isExpanded());
}
