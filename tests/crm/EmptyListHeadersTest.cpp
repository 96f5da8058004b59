// The lists a clerk meets on a new book, empty, each in the page it asks
// for: every list the navigator holds (the kanbans among them) and every
// list a card links to (a relationship plan's and its customer's) shows
// its columns' captions, not a blank column. A list joins the walk by being
// in the navigator or on a card.
#include "crm/KindRegistryFixture.h"
#include "core/Syntax.h"
#include "core/ViewElement.h"
#include "data/PathFolderInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "support/BrowserSteps.h"
#include "support/CardPage.h"
#include "support/Screenshot.h"
#include "support/ShownList.h"

namespace {

class EmptyListHeadersTest : public KindRegistryFixture {
protected:
    struct TWalked {
        QString path;
        Ref<IInterface> list;
    };
    static QString CaptionOf(const Ref<IInterface>& element)
    {
        auto e = query<IElement>(element);
        return e ? e->GetCaption() : QString();
    }
    // The lists of the login's navigator: each module's, but the folders
    // of the registers' trees, which are no kanban nor card list.
    QList<TWalked> NavigatorLists()
    {
        QList<TWalked> lists;
        auto modules = book->GetSyntaxList();
        for (int i = 0, n = modules ? modules->Count() : 0; i < n; ++i) {
            const Ref<IInterface> module = modules->Get(i);
            if (auto sync = query<ISynchronizationAble>(module))
                sync->Synchronize(0, nullptr);
            auto children = query<ICollection>(module) ? query<ICollection>(module)->GetItems() : nullptr;
            for (int k = 0, m = children ? children->Count() : 0; k < m; ++k)
                if (query<ICellSet>(children->Get(k)) && !query<ISqlPathFolder>(children->Get(k)))
                    lists << TWalked{CaptionOf(module) + QStringLiteral(" > ") + CaptionOf(children->Get(k)), children->Get(k)};
        }
        return lists;
    }
    // The lists the links of the element's card lead to.
    QList<TWalked> CardLists(const Ref<IInterface>& element)
    {
        QList<TWalked> lists;
        auto card = TCardPage::Show(book, element);
        auto syntax = query<ISyntax>(element);
        if (!card->browser || !syntax)
            return lists;
        for (const auto& [text, href] : Links(*card->browser)) {
            if (!href.startsWith(QStringLiteral("zuride:self.")))
                continue;
            const Ref<IInterface> target = syntax->GetChild(href.mid(12));
            if (query<ICellSet>(target))
                lists << TWalked{CaptionOf(element) + QStringLiteral(" card > ") + text, target};
        }
        return lists;
    }
    // The table the list's page shows (its view data), read; none for a list shown otherwise.
    static Ref<ICellSet> ShownTable(const Ref<IInterface>& list)
    {
        auto view = query<IViewElement>(list);
        if (!view || (view->GetViewKind() != ViewKindCellView && view->GetViewKind() != ViewKindGridView))
            return nullptr;
        QVariant data;
        view->GetViewData(data);
        auto table = query<ICellSet>(VariantToInterface(data));
        if (auto sync = table ? table->GetSynchronizationAble() : nullptr)
            sync->Synchronize(0, nullptr);
        return table;
    }
    // The captions the list's page shows over its columns, and the captions
    // of the table's columns shown.
    static std::pair<QStringList, QStringList> Headers(const Ref<IInterface>& list, const Ref<ICellSet>& table)
    {
        QStringList expected;
        auto columns = table->GetColumns();
        if (columns)
            columns->EnsureLoaded();
        for (int i = 0, n = columns ? columns->GetVisibleCount() : 0; i < n; ++i)
            expected << columns->GetVisibleCaption(i);
        QStringList shown;
        if (query<IViewElement>(list)->GetViewKind() == ViewKindGridView) {
            auto grid = ShowGrid(list, QSize(1200, 300), false);
            if (grid->page)
                shown = grid->Headers();
        } else {
            auto page = ShowList(list, QSize(1200, 300), false);
            if (page->page)
                for (int c = 0; c < page->View().Model()->columnCount(); ++c)
                    shown << page->View().Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        }
        return {shown, expected};
    }
};

} // namespace

TEST_F(EmptyListHeadersTest, EveryKanbanAndCardListOfANewBookShowsItsHeadersWhenEmpty)
{
    // The navigator of a login made after every folder is registered.
    ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
    QList<TWalked> lists = NavigatorLists();
    const Ref<IInterface> relationship = book->GetTypedVoucher(TavKinds::CRMRelationship, plan);
    ASSERT_TRUE(relationship) << "the company's relationship plan";
    lists += CardLists(relationship);
    lists += CardLists(book->GetCust(company));

    QStringList empty;
    for (const TWalked& walked : lists) {
        SCOPED_TRACE(U(walked.path));
        const Ref<ICellSet> table = ShownTable(walked.list);
        if (!table)
            continue;
        auto rows = table->GetRows();
        if (rows && rows->Count() > 0)
            continue;
        empty << CaptionOf(walked.list);
        const auto [shown, expected] = Headers(walked.list, table);
        EXPECT_FALSE(shown.isEmpty()) << U(walked.path) << ": the empty list shows no headers";
        EXPECT_EQ(U(shown.join(QLatin1Char('|'))), U(expected.join(QLatin1Char('|')))) << U(walked.path);
        EXPECT_FALSE(shown.contains(QString())) << U(walked.path) << ": a header without its caption";
    }
    // The walk meets every kanban empty, the customer's own among them.
    const QString customer = CaptionOf(book->GetCust(company));
    for (const QString& kanban :
         {QStringLiteral("未放款融资进度看板"), QStringLiteral("本年已放款主机列表"), QStringLiteral("去年已放款主机列表"),
          QStringLiteral("所有已放款主机列表"), QStringLiteral("融资扣款看板"), QStringLiteral("客户融资垫款看板"),
          customer + QStringLiteral(" 放款融资进度看板"), customer + QStringLiteral(" 融资月度扣款看板")})
        EXPECT_TRUE(empty.contains(kanban)) << U(kanban) << " is not met empty by the walk: " << U(empty.join(QLatin1Char('|')));
}
