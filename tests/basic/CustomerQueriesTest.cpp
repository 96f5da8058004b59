// What a customer answers of the documents on a real product book: its
// agreement counts, what its hosts still owe and what its prepayments keep
// (draft and void rows left out, no rows giving 0), the list position, the
// card's link line and "self." links for users of different rights, and the
// relationship-plan command while plans are not in the program.
#include <QTest>

#include "basic/CustCAColection.h"
#include "basic/CustomerTestSteps.h"
#include "basic/RegisterBookFixture.h"
#include "core/ActionEvent.h"
#include "core/InterfaceList.h"
#include "core/ViewElement.h"
#include "data/NowPowserViewElement.h"
#include "basic/CustLinkClasses.h"
#include "core/FormatRoutines.h"
#include "core/NoPowerOp.h"
#include "core/Program.h"
#include "data/SqlCollectionOp.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "support/TestText.h"
#include "support/TestViewWindow.h"
#include "support/FixtureWrites.h"

namespace {

// Fixture for the customer's answers. Its helpers write document rows straight into the tables,
// bypassing the document classes, so a test can choose a status, price or link freely and then
// compare what the customer element reads back through its own queries.
class CustomerQueriesTest : public RegisterBookFixture {
protected:
    std::shared_ptr<TCustElement> Store(const QString& name, const QString& code) { return StoreCustomer(*book, name, code); }
    // The two lists run in parallel: names[i] is the column of values[i]. The values are SQL
    // literals already, so callers pass text through QuotedStr and identifiers through GuidToSql
    // before they get here. A raw name with an apostrophe would break the statement.
    void Insert(const QString& table, const QStringList& names, const QStringList& values)
    {
        InsertRow(*conn, table, names, values);
    }
    // The three prices are passed as text and go into the SQL unquoted, so an amount such as
    // 0.0001 reaches the database exactly as written, without a trip through a binary
    // floating-point value. Only the date needs quoting.
    void AddAgreement(const QUuid& cust, const QUuid& host, int status, const QString& date, const QString& hostPrice,
                      const QString& chargePrice, const QString& custPrice, int payStyle = 0)
    {
        Insert(QStringLiteral("V_HostCustAgreement"),
               {QStringLiteral("Status"), QStringLiteral("VrDate"), QStringLiteral("Cust_IID"), QStringLiteral("Host_IID"),
                QStringLiteral("HostPrice"), QStringLiteral("ChargePrice"), QStringLiteral("X_CustPrice"),
                QStringLiteral("PayStyleEx")},
               {conn->IntToSql(status), conn->QuotedStr(date), conn->GuidToSql(cust), conn->GuidToSql(host), hostPrice,
                chargePrice, custPrice, conn->IntToSql(payStyle)});
    }
    // A receipt carries the host but no customer. It counts for a customer only because one of
    // that customer's agreements names the same Host_IID, so the agreement and the receipt of a
    // test must share the host identifier. Source 0 stands for the customer's own money and 1 for
    // the bank's.
    void AddReceipt(const QUuid& host, int status, const QString& amount, const QString& useFor, int source)
    {
        Insert(QStringLiteral("V_HostReceiveMoney"),
               {QStringLiteral("Status"), QStringLiteral("Host_IID"), QStringLiteral("Amount"), QStringLiteral("UseFor"),
                QStringLiteral("MoneySource")},
               {conn->IntToSql(status), conn->GuidToSql(host), amount, conn->QuotedStr(useFor), conn->IntToSql(source)});
    }
    // Unlike a receipt, a prepayment names the customer directly, so it needs no host or agreement
    // beside it.
    void AddPrepayment(const QUuid& cust, int status, const QString& remain)
    {
        Insert(QStringLiteral("V_PreReceived"), {QStringLiteral("Status"), QStringLiteral("Cust_IID"), QStringLiteral("RemainAmount")},
               {conn->IntToSql(status), conn->GuidToSql(cust), remain});
    }
    // No sale place is written here. Tests that need a plan tied to one use AddPlanAt of the
    // derived fixture instead.
    void AddPlan(const QUuid& cust, int status)
    {
        Insert(QStringLiteral("V_CRMRelationship"), {QStringLiteral("Status"), QStringLiteral("Cust_IID")},
               {conn->IntToSql(status), conn->GuidToSql(cust)});
    }
    // The user `name` holds the operations `mask` of `right` and is logged in.
    void LogInWith(const QString& name, const QUuid& right, int mask)
    {
        // The mask has one bit for each operation: 1 grants operation 0 and 2 grants operation 1.
        // Use a new user name on each call, because the user is added here and not looked up. A
        // failed login ends only this helper, not the calling test, as ASSERT_TRUE returns from
        // the function it stands in.
        AddUser(name, right, mask);
        ASSERT_TRUE(LogIn(name, QStringLiteral("pw"))) << U(name);
    }
    // Gives the page as the viewer would receive it. An element without IViewElement leaves the
    // variant unset, so the result is an empty string and a later check for contained text fails
    // instead of crashing.
    static QString ViewText(const Ref<IInterface>& element)
    {
        QVariant data;
        if (auto view = query<IViewElement>(element))
            view->GetViewData(data);
        return data.toString();
    }
};

// Expected amounts are parsed from decimal text so that the fourth decimal place is exact. The
// check inside is EXPECT_TRUE because a function that returns a value cannot use the ASSERT
// macros; a bad literal is still reported with its text.
Currency Money(const char* text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(text), c)) << text;
    return c;
}

}  // namespace

TEST_F(CustomerQueriesTest, ReceivablesAndPrepaymentsCountLiveRowsOnly)
{
    auto cust = Store(QStringLiteral("O'Brien \"农机\" 50%_"), QStringLiteral("0001"));
    auto other = Store(QStringLiteral("旁人"), QStringLiteral("0002"));
    auto empty = Store(QStringLiteral("空户"), QStringLiteral("0003"));
    ASSERT_TRUE(cust && other && empty);
    // No host records are stored for these identifiers. They only tie agreements, receipts and
    // advances together, which is enough for the sums.
    const QUuid host1 = NewGUID(), host2 = NewGUID(), host3 = NewGUID();
    // Host 1: price and charges 305000.5, own part 100000; received 50000 of
    // the customer's own money and 20000 from the bank; a void receipt.
    AddAgreement(cust->GetIID(), host1, 0, QStringLiteral("2024-03-01 00:00:00.000"), QStringLiteral("300000"),
                 QStringLiteral("5000.5"), QStringLiteral("100000"), 2);
    // With the two live receipts, host 1 still owes 305000.5 - 50000 - 20000 = 235000.5. Of the
    // customer's own part only the own money is taken off: 100000 - 50000 = 50000. The row with
    // status 1 counts just like the one with status 0.
    AddReceipt(host1, 0, QStringLiteral("50000"), QStringLiteral("主机款"), 0);
    AddReceipt(host1, 1, QStringLiteral("20000"), QStringLiteral("费用"), 1);
    AddReceipt(host1, -1, QStringLiteral("999"), QStringLiteral("主机款"), 0);
    // Its advances: 3000 paid for the customer, 1000.25 repaid (a void repayment aside).
    Insert(QStringLiteral("CHostObject_MortgageBack"), {QStringLiteral("Host_IID"), QStringLiteral("LeasingTotal")},
           {conn->GuidToSql(host1), QStringLiteral("3000")});
    // The advance still open is 3000 - 1000.25 = 1999.75. If the void repayment of 77 below were
    // counted as well, the result would be 1922.75, so the two cannot be confused.
    Insert(QStringLiteral("V_HostLeasingReceived"), {QStringLiteral("Status"), QStringLiteral("Host_IID"), QStringLiteral("Amount")},
           {conn->IntToSql(0), conn->GuidToSql(host1), QStringLiteral("1000.25")});
    Insert(QStringLiteral("V_HostLeasingReceived"), {QStringLiteral("Status"), QStringLiteral("Host_IID"), QStringLiteral("Amount")},
           {conn->IntToSql(-1), conn->GuidToSql(host1), QStringLiteral("77")});
    // Host 2: a rechecked agreement, nothing received. Host 3: a draft only.
    AddAgreement(cust->GetIID(), host2, 1, QStringLiteral("2024-04-01 00:00:00.000"), QStringLiteral("0.0001"),
                 QStringLiteral("0"), QStringLiteral("0.0001"), 2);
    // The draft is the only agreement with pay style 1. It would add 88888 to both price sums if
    // it were counted, and it would turn the count for that pay style from 0 into 1.
    AddAgreement(cust->GetIID(), host3, -1, QStringLiteral("2024-05-01 00:00:00.000"), QStringLiteral("88888"),
                 QStringLiteral("0"), QStringLiteral("88888"), 1);
    // Another customer's agreement and a red reversal (status -3) of this one's.
    AddAgreement(other->GetIID(), NewGUID(), 0, QStringLiteral("2024-03-01 00:00:00.000"), QStringLiteral("7"),
                 QStringLiteral("0"), QStringLiteral("7"), 2);
    // The reversal has a host of its own and pay style 2. Counting it would raise the receivable
    // by 5 and the agreement count from 2 to 3, so it tests that more than status -1 is left out.
    AddAgreement(cust->GetIID(), NewGUID(), -3, QStringLiteral("2024-03-02 00:00:00.000"), QStringLiteral("5"),
                 QStringLiteral("0"), QStringLiteral("5"), 2);
    // The live prepayments add up to 1234.5678 + 100 = 1334.5678. The draft of 500 and the 9 of
    // the other customer are there to show up in the sum if the status or the customer condition
    // were lost.
    AddPrepayment(cust->GetIID(), 0, QStringLiteral("1234.5678"));
    AddPrepayment(cust->GetIID(), 1, QStringLiteral("100"));
    AddPrepayment(cust->GetIID(), -1, QStringLiteral("500"));
    AddPrepayment(other->GetIID(), 0, QStringLiteral("9"));

    // Each case holds a pointer to a member function of ICustElement, so one loop can ask
    // different questions of different customers. A new query with the same signature needs only a
    // new row.
    struct Case {
        const char* what;
        std::shared_ptr<TCustElement> cust;
        Currency (ICustElement::*query)();
        Currency expected;
    };
    // The 0.0001 of host 2 is carried into three results: 235000.5 + 0.0001 = 235000.5001 for the
    // agreements, 235000.5001 + 1999.75 = 237000.2501 for the total, and 50000 + 0.0001 =
    // 50000.0001 for the own part. Rounding to cents anywhere on the way would lose it.
    const Case cases[] = {
        {"agreements", cust, &ICustElement::GetAgreementReceiveAble, Money("235000.5001")},
        {"advances", cust, &ICustElement::GetLeasingReceiveAble, Money("1999.75")},
        {"total", cust, &ICustElement::GetReceiveAbleTotal, Money("237000.2501")},
        {"own part", cust, &ICustElement::GetCustPriceReceiveAble, Money("50000.0001")},
        {"prepayments", cust, &ICustElement::GetPreReceivedRemain, Money("1334.5678")},
        {"other's prepayments", other, &ICustElement::GetPreReceivedRemain, Money("9")},
        {"no rows: total", empty, &ICustElement::GetReceiveAbleTotal, Currency()},
        {"no rows: own part", empty, &ICustElement::GetCustPriceReceiveAble, Currency()},
        {"no rows: prepayments", empty, &ICustElement::GetPreReceivedRemain, Currency()},
    };
    for (const Case& c : cases) {
        // The call goes through the interface because the stored pointers belong to ICustElement.
        // The failure text prints four decimals; with two, a difference of 0.0001 would be
        // invisible.
        ICustElement& asked = *c.cust;
        EXPECT_EQ((asked.*c.query)(), c.expected) << c.what << ": " << U(FormatMoney((asked.*c.query)(), 0, 4));
    }

    // Counts: live agreements of any pay style, then by pay style.
    EXPECT_EQ(cust->GetAgreementCount(), 2);
    // Both live agreements have pay style 2, so this count equals the count over all pay styles
    // above.
    EXPECT_EQ(cust->GetAgreementCountByPayStyle(2), 2);
    EXPECT_EQ(cust->GetAgreementCountByPayStyle(1), 0);
    EXPECT_EQ(empty->GetAgreementCount(), 0);
    // Without hosts in the program the latest host and the host list find none.
    Ref<IHostElement> host;
    // Finding no host is a normal answer: the call succeeds and leaves the reference empty.
    // Callers must therefore test the reference and not only the result code.
    EXPECT_EQ(empty->GetLatestHost(host), S_OK);
    EXPECT_FALSE(host);
    Ref<IInterfaceList> hosts;
    EXPECT_EQ(empty->Query_HostElementList(nullptr, hosts), S_OK);
    // In contrast to the single host, the list itself must exist even when it has no entries,
    // which is why it is checked before Count is called on it.
    ASSERT_TRUE(hosts);
    EXPECT_EQ(hosts->Count(), 0);

    // A table that cannot be read gives 0, not a failure passed on.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("drop table V_PreReceived")), S_OK);
    // The same customer answered 1334.5678 before the table was dropped, so the 0 here comes from
    // the failed read and not from missing rows. The drop stands at the end because no later
    // prepayment query in this test could succeed.
    EXPECT_EQ(cust->GetPreReceivedRemain(), Currency());
    // Another query on the same connection still works, so the failed read did not leave the
    // connection unusable.
    EXPECT_EQ(cust->GetAgreementCount(), 2);
}

TEST_F(CustomerQueriesTest, TheListPositionIsStoredAndTheListsNotInTheProgramAnswerNone)
{
    auto cust = Store(QStringLiteral("排序'户"), QStringLiteral("0001"));
    ASSERT_TRUE(cust);
    ICustElement& asked = *cust;
    // No Save follows this call. The next check reads the column from the database, which shows
    // that the setter writes the row by itself.
    EXPECT_EQ(asked.SetFrequency(7), S_OK);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Frequency from ECust where IID=") + conn->GuidToSql(cust->GetIID()))
                  .toInt(),
              7);
    // The reference starts with a real list on purpose. A method that merely returned E_NOTIMPL
    // would leave that list in place, and the caller could take it for an answer; the check below
    // demands that it is cleared.
    Ref<IInterface> list = std::make_shared<TInterfaceList>();
    EXPECT_EQ(asked.GetHostReceiveAbleList(list), E_NOTIMPL);
    EXPECT_FALSE(list);
    // Filled again, since the first call has emptied the reference and the second method must
    // prove the same on its own.
    list = std::make_shared<TInterfaceList>();
    EXPECT_EQ(asked.GetSplitAblePreReceived(list), E_NOTIMPL);
    EXPECT_FALSE(list);
    // While the plans themselves are not in the program, a live plan is
    // answered as its row: what the documents that name the customer read.
    AddPlan(cust->GetIID(), 0);
    Ref<IInterface> plan;
    // This fixture registers no plan class, so the answer must come from the row alone. AddPlan
    // stored no sale place, hence the null identifier and the two empty references below. They are
    // valid answers, not errors.
    EXPECT_EQ(asked.GetCRMRelationship(plan), S_OK);
    auto row = query<ICRMRelationshipElement>(plan);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->GetSalePlaceIID().isNull());
    EXPECT_FALSE(row->GetSalePlace());
    EXPECT_FALSE(row->GetBusinessRep());
}

TEST_F(CustomerQueriesTest, TheCardsLinkLineFollowsTheRelationshipRight)
{
    auto cust = Store(QStringLiteral("卡片户"), QStringLiteral("0001"));
    ASSERT_TRUE(cust);
    const QString ledger = QStringLiteral(" <a title=\"客户总账\" href=\"zuride:self.c_a\">客户总账</a>");
    // The markup is compared character for character, including the capital in the opening Span
    // tag, the small letter in its closing tag and the leading blank that separates the links. A
    // change to the link line has to be repeated here.
    const QString button = QStringLiteral(
        " <a title=\"客户关系维护...\" href=\"zuride:self.buildrelationship\"><Span class=\"btn\">客户关系维护...</span></a>");
    const QString relation = QStringLiteral(" <a title=\"客户关系\" href=\"zuride:self.relationship\">客户关系</a>");
    // The administrator, no plan: the button that starts one.
    EXPECT_EQ(cust->GetLinkLine(), ledger + button);
    // The card must embed the same line unchanged, so the link line and the card cannot drift
    // apart.
    EXPECT_TRUE(cust->GetHtml().contains(ledger + button)) << U(cust->GetHtml());
    // A plan in draft does not count; a live plan gives its link instead.
    AddPlan(cust->GetIID(), -1);
    EXPECT_EQ(cust->GetLinkLine(), ledger + button);
    AddPlan(cust->GetIID(), 0);
    EXPECT_EQ(cust->GetLinkLine(), ledger + relation);

    struct Case {
        const char* user;
        int mask;  // operations of the relationship right
        bool livePlan;
        QString tail;
    };
    // This customer never gets a plan, while the first one has a live plan from the steps above.
    // The livePlan flag of a case picks between the two.
    auto bare = Store(QStringLiteral("无计划户"), QStringLiteral("0002"));
    // The four rows cross the two operations with having a plan or not. The plan's link is shown
    // with either operation, but the button that starts a plan needs operation 1, and a live plan
    // replaces the button even for a user who could press it.
    const Case cases[] = {
        {"viewer", 1, false, QString()},     // operation 0 only: no button
        {"viewer2", 1, true, relation},      // but the plan's link
        {"planner", 2, false, button},       // operation 1: the button
        {"planner2", 2, true, relation},
    };
    for (const Case& c : cases) {
        LogInWith(QString::fromLatin1(c.user), TCustElement::RelationshipRightIID, c.mask);
        auto& shown = c.livePlan ? cust : bare;
        // The ledger link is expected for these users although none of them was given an agreement
        // right. The line does not filter it; whether the ledger opens is decided when the link is
        // followed.
        EXPECT_EQ(shown->GetLinkLine(), ledger + c.tail) << c.user;
    }
    // A user without any operation of the right sees neither link.
    LogInWith(QStringLiteral("clerk"), TavRegisters::Customers, 1);
    EXPECT_EQ(cust->GetLinkLine(), ledger);
    EXPECT_EQ(bare->GetLinkLine(), ledger);
}

TEST_F(CustomerQueriesTest, TheLedgerLinkAsksTheFourRightsInOrder)
{
    auto cust = Store(QStringLiteral("总账户"), QStringLiteral("0001"));
    ASSERT_TRUE(cust);
    struct Case {
        const char* user;
        QUuid right;
        bool ledgerAllowed;
    };
    // Each user holds exactly one right, so each of the first four must open the ledger by itself.
    // The last two show that neither the delivery right nor the right to the customer register is
    // enough.
    const Case cases[] = {
        {"agreements", TavKinds::HostCustAgreement, true},
        {"prepayments", TavKinds::PreReceived, true},
        {"receipts", TavKinds::HostReceiveMoney, true},
        {"financing", TavKinds::HostMortgageAgreement, true},
        {"deliveries", TavKinds::HostToCust, false},
        {"customers", TavRegisters::Customers, false},
    };
    for (const Case& c : cases) {
        LogInWith(QString::fromLatin1(c.user), c.right, 1);
        // The segment is compared ignoring letter case.
        for (const QString& segment : {QStringLiteral("c_a"), QStringLiteral("C_A")}) {
            Ref<IInterface> page;
            const HResult r = cust->GetAttrbute(segment, page);
            // The cast gives null when the page is the ledger, so the type of the page tells which
            // way the request went. In the refused cases the page is checked, not the result code:
            // the refusal is itself a page that can be shown.
            auto refusal = std::dynamic_pointer_cast<TNowPowserViewElement>(page);
            if (c.ledgerAllowed) {
                EXPECT_EQ(r, S_OK) << c.user;
                auto ledger = std::dynamic_pointer_cast<TCustCAColection>(page);
                ASSERT_TRUE(ledger) << c.user;
                EXPECT_EQ(ledger->GetCaption(), QStringLiteral("总账户 客户总账"));
                // Both sides are the customer's ICustElement, so this compares identity: the
                // ledger must hold this very element and not a second one loaded from the same
                // row.
                EXPECT_EQ(ledger->GetCust(), query<ICustElement>(cust));
            } else {
                ASSERT_TRUE(refusal) << c.user;
                EXPECT_EQ(refusal->GetCaption(), QStringLiteral("无权查看"));
                EXPECT_EQ(refusal->GetMessage(), QStringLiteral("无权查看，需要具有客户合同查看权限方可"));
                EXPECT_TRUE(ViewText(page).contains(QStringLiteral("无权查看，需要具有客户合同查看权限方可")));
            }
        }
    }
    // Other segments answer nothing; "relationship" none without a live plan.
    Ref<IInterface> none;
    // An unknown segment is told by S_FALSE together with an empty reference, which sets it apart
    // from a refusal, where the reference holds a page.
    EXPECT_EQ(cust->GetAttrbute(QStringLiteral("ledger"), none), S_FALSE);
    EXPECT_FALSE(none);
    EXPECT_FALSE(cust->GetChild(QStringLiteral("relationship")));
    EXPECT_EQ(cust->GetLastAccess(), 0);
}

TEST_F(CustomerQueriesTest, StartingARelationshipPlanIsCheckedAndToldPlainly)
{
    auto cust = Store(QStringLiteral("关系户"), QStringLiteral("0001"));
    auto planned = Store(QStringLiteral("已建户"), QStringLiteral("0002"));
    ASSERT_TRUE(cust && planned);
    // Status 1 counts as an existing plan just as status 0 does, so this customer is the one that
    // must be turned away below.
    AddPlan(planned->GetIID(), 1);
    // The card's button runs the command through an action of the element.
    auto command = query<IActionEvent>(cust->GetChild(QStringLiteral("BuildRelationship")));
    ASSERT_TRUE(command);
    // Asking twice must give the same action object. Both results are alive while they are
    // compared, so two separate objects could not pass by reusing one address.
    EXPECT_EQ(cust->GetChild(QStringLiteral("buildrelationship")), cust->GetChild(QStringLiteral("buildrelationship")));
    messages.clear();
    // The action answers S_OK although no plan was made: the user has been told, and the command
    // counts as handled. NewCRMRelationship called directly reports E_NOTIMPL in the same
    // situation, as the last case below expects.
    EXPECT_EQ(command->Execute(nullptr), S_OK);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("客户关系维护尚未安装,不能新建客户关系。"));
    EXPECT_EQ(messages[0].flags, 64);
    // The one row is the plan given to the second customer at the start, so the command wrote
    // nothing.
    EXPECT_EQ(CountRows(QStringLiteral("V_CRMRelationship")), 1);

    struct Case {
        const char* user;
        int mask;
        std::shared_ptr<TCustElement> cust;
        HResult result;
        QString text, caption;
    };
    // S_FALSE marks a refusal, by an existing plan or by a missing operation, while E_NOTIMPL says
    // that the checks passed but there is nothing to make a plan with. The administrator's case
    // must stay first, since the later cases log other users in.
    const Case cases[] = {
        {"Administrator", -1, planned, S_FALSE, QStringLiteral("该客户已建立客户关系管理"), QStringLiteral("中断处理")},
        {"viewer", 1, cust, S_FALSE, QStringLiteral("无权新客户关系管理"), QStringLiteral("无权处理")},
        {"planner", 2, cust, E_NOTIMPL, QStringLiteral("客户关系维护尚未安装,不能新建客户关系。"), ProgramTitle()},
    };
    for (const Case& c : cases) {
        // A negative mask keeps the user who is already logged in, so no second user of that name
        // is added.
        if (c.mask >= 0)
            LogInWith(QString::fromLatin1(c.user), TCustElement::RelationshipRightIID, c.mask);
        messages.clear();
        EXPECT_EQ(c.cust->NewCRMRelationship(nullptr), c.result) << c.user;
        ASSERT_EQ(messages.size(), 1) << c.user;
        EXPECT_EQ(messages[0].text, c.text) << c.user;
        EXPECT_EQ(messages[0].caption, c.caption) << c.user;
    }
    EXPECT_EQ(CountRows(QStringLiteral("V_CRMRelationship")), 1);
    // When the plans cannot be counted no second plan is started.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("drop table V_CRMRelationship")), S_OK);
    messages.clear();
    // The user is still the planner of the last case, who holds the needed operation. The refusal
    // therefore comes from the failed count alone: not knowing whether a plan exists is treated
    // like having one.
    EXPECT_EQ(cust->NewCRMRelationship(nullptr), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("无法确认该客户是否已建立客户关系管理"));
    EXPECT_EQ(messages[0].caption, QStringLiteral("中断处理"));
}

namespace {

// A relationship plan as the plan folder will give one: read from its row
// (the sale place), and made new in memory for a customer; its create step
// answers what the test sets.
class TTestRelationshipPlan : public TInterfacedObject,
                              public virtual ISqlElement,
                              public virtual IAccountBookSyntax,
                              public virtual ISynchronizationAble,
                              public virtual ICRMRelationshipElement,
                              public virtual INewOneAble {
public:
    // These two are static because the code under test creates the plan objects itself, so a test
    // has no instance to prepare beforehand. They are shared by all instances, and SetUp resets
    // them for each test.
    static inline int createAnswer = 0;
    static inline int created = 0;
    // A plan read from its row gets the identifier through SetElementIID and the sale place in
    // Synchronize. The customer is filled in only by the factory for new plans, so it stays null
    // on a plan that was read.
    QUuid iid, salePlace, cust;
    std::weak_ptr<IInterface> book;  // the book keeps what it shows

    QString GetCaption() override { return QStringLiteral("客户关系计划"); }
    QUuid GetIID() override { return iid; }
    void SetElementIID(const QUuid& id) override { iid = id; }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override { return query<IAccountBookSyntax>(SelfRef()); }
    Ref<IInterface> GetAccountBook() override { return book.lock(); }
    void SetAccountBook(const Ref<IInterface>& b) override { book = b; }
    // The identifier and the book must be set before this is called. The book is held weakly: if
    // it is gone or has no connection, the read fails with E_FAIL and the sale place keeps its old
    // value.
    HResult Synchronize(int, const Ref<IInterface>&) override
    {
        auto sqlBook = query<ISqlAccountBookElement>(book.lock());
        auto conn = sqlBook ? sqlBook->GetDataConn() : nullptr;
        if (!conn)
            return E_FAIL;
        QVariant value;
        if (conn->QueryScalar(QStringLiteral("select SalePlace_IID from V_CRMRelationship where IID=") + conn->GuidToSql(iid),
                              value) != S_OK)
            return E_FAIL;
        salePlace = QUuid(value.toString());
        return S_OK;
    }
    int GetSyncState() override { return 1; }
    void SetSyncState(int) override {}
    bool IsChanged() override { return false; }
    QUuid GetSalePlaceIID() override { return salePlace; }
    QString GetWhatTrade() override { return QString(); }
    // Both entry points end in EditNew, so the counter sees a new plan whichever one the customer
    // element calls.
    int NewOne() override { return EditNew({}); }
    int EditNewAndSave() override { return EditNew({}); }
    // The callback is ignored and no row is written. The tests using createAnswer take 0 as saved
    // and 2 as cancelled.
    int EditNew(const std::function<HResult()>&) override
    {
        ++created;
        return createAnswer;
    }
};

class CustomerPlanLinksTest : public CustomerQueriesTest {
protected:
    void SetUp() override
    {
        CustomerQueriesTest::SetUp();
        // The two registrations serve different paths. This one supplies an empty plan object for
        // a stored row, which is then read by Synchronize; the next one makes a new plan that
        // already knows its book, identifier and customer.
        TTavVoucherClasses::Register(TavKinds::CRMRelationship,
                                     {[] { return Ref<IInterface>(std::make_shared<TTestRelationshipPlan>()); }, nullptr});
        TCustLinkClasses::RegisterRelationshipPlan([](const Ref<IInterface>& b, const QUuid& cust, const QDate&) {
            auto plan = std::make_shared<TTestRelationshipPlan>();
            plan->book = b;
            plan->iid = NewGUID();
            plan->cust = cust;
            return Ref<IInterface>(plan);
        });
        TTestRelationshipPlan::createAnswer = 0;
        TTestRelationshipPlan::created = 0;
    }
    // The registries belong to the classes and outlive the fixture. Without this reset, tests of
    // the base fixture that run later would find plans installed and fail where they expect
    // E_NOTIMPL.
    void TearDown() override
    {
        TTavVoucherClasses::Register(TavKinds::CRMRelationship, {});
        TCustLinkClasses::RegisterRelationshipPlan(nullptr);
        CustomerQueriesTest::TearDown();
    }
    QUuid AddSalePlace(const QString& name)
    {
        const QUuid id = NewGUID();
        Insert(QStringLiteral("ESalePlace"), {QStringLiteral("IID"), QStringLiteral("SalePlaceName"), QStringLiteral("SerialCode")},
               {conn->GuidToSql(id), conn->QuotedStr(name), conn->QuotedStr(QStringLiteral("S1"))});
        return id;
    }
    void AddPlanAt(const QUuid& cust, const QUuid& salePlace)
    {
        Insert(QStringLiteral("V_CRMRelationship"),
               {QStringLiteral("Status"), QStringLiteral("Cust_IID"), QStringLiteral("SalePlace_IID")},
               {conn->IntToSql(0), conn->GuidToSql(cust), conn->GuidToSql(salePlace)});
    }
    // Limits the user to the sale place.
    void LimitTo(const QString& user, const QUuid& salePlace)
    {
        // The inner arg puts the identifier into the XML before the text is quoted. The outer call
        // passes both values at once, so a percent sign inside the first value is not taken for a
        // placeholder. The tests log the user in again after changing the limit.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("update Audit set ARangeSet=8,ARangeXML=%1 where UserName=%2")
                          .arg(conn->QuotedStr(QStringLiteral("<ARangeXML><SalePlaceList><Row IID=\"%1\"/></SalePlaceList></ARangeXML>")
                                                   .arg(GUIDToString(salePlace))),
                               conn->QuotedStr(user))),
                  S_OK);
    }
};

}  // namespace

TEST_F(CustomerPlanLinksTest, APlanOfAnotherSalePlaceHidesTheLedgerEvenWithTheAgreementRight)
{
    auto cust = Store(QStringLiteral("归口户"), QStringLiteral("0001"));
    ASSERT_TRUE(cust);
    // The second name holds an apostrophe and markup, so one text tests the SQL quoting on the way
    // in and the HTML escaping on the way out.
    const QUuid mine = AddSalePlace(QStringLiteral("一号网点")), theirs = AddSalePlace(QStringLiteral("二号'网点<b>"));
    AddPlanAt(cust->GetIID(), theirs);
    // This right alone opened the ledger in the test of the rights above, so a refusal here can
    // only come from the sale place of the plan.
    AddUser(QStringLiteral("seller"), TavKinds::HostCustAgreement, 1);
    LimitTo(QStringLiteral("seller"), mine);
    ASSERT_TRUE(LogIn(QStringLiteral("seller"), QStringLiteral("pw")));

    for (const QString& segment : {QStringLiteral("c_a"), QStringLiteral("relationship")}) {
        Ref<IInterface> page;
        EXPECT_EQ(cust->GetAttrbute(segment, page), S_OK);
        auto refusal = std::dynamic_pointer_cast<TNowPowserViewElement>(page);
        ASSERT_TRUE(refusal) << U(segment);
        EXPECT_EQ(refusal->GetCaption(), QStringLiteral("客户关系"));
        // The message keeps the name as plain text, while the view built from it must escape the
        // name. Both forms are checked because escaping too early would show entities to the user,
        // and escaping too late would let the markup through.
        EXPECT_EQ(refusal->GetMessage(), QStringLiteral("该客户归口 二号'网点<b> 管理"));
        const QString html = ViewText(page);
        EXPECT_TRUE(html.contains(QStringLiteral("该客户归口 <a"), Qt::CaseInsensitive)) << U(html);
        // Either form of the apostrophe is accepted, since both display the same. The angle
        // brackets must be escaped in both.
        EXPECT_TRUE(html.contains(QStringLiteral("二号&#39;网点&lt;b&gt;")) || html.contains(QStringLiteral("二号'网点&lt;b&gt;")))
            << U(html);
        EXPECT_FALSE(html.contains(QStringLiteral("<b>"))) << U(html);
    }
    // The same user in the plan's sale place gets the ledger and the plan.
    LimitTo(QStringLiteral("seller"), theirs);
    ASSERT_TRUE(LogIn(QStringLiteral("seller"), QStringLiteral("pw")));
    Ref<IInterface> page;
    EXPECT_EQ(cust->GetAttrbute(QStringLiteral("C_A"), page), S_OK);
    EXPECT_TRUE(std::dynamic_pointer_cast<TCustCAColection>(page));
    EXPECT_TRUE(std::dynamic_pointer_cast<TTestRelationshipPlan>(cust->GetChild(QStringLiteral("Relationship"))));
}

TEST_F(CustomerPlanLinksTest, ANewPlanIsMadeForTheCustomerAndACancelledOneShowsNothing)
{
    auto cust = Store(QStringLiteral("新关系户"), QStringLiteral("0001"));
    ASSERT_TRUE(cust);
    TTestRelationshipPlan::createAnswer = 2;  // the plan's dialog cancelled
    messages.clear();
    // A cancelled dialog gives S_FALSE without a message, as the user already knows. The counter
    // shows that the plan's create step was reached and that the call did not stop at an earlier
    // check.
    EXPECT_EQ(cust->NewCRMRelationship(nullptr), S_FALSE);
    EXPECT_EQ(TTestRelationshipPlan::created, 1);
    EXPECT_TRUE(messages.isEmpty());
    // Saved: shown in the login window, then the row menu's handler runs.
    book->Logout();
    Ref<IAccountElement> account;
    ASSERT_EQ(book->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), account), S_OK);
    // The window is handed over at login and records where the book navigates. Its route is read
    // below to find out which element was shown after the plan was saved.
    auto window = std::make_shared<TTestViewWindow>();
    book->Login(account, window);
    int clicks = 0;
    cust->SetClickHandler([&clicks](QAction*) { ++clicks; });
    TTestRelationshipPlan::createAnswer = 0;
    EXPECT_EQ(cust->NewCRMRelationship(nullptr), S_OK);
    // The counter was not reset after the cancelled attempt, so 2 means that exactly one more plan
    // was made.
    EXPECT_EQ(TTestRelationshipPlan::created, 2);
    auto shown = std::dynamic_pointer_cast<TTestRelationshipPlan>(window->route->GetCurrent());
    ASSERT_TRUE(shown);
    // The customer can have come only through the registered factory, so this proves that the
    // element passed its own identifier to it.
    EXPECT_EQ(shown->cust, cust->GetIID());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(messages.isEmpty());
    book->Logout();
}
