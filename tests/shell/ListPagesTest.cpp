// The list page and the select window over data-base lists of a real SQLite
// book, offscreen.
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QMimeData>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/ActionEvent.h"
#include "core/CellPainter.h"
#include "core/FormatRoutines.h"
#include "core/TickCount.h"
#include "grid/CellSetRegistration.h"
#include "data/OdbcDataConn.h"
#include "shell/FmMain.h"
#include "core/BaseElement.h"
#include "shell/FmSelect.h"
#include "shell/LegendAble.h"
#include "shell/FolderView.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/TreeViewControlDropTarget.h"
#include "grid/CellsetDataObject.h"
#include "support/DragMouse.h"
#include "support/OdbcTestSupport.h"
#include "support/ScriptedDrag.h"
#include "support/PopupDriver.h"
#include "support/ProgramFixture.h"
#include "support/RowsSeen.h"
#include "support/Screenshot.h"
#include "support/TestDbList.h"
#include "support/TestLinkList.h"
#include "support/TestViewWindow.h"
#include "support/WaitFor.h"
#include "support/FixtureWrites.h"

namespace {

// A list whose rows are disabled when their name holds "停".
class TStatusItemList : public TTestItemList {
public:
    // The row becomes an ordinary test item first, because the status depends on the name read
    // into it. A disabled row still returns S_OK, so it stays in the list where a user can try to
    // choose it: "停用项" gets status -1, "项00001" keeps its own.
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        auto item = TTestItem::FromRow(row, GetDataConn());
        if (item->name.contains(QStringLiteral("停")))
            item->SetStatus(-1);
        element = item;
        return S_OK;
    }
};

// A list whose rows offer a legend picture.
class TLegendItem : public TTestItem, public virtual ILegendAble {
public:
    // Filled in by the list when it builds the row, so a later change of the list's url does not
    // reach rows that were read before it.
    QString url;
    QString GetLegendImgURL() override { return url; }
};

// The url must be set before the list is read, since each row takes its copy while it is being
// created.
class TLegendItemList : public TTestItemList {
public:
    QString url;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        // FromRow makes a plain item, not one with a legend, so it serves as a source of values
        // here. The IID and the name are carried over and nothing else is, so a check on amounts
        // needs another list type.
        auto plain = TTestItem::FromRow(row, GetDataConn());
        auto item = std::make_shared<TLegendItem>();
        item->SetIID(plain->GetIID());
        item->name = plain->name;
        item->url = url;
        element = item;
        return S_OK;
    }
};

// Records which elements had their pictures registered.
class TRecordingImages : public TInterfacedObject, public virtual IImageListManager {
public:
    // Holds the elements in the order of the calls and keeps duplicates, so a check of the size
    // also catches a folder registered twice.
    std::vector<Ref<IInterface>> registered;
    HResult RegisterImages(const Ref<IInterface>& element) override
    {
        registered.push_back(element);
        return S_OK;
    }
    // No pictures are handed out: the index is -1 and the icons are empty. Tests look at which
    // elements were registered, not at what is painted.
    int GetImageIndex(const Ref<IInterface>&) override { return -1; }
    QIcon GetImage(int) override { return QIcon(); }
    QList<QIcon> GetImageList() override { return {}; }
};

// Clicks a cell of a list view: over its link text (or inside its button),
// or beside the text at the cell's right end.
void ClickCell(TCellView* view, int column, int row, bool overLink)
{
    // visualRect answers in viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the view itself.
    const QRect cell = view->visualRect(view->Model()->index(row, column));
    // Nine pixels from the left edge falls on the text or the button. The point one pixel inside
    // the right edge is beside the text only if the column is wider than its text, so tests set
    // columns 2 and 3 to 160 before they click.
    const QPoint point = overLink ? QPoint(cell.left() + 9, cell.center().y()) : QPoint(cell.right() - 1, cell.center().y());
    // The move comes before the click because a cell takes its hot look from the mouse passing
    // over it, as the button checks further down show.
    QTest::mouseMove(view->viewport(), point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
}

// The tool button of the select window's tool bar with this text.
QAbstractButton* ToolButton(TFmSelect& form, const QString& text)
{
    // Both texts are trimmed, so a trailing blank as in "返回 " makes no difference. Hidden buttons
    // are passed over, so the window has to be shown before a button can be found.
    auto* bar = form.findChild<QToolBar*>();
    for (auto* button : bar->findChildren<QToolButton*>())
        if (button->text().trimmed() == text.trimmed() && button->isVisible())
            return button;
    // Null means that no visible button has this text; tests rely on it to see that "选择" is gone
    // while a linked list is being viewed.
    return nullptr;
}

// A folder whose content is set by the test: fill children first, then load, because the items are
// copied over at load time and a later change of children needs another load.
class TTestFolder : public TVisualSimpleFolder {
public:
    std::vector<Ref<IInterface>> children;

protected:
    HResult DoLoad() override
    {
        // Emptied before filling, so that loading the folder a second time does not list its
        // children twice.
        GetItems()->Clear();
        for (auto& c : children)
            GetItems()->Add(c);
        return S_OK;
    }
};

// A list page in a host widget of its own, showing a list as the main window
// shows it; shown again as the window shows it again.
class TShownListPage {
public:
    // The page is built from host and window in the initializer list, which works because both are
    // declared before it. The host is shown before the data arrives, so the page receives its list
    // while it is on screen.
    TShownListPage(IViewElement& list, int width) : page(&host, window)
    {
        page.SetParentControl(&host);
        host.resize(width, 300);
        host.show();
        list.GetViewData(data);
        page.SetData(data);
    }
    // The same variant is passed again without asking the list for new data, so fresh figures can
    // come only from the page or the list noticing that the book has changed.
    void ShowAgain()
    {
        page.Clear();
        page.SetData(data);
    }

    // Keep this order of declaration: members are constructed from top to bottom and destroyed in
    // reverse, so the page finds its window and host ready and is gone before either of them.
    std::shared_ptr<TTestViewWindow> window = std::make_shared<TTestViewWindow>();
    QWidget host;
    TFrmViewPage_CellView page;
    QVariant data;
};

// Gives each test an empty book of test items in a SQLite file. Tests fill in as many rows as
// their checks count on, make lists through NewList and steer the modal select window from a
// timer.
class ListPagesTest : public ProgramFixture {
protected:
    // The base set-up has to come first, as dir and program are its members. The cell operations
    // and the select window are registered before a test builds a page or asks for a pick.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
        RegisterSelectWindow();
        conn = NewTestItemsBook(dir.filePath(QStringLiteral("items.tav")));
        ASSERT_TRUE(conn);
        book = std::make_shared<TTestSqlBook>();
        book->SetDataConn(conn);
    }
    // Lists are detached from the book and then released while the base fixture still stands. The
    // picker is a static setting of the program class, so it is emptied here and does not carry
    // over into the next test.
    void TearDown() override
    {
        for (auto& l : lists)
            l->SetAccountBook(nullptr);
        lists.clear();
        TTindarelProgam::SetElementPicker({});
        ProgramFixture::TearDown();
    }
    // L has to derive from TTestItemList, as the list is also stored in lists, through which
    // TearDown detaches it. An empty select keeps the list's own query; any other is set before
    // the book is attached.
    template <class L = TTestItemList>
    Ref<L> NewList(const QString& select = QString())
    {
        auto list = std::make_shared<L>();
        if (!select.isEmpty())
            list->selectSql = select;
        list->SetAccountBook(book);
        lists.push_back(list);
        return list;
    }
    // A list whose rows link to another list of the items (read by `select`).
    Ref<TLinkItemList> NewLinkList(const QString& select = QString())
    {
        // The select applies to the linked list, not to the one returned. With four items and
        // "Qty<3", the returned list shows 4 rows and following a link shows 2.
        auto target = NewList(select);
        auto list = NewList<TLinkItemList>();
        list->linked = RefOf(static_cast<IAccountBookSyntax*>(target.get()));
        return list;
    }
    // Runs `drive` on the select window once it is shown.
    void WhenSelectWindowShows(std::function<void(TFmSelect&)> drive)
    {
        // Call this before the pick, which does not return while the window is open: the timer
        // fires from the window's own event loop. It looks once, and if no select window is
        // visible at that moment, drive never runs. What drive captures by reference must live
        // until then.
        QTimer::singleShot(0, [drive] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TFmSelect*>(w); form && form->isVisible()) {
                    drive(*form);
                    return;
                }
        });
    }
    Ref<TSqliteDataConn> conn;
    Ref<TTestSqlBook> book;
    // Holds the lists by their base type and keeps them alive until TearDown, including targets
    // that a test never names.
    std::vector<Ref<TTestItemList>> lists;
};

}  // namespace

// Shows a, then b, then a again on one page, and expects the focus and the selection of a to come
// back although b was shown in between.
TEST_F(ListPagesTest, CellViewPageShowsCountAndSumAndRestoresItsViewState)
{
    // The quantities count up from 1 with the rows, so "Qty<3" below leaves b with exactly two of
    // the thirty items.
    ASSERT_EQ(FillTestItems(*conn, 30), S_OK);
    auto window = std::make_shared<TTestViewWindow>();
    QWidget host;
    TFrmViewPage_CellView page(&host, window);
    page.SetParentControl(&host);
    host.resize(600, 300);
    host.show();
    auto a = NewList();
    auto b = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Qty<3 order by Name"));
    QVariant data;
    a->GetViewData(data);
    page.SetData(InterfaceToVariant(RefOf(static_cast<IAccountBookSyntax*>(a.get()))));  // read when first shown
    EXPECT_EQ(query<ISynchronizationAble>(a)->GetSyncState(), SyncStateDone);
    // The total and the count of the rows just read.
    EXPECT_TRUE(window->status.startsWith(QStringLiteral("合计="))) << window->status.toStdString();
    EXPECT_TRUE(window->status.endsWith(QStringLiteral("|共 30 条"))) << window->status.toStdString();
    auto* view = page.View();
    // Row 7 lies beyond the end of b, which has rows 0 and 1. A focus found on it later must
    // therefore have been restored and cannot be a position the view simply kept.
    view->selectionModel()->setCurrentIndex(view->Model()->index(7, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    auto focused = page.GetFocusedItem();
    ASSERT_TRUE(focused);

    page.Clear();
    b->GetViewData(data);
    page.SetData(data);
    EXPECT_EQ(page.GetAllItems()->Count(), 2);
    page.Clear();
    a->GetViewData(data);
    page.SetData(data);
    // The sum is asked from the list itself and formatted the same way, so the whole status text
    // can be compared, where the first showing checked just its start and end.
    EXPECT_EQ(window->status, QStringLiteral("合计=%1|共 30 条").arg(FormatMoneyShort(query<ISumAble>(a)->GetSum())));
    // This compares references, not captions: the second showing has to give back the very element
    // object that was focused before.
    EXPECT_EQ(page.GetFocusedItem(), focused);
    ASSERT_EQ(page.GetSelectedItems()->Count(), 1);
    EXPECT_EQ(page.GetSelectedItems()->Get(0), focused);

    EXPECT_TRUE(page.IsCommandSupported(ViewCmd::CmdSelectAll));
    page.ExecuteCommand(ViewCmd::CmdSelectAll);
    EXPECT_EQ(page.GetSelectedItems()->Count(), 30);
    // Enter on a row that is not a view element opens nothing.
    page.OpenRow(0);
    EXPECT_EQ(window->route->GetCurrent(), nullptr);
}

// "00004" occurs in one of the five names, so the pick is settled without asking the user.
TEST_F(ListPagesTest, PickerReturnsTheOnlyMatchWithoutAWindow)
{
    ASSERT_EQ(FillTestItems(*conn, 5), S_OK);
    auto list = NewList();
    query<ISynchronizationAble>(list)->Synchronize(0, nullptr);
    bool shown = false;
    // If the window did open, done(2) would close it again, so the test would fail on its check
    // and not hang in the modal loop.
    WhenSelectWindowShows([&](TFmSelect& f) {
        shown = true;
        f.done(2);
    });
    Ref<IInterface> picked;
    EXPECT_EQ(program->SelectElement(RefOf(static_cast<IAccountBookSyntax*>(list.get())), QStringLiteral("00004"), picked), S_OK);
    ASSERT_TRUE(picked);
    EXPECT_EQ(query<IElement>(picked)->GetCaption(), QStringLiteral("项00004"));
    // Runs the zero timer that is still waiting. Without this pass of the event loop, shown would
    // be false merely because the callback had no chance to run.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

// Covers both ways of picking: several rows at once through SelectElements, and one row through
// SelectElement, where a disabled row must not be accepted.
TEST_F(ListPagesTest, SelectWindowKeepsEverySelectedRowAndRefusesDisabledOnes)
{
    ASSERT_EQ(FillTestItems(*conn, 6), S_OK);
    // With this row the list has seven: row 0 is "停用项" and rows 1 to 6 are 项00001 to 项00006, so a
    // row number equals the number in the name.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral(
                  "insert into TestItems(IID,Name,Amount) values('{00000000-0000-0000-0000-0000000000BB}','停用项',1)")),
              S_OK);
    auto list = NewList<TStatusItemList>();
    auto source = RefOf(static_cast<IAccountBookSyntax*>(list.get()));

    // "停用项" sorts first. Rows 1, 3 and 4 selected with the focus on row 3: all three come back.
    QString caption;
    WhenSelectWindowShows([&](TFmSelect& f) {
        caption = f.windowTitle();
        auto* v = f.List();
        auto* sm = v->selectionModel();
        // Each range runs over columns 0 to 3 so that it covers the row and not a single cell. Two
        // separate ranges leave a gap at row 2, which must not be returned.
        sm->select(QItemSelection(v->Model()->index(1, 0), v->Model()->index(1, 3)), QItemSelectionModel::Select);
        sm->select(QItemSelection(v->Model()->index(3, 0), v->Model()->index(4, 3)), QItemSelectionModel::Select);
        // NoUpdate moves the focus without touching the selection; a selecting flag could reduce
        // the three rows to the focused one.
        sm->setCurrentIndex(v->Model()->index(3, 0), QItemSelectionModel::NoUpdate);
        f.Choose();
    });
    Ref<IInterfaceList> many;
    ASSERT_EQ(program->SelectElements(source, QString(), many), S_OK);
    EXPECT_EQ(caption, QStringLiteral("选择 - 测试清单"));
    ASSERT_TRUE(many);
    ASSERT_EQ(many->Count(), 3);
    EXPECT_EQ(query<IElement>(many->Get(0))->GetCaption(), QStringLiteral("项00001"));
    EXPECT_EQ(query<IElement>(many->Get(1))->GetCaption(), QStringLiteral("项00003"));
    EXPECT_EQ(query<IElement>(many->Get(2))->GetCaption(), QStringLiteral("项00004"));

    // A disabled row is refused with the message; the window stays open until cancelled.
    bool stillOpen = false;
    WhenSelectWindowShows([&](TFmSelect& f) {
        auto* v = f.List();
        const int last = v->GetRowCount() - 1;
        int row = -1;
        // The row is looked up by its caption, so this part does not depend on where the sorting
        // puts it.
        for (int i = 0; i <= last; ++i)
            if (query<IElement>(v->GetRowAt(i))->GetCaption() == QStringLiteral("停用项"))
                row = i;
        v->selectionModel()->setCurrentIndex(v->Model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        f.Choose();
        // Read before done(2), which hides the window in any case. Choose must have left it open
        // after showing the message.
        stillOpen = f.isVisible();
        f.done(2);
    });
    Ref<IInterface> one;
    // Closing with 2 counts as no choice: the result is S_FALSE and the reference stays empty.
    EXPECT_EQ(program->SelectElement(source, QString(), one), S_FALSE);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(one);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().text, QStringLiteral("不能选择已禁用的数据"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("选择提醒"));
    EXPECT_EQ(messages.last().flags, MsgBox::IconInformation);
}

// Opens the window with a word that finds nothing, filters by a typed letter, steps back out of
// the filter and chooses from the whole list again.
TEST_F(ListPagesTest, SearchFilterAndHistoryInTheSelectWindow)
{
    ASSERT_EQ(FillTestItems(*conn, 12), S_OK);
    auto list = NewList();
    auto source = RefOf(static_cast<IAccountBookSyntax*>(list.get()));
    // The starting values are ones that the checks below reject, so the test fails if the callback
    // never runs.
    int filteredRows = -1, backRows = -1, typedRows = -1;
    QString typed;
    bool filteringAfterBack = true;
    WhenSelectWindowShows([&](TFmSelect& f) {
        // The word matched nothing: the whole source with the word in the box.
        EXPECT_EQ(f.SearchBox()->text(), QStringLiteral("无此项"));
        EXPECT_EQ(f.List()->GetRowCount(), 12);
        // Typing a letter in the list goes to the search box.
        f.SearchBox()->clear();
        f.List()->setFocus();
        QTest::keyClick(f.List(), Qt::Key_1);
        typed = f.SearchBox()->text();
        // keyClick sends both press and release to the list, though the letter ends up in the
        // search box. The box gets a release of its own before the filtered rows are counted.
        QTest::keyRelease(f.SearchBox(), Qt::Key_1);
        typedRows = f.List()->GetRowCount();  // "1" filters: 项00001, 项00010, 项00011, 项00012
        filteredRows = typedRows;
        f.Prior();  // back from the filter result to the whole list
        filteringAfterBack = f.IsFiltering();
        backRows = f.List()->GetRowCount();
        // Back in the whole list, row 5 is the sixth item, 项00006. In the filtered list of four
        // rows this index would not exist.
        f.List()->selectionModel()->setCurrentIndex(f.List()->Model()->index(5, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        f.Choose();
    });
    Ref<IInterface> picked;
    ASSERT_EQ(program->SelectElement(source, QStringLiteral("无此项"), picked), S_OK);
    EXPECT_EQ(typed, QStringLiteral("1"));
    EXPECT_EQ(filteredRows, 4);
    EXPECT_FALSE(filteringAfterBack);
    EXPECT_EQ(backRows, 12);
    ASSERT_TRUE(picked);
    EXPECT_EQ(query<IElement>(picked)->GetCaption(), QStringLiteral("项00006"));
}

// Three lists of 12, 4 and 2 rows are stepped through, so the row count alone tells which entry of
// the history is being shown.
TEST_F(ListPagesTest, SelectWindowHistoryMenusStepToTheChosenEntry)
{
    ASSERT_EQ(FillTestItems(*conn, 12), S_OK);
    auto all = NewList();
    auto few = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Name like '%1%' order by Name"));
    auto one = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Name like '%2%' order by Name"));
    TFmSelect form;
    form.SetProgram(program);
    // Each call makes its list the current one and moves the one before into the history. After
    // the loop "one" is current, with "few" and "all" behind it.
    for (const auto& l : {all, few, one})
        form.AddToCurrent(RefOf(static_cast<IAccountBookSyntax*>(l.get())));
    EXPECT_EQ(form.List()->GetRowCount(), 2);  // 项00002, 项00012

    form.FillHistoryMenu(true);
    ASSERT_EQ(form.PriorMenu()->actions().size(), 2);  // most recent first
    form.FillHistoryMenu(false);
    EXPECT_TRUE(form.NextMenu()->actions().isEmpty());
    form.FillHistoryMenu(true);
    // Entry 0 would lead to "few", entry 1 leads to "all" with its 12 rows. Both lists skipped
    // over then appear in the menu of next steps.
    form.PriorMenu()->actions().at(1)->trigger();  // two steps back
    EXPECT_EQ(form.List()->GetRowCount(), 12);
    form.FillHistoryMenu(false);
    ASSERT_EQ(form.NextMenu()->actions().size(), 2);
    // The next menu starts with the nearest step: entry 0 is "few" with 4 rows, entry 1 would be
    // "one" with 2.
    form.NextMenu()->actions().at(0)->trigger();
    EXPECT_EQ(form.List()->GetRowCount(), 4);  // 项00001, 项00010..12
}

// Checks the progress panel by its text and its pixels, and then that a row's picture can be put
// behind the list.
TEST_F(ListPagesTest, SelectWindowPaintsProgressAndShowsTheLegend)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = NewList<TLegendItemList>();
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // Set before the list is added to the window, since rows take the url when they are read.
    list->url = dir.filePath(QStringLiteral("legend.png"));
    ASSERT_TRUE(picture.save(list->url));
    TFmSelect form;
    form.SetProgram(program);
    form.show();
    form.AddToCurrent(RefOf(static_cast<IAccountBookSyntax*>(list.get())));

    auto progress = form.Progress();
    progress->BeginTask(QStringLiteral("读取"));
    // 5 of 10 gives 50%, so the bar should fill the left half of the panel. The pixels tested
    // below lie near the two ends, well away from the middle.
    progress->SetProgress(5, 10, QStringLiteral("行"));
    EXPECT_EQ(form.StatusPanelText(), QStringLiteral("读取\\ 行5(50%)"));
    auto* panel = form.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->findChild<QLabel*>();
    ASSERT_TRUE(panel);
    const QImage shot = panel->grab().toImage();
    // Grey has equal red and blue, so asking for a clear surplus of blue tells the bar from the
    // background without tying the test to an exact shade.
    const auto blue = [](QRgb c) { return qBlue(c) > qRed(c) + 20; };
    EXPECT_TRUE(blue(shot.pixel(2, shot.height() / 2)));
    EXPECT_FALSE(blue(shot.pixel(shot.width() - 3, shot.height() / 2)));
    // A step carries no total, so the text shows the plain count 7 and no percentage.
    progress->StepProgress(7, QStringLiteral("行"));
    EXPECT_EQ(form.StatusPanelText(), QStringLiteral("读取\\ 行 7"));
    progress->EndTask();
    EXPECT_TRUE(form.StatusPanelText().isEmpty());

    EXPECT_FALSE(form.LegendAction()->isEnabled());
    // The legend action is disabled until a row is chosen; row 1 is a TLegendItem with a url,
    // which enables it.
    form.List()->selectionModel()->setCurrentIndex(form.List()->Model()->index(1, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_TRUE(form.LegendAction()->isEnabled());
    form.LegendAction()->trigger();
    EXPECT_EQ(form.List()->BKImgURL(), list->url);
}

// The tree is root, middle, inner, with the same plain list placed both in inner and in root.
// Folders are to be registered from the outside in, and the list not at all.
TEST_F(ListPagesTest, SelectWindowRegistersThePicturesOfEveryFolderBelow)
{
    auto leafList = NewList();
    auto inner = std::make_shared<TTestFolder>();
    inner->children = {RefOf(static_cast<IAccountBookSyntax*>(leafList.get()))};
    auto middle = std::make_shared<TTestFolder>();
    middle->children = {inner};
    auto root = std::make_shared<TTestFolder>();
    root->children = {middle, RefOf(static_cast<IAccountBookSyntax*>(leafList.get()))};
    // A folder has no items until it is loaded, so without this step the walk from root would find
    // nothing below it.
    for (auto& f : {inner, middle, root})
        f->Load();
    auto images = std::make_shared<TRecordingImages>();
    TFmSelect form;
    form.SetProgram(program);
    form.SetImageListManager(images);
    form.ShowCollection(root, nullptr);
    // Three entries for three folders: a registered leaf list or a folder visited twice would
    // raise the count.
    ASSERT_EQ(images->registered.size(), 3u);
    EXPECT_EQ(images->registered[0], RefOf(root.get()));
    EXPECT_EQ(images->registered[1], RefOf(middle.get()));
    EXPECT_EQ(images->registered[2], RefOf(inner.get()));
}

// A list of a SQL Server book (its ODBC engine, here through the SQLite ODBC
// driver on the book's file) shown again after this program wrote to the
// book shows the stored figures, in its cells and in its total, as a list
// of an SQLite book does.
TEST_F(ListPagesTest, AListOnAServerBookShownAgainAfterAWriteShowsTheStoredFigures)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    // Checked before connecting, so a machine without the driver reports that as the cause and not
    // a failed connection.
    ASSERT_FALSE(SqliteOdbcDriver().isEmpty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    auto odbc = std::make_shared<TOdbcDataConn>(TSqlDialect::Sqlite(), QStringLiteral("SRV:test|book"),
                                                SqliteOdbcConnectionString(dir.filePath(QStringLiteral("items.tav"))));
    odbc->Connect(nullptr);
    ASSERT_TRUE(odbc->IsConnected()) << odbc->GetLastError().toStdString();
    auto serverBook = std::make_shared<TTestSqlBook>();
    serverBook->SetDataConn(odbc);
    // Made by hand because NewList would attach the SQLite book. It still goes into lists, so
    // TearDown detaches it if an assertion ends the test early.
    auto list = std::make_shared<TTestItemList>();
    list->SetAccountBook(serverBook);
    lists.push_back(list);
    TShownListPage shown(*list, 600);
    const QString before = shown.page.View()->Model()->index(0, 1).data().toString();
    // Raw amounts count ten-thousandths: 67500 is 6.75, the sum of 1.25, 2.25 and 3.25.
    EXPECT_EQ(shown.window->status, QStringLiteral("合计=%1|共 3 条").arg(FormatMoneyShort(Currency::FromRaw(67500))));

    // The write goes through the same ODBC connection the list reads from, so it counts as the
    // program's own change to the book.
    ASSERT_EQ(Fixture(odbc)->ExecuteNoRecords(QStringLiteral("update TestItems set Amount=1000 where Name='项00001'")), S_OK);
    shown.ShowAgain();
    const QString after = shown.page.View()->Model()->index(0, 1).data().toString();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.contains(QStringLiteral("1,000")) || after.contains(QStringLiteral("1000"))) << after.toStdString();
    // 10000000 is the new amount of 1000; 22500 and 32500 are the untouched rows. Together they
    // make 1005.5, so a total kept from the first read of 6.75 would be noticed.
    EXPECT_EQ(shown.window->status,
              QStringLiteral("合计=%1|共 3 条").arg(FormatMoneyShort(Currency::FromRaw(10000000 + 22500 + 32500))));
    // The list lets go of the book before the connection behind it is closed.
    list->SetAccountBook(nullptr);
    odbc->Disconnect();
}

// In the rows shown here column 2 holds a button that runs an action and column 3 a link that
// opens another list. The action count and the window's route show which of the two happened.
TEST_F(ListPagesTest, ListPageFollowsLinksOnlyOverTheLinkAndRunsButtonCells)
{
    ASSERT_EQ(FillTestItems(*conn, 3), S_OK);
    auto list = NewLinkList();
    TShownListPage shown(*list, 700);
    const auto& window = shown.window;
    TCellView* view = shown.page.View();
    for (int column : {2, 3})
        view->setColumnWidth(column, 160);

    // A button cell: underlined text, a flat button under the mouse, a
    // pushed one while pressed.
    const QModelIndex button = view->Model()->index(1, 2);
    const QRect buttonCell = view->visualRect(button);
    const quint32 buttonFlags = CellBit::Text | CellBit::CellLink;
    // Grabs the button's cell alone, so a change elsewhere in the view cannot make two pictures
    // differ.
    auto look = [&] { return view->viewport()->grab(buttonCell).toImage(); };
    // The mask 0x1C0 keeps bits 6 to 8, where the three button states lie. Other bits of the paint
    // state may be set without disturbing the comparison.
    EXPECT_EQ(view->PaintState(button, buttonFlags) & 0x1C0, CellState::ButtonIdle);
    const QImage idle = look();
    QTest::mouseMove(view->viewport(), buttonCell.center());
    EXPECT_EQ(view->PaintState(button, buttonFlags) & 0x1C0, CellState::ButtonHot);
    const QImage hot = look();
    // Press and release are sent separately, because a single click would leave no moment in which
    // to look at the pushed button.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, buttonCell.center());
    EXPECT_EQ(view->PaintState(button, buttonFlags) & 0x1C0, CellState::ButtonPressed);
    const QImage pressed = look();
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, buttonCell.center());
    EXPECT_EQ(list->actions, 1);  // the button cell runs its action
    EXPECT_NE(idle, hot);
    EXPECT_NE(hot, pressed);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(hot.save(folder + QStringLiteral("/cell-view-button-hot.png")));
    EXPECT_TRUE(pressed.save(folder + QStringLiteral("/cell-view-button-pressed.png")));

    // The point is inside the link's cell but not on its text, so the route has to stay empty.
    ClickCell(view, 3, 1, false);  // beside the link text
    EXPECT_EQ(window->route->GetCurrent(), nullptr);
    ClickCell(view, 2, 1, true);  // again
    EXPECT_EQ(list->actions, 2);
    EXPECT_EQ(window->route->GetCurrent(), nullptr);
    ClickCell(view, 3, 1, true);  // over the link: the linked list opens
    EXPECT_EQ(window->route->GetCurrent(), list->linked);
}

// The same rule as on the list page, but a followed link stays inside the select window: Mode goes
// from 0, choosing, to 1, viewing the linked list, and back.
TEST_F(ListPagesTest, SelectWindowViewsLinkedListsAndRunsButtonCellsOnlyFromTheirHotPoint)
{
    ASSERT_EQ(FillTestItems(*conn, 4), S_OK);
    // The linked list has 2 rows and the list itself 4, so the row count shows which of them is on
    // display.
    auto list = NewLinkList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Qty<3 order by Name"));
    TFmSelect form;
    form.SetProgram(program);
    form.resize(760, 400);
    form.show();
    form.AddToCurrent(RefOf(static_cast<IAccountBookSyntax*>(list.get())));
    TCellView* view = form.List();
    for (int column : {2, 3})
        view->setColumnWidth(column, 160);

    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(form.grab().save(folder + QStringLiteral("/select-window-links.png")));
    }
    ClickCell(view, 3, 0, false);
    EXPECT_EQ(form.Mode(), 0);
    ClickCell(view, 2, 0, false);  // beside the button: nothing runs
    EXPECT_EQ(list->actions, 0);
    ClickCell(view, 2, 0, true);
    EXPECT_EQ(list->actions, 1);
    ClickCell(view, 3, 0, true);
    EXPECT_EQ(form.Mode(), 1);
    EXPECT_EQ(view->GetRowCount(), 2);
    // The first tool button now leads back to the list being chosen from.
    QAbstractButton* back = ToolButton(form, QStringLiteral("返回 "));
    ASSERT_TRUE(back);
    EXPECT_FALSE(ToolButton(form, QStringLiteral("选择")));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(form.Mode(), 0);
    EXPECT_EQ(view->GetRowCount(), 4);
    // The button has its first text again, so the user is back to choosing and no longer viewing.
    EXPECT_TRUE(ToolButton(form, QStringLiteral("选择")));
}

// A clerk looks through a list in the select window, clicking and arrowing
// over its rows and selecting a few, opens a row's linked list and comes
// back while another program writes to the book: the list comes back read
// again, with the row selected before selected, and the window holds the
// rows of one read only, those it was focused on before included.
TEST_F(ListPagesTest, SelectWindowHoldsTheRowsOfOneReadOfAListShownAgain)
{
    ASSERT_EQ(FillTestItems(*conn, 12), S_OK);
    auto list = NewLinkList();
    TFmSelect form;
    form.SetProgram(program);
    form.SetMultiSelect(true);
    form.resize(760, 400);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kAnswerWaitMs));
    const auto source = RefOf(static_cast<IAccountBookSyntax*>(list.get()));
    auto collection = query<ICollection>(source);
    ASSERT_TRUE(collection);
    form.AddToCurrent(source);
    TCellView* view = form.List();
    view->setColumnWidth(3, 160);
    // Notes the rows of every read and tells how many of them still exist. Six reads of 12 rows
    // are noted by the end, 72 in all, of which 12 may be left.
    TRowsSeen rows;
    // Several rounds are needed because rows that are wrongly kept add up: with each round another
    // 12 would stay alive.
    for (int read = 1; read <= 5; ++read) {
        SCOPED_TRACE(read);
        ASSERT_EQ(view->GetRowCount(), 12);
        rows.Note(*collection);
        // The rows of the read before go from the event loop.
        EXPECT_TRUE(WaitFor([&] { return rows.Alive() == 12; })) << rows.Alive() << " rows alive: rows of earlier reads are kept";
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->Model()->index(0, 0)).center());
        for (int down = 0; down < 6; ++down)
            QTest::keyClick(view, Qt::Key_Down);
        for (int down = 0; down < 3; ++down)
            QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
        // The click lands on row 0, six steps down reach row 6, and three more with Shift extend
        // the selection to row 9: rows 6, 7, 8 and 9.
        ASSERT_EQ(view->selectionModel()->selectedRows().size(), 4);
        // Clicking the link in row 9 reduces the selection from four rows to this one, and it is
        // this row that must be selected after coming back.
        ClickCell(view, 3, 9, true);
        ASSERT_EQ(form.Mode(), 1);
        // Both places marked %1 take the round's number, so name and time differ in each round;
        // the date pattern holds for one digit. "项00001-1" still sorts before 项00002, so the row
        // numbers used in the next round stay valid.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("update TestItems set Name='项00001-%1',ModifiedTime='2030-01-0%1 00:00:00' "
                                     "where Qty=1")
                          .arg(read)),
                  S_OK);
        QAbstractButton* back = ToolButton(form, QStringLiteral("返回 "));
        ASSERT_TRUE(back);
        QTest::mouseClick(back, Qt::LeftButton);
        ASSERT_EQ(form.Mode(), 0);
        // The new name proves that the list was read again and not shown from the rows it had
        // before.
        EXPECT_EQ(view->Model()->index(0, 0).data().toString(), QStringLiteral("项00001-%1").arg(read));
        // The row whose link was clicked was the one selected.
        const auto selected = view->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first().row(), 9);
    }
    // The read after the last return has not been noted yet, so it is added before the final
    // count.
    rows.Note(*collection);
    EXPECT_TRUE(WaitFor([&] { return rows.Alive() == 12; })) << rows.Alive() << " rows alive: rows of earlier reads are kept";
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("select-window-list-read-again.png")));
}

// Filtering by typing works on the list being shown, while the menu entry works on the source the
// window was opened with. The two give different row counts here.
TEST_F(ListPagesTest, SelectWindowFiltersTheFirstSourceFromTheOperationMenu)
{
    ASSERT_EQ(FillTestItems(*conn, 12), S_OK);
    auto all = NewList();
    auto few = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Qty<5 order by Name"));
    TFmSelect form;
    form.SetProgram(program);
    form.show();
    const auto source = RefOf(static_cast<IAccountBookSyntax*>(all.get()));
    form.ShowCollection(source, nullptr);
    form.AddToCurrent(source);
    form.AddToCurrent(RefOf(static_cast<IAccountBookSyntax*>(few.get())));  // stepped into a smaller list
    ASSERT_EQ(form.List()->GetRowCount(), 4);
    QAction* filter = nullptr;
    // The menu callback is set up before the click, since it has to act while the click on "操作"
    // has the menu open. A disabled entry is not clicked and the menu is closed instead; the
    // result says whether the filter was chosen.
    auto chooseFilter = [&] {
        bool enabled = false;
        WhenMenuShows([&](QMenu* menu) {
            filter = MenuAction(menu, QStringLiteral("过滤"));
            enabled = filter && filter->isEnabled();
            if (enabled)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(filter).center());
            else
                menu->close();
        });
        QTest::mouseClick(ToolButton(form, QStringLiteral("操作")), Qt::LeftButton);
        return enabled;
    };
    // Without a word, or with the source's own caption, there is nothing to filter by.
    EXPECT_FALSE(chooseFilter());
    // The entry was found in the menu, so the false result above means disabled and not missing.
    ASSERT_TRUE(filter);
    form.SearchBox()->setText(QStringLiteral("测试清单"));
    EXPECT_FALSE(chooseFilter());

    // "1" typed: the shown list is filtered, "过滤" filters the first source.
    form.SearchBox()->clear();
    form.SearchBox()->setFocus();
    QTest::keyClick(form.SearchBox(), Qt::Key_1);
    EXPECT_TRUE(form.IsFiltering());
    // The smaller list holds 项00001 to 项00004, and of these one name contains "1".
    EXPECT_EQ(form.List()->GetRowCount(), 1);  // 项00001
    EXPECT_TRUE(chooseFilter());
    EXPECT_TRUE(form.IsFiltering());
    EXPECT_EQ(form.List()->GetRowCount(), 4);  // 项00001, 项00010 .. 项00012
}

// Starts from a button that takes no text, to show that the window passes letters on whichever of
// its controls has the focus.
TEST_F(ListPagesTest, SelectWindowSendsLettersTypedAnywhereToTheSearchBox)
{
    ASSERT_EQ(FillTestItems(*conn, 12), S_OK);
    auto list = NewList();
    TFmSelect form;
    form.SetProgram(program);
    form.show();
    form.activateWindow();
    // Qt reports hasFocus for a widget of the active window, so the focus check below needs the
    // window to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kAnswerWaitMs));
    form.AddToCurrent(RefOf(static_cast<IAccountBookSyntax*>(list.get())));
    QAbstractButton* cancel = ToolButton(form, QStringLiteral("取消"));
    ASSERT_TRUE(cancel);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_1);
    EXPECT_EQ(form.SearchBox()->text(), QStringLiteral("1"));
    EXPECT_TRUE(form.SearchBox()->hasFocus());
    // The first matching row is selected as the text grows.
    EXPECT_EQ(query<IElement>(form.GetFocusedElement())->GetCaption(), QStringLiteral("项00001"));
    // The second digit must be added to the first. If the box selected its text on receiving the
    // focus, this key would replace it and leave "1".
    QTest::keyClick(form.SearchBox(), Qt::Key_1);
    EXPECT_EQ(form.SearchBox()->text(), QStringLiteral("11"));
}

TEST_F(ListPagesTest, SelectWindowStepsAndCaptionsMoveTheProgressForward)
{
    TFmSelect form;
    form.SetProgram(program);
    auto progress = form.Progress();
    progress->BeginTask(QStringLiteral("读取"));
    progress->SetProgress(5, 10, QStringLiteral("行"));
    progress->SetCaption(QStringLiteral("整理"));
    // A new caption counts as one step: from position 5 to 6, and to 7 with the next one. It also
    // takes the place of the row count in the text.
    EXPECT_EQ(form.ProgressPosition(), 6);
    EXPECT_EQ(form.StatusPanelText(), QStringLiteral("读取\\ 整理"));
    progress->SetCaption(QStringLiteral("排序"));
    EXPECT_EQ(form.ProgressPosition(), 7);
    progress->EndTask();
}

// A long read lets the event loop run in between. Clicks and keys meant for the window must have
// no effect then, while the stop button has to work.
TEST_F(ListPagesTest, SelectWindowStopsALongReadWhileOtherInputWaits)
{
    ASSERT_EQ(FillTestItems(*conn, 400), S_OK);
    // Three rows are put on display first, so there is a real row to click while the big list is
    // being read.
    auto shown = NewList(QStringLiteral("select IID,Name,Amount,Qty,Made from TestItems where Qty<4 order by Name"));
    auto big = NewList();
    TFmSelect form;
    form.SetProgram(program);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kAnswerWaitMs));
    form.AddToCurrent(RefOf(static_cast<IAccountBookSyntax*>(shown.get())));
    ASSERT_EQ(form.List()->GetRowCount(), 3);
    QAbstractButton* stop = ToolButton(form, QStringLiteral("停止"));
    ASSERT_TRUE(stop);
    EXPECT_FALSE(stop->isEnabled());

    // Every tick is 150 ms later: the read reports after each row.
    auto now = std::make_shared<std::int64_t>(0);
    // Each call returns a time 150 ms later than the one before, so the clock advances by being
    // asked and the test needs no real waiting.
    SetTickSource([now] { return *now += 150; });
    // These values are the opposite of what is expected, so the checks fail if the timer's
    // function does not run during the read.
    bool reading = false, selected = true, stopped = false, visible = false;
    QString typed = QStringLiteral("?");
    // Queued before the read starts. It can run inside AddToCurrent only if the read handles
    // events, and the sync state noted first confirms that the read was under way.
    QTimer::singleShot(0, [&] {
        reading = query<ISynchronizationAble>(big)->GetSyncState() == SyncStateReading;
        // The user clicks a row, presses Esc and types: held back while reading.
        TCellView* view = form.List();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->Model()->index(1, 0)).center());
        selected = view->selectionModel()->hasSelection();
        QTest::keyClick(view, Qt::Key_Escape);
        QTest::keyClick(view, Qt::Key_A);
        // Esc would normally close the window, so it must still be visible after the key was sent.
        visible = form.isVisible();
        typed = form.SearchBox()->text();
        // "停止" gets through.
        QTest::mouseClick(stop, Qt::LeftButton);
        stopped = form.IsStopped();
    });
    form.AddToCurrent(RefOf(static_cast<IAccountBookSyntax*>(big.get())));
    // The clock is a global setting and is put back as soon as the read has returned.
    SetTickSource({});
    EXPECT_TRUE(reading);
    EXPECT_FALSE(selected);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(typed.isEmpty());
    EXPECT_TRUE(stopped);
    EXPECT_LT(query<ICellSet>(big)->GetRows()->Count(), 400);  // the read ended early
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(form.isVisible());
}

namespace {

// A folder of the tree that files the program's rows dragged onto it.
class TRowDropFolder : public TInterfacedObject,
                       public virtual IUniqueObject,
                       public virtual IElement,
                       public virtual IViewElement,
                       public virtual IHrefElement,
                       public virtual IDropTargetContainer {
public:
    // Captions in the order in which the rows were dropped; the test empties it before each drag.
    QStringList filed;
    int effect = DropEffect::Move;  // what the folder does with what it files
    QUuid GetIID() override { return id_; }
    QString GetHref() override { return id_.toString(QUuid::WithBraces).toUpper(); }
    QString GetCaption() override { return QStringLiteral("重点客户"); }
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override { data = GetCaption(); }
    // Accepts data that carries a list of interfaces and answers with the current effect, so a
    // test can switch between move and copy on the same folder.
    int CanDrop(const QMimeData* data) override { return InterfaceListFromMime(data) ? effect : DropEffect::None; }
    // Reports the effect through done, which tells the source of the drag whether it was a move or
    // a copy. Data without rows gives None and S_FALSE, and the loop then has a count of 0. Rows
    // that are not elements are skipped.
    HResult Drop(const QMimeData* data, int& done) override
    {
        auto rows = InterfaceListFromMime(data);
        done = rows ? effect : DropEffect::None;
        for (int i = 0, n = rows ? rows->Count() : 0; i < n; ++i)
            if (auto element = query<IElement>(rows->Get(i)))
                filed << element->GetCaption();
        return rows ? S_OK : S_FALSE;
    }

private:
    // Made once for each object, so the IID and the address built from it stay the same for the
    // folder's lifetime.
    QUuid id_ = QUuid::createUuid();
};

}  // namespace

// Drags two selected rows from a list page onto a folder in the tree beside it, once as a move and
// once as a copy, and checks what was filed and what stays selected.
TEST_F(ListPagesTest, RowsDraggedFromTheListAreFiledByTheFolderTheyAreDroppedOn)
{
    ASSERT_EQ(FillTestItems(*conn, 5), S_OK);
    auto window = std::make_shared<TTestViewWindow>();
    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    auto* listArea = new QWidget(&host);
    layout->addWidget(listArea, 2);
    TFrmViewPage_CellView page(listArea, window);
    page.SetParentControl(listArea);
    auto* tree = new TFolderView(&host);
    layout->addWidget(tree, 1);
    auto drops = std::make_shared<TRowDropFolder>();
    auto top = std::make_shared<TTestFolder>();
    top->children = {drops};
    // Loaded before it becomes the root, so the tree has a node for the drop folder when FindNode
    // looks for it.
    top->EnsureLoaded();
    tree->SetRoot(top);
    new TTreeViewControlDropTarget(tree);
    host.resize(800, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, kAnswerWaitMs));
    auto list = NewList();
    QVariant data;
    list->GetViewData(data);
    page.SetData(data);
    auto* view = page.View();
    QTreeWidgetItem* node = tree->FindNode(drops);
    ASSERT_TRUE(node);
    // The scripted drag crosses from one widget to another, so its points are in screen
    // coordinates, unlike the starting point below, which belongs to the list's viewport.
    const QPoint overNode = tree->viewport()->mapToGlobal(tree->visualItemRect(node).center());
    const QPoint from = view->visualRect(view->Model()->index(1, 0)).center();

    struct Case {
        const char* what;
        int effect;
        bool selectionKept;
    };
    const Case cases[] = {
        {"a move clears the selection", DropEffect::Move, false},
        {"a copy keeps it", DropEffect::Copy, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drops->effect = c.effect;
        drops->filed.clear();
        // The drag that copies leaves its selection behind, so each case begins by clearing
        // whatever the one before left.
        view->ClearSelection();
        for (int row : {1, 3})
            view->selectionModel()->select(view->Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Noted before the drag, because a move clears the selection.
        const QStringList dragged{query<IElement>(view->GetRowAt(1))->GetCaption(), query<IElement>(view->GetRowAt(3))->GetCaption()};
        // The mouse goes over the list, then over the folder, and lets go there.
        int drags = 0;
        // The last two points both lie over the folder, four pixels apart, so it sees the mouse
        // move across it before the drop.
        SetDragRunner(ScriptedDrag({view->viewport()->mapToGlobal(QPoint(30, 30)), overNode - QPoint(4, 0), overNode}, &drags));
        // Pressed on row 1, which is already selected, so the drag takes along row 3 as well.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        // One pixel is too little to start a drag; the second point is past the start distance and
        // begins it. The count of 1 below shows that the two moves led to a single drag.
        for (const QPoint& to : {from + QPoint(1, 0), from + QPoint(QApplication::startDragDistance() + 20, 0)})
            DragMouseTo(view->viewport(), to);
        // The drag took the button's release; the test's mouse lets go elsewhere.
        QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(1, 1));
        SetDragRunner(nullptr);
        EXPECT_EQ(drags, 1);
        EXPECT_EQ(drops->filed, dragged);
        EXPECT_EQ(view->GetSelectedRows()->Count(), c.selectionKept ? 2 : 0);
    }
    // Even after a move the list shows its five rows: the folder files the elements, and the list
    // does not lose them.
    EXPECT_EQ(view->GetRowCount(), 5);
}
