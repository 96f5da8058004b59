// The managers that group other lists: searches across the children in
// child order, paths resolved by the children, the tab page of several
// document managers, and the rights of documents and registers.
#include <gtest/gtest.h>

#include "core/ActionEvent.h"
#include "core/ListItemCollection.h"
#include "core/TickCount.h"
#include "data/DbManager.h"
#include "data/MutiVrManager.h"
#include "data/RvBeAuthorityElement.h"
#include "data/RvVrAuthorityElement.h"
#include "support/ProgramFixture.h"
#include "support/TestListRows.h"

namespace {

// A child list: rows found by their caption, a page of its own, and paths
// "items[...]" answered while it is asked.
class TChildList : public TFilterCollection, public virtual ISyntax, public virtual IHtmlAble {
public:
    // Each list gets an id of its own, which the test of "folders[...]" reads back through GetIID
    // to name one child among several.
    explicit TChildList(const QString& caption) : TFilterCollection(caption) { NewIID(); }
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        // IHtmlAble is added by this class, so it is answered here; every other interface is left
        // to the base class.
        if (id.Is<IHtmlAble>())
            return SelfRef();
        return TFilterCollection::QueryInterface(id);
    }
    Ref<IInterface> GetChild(const QString& segment) override
    {
        // The time is stamped before the segment is compared, so being asked counts as a visit
        // even when the answer is null.
        lastAccess = GetTickCount64();
        // A match gives the first row of the list, whatever stands between the brackets; any other
        // segment gives null.
        return segment == answers ? GetItems()->First() : nullptr;
    }
    std::int64_t GetLastAccess() override { return lastAccess; }
    HResult GetHtml(const Ref<IProgressTaskCallback>&, QString& text) override
    {
        // The caption goes in unescaped, so a caption with angle brackets shows whether text in a
        // page came from here or from the tab menu.
        text = QStringLiteral("<p>%1 的单据</p>").arg(GetCaption());
        return S_OK;
    }
    // The one path segment this list resolves, compared as a whole and set by the test.
    QString answers;
    // Milliseconds from GetTickCount64 after a GetChild call, or a small number a test writes by
    // hand to fix the order of visits.
    std::int64_t lastAccess = 0;
};

// Puts a fixed set of children under a real manager: only the loading is replaced, so searches,
// paths and tabs run through the code of TManager.
template <class TManager>
class TFixedManager : public TManager {
public:
    // Copied into the items by DoLoad; a change made after a load shows only after the next one.
    QList<Ref<IInterface>> children;

protected:
    HResult DoLoad() override
    {
        // Clearing first keeps a second load from listing each child twice. The base depends on
        // the template parameter, so its members need this-> to be found.
        this->GetItems()->Clear();
        for (const auto& c : children)
            this->GetItems()->Add(c);
        return S_OK;
    }
};

std::shared_ptr<TChildList> ListOf(const QString& caption, const QStringList& rows)
{
    auto list = std::make_shared<TChildList>(caption);
    // Rows keep the order of the captions given, and their second value is an invalid QVariant.
    for (const QString& row : rows)
        list->GetItems()->Add(std::make_shared<TTestListRow>(row, QVariant()));
    return list;
}

}  // namespace

TEST(GroupManagers, SearchesGoToEveryChildInOrder)
{
    auto manager = std::make_shared<TFixedManager<TDbManager>>();
    auto first = ListOf(QStringLiteral("甲表"), {QStringLiteral("运费一"), QStringLiteral("杂项")});
    auto second = ListOf(QStringLiteral("乙表"), {QStringLiteral("运费二")});
    manager->children = {first, second};
    EXPECT_EQ(manager->GetCaption(), QStringLiteral("目录"));
    EXPECT_EQ(manager->GetHint(), QStringLiteral("包括：\r\n"));
    EXPECT_EQ(manager->GetViewKind(), ViewKindCellView);

    Ref<IInterfaceList> found;
    // Of the three rows, "杂项" lacks the text, which leaves one hit from each child, the first
    // child's hit in front.
    ASSERT_EQ(manager->FilterByText(QStringLiteral("运费"), nullptr, found), S_OK);
    ASSERT_EQ(found->Count(), 2);
    EXPECT_EQ(query<IElement>(found->Get(0))->GetCaption(), QStringLiteral("运费一"));
    EXPECT_EQ(query<IElement>(found->Get(1))->GetCaption(), QStringLiteral("运费二"));
    // This id belongs to a row inside the second child, not to a child, so finding it takes a
    // search one level down.
    const QUuid deep = query<IUniqueObject>(second->GetItems()->Get(0))->GetIID();
    Ref<IInterface> element;
    ASSERT_EQ(manager->FindByIID(deep, nullptr, element), S_OK);
    EXPECT_EQ(query<IUniqueObject>(element)->GetIID(), deep);
    // An id nobody holds gives S_FALSE, which is not a failure code.
    EXPECT_EQ(manager->FindByIIDNoSync(QUuid::createUuid(), element), S_FALSE);

    // A path below the manager is answered by the child that knows it.
    second->answers = QStringLiteral("items[x]");
    EXPECT_EQ(query<IUniqueObject>(manager->GetChild(QStringLiteral("items[x]")))->GetIID(), deep);
    EXPECT_FALSE(manager->GetChild(QStringLiteral("items[y]")));
    // "folders[...]" names a child itself.
    EXPECT_EQ(manager->GetChild(QStringLiteral("folders[%1]").arg(first->GetIID().toString())), first);
}

TEST(GroupManagers, TabPageOpensTheChildLastVisitedOrChosen)
{
    auto manager = std::make_shared<TFixedManager<TMutiVrManager>>();
    auto a = ListOf(QStringLiteral("入库单"), {});
    auto b = ListOf(QStringLiteral("<调拨单>"), {});
    auto c = ListOf(QStringLiteral("交车单"), {});
    manager->children = {a, b, c};
    // No child has been visited, all times are 0, and the first tab is the one selected.
    EXPECT_EQ(manager->SelectedIndex(), 0);
    b->lastAccess = 100;
    c->lastAccess = 50;
    // The latest time wins: 100 for b against 50 for c and 0 for a. Indexes count from 0 but tab
    // links from 1, so index 1 is "tab[2]" below.
    EXPECT_EQ(manager->SelectedIndex(), 1);
    const QString page = manager->GetTabPage();
    // The caption is escaped in the menu, while the child's own page further down is put in as the
    // child wrote it.
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"tab_menu_2\"><a href=\"zuride:self.tab[2]\">&lt;调拨单&gt;</a>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("class=\"tab_style_menu_Selected\" id=\"tab_menu_2\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("<p><调拨单> 的单据</p>")));
    // Only the selected child's page is in the text; the others appear just as menu entries.
    EXPECT_FALSE(page.contains(QStringLiteral("入库单 的单据")));

    // The tab link is a command that opens its tab.
    auto command = query<IActionEvent>(manager->GetChild(QStringLiteral("tab[3]")));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->Execute(nullptr), S_OK);
    // "tab[3]" is index 2: the command moves the selection to c, though b led by 100 to 50 before
    // it ran.
    EXPECT_EQ(manager->SelectedIndex(), 2);
    // A tab segment without a number yields no command.
    EXPECT_FALSE(manager->GetChild(QStringLiteral("tab[x]")));
    EXPECT_EQ(manager->GetViewKind(), ViewKindHtml);
}

TEST(GroupManagers, RightsOfDocumentsAndRegistersNameTheirSixOperations)
{
    TRvVrAuthorityElement document;
    // The lists are compared with their order, so moving an operation fails the test as much as
    // renaming one.
    EXPECT_EQ(document.GetOperations(), (QStringList{QStringLiteral("查阅"), QStringLiteral("新建"), QStringLiteral("编辑"),
                                                     QStringLiteral("作废"), QStringLiteral("复核"), QStringLiteral("反核")}));
    TRvBeAuthorityElement register_;
    EXPECT_EQ(register_.GetOperations(), (QStringList{QStringLiteral("查阅"), QStringLiteral("新建"), QStringLiteral("编辑(禁启用)"),
                                                      QStringLiteral("删除"), QStringLiteral("查看禁用"), QStringLiteral("批量导入")}));
    // A register is offered whatever is granted; a document only when something is.
    EXPECT_TRUE(register_.HasRights());
    document.SetIID(QUuid::createUuid());
    // Having an id grants nothing by itself; the answer changes only after SetRights is given a
    // value other than zero.
    EXPECT_FALSE(document.HasRights());
    document.SetRights(1);
    EXPECT_TRUE(document.HasRights());
}
