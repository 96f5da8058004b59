// Data-base lists whose rows are lists themselves, shown in the cell view of a
// real SQLite book offscreen: a list that sits in another list (the rows of
// its parent list, a page of selected rows) is freed with the last page that
// shows it, and so is the page.
#include <QMenu>
#include <gtest/gtest.h>

#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "grid/SelectedRange.h"
#include "support/ProgramFixture.h"
#include "support/TestDbList.h"
#include "support/TestViewWindow.h"
#include "support/WaitFor.h"

namespace {

// One stored row seen as a list of its own, with its name as its one column.
class TShelfList : public TTestItemList, public virtual IPriorityListItem {
public:
    QString name;
    QString GetCaption() override { return name; }
    int GetColumnCount() override { return 1; }
    QString GetColumnCaption(int) override { return QStringLiteral("名称"); }
    QVariant GetValue(int) override { return name; }
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int) override { return CellBit::Text; }
};

// A list whose rows are shelves.
class TShelvesList : public TTestItemList {
public:
    std::vector<std::weak_ptr<TShelfList>> made;
    QString GetCaption() override { return QStringLiteral("货架"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        if (row.isEmpty())
            return E_FAIL;  // no model row
        auto shelf = std::make_shared<TShelfList>();
        shelf->SetIID(FieldValue::ToGuid(row[0]));
        shelf->name = FieldValue::ToText(row[1]);
        made.push_back(shelf);
        element = shelf;
        return S_OK;
    }
};

class ContainedListsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
        conn = NewTestItemsBook(dir.filePath(QStringLiteral("shelves.tav")));
        ASSERT_TRUE(conn);
        ASSERT_EQ(FillTestItems(*conn, 5, QStringLiteral("架")), S_OK);
        book = std::make_shared<TTestSqlBook>();
        book->SetDataConn(conn);
    }
    static QAction* FindAction(QMenu& menu, const QString& text)
    {
        for (QAction* a : menu.actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    static int ExpiredCount(const std::vector<std::weak_ptr<TShelfList>>& lists)
    {
        return int(std::count_if(lists.begin(), lists.end(), [](const auto& w) { return w.expired(); }));
    }

    Ref<TSqliteDataConn> conn;
    Ref<TTestSqlBook> book;
};

}  // namespace

TEST_F(ContainedListsTest, ListsInOtherListsAreFreedWithTheLastPageShowingThem)
{
    auto shelves = std::make_shared<TShelvesList>();
    shelves->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(shelves)->Synchronize(0, nullptr), S_OK);
    ASSERT_EQ(shelves->made.size(), 5u);
    {
        auto first = shelves->made[0].lock();
        ASSERT_TRUE(first);
        auto parents = query<IInnerELement>(first)->GetParentList();
        ASSERT_EQ(parents->Count(), 1);
        EXPECT_EQ(query<IUniqueObject>(parents->Get(0))->GetIID(), shelves->GetIID());
    }

    auto window = std::make_shared<TTestViewWindow>();
    auto view = std::make_unique<TCellView>();
    view->resize(480, 240);
    view->SetViewWindow(window);
    view->SetCellSet(query<ICellSet>(shelves));
    view->show();
    view->grab();
    ASSERT_EQ(view->Model()->rowCount(), 5);
    EXPECT_EQ(view->Model()->index(1, 0).data().toString(), QStringLiteral("架00002"));

    // The user selects two shelves and keeps only them: a page of its own.
    view->selectionModel()->select(QItemSelection(view->Model()->index(1, 0), view->Model()->index(2, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    {
        QMenu menu;
        const QPoint point = view->viewport()->mapTo(view.get(), view->visualRect(view->Model()->index(1, 0)).center());
        ASSERT_EQ(view->BuildQuickFilterMenu(point, menu), 0);
        QAction* keep = FindAction(menu, QStringLiteral("按选定内容筛选(&S)"));
        ASSERT_TRUE(keep);
        keep->trigger();
    }
    std::weak_ptr<IInterface> range = window->route->GetCurrent();
    ASSERT_TRUE(std::dynamic_pointer_cast<TSelectedRange>(range.lock()));
    EXPECT_EQ(query<IInnerELement>(shelves->made[1].lock())->GetParentList()->Count(), 2);

    // Refreshing the list reads new shelves; the old ones no longer name it,
    // and once the event loop let them go only the ones on the page of
    // selected rows stay.
    auto old = shelves->made;
    shelves->made.clear();
    ASSERT_EQ(shelves->RefreshAndNotify(), S_OK);
    EXPECT_EQ(shelves->made.size(), 5u);
    view->SetCellSet(nullptr);  // the view forgets the rows it had selected
    EXPECT_TRUE(WaitFor([&] { return ExpiredCount(old) == 3; })) << ExpiredCount(old);
    EXPECT_EQ(query<IInnerELement>(old[1].lock())->GetParentList()->Count(), 1);

    // The user closes the window: its pages go, and what they showed with them.
    view.reset();
    window.reset();
    EXPECT_TRUE(range.expired());
    EXPECT_EQ(ExpiredCount(old), 5);

    // And the list itself once it leaves its book.
    std::weak_ptr<TShelvesList> listGone = shelves;
    shelves->SetAccountBook(nullptr);
    auto current = shelves->made;
    shelves.reset();
    EXPECT_TRUE(listGone.expired());
    EXPECT_EQ(ExpiredCount(current), 5);
}
