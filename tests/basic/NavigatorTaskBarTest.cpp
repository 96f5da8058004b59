// The navigator task bar of the real main window on a real book with the
// real registers, driven as a user would: the tree of the login's modules,
// opening a register by a click, the tree following the window without
// opening anything, a stored tree read when first opened, the rights of
// another user, the expansion kept from one login to the next, a list's
// rows dragged over the tree (the drop node shown, a folder the drag rests
// on opened, the tree scrolled at its edges) and a screenshot of the window
// with the navigator open.
#include <QApplication>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "basic/BasicRegisters.h"
#include "basic/TavDBPathFolder.h"
#include "core/BarList.h"
#include "core/Guid.h"
#include "core/MD5.h"
#include "core/TickCount.h"
#include "data/SqlPathFolderChildFolderOP.h"
#include "data/SqlPathFolderOp.h"
#include "data/SqliteDataConn.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "grid/ImageList.h"
#include "product/ProductShell.h"
#include "product/Tav11Program.h"
#include "product/TavBookCreator.h"
#include "product/TavRegisterFolders.h"
#include "shell/FmMain.h"
#include "shell/FolderView.h"
#include "shell/FrmTaskPanel_Navagator.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/ProgressDialog.h"
#include "shell/TaskBar_Navagator.h"
#include "shell/TreeViewControlDropTarget.h"
#include "support/AnswerLogin.h"
#include "support/DragMouse.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/Screenshot.h"
#include "support/TestHome.h"
#include "support/TestText.h"
#include "support/WaitFor.h"
#include "support/WindowSteps.h"
#include "support/FixtureWrites.h"

namespace {

QTreeWidgetItem* NodeNamed(QTreeWidgetItem* parent, const QString& text)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    return nullptr;
}

// One event of a drag over the tree at the viewport point, delivered as the
// window system delivers it; the action the tree answered, IgnoreAction
// when it refused.
Qt::DropAction DragEvent(TFolderView* tree, QEvent::Type type, const QPoint& at, QMimeData* data)
{
    const Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction;
    std::unique_ptr<QDropEvent> event;
    if (type == QEvent::DragLeave) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(tree->viewport(), &leave);
        return Qt::IgnoreAction;
    }
    if (type == QEvent::DragEnter)
        event = std::make_unique<QDragEnterEvent>(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    else if (type == QEvent::DragMove)
        event = std::make_unique<QDragMoveEvent>(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    else
        event = std::make_unique<QDropEvent>(QPointF(at), offered, data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), event.get());
    return event->isAccepted() ? event->dropAction() : Qt::IgnoreAction;
}

// Whether the node is painted as the highlighted one: the end of its row
// (past its caption) in the highlight colour.
bool PaintedHighlighted(TFolderView* tree, QTreeWidgetItem* node)
{
    const QImage shot = tree->viewport()->grab().toImage();
    const QRect row = tree->visualItemRect(node);
    const QColor seen = shot.pixelColor(row.right() - 3, row.center().y());
    const QPalette& palette = tree->palette();
    return seen == palette.color(QPalette::Active, QPalette::Highlight)
           || seen == palette.color(QPalette::Inactive, QPalette::Highlight);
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

TEST_F(NavigatorTaskBarTest, RowsDraggedOverTheTreeOpenTheFolderTheyRestOnAndScrollItAtItsEdges)
{
    TFmMain window;
    LogIn(window, QStringLiteral("Administrator"), QStringLiteral("secret"));
    TFolderView* tree = Tree(window);
    ASSERT_TRUE(tree);
    // The income headings hold a sub-folder, which the tree has not read.
    Ref<IInterface> income;
    ASSERT_EQ(window.AccountBook()->GetSyntax(GUIDToString(TavRegisters::IncomeHeadings), income), S_OK);
    auto incomeFolder = std::dynamic_pointer_cast<TTavDBPathFolder>(income);
    ASSERT_TRUE(incomeFolder);
    ASSERT_TRUE(incomeFolder->GetPathFolderOP().ChildFolders().CreateFolder(QStringLiteral("归档")));

    // The clerk drags a heading out of the register's list: the program's
    // own drag data, which the window system then carries over the tree.
    ASSERT_EQ(window.OpenElement(income), S_OK);
    QApplication::processEvents();
    auto* page = dynamic_cast<TFrmViewPage_CellView*>(window.FindOrCreateViewPage(ViewKindCellView).get());
    ASSERT_TRUE(page && page->View());
    TCellView* list = page->View();
    const int headingRow = RowShowing(*list, 1, QStringLiteral("厂家返利"));
    ASSERT_GE(headingRow, 0);
    std::unique_ptr<QMimeData> dragged;
    SetDragRunner([&dragged](QWidget*, QMimeData* mime, Qt::DropActions, const std::function<void(Qt::DropAction)>&) {
        dragged.reset(mime);
        return Qt::IgnoreAction;
    });
    const QPoint from = list->visualRect(list->Model()->index(headingRow, 1)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    for (const QPoint& to : {from + QPoint(1, 0), from + QPoint(QApplication::startDragDistance() + 20, 0)})
        DragMouseTo(list->viewport(), to);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, from);
    SetDragRunner(nullptr);
    ASSERT_TRUE(dragged);

    // The window opened the register: the tree showed its node. Folded again.
    tree->collapseAll();
    QTreeWidgetItem* top = tree->topLevelItem(0);
    top->setExpanded(true);
    QTreeWidgetItem* const selected = tree->currentItem();

    ManualTickClock clock(GetTickCount64());
    auto centre = [tree](QTreeWidgetItem* node) { return tree->visualItemRect(node).center(); };
    // Each folder the drag rests on opens once it has rested 800 ms there;
    // a move over it before then, or the mouse resting, opens nothing.
    DragEvent(tree, QEvent::DragEnter, centre(top), dragged.get());
    const struct {
        const char* folder;
        Qt::DropAction answer;  // the folder takes the heading or not
        const char* shown;      // a sub-folder it shows once open
    } steps[] = {
        {"基本信息", Qt::IgnoreAction, "资金科目"},
        {"资金科目", Qt::IgnoreAction, "收入科目"},
        {"收入科目", Qt::MoveAction, "归档"},
    };
    QTreeWidgetItem* folder = top;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.folder);
        folder = NodeNamed(folder, QString::fromUtf8(step.folder));
        ASSERT_TRUE(folder);
        EXPECT_EQ(DragEvent(tree, QEvent::DragMove, centre(folder), dragged.get()), step.answer);
        EXPECT_EQ(tree->DropTarget(), folder);
        EXPECT_TRUE(PaintedHighlighted(tree, folder));
        EXPECT_EQ(tree->currentItem(), selected);
        clock.Advance(TTreeViewControlDropTarget::ExpandDelayMs - 100);
        DragEvent(tree, QEvent::DragMove, centre(folder) + QPoint(2, 0), dragged.get());
        QTest::qWait(3 * TTreeViewControlDropTarget::RestRepeatMs);
        EXPECT_FALSE(folder->isExpanded());
        clock.Advance(101);
        EXPECT_TRUE(WaitFor([&] { return folder->isExpanded(); }));
        EXPECT_EQ(tree->DropTarget(), folder);
        EXPECT_TRUE(NodeNamed(folder, QString::fromUtf8(step.shown)));
    }
    folder = NodeNamed(folder, QStringLiteral("归档"));
    ASSERT_TRUE(folder);
    // The heading dropped on the sub-folder is filed there; the drop node is
    // shown no more.
    EXPECT_EQ(DragEvent(tree, QEvent::DragMove, centre(folder), dragged.get()), Qt::MoveAction);
    EXPECT_EQ(tree->DropTarget(), folder);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("navigator-drop-node.png")));
    EXPECT_EQ(DragEvent(tree, QEvent::Drop, centre(folder), dragged.get()), Qt::MoveAction);
    EXPECT_EQ(tree->DropTarget(), nullptr);
    EXPECT_FALSE(PaintedHighlighted(tree, folder));
    auto conn = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook())->GetDataConn();
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select FolderName from E_Folder f join EAccountHeading h on h.PathIID=f.IID "
                                              "where h.HeadingName='厂家返利'")).toString(),
              QStringLiteral("归档"));

    // Near the top or the bottom edge the tree scrolls a line at once, then
    // a line each 80 ms the drag stays there, moving or resting.
    tree->expandAll();
    window.resize(window.width(), 360);
    QApplication::processEvents();
    QScrollBar* bar = tree->verticalScrollBar();
    ASSERT_GE(bar->maximum(), 6) << "the tree does not scroll";
    const int x = tree->viewport()->width() / 2;
    struct Case {
        const char* what;
        QPoint at;
        int step;
    };
    const Case cases[] = {
        {"at the top edge", QPoint(x, 1), -1},
        {"at the bottom edge", QPoint(x, tree->viewport()->height() - 2), +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->setValue(bar->maximum() / 2);
        const int start = bar->value();
        QTreeWidgetItem* topRow = tree->itemAt(QPoint(x, 1));
        clock.Advance(TTreeViewControlDropTarget::ScrollIntervalMs);
        DragEvent(tree, QEvent::DragEnter, c.at, dragged.get());
        DragEvent(tree, QEvent::DragMove, c.at, dragged.get());
        EXPECT_EQ(tree->itemAt(QPoint(x, 1)), c.step < 0 ? tree->itemAbove(topRow) : tree->itemBelow(topRow));
        const int oneLine = bar->value() - start;
        EXPECT_GT(oneLine * c.step, 0);
        DragEvent(tree, QEvent::DragMove, c.at + QPoint(1, 0), dragged.get());
        QTest::qWait(3 * TTreeViewControlDropTarget::RestRepeatMs);
        EXPECT_EQ(bar->value(), start + oneLine);
        clock.Advance(TTreeViewControlDropTarget::ScrollIntervalMs);
        EXPECT_TRUE(WaitFor([&] { return bar->value() == start + 2 * oneLine; })) << bar->value();
        // Once the drag has left, the tree stays where it is and shows no drop node.
        DragEvent(tree, QEvent::DragLeave, c.at, dragged.get());
        EXPECT_EQ(tree->DropTarget(), nullptr);
        clock.Advance(TTreeViewControlDropTarget::ScrollIntervalMs);
        QTest::qWait(3 * TTreeViewControlDropTarget::RestRepeatMs);
        EXPECT_EQ(bar->value(), start + 2 * oneLine);
    }
    window.CloseAccountBook();
}
