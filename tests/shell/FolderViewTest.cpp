// The folder tree view over folders held in memory and a stored folder whose
// sub-folders are read from their source: the top node expanded, folders
// collapsed with their lists present, sub-folders read once when a stored
// folder is first opened, opening after the change delay (and not while the
// window is busy), selecting from the program without opening, no menu for
// elements without one, and captions with markup or of any length shown as
// plain single lines that never widen the tree.
#include <QApplication>
#include <QScrollBar>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include "core/BaseElement.h"
#include "core/Guid.h"
#include "core/SynchronizeRoutines.h"
#include "shell/FolderView.h"
#include "shell/TreeViewControlDropTarget.h"
#include "support/ContextMenu.h"
#include "support/Screenshot.h"
#include "support/WaitFor.h"

namespace {

// A list that can be opened.
class TViewLeaf : public TInterfacedObject,
                  public virtual IUniqueObject,
                  public virtual IElement,
                  public virtual IViewElement,
                  public virtual IHrefElement {
public:
    explicit TViewLeaf(const QString& caption) : caption_(caption) {}
    QUuid GetIID() override { return id_; }
    QString GetCaption() override { return caption_; }
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override { data = caption_; }
    // Built from the same id as GetIID, so address and identity agree. The id is new for each
    // object, which keeps two leaves with equal captions apart.
    QString GetHref() override { return GUIDToString(id_); }

private:
    QUuid id_ = NewGUID();
    QString caption_;
};

// A folder held in memory with the children it is given.
class TMemoryFolder : public TVisualSimpleFolder {
public:
    // The children are only kept here. They reach GetItems() when DoLoad runs, so a folder that
    // must have its lists present is loaded with EnsureLoaded first.
    TMemoryFolder(const QString& caption, const QList<Ref<IInterface>>& children)
        : caption_(caption), children_(children)
    {
    }
    QString GetTitleText() override { return caption_; }

protected:
    HResult DoLoad() override
    {
        // Emptied before filling, so loading again gives the same children and not a second set.
        GetItems()->Clear();
        for (const auto& child : children_)
            GetItems()->Add(child);
        return S_OK;
    }

private:
    QString caption_;
    QList<Ref<IInterface>> children_;
};

class TStoredFolder;

// The sub-folders of a stored folder: read (and counted) when synchronised.
class TStoredFolderList : public TCommCollection, public virtual ISynchronizationAble {
public:
    // Functions rather than finished elements: they run in the middle of a load, which lets a test
    // make something happen while the view is reading.
    QList<std::function<Ref<IInterface>()>> makers;
    // Goes up with each run of DoLoad, so a test can tell a real read from a list that was already
    // there.
    int reads = 0;
    HResult Synchronize(int, const Ref<IInterface>&) override { return Load(); }
    // The state is derived from the loaded flag and not stored beside it, so the two cannot
    // disagree.
    int GetSyncState() override { return IsLoaded() ? SyncStateDone : SyncStateNone; }
    // Any state other than SyncStateDone clears the loaded flag, after which the list counts as
    // unread again.
    void SetSyncState(int state) override { SetLoaded(state == SyncStateDone); }
    bool IsChanged() override { return false; }

protected:
    HResult DoLoad() override
    {
        ++reads;
        GetItems()->Clear();
        for (const auto& make : makers)
            GetItems()->Add(make());
        return S_OK;
    }
};

// A folder of a stored tree: shown as a list, its sub-folders read on demand.
class TStoredFolder : public TViewLeaf, public virtual IFolder {
public:
    explicit TStoredFolder(const QString& caption) : TViewLeaf(caption) {}
    Ref<ICollection> GetChildFolders() override { return folders; }
    Ref<ICollection> GetChildDocuments() override { return nullptr; }
    QVariant GetColumnValue(int) override { return QVariant(); }
    // One list object for the folder's whole life, handed out by GetChildFolders. Tests reach the
    // same object to set `makers` and look at `reads`.
    Ref<TStoredFolderList> folders = std::make_shared<TStoredFolderList>();
};

// A folder that files what is dragged onto it: the records of its own kind
// only (a mime type stands in for the kind).
class TDropFolder : public TViewLeaf, public virtual IDropTargetContainer {
public:
    using TViewLeaf::TViewLeaf;
    QStringList filed;
    // Null data is refused like a foreign format, so Drop can pass its argument on unchecked.
    int CanDrop(const QMimeData* data) override
    {
        return data && data->hasFormat(QStringLiteral("application/x-test-record")) ? DropEffect::Move : DropEffect::None;
    }
    HResult Drop(const QMimeData* data, int& effect) override
    {
        // Drop asks CanDrop again, so hovering and dropping follow one rule. The effect is written
        // even on refusal, when S_FALSE is returned and nothing is filed.
        effect = CanDrop(data);
        if (effect == DropEffect::None)
            return S_FALSE;
        filed << QString::fromUtf8(data->data(QStringLiteral("application/x-test-record")));
        return S_OK;
    }
};

// Finds a direct child by its exact text in column 0, the first one if several match. A null
// parent gives null, so calls can be nested and checked once at the end.
QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    return nullptr;
}

// Holds the tree 我的办公室 with two folders: 客户关系 holds plans and debts, and 基本信息 holds the stored
// folder, whose maker yields 华北. The fixture plays the window's part: `opened` logs what the view
// asks to open, `shown` is what the window displays, and `busy` says it is still reading. Tests
// set the last two by hand to put the window in a given state.
class FolderViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        north = std::make_shared<TStoredFolder>(QStringLiteral("华北"));
        stored = std::make_shared<TStoredFolder>(QStringLiteral("收入科目"));
        auto n = north;
        stored->folders->makers = {[n]() -> Ref<IInterface> { return n; }};
        plans = std::make_shared<TViewLeaf>(QStringLiteral("客户关系维护"));
        debts = std::make_shared<TViewLeaf>(QStringLiteral("客户债权催收"));
        crm = std::make_shared<TMemoryFolder>(QStringLiteral("客户关系"),
                                              QList<Ref<IInterface>>{plans, debts});
        base = std::make_shared<TMemoryFolder>(QStringLiteral("基本信息"), QList<Ref<IInterface>>{stored});
        // Both folders are loaded before the view sees them, so their nodes can be built at once.
        // The stored folder's own list is left unread on purpose.
        crm->EnsureLoaded();
        base->EnsureLoaded();
        root = std::make_shared<TMemoryFolder>(QStringLiteral("我的办公室"),
                                               QList<Ref<IInterface>>{crm, base});
        view.resize(240, 400);
        view.SetOpenHandler([this](const Ref<IInterface>& element) {
            opened << element;
            // Opening also changes what is shown, as in a real window, and SetShownSource reports
            // that value back to the view.
            shown = element;
        });
        view.SetShownSource([this]() { return shown; });
        view.SetBusyTest([this]() { return busy; });
        view.SetContextMenu(&menu);
        view.show();
        view.activateWindow();
        // Key presses and focus need an active window, so SetUp waits for it before a root is
        // given.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view, kAnswerWaitMs));
        // Comes after the handlers are in place, so anything that building the tree opened would
        // be logged in `opened`.
        view.SetRoot(root);
    }
    QRect RectOf(QTreeWidgetItem* item) { return view.visualItemRect(item); }
    // The item's parents must be expanded first, because visualItemRect gives an empty rectangle
    // for an item that is not displayed.
    void Click(QTreeWidgetItem* item)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, RectOf(item).center());
    }

    TFolderView view;
    QMenu menu;
    Ref<TStoredFolder> north, stored;
    Ref<TViewLeaf> plans, debts;
    Ref<TMemoryFolder> crm, base, root;
    QList<Ref<IInterface>> opened;
    Ref<IInterface> shown;
    bool busy = false;
};

}  // namespace

TEST_F(FolderViewTest, TopIsExpandedAndFoldersHoldTheirListsCollapsed)
{
    ASSERT_EQ(view.topLevelItemCount(), 1);
    QTreeWidgetItem* top = view.topLevelItem(0);
    EXPECT_EQ(top->text(0), QStringLiteral("我的办公室"));
    EXPECT_TRUE(top->isExpanded());
    QTreeWidgetItem* crmNode = Child(top, QStringLiteral("客户关系"));
    ASSERT_TRUE(crmNode);
    EXPECT_FALSE(crmNode->isExpanded());
    ASSERT_EQ(crmNode->childCount(), 2);
    EXPECT_EQ(crmNode->child(1)->text(0), QStringLiteral("客户债权催收"));
    // FindNode leads from an element to its node, even inside a folder that is still collapsed.
    EXPECT_EQ(view.FindNode(debts), crmNode->child(1));
    // A stored folder is not read until it is opened.
    QTreeWidgetItem* storedNode = Child(Child(top, QStringLiteral("基本信息")), QStringLiteral("收入科目"));
    ASSERT_TRUE(storedNode);
    EXPECT_EQ(storedNode->childCount(), 0);
    EXPECT_EQ(stored->folders->reads, 0);
    // With no child nodes the tree would draw no expand mark; this policy forces one, so the
    // unread folder can still be opened by it.
    EXPECT_EQ(storedNode->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FolderViewTest, AStoredFolderGetsItsSubFoldersOnceWhenFirstClicked)
{
    QTreeWidgetItem* baseNode = Child(view.topLevelItem(0), QStringLiteral("基本信息"));
    // Without this the stored folder's node is not displayed and has no place to click.
    baseNode->setExpanded(true);
    QTreeWidgetItem* storedNode = Child(baseNode, QStringLiteral("收入科目"));
    view.setFocus();
    Click(storedNode);
    ASSERT_TRUE(WaitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.first(), stored);
    // The sub-folder node is there by the time the open handler has been called, so no further
    // wait is needed.
    ASSERT_EQ(storedNode->childCount(), 1);
    EXPECT_EQ(storedNode->child(0)->text(0), QStringLiteral("华北"));
    // Shown elsewhere, then clicked again: opened again, read no more.
    shown = plans;
    // The node is already the current one, so this click changes no selection. It must open the
    // folder all the same, because the window now shows plans.
    Click(storedNode);
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 2; }));
    EXPECT_EQ(storedNode->childCount(), 1);
    EXPECT_EQ(stored->folders->reads, 1);
    // Expanding after the click reads nothing either.
    storedNode->setExpanded(true);
    // The list was loaded by the first click, so `reads` stays at 1 through a second click and an
    // expansion.
    EXPECT_EQ(stored->folders->reads, 1);
}

TEST_F(FolderViewTest, KeyboardSelectionOpensAfterTheDelayAndFollowingOpensNothing)
{
    QTreeWidgetItem* top = view.topLevelItem(0);
    QTreeWidgetItem* crmNode = Child(top, QStringLiteral("客户关系"));
    // Expanded so that Down from this node goes to its first child, plans, and not to the next
    // folder.
    crmNode->setExpanded(true);
    view.setFocus();
    // Making a node current from code, with no key or click, also leads to an opening after the
    // delay.
    view.setCurrentItem(crmNode);
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0], crm);

    QTest::keyClick(&view, Qt::Key_Down);
    // The key press is handled before keyClick returns, so this looks at the moment right after
    // the selection moved, with the delay still running.
    EXPECT_EQ(opened.size(), 1);  // not before the delay
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened[1], plans);

    // The window moves to another element: its node is selected, not opened.
    shown = debts;
    // `shown` is set first, so the node being selected is that of the element already displayed,
    // and the view has nothing to open.
    EXPECT_TRUE(view.SelectElement(debts));
    // Waits well past the delay; an opening wrongly started by SelectElement would have arrived by
    // now.
    QTest::qWait(3 * TFolderView::ChangeDelayMs);
    EXPECT_EQ(view.currentItem(), crmNode->child(1));
    EXPECT_EQ(opened.size(), 2);

    // While the window is still reading, a selection waits for it.
    busy = true;
    // Up moves from debts back to plans, which differs from what is shown and so is due to open.
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::qWait(4 * TFolderView::ChangeDelayMs);
    EXPECT_EQ(opened.size(), 2);
    busy = false;
    // No new key is pressed here. The selection made while busy was kept, and it opens by itself
    // once the window is free.
    ASSERT_TRUE(WaitFor([&] { return opened.size() == 3; }));
    EXPECT_EQ(opened[2], plans);
}

TEST_F(FolderViewTest, AClickOpensItsNodeWhateverTheViewOrTheWindowIsDoing)
{
    QTreeWidgetItem* top = view.topLevelItem(0);
    QTreeWidgetItem* crmNode = Child(top, QStringLiteral("客户关系"));
    crmNode->setExpanded(true);
    QTreeWidgetItem* plansNode = Child(crmNode, QStringLiteral("客户关系维护"));
    QTreeWidgetItem* debtsNode = Child(crmNode, QStringLiteral("客户债权催收"));
    view.setFocus();
    shown = plans;
    // Starts with selection and window in agreement on plans, so the click on debts is the one
    // thing asking for an opening.
    ASSERT_TRUE(view.SelectElement(plans));

    // Clicked while the window still reads its page, which then selects the
    // node of what it shows: the clicked node opens once the window is free.
    busy = true;
    Click(debtsNode);
    QTest::qWait(3 * TFolderView::ChangeDelayMs);
    EXPECT_TRUE(opened.isEmpty());
    // Moves the current item off debts while the click is still waiting. A view that opened
    // whatever is current at the end would take plans and lose the click.
    ASSERT_TRUE(view.SelectElement(plans));
    busy = false;
    ASSERT_TRUE(WaitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QList<Ref<IInterface>>{debts});
    QTest::qWait(3 * TFolderView::ChangeDelayMs);
    // The waiting click is used up by one opening; neither it nor the selection of plans adds
    // another.
    EXPECT_EQ(opened.size(), 1);

    // Clicked while the view reads a stored folder it expands itself (the
    // expansion kept from the last session): the clicked node opens.
    QTreeWidgetItem* baseNode = Child(top, QStringLiteral("基本信息"));
    baseNode->setExpanded(true);
    auto n = north;
    // Replaces the maker from SetUp with one that clicks plans while the stored folder's list is
    // being filled. It refers to locals of this test, so it has to run before the test ends.
    stored->folders->makers = {[&, n]() -> Ref<IInterface> {
        Click(plansNode);
        return n;
    }};
    const QChar separator(0x1F);
    // A path is the captions from the top node down, joined by the separator: 我的办公室, 基本信息, 收入科目.
    // Expanding it makes the view read the stored folder, which runs the maker above.
    view.ExpandPaths({QStringList{top->text(0), baseNode->text(0), QStringLiteral("收入科目")}.join(separator)});
    // One read proves that the maker ran, and so that the click did fall inside the reading.
    EXPECT_EQ(stored->folders->reads, 1);
    // There is no wait before this check: the clicked node has been opened by the time ExpandPaths
    // returns. The two entries are debts from the first half and plans now.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], plans);
}

TEST_F(FolderViewTest, ARightClickOnANodeWithoutAMenuOpensNone)
{
    QTreeWidgetItem* crmNode = Child(view.topLevelItem(0), QStringLiteral("客户关系"));
    EXPECT_TRUE(ContextMenuTexts(view.viewport(), RectOf(crmNode).center()).isEmpty());
    // The right click does make the node current, which by keyboard or from code would open it.
    // The wait that follows shows that here it does not.
    EXPECT_EQ(view.currentItem(), crmNode);
    QTest::qWait(3 * TFolderView::ChangeDelayMs);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FolderViewTest, MarkupAndLongCaptionsArePlainLinesThatNeverWidenTheTree)
{
    // Combines tags, an ampersand, quotes and a line break. In the node's text the tags stay as
    // typed, and the \r\n pair becomes one space.
    const QString markup = QStringLiteral("<b>华东</b> & <a href=\"x\">分部</a>\r\n第二行");
    const QString longName = QString(400, QChar(0x6587));
    auto odd = std::make_shared<TViewLeaf>(markup);
    auto wide = std::make_shared<TViewLeaf>(longName);
    auto folder = std::make_shared<TMemoryFolder>(longName, QList<Ref<IInterface>>{odd, wide});
    folder->EnsureLoaded();
    auto top = std::make_shared<TMemoryFolder>(QStringLiteral("我的办公室"), QList<Ref<IInterface>>{folder});
    view.SetRoot(top);
    QTreeWidgetItem* folderNode = view.topLevelItem(0)->child(0);
    folderNode->setExpanded(true);
    // Lets the tree lay out the newly expanded rows before their rectangles are measured.
    QApplication::processEvents();
    ASSERT_EQ(folderNode->childCount(), 2);
    EXPECT_EQ(folderNode->child(0)->text(0), QStringLiteral("<b>华东</b> & <a href=\"x\">分部</a> 第二行"));
    // Qt shows a tooltip that looks like markup as rich text, so the caption has to be escaped
    // there to appear as it was typed.
    EXPECT_TRUE(folderNode->child(0)->toolTip(0).contains(QStringLiteral("&lt;b&gt;")));
    // The node keeps all 400 characters; the shortening happens in drawing and not in the data.
    EXPECT_EQ(folderNode->child(1)->text(0), longName);
    // The row keeps one line's height and the tree's width; the text is cut.
    EXPECT_EQ(RectOf(folderNode->child(0)).height(), RectOf(view.topLevelItem(0)).height());
    // The row must end within the viewport. A column sized to its contents would run past it and
    // bring up the horizontal scroll bar.
    EXPECT_LE(RectOf(folderNode->child(1)).right(), view.viewport()->width());
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    EXPECT_EQ(view.width(), 240);
    EXPECT_TRUE(SaveScreenshot(view, QStringLiteral("folder-view-long-and-markup.png")));
}

TEST_F(FolderViewTest, ANodeWhoseFolderTakesTheDragGetsTheDrop)
{
    auto drops = std::make_shared<TDropFolder>(QStringLiteral("重点客户"));
    auto other = std::make_shared<TViewLeaf>(QStringLiteral("普通客户"));
    auto top = std::make_shared<TMemoryFolder>(QStringLiteral("客户"), QList<Ref<IInterface>>{drops, other});
    // `top` is not loaded beforehand: SetRoot sees to that, and both nodes can be found straight
    // afterwards.
    view.SetRoot(top);
    QTreeWidgetItem* dropNode = view.FindNode(drops);
    QTreeWidgetItem* otherNode = view.FindNode(other);
    ASSERT_TRUE(dropNode && otherNode);
    QMimeData record;
    record.setData(QStringLiteral("application/x-test-record"), QByteArray("张三"));
    QMimeData text;
    text.setText(QStringLiteral("张三"));

    struct Case {
        const char* what;
        QTreeWidgetItem* node;
        QMimeData* data;
        bool registered;
        bool taken;
    };
    // Creating the target registers it: the viewport accepts drops from here until the target is
    // deleted in the last case.
    auto* target = new TTreeViewControlDropTarget(&view);
    EXPECT_TRUE(view.viewport()->acceptDrops());
    // The order matters. The revoked case deletes the target and nothing creates it again, so the
    // cases that need it come first.
    const Case cases[] = {
        {"a record onto the folder", dropNode, &record, true, true},
        {"a record onto a list that takes nothing", otherNode, &record, true, false},
        {"plain text onto the folder", dropNode, &text, true, false},
        {"a record after the registration is revoked", dropNode, &record, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pointer is set to null after deletion, so a further unregistered case would not
        // delete the target twice.
        if (!c.registered && target) {
            delete target;
            target = nullptr;
            EXPECT_FALSE(view.viewport()->acceptDrops());
        }
        const QPoint at = RectOf(c.node).center();
        const int before = drops->filed.size();
        // The events are sent straight to the viewport in the order of a real drag: enter, move,
        // drop. No mouse or system drag is involved, so the result depends on the position and
        // data alone.
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        // Acceptance while moving is checked only with a target registered; after revocation it is
        // enough that the drop files nothing.
        if (c.registered) {
            EXPECT_EQ(move.isAccepted(), c.taken);
        }
        QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drop);
        // Counted against the size before this case, since `filed` is shared by all the cases.
        EXPECT_EQ(drops->filed.size(), before + (c.taken ? 1 : 0));
        if (c.taken) {
            EXPECT_TRUE(drop.isAccepted());
            // The drag offers both move and copy; the folder's CanDrop answers Move, and that
            // choice must reach the event.
            EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
            EXPECT_EQ(drops->filed.last(), QStringLiteral("张三"));
        }
    }
    // Of the four drops just the first was filed, so the refused ones left no trace.
    EXPECT_EQ(drops->filed, QStringList{QStringLiteral("张三")});
}
