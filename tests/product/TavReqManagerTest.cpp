// The product's request centre on a real book: the link words and menu items
// that start a request (a kind that is not there yet says so), the new
// request's defaults, its way into the login window's history, and the
// navigation bar as the user's rights allow.
#include <QMenu>

#include "core/ActionEvent.h"
#include "core/InterfaceList.h"
#include "core/TextElement.h"
#include "data/ReqListCollection.h"
#include "product/RptBuilder.h"
#include "product/TavAuthority.h"
#include "product/TavReqManager.h"
#include "support/ApprovalFlowFixture.h"
#include "support/TestViewWindow.h"

namespace {

// A node of the book that the bar's items find by its identity.
class TNamedNode : public TTextElement {
public:
    TNamedNode(const QUuid& iid, const QString& caption) : TTextElement(caption), iid_(iid) {}
    QUuid GetIID() override { return iid_; }

private:
    QUuid iid_;
};

}  // namespace

// Tests share one request centre, bound to the fixture's book in SetUp. The request kinds and the
// year report are registered statically, outside the centre, and must be cleared separately.
class TavReqManagerTest : public ApprovalFlowFixture {
protected:
    void SetUp() override
    {
        ApprovalFlowFixture::SetUp();
        centre = std::make_shared<TTavReqManager>();
        centre->SetAccountBook(zhang);
    }
    void TearDown() override
    {
        // The registered factories capture this fixture, so they must be gone before it is
        // destroyed. An empty entry also puts the kind back to not being there, which the menu
        // test relies on.
        for (auto kind : {TTavRequestKind::HostToCust, TTavRequestKind::Comm, TTavRequestKind::Fees})
            TTavReqManager::RegisterRequestKind(kind, {});
        // The year report's factory captures a local variable of its test by reference and must
        // not outlive it.
        TRptBuilder::RegisterYearReport(nullptr);
        centre.reset();
        ApprovalFlowFixture::TearDown();
    }
    // The test kind stands in for a request kind; its form answers OK.
    void RegisterKind(TTavRequestKind kind, int formAnswer = 2)
    {
        // A kind is registered as a pair of functions: the first makes the request, the second
        // writes the defaults into it. formAnswer is captured by value because the factory runs
        // long after RegisterKind has returned.
        TTavReqManager::RegisterRequestKind(
            kind, {[this, formAnswer]() -> Ref<TRaveltoVoucher> {
                       auto request = std::make_shared<TTestRequest>();
                       request->form = std::make_shared<TTestDocForm>();
                       request->form->answer = formAnswer;
                       // Remembers the latest request made, also when its form is cancelled
                       // afterwards, so a test can look for its row by IID.
                       made = request;
                       return request;
                   },
                   [](TRaveltoVoucher& request) { request.Prem().Comments = QStringLiteral("出差"); }});
    }
    // Builds the bar for the given book and returns the captions in bar order. The items
    // themselves are handed out on request, so that a test can follow their targets by the same
    // index. The centre stays bound to this book afterwards.
    QStringList NavCaptions(const Ref<TTestReqBook>& book, QList<Ref<IInterface>>* items = nullptr)
    {
        centre->SetAccountBook(book);
        auto list = std::make_shared<TInterfaceList>();
        centre->GetNavBars(list);
        QStringList captions;
        for (int i = 0; i < list->Count(); ++i) {
            captions << query<IElement>(list->Get(i))->GetCaption();
            if (items)
                *items << list->Get(i);
        }
        return captions;
    }

    Ref<TTavReqManager> centre;
    Ref<TTestRequest> made;
};

TEST_F(TavReqManagerTest, LinkWordsStartTheirKindInAnyLetterCase)
{
    RegisterKind(TTavRequestKind::Fees);
    auto window = std::make_shared<TTestViewWindow>();
    // The account is fetched before the logout so that the same user can log in again, this time
    // with a window whose route can be examined.
    auto account = zhang->GetAccount();
    zhang->Logout();
    zhang->Login(account, window);
    const QDate business = zhang->GetOpNow();

    // The three spellings tried here, all capitals and two mixed ones, must each yield an action,
    // while an unknown word must yield none.
    auto action = query<IActionEvent>(centre->GetChild(QStringLiteral("BUILDFEESREQUEST")));
    ASSERT_TRUE(action);
    EXPECT_TRUE(query<IActionEvent>(centre->GetChild(QStringLiteral("buildFeesRequest"))));
    EXPECT_TRUE(query<IActionEvent>(centre->GetChild(QStringLiteral("BuildToCustReq"))));
    EXPECT_FALSE(query<IActionEvent>(centre->GetChild(QStringLiteral("buildNothing"))));
    EXPECT_EQ(action->Execute(std::static_pointer_cast<IInterface>(std::static_pointer_cast<TCommCollection>(centre))),
              S_OK);
    ASSERT_TRUE(made);
    // The comment text comes from the defaults function in RegisterKind, so a count of 1 shows
    // both that the defaults were applied and that they were stored with the row.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from V_TestDoc where IID=%1 and Comments='出差' and Status=0")
                        .arg(conn->GuidToSql(made->GetIID()))),
              1);
    // The request is dated by the book's operating date, read before the action ran.
    EXPECT_EQ(made->GetVrDate().date(), business);
    EXPECT_FALSE(made->GetSN().isEmpty());
    EXPECT_EQ(window->route->GetCurrent(), std::static_pointer_cast<IInterface>(made));

    // The editor cancelled: nothing stored, nothing in the history.
    RegisterKind(TTavRequestKind::Comm, 0);
    // Taken before the cancelled request, to show afterwards that the route has not moved.
    const auto before = window->route->GetCurrent();
    EXPECT_NE(centre->NewCommRequest(), S_OK);
    // made now points to the cancelled request, because the factory replaced it. The request
    // stored earlier is still in the table, so counting without the IID would not give 0.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from V_TestDoc where IID=") + conn->GuidToSql(made->GetIID())), 0);
    EXPECT_EQ(window->route->GetCurrent(), before);
}

TEST_F(TavReqManagerTest, AKindThatIsNotThereYetSaysSoFromTheMenu)
{
    // No kind is registered in this test, yet all three items are in the menu; the lack shows only
    // when one is triggered.
    QMenu menu;
    ASSERT_EQ(centre->AddMenuItems(menu, InterfaceId::Of<IViewElement>(), 0, 0), S_OK);
    QStringList texts;
    // Separators are written as a dash so that their place in the menu is compared too.
    for (auto* a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("-"), QStringLiteral("发起 主机交车申请(&T)"),
                                  QStringLiteral("发起 费用报销申请(&F)"), QStringLiteral("发起 一般事项申请(&C)")}));
    // Earlier messages are dropped so that the one counted next comes from the trigger.
    messages.clear();
    // Index 0 is the separator, so index 1 is the first request item.
    menu.actions()[1]->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("主机交车申请 尚未提供，暂不能发起。"));
    // Called directly, the centre reports the missing kind by its result code.
    EXPECT_EQ(centre->NewFeesRequest(), E_NOTIMPL);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from V_TestDoc")), 0);
}

TEST_F(TavReqManagerTest, TheBarOffersWhatTheUserMayOpen)
{
    struct Case {
        QMap<QUuid, quint32> rights;
        QStringList captions;
    };
    // The first item needs no right. Either to-do right brings the single to-do item. The report
    // right counts by its value: 2 brings the year report, 1 does not.
    const Case cases[] = {
        {{}, {QStringLiteral("审批中心")}},
        {{{TavRights::ToDo2, 1u}}, {QStringLiteral("审批中心"), QStringLiteral("待办事项")}},
        {{{TavRights::ToDo1, 4u}, {TavRights::ToCheck, 1u}, {TavReqCentre::BusinessReportRight, 2u}},
         {QStringLiteral("审批中心"), QStringLiteral("待办事项"), QStringLiteral("待查事项"), QStringLiteral("年报")}},
        {{{TavReqCentre::BusinessReportRight, 1u}}, {QStringLiteral("审批中心")}},
    };
    // Starts at 0, which is no real year, so a factory that never ran would be noticed.
    int year = 0;
    TRptBuilder::RegisterYearReport([&year](const Ref<IInterface>&, int y) -> Ref<IInterface> {
        year = y;
        return std::make_shared<TTextElement>(QStringLiteral("年报 %1").arg(y));
    });
    for (const Case& c : cases) {
        auto book = LogIn(QStringLiteral("zhang"));
        ASSERT_TRUE(book);
        // The rights are put on the account of the new login before the bar is built, since
        // NavCaptions reads the bar only once.
        for (auto it = c.rights.begin(); it != c.rights.end(); ++it)
            std::dynamic_pointer_cast<TTestDocUser>(book->GetAccount())->rights.insert(it.key(), it.value());
        // Registered under the to-do list's identity before the bar is built; the to-do item must
        // lead to this very node.
        auto todo = std::make_shared<TNamedNode>(TavReqCentre::ToDoListIID, QStringLiteral("待办"));
        book->SyntaxManager()->Register(todo, true);
        QList<Ref<IInterface>> items;
        EXPECT_EQ(NavCaptions(book, &items), c.captions);
        // Only the third case has four captions, so the fixed indexes 1 and 3 are valid inside
        // this block.
        if (c.captions.size() == 4) {
            EXPECT_EQ(query<IShortCutElement>(items[1])->GetTarget(), std::static_pointer_cast<IInterface>(todo));
            auto report = query<IElement>(query<IShortCutElement>(items[3])->GetTarget());
            ASSERT_TRUE(report);
            EXPECT_EQ(year, book->GetOpNow().year());
            // Unlike the to-do and report items, the first item is not a shortcut to another
            // element.
            EXPECT_FALSE(query<IShortCutElement>(items[0]));
        }
        // Drops this pass's node; the next pass registers a new one under the same identity.
        book->SyntaxManager()->Clear();
    }
}
