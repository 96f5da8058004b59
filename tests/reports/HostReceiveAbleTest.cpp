// The host receivables on a real book: a sold host's 27 columns and its sum,
// the financing progress that stops once the bank has paid, the customer's
// list with its navigation bar by the user's rights and sale places, the
// sale-place chart whose slice is the list of its sale place, and the column
// layouts the families share.
#include <gtest/gtest.h>

#include "core/ViewElement.h"
#include "reports/CreditReceiveAbleCollection.h"
#include "reports/HostMortgageReceiveAbleList.h"
#include "reports/HostReceiveAbleCollection.h"
#include "reports/LeasingReceiveAbleList.h"
#include "reports/ReceiveAbleCharts.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

// All tests share two sold hosts. The first, of Beijing and 张三, still has money open from both
// bank and customer; the second, of Shanghai and 李四, is settled by its customer and partly paid by
// the bank. Changing an amount in SetUp changes the expected columns, sums and chart labels
// further down.
class HostReceiveAbleTest : public ReportBookFixture {
protected:
    QUuid soldA, soldB;

    void SetUp() override
    {
        ReportBookFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the inserts below would run on a book that was not fully set up.
        if (HasFatalFailure())
            return;
        const QUuid step = NewGUID();
        Insert("EWorkProcess", {{"IID", G(step)}, {"WorkProcessName", T(QStringLiteral("资料审核"))}});
        soldA = ReceiveAt(QStringLiteral("HR-1"), beijing);
        Insert("CHostObject_LoanStep", {{"Host_IID", G(soldA)}, {"WorkProcessIID", G(step)}});
        // 100000 + 3000 less the customer's 33000 leaves 70000 for the bank. The period below
        // makes the 33000 fall due on 1 February 2024.
        const QUuid sale = Sell(soldA, beijing, custA, 2, Money(100000), Money(3000), Money(33000));
        Period(sale, soldA, beijing, custA, 1, Money(33000), Day(2024, 2, 1));
        Collect(soldA, beijing, custA, Money(20000), Day(2024, 1, 5));
        Collect(soldA, beijing, custA, Money(1000), Day(2024, 1, 5), 0, QStringLiteral("费用"));
        MortgageBack(soldA, beijing, custA, Money(4000), 2);
        Repay(soldA, beijing, custA, Money(1500), Day(2024, 3, 1));
        soldB = ReceiveAt(QStringLiteral("HR-2"), shanghai);
        // The second host gets the same step as the first. Its progress cell must still be empty
        // later, which shows that the bank's payment ends the progress and not a missing record.
        Insert("CHostObject_LoanStep", {{"Host_IID", G(soldB)}, {"WorkProcessIID", G(step)}});
        Sell(soldB, shanghai, custB, 1, Money(80000), Currency(), Money(30000));
        Collect(soldB, shanghai, custB, Money(30000), Day(2024, 2, 1));
        // The final 1 marks the money as the bank's. The bank's part is 80000 - 30000 = 50000, so
        // 30000 stays open after these 20000.
        Collect(soldB, shanghai, custB, Money(20000), Day(2024, 2, 1), 1);
    }
    template <class T>
    static Currency ListSum(const std::shared_ptr<T>& list)
    {
        auto sum = query<ISumAble>(list);
        // A list that offers no sum gives a raw -1, an amount no test expects, so the comparison
        // fails instead of the call going through a null pointer.
        return sum ? sum->GetSum() : Currency::FromRaw(-1);
    }
    std::shared_ptr<TCustHostReceiveAbleList> CustList(const QUuid& cust)
    {
        return Read<TCustHostReceiveAbleList>(query<ICustElement>(book->GetCust(cust)));
    }
};

} // namespace

TEST_F(HostReceiveAbleTest, ASoldHostInItsColumnsAndTheListsSum)
{
    auto list = Read<TLocalHostReceiveAbleList>();
    ASSERT_EQ(Rows(list), 2);
    // The test does not rely on the order of the two rows. `a` is the row of the first host, and 1
    // - a is then the other.
    const int a = std::dynamic_pointer_cast<THostReceiveAbleValueElement>(Items(list)->Get(0))->Record.Host_IID == soldA ? 0 : 1;
    // The customer owes 33000 + 4000 = 37000 and has paid 20000 + 1000 + 1500 = 22500, so 14500
    // remains. With the bank's 70000 that makes 84500. The 43 is the number of days from the due
    // date, 1 February, to 15 March.
    const QStringList expected{"北京总店", "按揭.低首付", "张三", "SD16", "HR-1", "100000.0000", "3000.0000", "4000.0000",
                               "70000.0000", "70000.0000", "14500.0000", "84500.0000", "20000.0000", "0.0000",
                               "1000.0000", "1500.0000", "22500.0000", "资料审核", "王信管", "赵销售", "", "2024-01-05",
                               "43", "1", "0", "6月内", "2024-02-01"};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(U(Text(Cell(list, a, c))), U(expected[c])) << "column " << c;
    // The bank paid for the other host: nothing left to follow; its customer
    // paid his part: in period without a due date.
    EXPECT_EQ(U(Text(Cell(list, 1 - a, 17))), "");
    EXPECT_EQ(U(Text(Cell(list, 1 - a, 25))), U(QStringLiteral("期内")));
    EXPECT_EQ(U(Text(Cell(list, 1 - a, 26))), "");
    EXPECT_EQ(ListSum(list), Money(84500 + 30000)) << "the list totals column 11";
}

TEST_F(HostReceiveAbleTest, TheCustomersNavigationBarFollowsTheUsersRightsAndPlaces)
{
    // `cust` points to a member of the fixture, so the table refers to the customers' identifiers
    // without copying them. The bracketed caption in `bar` is the page being shown.
    struct Case {
        const char* user;
        QUuid* cust;
        QStringList bar;
    } cases[] = {
        {"Administrator", &custA, {"客户维护", "预收余额", "总账", "[应收明细]"}},
        // 张三's plan is at 北京总店, outside the range; no right of the plans.
        {"shanghai", &custA, {"[应收明细]"}},
        // 李四 has no plan: the customer-agreement right decides.
        {"shanghai", &custB, {"预收余额", "总账", "[应收明细]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + U(GUIDToString(*c.cust)));
        As(QString::fromLatin1(c.user));
        auto list = CustList(*c.cust);
        EXPECT_EQ(BarCaptions(query<IInterface>(list)), c.bar);
        EXPECT_EQ(Rows(list), 1) << "the customer's rows whatever the user's range";
    }
    // The user of the last case is still logged in here, so the caption and the way in through the
    // customer are checked under limited rights.
    auto list = CustList(custA);
    EXPECT_EQ(U(CaptionOf(list)), U(QStringLiteral("张三 应收账款累计明细表")));
    Ref<IInterface> fromCustomer;
    EXPECT_EQ(query<ICustElement>(book->GetCust(custA))->GetHostReceiveAbleList(fromCustomer), S_OK);
    EXPECT_TRUE(std::dynamic_pointer_cast<TCustHostReceiveAbleList>(fromCustomer)) << "the customer opens the list";
}

TEST_F(HostReceiveAbleTest, ASalePlaceSliceIsTheListOfItsSalePlace)
{
    auto chart = Read<TSalePlaceReceiveAbleChart>();
    ASSERT_EQ(Rows(chart), 2);
    for (int i = 0; i < Rows(chart); ++i) {
        auto slice = std::dynamic_pointer_cast<TSalePlaceReceiveAbleValueElement>(Items(chart)->Get(i));
        auto opened = std::dynamic_pointer_cast<TSalePlaceHostReceiveAbleList>(query<IShortCutElement>(slice)->GetTarget());
        ASSERT_TRUE(opened);
        // The list behind a slice arrives unread and has to be synchronized before its sum means
        // anything. The sum must then equal the slice's own amount, which ties the chart's
        // grouping to the list's filter.
        ASSERT_EQ(query<ISynchronizationAble>(opened)->Synchronize(0, nullptr), S_OK);
        EXPECT_EQ(ListSum(opened), slice->Record.ReceiveAble);
        EXPECT_EQ(slice->GetValue(), slice->Record.ReceiveAble.ToDouble());
    }
    auto top = std::dynamic_pointer_cast<TSalePlaceReceiveAbleValueElement>(Items(chart)->Get(0));
    // Beijing comes first with 84500, shown in units of ten thousand as 8.45万; Shanghai follows
    // with 30000.
    EXPECT_EQ(U(top->GetLabel()), U(QStringLiteral("北京总店 8.45万")));
    EXPECT_TRUE(top->GetHint().startsWith(QStringLiteral("北京总店 计1台\r")));
    // A sale place that is gone: an empty label and no list.
    Exec(QStringLiteral("delete from ESalePlace where IID=%1").arg(G(shanghai)));
    // Deleting the sale place leaves its host and agreements in the book, so the slice stays in
    // second position with its amount. Code that uses a slice must therefore cope with an empty
    // label and a null target.
    auto again = Read<TSalePlaceReceiveAbleChart>();
    auto gone = std::dynamic_pointer_cast<TSalePlaceReceiveAbleValueElement>(Items(again)->Get(1));
    EXPECT_EQ(U(gone->GetLabel()), "");
    EXPECT_FALSE(query<IShortCutElement>(gone)->GetTarget());
    EXPECT_EQ(again->GetIID(), chart->GetIID()) << "every instance links alike";
}

TEST_F(HostReceiveAbleTest, FamiliesShareOneColumnLayoutAndTheOthersKeepTheirOwn)
{
    // A list without IColumnUniqueElement is reported as "<own>", so the helper tells a shared
    // layout from a separate one without failing on the missing interface.
    auto key = [](const Ref<IInterface>& list) {
        auto own = query<IColumnUniqueElement>(list);
        return own ? own->GetColumnOptionKey() : QStringLiteral("<own>");
    };
    EXPECT_EQ(key(Read<TLocalHostReceiveAbleList>()), QStringLiteral("THostReceiveAbleValueElement"));
    EXPECT_EQ(key(Read<TCompanyHostReceiveAbleList>()), QStringLiteral("THostReceiveAbleValueElement"));
    // The customer's list must give the same key as the two above although it is opened for a
    // single customer. If one member of the family changed its key, it would no longer share the
    // others' column layout.
    EXPECT_EQ(key(CustList(custA)), QStringLiteral("THostReceiveAbleValueElement"));
    EXPECT_EQ(key(Read<TCredit6MonthReceiveAbleList>()), QStringLiteral("TCreditReceiveAbleValueElement"));
    EXPECT_EQ(key(Read<TLeasingReceiveAbleList>()), QStringLiteral("<own>"));
    EXPECT_EQ(key(Read<TCompanyMortgageReceiveAble>()), QStringLiteral("<own>"));
}
