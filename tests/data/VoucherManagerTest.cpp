// The navigator node of a document kind over a real SQLite book: its lists,
// links to one document, the search by number, its menu by the user's
// rights, the entry loop of "new" and the year query.
#include <QMenu>
#include <gtest/gtest.h>

#include "core/CoreInterfaces.h"
#include "core/TextElement.h"
#include "core/TickCount.h"
#include "data/ElementMananger.h"
#include "data/BetweenAndRvDbVoucherCollection.h"
#include "data/QueryDateRangeRvParamElementView.h"
#include "data/QueryDateRangeRvParamVoucherView.h"
#include "data/RvVoucherChart.h"
#include "support/DocumentListFixture.h"
#include "support/TestViewWindow.h"

namespace {

// A form that answers from a script, one answer per showing (then cancels).
class TScriptedDocForm : public TTestDocForm {
public:
    QList<int> answers;
    int ShowNew(int) override { return answers.isEmpty() ? 0 : answers.takeFirst(); }
};

// The rows of the test table as a log kind: one caption per row.
class TTestLogConvert : public TInterfacedObject, public virtual IElementConvert {
public:
    // value(1) is the SN because GetFieldList names IID, SN, VrDate in that order. Changing that
    // list changes which column becomes the caption.
    HResult CreateFromRow(const TRowValues& row, int, Ref<IInterface>& element) override
    {
        element = std::make_shared<TTextElement>(row.value(1).toString());
        return S_OK;
    }
    QString GetFieldList() override { return QStringLiteral("IID,SN,VrDate"); }
    QString GetTableName() override { return QStringLiteral("V_TestDoc"); }
    // The year query limits the rows by this column: for 2023 the row of 2023-08-01 is shown and
    // the one of 2024-08-01 is not.
    QString GetDateField() override { return QStringLiteral("VrDate"); }
    QString GetCaption() override { return QStringLiteral("测试日志"); }
    QUuid GetTypeIID() override { return kTestDocKind; }
};

class TTestLogManager : public TElementMananger {
protected:
    Ref<IElementConvert> CreateConverter() override { return std::make_shared<TTestLogConvert>(); }
    // Loads no child nodes, so the tests of this manager work through its menu and its year query
    // alone.
    HResult DoLoad() override { return S_OK; }
};

class VoucherManagerTest : public DocumentListFixture {
protected:
    // Logs in again with a window that shows what the managers open.
    Ref<TTestViewWindow> LogInWithWindow()
    {
        auto window = std::make_shared<TTestViewWindow>();
        // The fixture's login is ended before the new one, because the window is handed over at
        // Login. The caller gets the window back to read from its route what was opened.
        book->UnLoad();
        Ref<IAccountElement> account;
        EXPECT_EQ(book->LoginUser(QStringLiteral("zhang"), QStringLiteral("pw"), account), S_OK);
        book->Login(account, window);
        return window;
    }
    // Separators and hidden actions are left out, so the texts and the flags have the same
    // positions. The flags are appended to the list, so a caller using it a second time must clear
    // it first.
    static QStringList Texts(QMenu& menu, QList<bool>* enabled)
    {
        QStringList texts;
        for (QAction* action : menu.actions())
            if (action->isVisible() && !action->isSeparator()) {
                texts << action->text();
                if (enabled)
                    *enabled << action->isEnabled();
            }
        return texts;
    }
    void TearDown() override
    {
        // The asker is static and outlives a test. One test sets a lambda that refers to its own
        // local variables, so leaving it in place would let a later test call into variables that
        // are gone.
        TQueryDateRangeRvParamElementView::SetYearViewAsker({});
        DocumentListFixture::TearDown();
    }
    // Asked from the book at each call, so a test that logs in again works with the manager the
    // book has then.
    Ref<TTestDocManager> Manager() { return book->manager; }
    // The menu ends with this call, so its actions cannot be handed out. A test that wants to
    // trigger an entry builds its own menu.
    QStringList MenuTexts(QList<bool>* enabled = nullptr)
    {
        QMenu menu;
        EXPECT_EQ(Manager()->AddMenuItems(menu, InterfaceId::Of<IContextMenuAble>(), 0, 0), S_OK);
        return Texts(menu, enabled);
    }
};

TEST_F(VoucherManagerTest, TheNodeListsTheKindAndResolvesItsPaths)
{
    const QUuid doc = Insert(QStringLiteral("X-1"), 0, At(2024, 5, 3));
    auto manager = Manager();
    EXPECT_EQ(manager->GetIID(), kTestDocKind);
    EXPECT_EQ(manager->GetCaption(), QStringLiteral("测试单"));
    EXPECT_EQ(manager->GetTypeName(), QStringLiteral("测试单"));
    EXPECT_EQ(manager->GetHref(), GUIDToString(kTestDocKind));
    EXPECT_EQ(manager->GetFlags(), 0);

    manager->EnsureLoaded();
    QStringList captions;
    auto items = manager->GetItems();
    for (int i = 0; i < items->Count(); ++i)
        captions << query<IElement>(items->Get(i))->GetCaption();
    EXPECT_EQ(captions, (QStringList{"本周测试单", "本月测试单", "上月测试单", "本年测试单", "X 年测试单", "所有测试单"}));

    Ref<IInterface> found;
    // The id is put in lower case to show that the lookup does not depend on the case of the
    // letters.
    const QString path = GUIDToString(kTestDocKind) + QStringLiteral(".items[") + GUIDToString(doc).toLower() + "]";
    ASSERT_EQ(book->GetSyntax(path, found), S_OK);
    EXPECT_EQ(query<IVoucherElement>(found)->GetSN(), QStringLiteral("X-1"));
    Ref<IInterface> again;
    book->GetSyntax(path, again);
    // Compares the references, not the contents: resolving the same path twice must give the same
    // object.
    EXPECT_EQ(again, found);

    Ref<IInterface> list;
    ASSERT_EQ(book->GetSyntax(GUIDToString(kTestDocKind) + QStringLiteral(".folders[") +
                                  GUIDToString(TTestDocManager::kAll) + "]",
                              list),
              S_OK);
    EXPECT_EQ(Numbers(list), QStringList{QStringLiteral("X-1")});

    // Set to 0 so that the next lookup has to move it. Even a link whose id cannot be read counts
    // as an access, though it finds nothing.
    manager->LastAccessTick = 0;
    EXPECT_FALSE(manager->FindByLink(QStringLiteral("items[not-a-guid]")));
    EXPECT_GT(manager->LastAccessTick, 0);
    EXPECT_FALSE(manager->FindByLink(QStringLiteral("items[") + GUIDToString(NewGUID()) + "]"));
}

TEST_F(VoucherManagerTest, SmartSearchFindsDocumentsByTheirExactNumber)
{
    Insert(QStringLiteral("Q-7"), -1, At(2024, 5, 3));
    // Q-70 begins with Q-7, so it tells an exact search from one by prefix. With 0 as the second
    // argument FindVoucher gives one document, with 1 it gives both.
    Insert(QStringLiteral("Q-70"), 0, At(2024, 5, 3));
    Ref<IInterface> list;
    ASSERT_EQ(Manager()->FindVoucher(QStringLiteral("Q-7"), 0, list, nullptr), S_OK);
    EXPECT_EQ(query<ICollection>(list)->GetItems()->Count(), 1);
    auto found = book->SmartSearch(QStringLiteral("Q-7"), nullptr);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->Count(), 1);
    EXPECT_EQ(query<IVoucherElement>(found->Get(0))->GetSN(), QStringLiteral("Q-7"));
    ASSERT_EQ(Manager()->FindVoucher(QStringLiteral("Q-7"), 1, list, nullptr), S_OK);
    EXPECT_EQ(query<ICollection>(list)->GetItems()->Count(), 2);
}

TEST_F(VoucherManagerTest, TheMenuOffersNewByTheUsersRightAndTheTitleShowsTheSalePlaces)
{
    QList<bool> enabled;
    EXPECT_EQ(MenuTexts(&enabled), (QStringList{"刷新(&R)", "新建 测试单 (&N)", "查询 测试单 (&S)"}));
    EXPECT_EQ(enabled, (QList<bool>{true, true, true}));
    EXPECT_TRUE(Manager()->CanCreate());

    book->UnLoad();
    // Changed between UnLoad and the new login, so that the login works with the new rights. The
    // flags then read true, false, true: refreshing and querying stay, creating goes.
    book->userRights = {{kTestDocKind, 0x1}};  // view only
    Ref<IAccountElement> account;
    ASSERT_EQ(book->LoginUser(QStringLiteral("zhang"), QStringLiteral("pw"), account), S_OK);
    book->Login(account, nullptr);
    enabled.clear();
    MenuTexts(&enabled);
    EXPECT_EQ(enabled, (QList<bool>{true, false, true}));
    EXPECT_FALSE(Manager()->CanCreate());

    // The sale places go in front of the type name only; the caption of the node stays as it was.
    LimitTo(kTestDocKind, QStringLiteral("一店,二店"));
    EXPECT_EQ(Manager()->GetTypeName(), QStringLiteral("[一店,二店]测试单"));
    EXPECT_EQ(Manager()->GetCaption(), QStringLiteral("测试单"));
}

TEST_F(VoucherManagerTest, TheEntryLoopGivesOneDocumentTheListOfSeveralOrNothing)
{
    struct Case {
        QList<int> answers;
        int saved;
    };
    // Answer 3 saves and shows the form again, 2 saves, and 0 saves nothing. So 3, 3, 2 is three
    // showings and three documents, and a script that has run out answers 0, which keeps the loop
    // from running on.
    const Case cases[] = {{{3, 3, 2}, 3}, {{2}, 1}, {{0}, 0}};
    for (const auto& c : cases) {
        auto form = std::make_shared<TScriptedDocForm>();
        form->answers = c.answers;
        converter->form = form;
        // The documents of the earlier cases stay in the table, so the difference is compared and
        // not the total: the second case starts at three or more and must add one.
        const qlonglong before = conn->QueryValue(QStringLiteral("select count(*) from V_TestDoc")).toLongLong();
        auto result = Manager()->NewVouchers();
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_TestDoc")).toLongLong() - before, c.saved);
        if (c.saved == 0) {
            EXPECT_FALSE(result);
        } else if (c.saved == 1) {
            ASSERT_TRUE(query<IVoucherElement>(result));
            EXPECT_FALSE(query<IUniqueObject>(result)->GetIID().isNull());
        } else {
            // Several documents come back together in a list of recent elements, one item for each
            // saving.
            auto recent = std::dynamic_pointer_cast<TRecentElementList>(result);
            ASSERT_TRUE(recent);
            EXPECT_EQ(recent->GetItems()->Count(), c.saved);
        }
    }
}

TEST_F(VoucherManagerTest, TheYearQueryGivesTheYearsListOrItsMonthlyChart)
{
    // The trailing underscore keeps the variable from hiding the query<> function, which this test
    // calls further down.
    auto query_ = std::dynamic_pointer_cast<TQueryDateRangeRvParamVoucherView>(Manager()->CreateQueryVoucherView());
    ASSERT_TRUE(query_);
    EXPECT_EQ(query_->GetCaption(), QStringLiteral("X 年测试单"));
    EXPECT_EQ(query_->GetHref(), GUIDToString(kTestDocKind) + QStringLiteral(".FOLDERS[") + GUIDToString(query_->GetIID()) + "]");
    int asked = 0;
    int year = 0;
    // Returning false stands for a cancelled question. The year is copied on entry to catch the
    // one the view proposes: the year of the date twelve months back, so 2023 on a day in 2024.
    TQueryDateRangeRvParamElementView::SetYearViewAsker([&](int& y, int& view) {
        ++asked;
        year = y;
        return false;
    });
    EXPECT_EQ(query_->Execute(), S_FALSE);
    EXPECT_EQ(Manager()->QueryAndShow(), S_FALSE);
    EXPECT_EQ(year, QDate::currentDate().addMonths(-12).year());
    // Once for Execute and once for QueryAndShow: both ways ask the user.
    EXPECT_EQ(asked, 2);

    TQueryDateRangeRvParamElementView::SetYearViewAsker([](int& y, int& view) {
        y = 2023;
        // The view number picks the result: 1 gives the monthly chart, 0 the list of the year's
        // documents.
        view = 1;
        return true;
    });
    ASSERT_EQ(query_->Execute(), S_OK);
    auto chart = std::dynamic_pointer_cast<TRvYMChart>(query_->GetResult());
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->GetYear(), 2023);
    EXPECT_EQ(chart->GetAccountBook(), Ref<IInterface>(book));

    TQueryDateRangeRvParamElementView::SetYearViewAsker([](int& y, int& view) {
        y = 2022;
        view = 0;
        return true;
    });
    ASSERT_EQ(query_->Execute(), S_OK);
    auto list = std::dynamic_pointer_cast<TYearRangeRvDbVoucherCollection>(query_->GetResult());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetCaption(), QStringLiteral("2022 年 测试单"));
    EXPECT_EQ(list->GetDateRange().Start, At(2022, 1, 1));

    auto window = LogInWithWindow();
    // The asker answering 2022 is still set, so this goes through without a cancel and its list
    // must arrive in the window.
    EXPECT_EQ(Manager()->QueryAndShow(), S_OK);
    EXPECT_EQ(query<IElement>(window->route->GetCurrent())->GetCaption(), QStringLiteral("2022 年 测试单"));
}

TEST_F(VoucherManagerTest, AnElementKindsNodeAsksForAYearAndShowsItsRows)
{
    Insert(QStringLiteral("L-2023"), 0, At(2023, 8, 1));
    Insert(QStringLiteral("L-2024"), 0, At(2024, 8, 1));
    auto window = LogInWithWindow();
    auto manager = std::make_shared<TTestLogManager>();
    // This manager is made by hand and does not come from the book, so it has to be given the book
    // before its menu or query is used.
    manager->SetAccountBook(book);
    QMenu menu;
    ASSERT_EQ(manager->AddMenuItems(menu, InterfaceId::Of<IContextMenuAble>(), 0, 0), S_OK);
    QList<bool> enabled;
    EXPECT_EQ(Texts(menu, &enabled), (QStringList{"刷新(&R)", "自定义查询(&S)"}));
    EXPECT_EQ(enabled, (QList<bool>{true, true}));

    TQueryDateRangeRvParamElementView::SetYearViewAsker([](int&, int&) { return false; });
    EXPECT_EQ(manager->QueryAndShow(), S_FALSE);
    // A cancelled question must leave the window empty, so what is found there later can come only
    // from the triggered entry.
    EXPECT_FALSE(window->route->GetCurrent());
    TQueryDateRangeRvParamElementView::SetYearViewAsker([](int& y, int& view) {
        y = 2023;
        view = 0;
        return true;
    });
    // The query is the last entry of the menu. Triggering it runs its handler at once, so the
    // window can be read on the next line.
    menu.actions().last()->trigger();
    auto shown = window->route->GetCurrent();
    ASSERT_TRUE(shown);
    EXPECT_EQ(query<IElement>(shown)->GetCaption(), QStringLiteral("2023 年 测试日志"));
    // The rows are read from the book here, before the items are counted.
    ASSERT_EQ(query<ISynchronizationAble>(shown)->Synchronize(0, nullptr), S_OK);
    auto rows = query<ICollection>(shown)->GetItems();
    ASSERT_EQ(rows->Count(), 1);
    EXPECT_EQ(query<IElement>(rows->Get(0))->GetCaption(), QStringLiteral("L-2023"));
}

} // namespace
