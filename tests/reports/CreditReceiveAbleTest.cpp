// The credit receivables on a real book: a sale's month in figures (every
// amount column exact to the fen, column 10 the sum of 6 to 9), the age of
// the customer's part as the view files it and as the row shows it, at the
// boundaries of every age list (the view on the program's clock, the row on
// the business date), the open part without a due date listed apart and
// never "2年以上", a settled part in period and in no age list, Null money
// as 0, and the money-source chart whose slices are the lists they open.
#include <gtest/gtest.h>

#include "reports/CreditReceiveAbleCollection.h"
#include "reports/LeasingReceiveAbleList.h"
#include "reports/ReceiveAbleCharts.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

// Writes sales, payment periods, receipts and advances into a book and reads them back through the
// receivable lists and the money-source chart. A test finds its row by the host's id, so hosts
// left over from earlier cases do not disturb it. SetToday moves the two clocks that ages depend
// on together and has to run before the lists are read. AgeLists fixes the numbering that AgesOf
// reports, while RowOf fetches the row whose own text is compared with that number.
class CreditReceiveAbleTest : public ReportBookFixture {
protected:
    // Pins the program's clock and the business date to one day.
    void SetToday(const QDate& day)
    {
        // Ten in the morning leaves room later the same day: a part due at 18:00 lies ahead of
        // this clock and must still count as in period.
        now = QDateTime(day, QTime(10, 0));
        today = day;
        SetBusinessDate(day);
    }
    // The age lists, in the order of the view's ages 0 .. 6.
    QList<Ref<TCreditReceiveAbleCollection>> AgeLists()
    {
        // The position here is the age number AgesOf returns, so moving an entry would break the
        // expected ages of the boundary cases.
        return {Read<TCreditInPeriodReceiveAbleList>(),      Read<TCredit1MonthReceiveAbleList>(),
                Read<TCredit6MonthReceiveAbleList>(),        Read<TCredit6_12MonthReceiveAbleList>(),
                Read<TCredit1_2YearReceiveAbleList>(),       Read<TCreditMoreThan2YearReceiveAbleList>(),
                Read<TCreditNoDueDateReceiveAbleList>()};
    }
    // The age lists that hold a row of the host.
    QList<int> AgesOf(const QUuid& host)
    {
        // A host filed in two lists, or twice in one, gives two entries. Comparing with a
        // one-element list therefore also proves that no other age list holds the host.
        QList<int> ages;
        const auto lists = AgeLists();
        for (int age = 0; age < lists.size(); ++age)
            for (int i = 0; i < Rows(lists[age]); ++i)
                if (std::dynamic_pointer_cast<TCreditReceiveAbleValueElement>(Items(lists[age])->Get(i))->Record.Host_IID == host)
                    ages << age;
        return ages;
    }
    // The row of the host in the list; none when it is not there.
    static std::shared_ptr<TCreditReceiveAbleValueElement> RowOf(const Ref<TCreditReceiveAbleCollection>& list, const QUuid& host)
    {
        for (int i = 0; i < Rows(list); ++i) {
            auto row = std::dynamic_pointer_cast<TCreditReceiveAbleValueElement>(Items(list)->Get(i));
            if (row && row->Record.Host_IID == host)
                return row;
        }
        return nullptr;
    }
};

} // namespace

// The periods due before March come to 41000, of which 22000 was received before March, leaving
// 19000 in column 7. Price plus charge less the customer's part is 120000 + 2000 - 62000 = 60000
// in column 9. Column 10 is then 21000 + 19000 + 3000 + 60000 = 103000.
TEST_F(CreditReceiveAbleTest, AMonthOfASaleOnCreditInItsColumns)
{
    const QUuid host = ReceiveAt(QStringLiteral("CR-1"), beijing);
    const QUuid step = NewGUID();
    Insert("EWorkProcess", {{"IID", G(step)}, {"WorkProcessName", T(QStringLiteral("资料审核"))}});
    Insert("CHostObject_LoanStep", {{"Host_IID", G(host)}, {"SalePlace_IID", G(beijing)}, {"Cust_IID", G(custA)},
                                    {"WorkProcessIID", G(step)}});
    const QUuid sale = Sell(host, beijing, custA, 3, Money(120000), Money(2000), Money(62000));
    Period(sale, host, beijing, custA, 1, Money(20000), Day(2024, 1, 20));
    Period(sale, host, beijing, custA, 2, Money(21000), Day(2024, 2, 20));
    Period(sale, host, beijing, custA, 3, Money(21000), Day(2024, 3, 20));
    Collect(host, beijing, custA, Money(20000), Day(2024, 1, 20));
    // Booked as 费用, this receipt still counts toward the customer's part: without its 2000 the
    // overdue figure would be 21000.
    Collect(host, beijing, custA, Money(2000), Day(2024, 1, 5), 0, QStringLiteral("费用"));
    // Raw values are ten-thousandths, so one fen is 100. The two receipts must meet at exactly
    // 5000.0000 in column 11.
    Collect(host, beijing, custA, Currency::FromRaw(49999900), Day(2024, 3, 5));  // 4999.99
    Collect(host, beijing, custA, Currency::FromRaw(100), Day(2024, 3, 6));       // 0.01
    Collect(host, beijing, custA, Money(30000), Day(2024, 3, 2), 1);
    Collect(host, beijing, custA, Money(9999), Day(2024, 3, 2), 0, QStringLiteral("主机款"), -1);  // a draft counts nothing
    MortgageBack(host, beijing, custA, Money(3000), 1);
    Repay(host, beijing, custA, Money(1000), Day(2024, 3, 10));

    auto list = Read<TLocalCreditReceiveAbleList>();
    ASSERT_EQ(Rows(list), 1);
    // Column 14 is 5000 + 30000 + 1000 = 36000, and column 5 is the rest of the plan, 103000 -
    // 36000 = 67000. The customer's 27000 covers the first period and part of the second, so
    // column 24 names 20 February. The 24 in column 20 is the days from then to 15 March 2024,
    // leap day included.
    const QStringList expected{"北京总店", "分期付款", "张三", "SD16", "CR-1", "67000.0000", "21000.0000", "19000.0000",
                               "3000.0000", "60000.0000", "103000.0000", "5000.0000", "30000.0000", "1000.0000",
                               "36000.0000", "资料审核", "王信管", "赵销售", "", "2024-01-05", "24", "0", "0", "1月内",
                               "2024-02-20"};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(U(Text(Cell(list, 0, c))), U(expected[c])) << "column " << c << " "
                                                             << U(query<IPriorityListItem>(Items(list)->Get(0))->GetColumnCaption(c));
    auto row = std::dynamic_pointer_cast<TCreditReceiveAbleValueElement>(Items(list)->Get(0));
    EXPECT_EQ(row->PlanTotal(), row->NewThisMonth() + row->OverdueBefore() + row->LeasingPlan() + row->FinancingPlan());
    EXPECT_EQ(U(CaptionOf(list)), U(QStringLiteral("本区域应收账款月度明细表")));
    EXPECT_EQ(U(query<IElement>(list)->GetTypeName()), U(QStringLiteral("台帐")));
    EXPECT_EQ(U(list->GetHref()), U(QStringLiteral("{DB37D814-152A-450A-AAED-19BA73E52189}.folders[{08325D38-E4FA-42C1-94B7-2C7CC2B003C0}]")));
    EXPECT_EQ(U(query<IPriorityListItem>(row)->GetColumnCaption(25)), "") << "past the last column";
    EXPECT_EQ(query<IPriorityListItem>(row)->GetColumnKind(25), -1);
    // The hidden column still delivers its value, 赵销售 above, so a kind of -1 does not mean that
    // the cell is empty.
    EXPECT_EQ(query<IPriorityListItem>(row)->GetColumnKind(17), -1) << "销售 is hidden";
    EXPECT_EQ(query<IPriorityListItem>(row)->GetColumnFlags(25), CellBit::Text);
}

// The list number comes from the view and the text from the row, and both have to agree at the
// boundaries. The day reached by adding whole months already belongs to the older list: 15
// September 2023 plus six months is 15 March 2024, so a part due then has age 3, and one due on 16
// September has age 2.
TEST_F(CreditReceiveAbleTest, TheViewFilesEachSaleInTheAgeListOfItsRowsText)
{
    // In a shorter month the boundary falls on the last day: 31 March plus a month is 30 April,
    // and 29 February 2024 plus a year is 28 February 2025.
    struct Case {
        const char* what;
        QDateTime due;
        QDate today;
        int age;
        const char* text;
    } cases[] = {
        {"due today", Day(2024, 3, 15), {2024, 3, 15}, 0, "期内"},
        {"due later today", QDateTime(QDate(2024, 3, 15), QTime(18, 0)), {2024, 3, 15}, 0, "期内"},
        {"a day late", Day(2024, 3, 14), {2024, 3, 15}, 1, "1月内"},
        {"exactly a month late", Day(2024, 2, 15), {2024, 3, 15}, 2, "6月内"},
        {"the 31st in a 30-day month", Day(2023, 3, 31), {2023, 4, 30}, 2, "6月内"},
        {"the 31st a day earlier", Day(2023, 3, 31), {2023, 4, 29}, 1, "1月内"},
        {"the 31st in a leap February", Day(2024, 1, 31), {2024, 2, 29}, 2, "6月内"},
        {"six months less a day", Day(2023, 9, 16), {2024, 3, 15}, 2, "6月内"},
        {"six months", Day(2023, 9, 15), {2024, 3, 15}, 3, "6-12月"},
        {"a leap day, a year on", Day(2024, 2, 29), {2025, 2, 28}, 4, "1-2年"},
        {"a leap day, a day short", Day(2024, 2, 29), {2025, 2, 27}, 3, "6-12月"},
        {"two years less a day", Day(2022, 3, 16), {2024, 3, 15}, 4, "1-2年"},
        {"two years", Day(2022, 3, 15), {2024, 3, 15}, 5, "2年以上"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetToday(c.today);
        const QUuid host = ReceiveAt(QStringLiteral("AGE-%1").arg(++n), beijing);
        const QUuid sale = Sell(host, beijing, custA, 3, Money(100000), Currency(), Money(100000));
        Period(sale, host, beijing, custA, 1, Money(30000), c.due);
        // The age has to come from the earliest open part. With parts due on 15 March and 15 April
        // 2022, the later one alone would give 1-2年 in the last case.
        Period(sale, host, beijing, custA, 2, Money(70000), c.due.addMonths(1));
        EXPECT_EQ(AgesOf(host), QList<int>{c.age});
        auto row = RowOf(Read<TLocalCreditReceiveAbleList>(), host);
        ASSERT_TRUE(row);
        EXPECT_EQ(U(row->GetValue(23).toString()), U(QString::fromUtf8(c.text)));
        // The sale is done with before the next case.
        Exec(QStringLiteral("update V_HostCustAgreement set Status=-5 where IID=%1").arg(G(sale)));
    }
}

TEST_F(CreditReceiveAbleTest, AnOpenPartWithoutDueDateIsListedApartAndASettledOneInNoAgeList)
{
    const QUuid noDue = ReceiveAt(QStringLiteral("ND-1"), beijing);
    Sell(noDue, beijing, custA, 3, Money(50000), Currency(), Money(50000));
    const QUuid settled = ReceiveAt(QStringLiteral("ST-1"), beijing);
    // Paying 40000 settles the customer's part while 60000 of the price lies outside it, and the
    // host still has its row in the general list.
    const QUuid sale = Sell(settled, beijing, custB, 1, Money(100000), Currency(), Money(40000));
    Period(sale, settled, beijing, custB, 1, Money(40000), Day(2023, 1, 1));
    Collect(settled, beijing, custB, Money(40000), Day(2023, 1, 1));

    EXPECT_EQ(AgesOf(noDue), QList<int>{6}) << "not 2年以上";
    EXPECT_TRUE(AgesOf(settled).isEmpty());
    auto list = Read<TLocalCreditReceiveAbleList>();
    ASSERT_EQ(Rows(list), 2);
    auto open = RowOf(list, noDue);
    // Blank differs from zero: this part has no due date to count from, while the settled one
    // below shows 0 in column 20.
    for (int column : {20, 21, 22, 23, 24})
        EXPECT_EQ(U(Text(open->GetValue(column))), "") << "column " << column;
    auto paid = RowOf(list, settled);
    EXPECT_EQ(U(paid->GetValue(23).toString()), U(QStringLiteral("期内")));
    EXPECT_EQ(paid->GetValue(20), QVariant(0));
    EXPECT_EQ(U(Text(paid->GetValue(24))), "") << "no due date shown for a settled part";
    EXPECT_EQ(U(Text(paid->GetValue(1))), U(QStringLiteral("按揭.全首付")));
}

TEST_F(CreditReceiveAbleTest, NullMoneyReadsZeroAndSumsAreExactToTheFen)
{
    const QUuid host = ReceiveAt(QStringLiteral("NM-1"), beijing);
    const QUuid sale = Sell(host, beijing, custA, 6, Currency::FromRaw(1000000100), Currency(), Currency::FromRaw(1000000100));
    // Sell was given a zero charge, so the Null is written afterwards. In SQL a sum with a Null
    // operand is itself Null, which would take the whole receivable with it.
    Exec(QStringLiteral("update V_HostCustAgreement set ChargePrice=NULL where IID=%1").arg(G(sale)));
    Period(sale, host, beijing, custA, 1, Currency::FromRaw(1000000100), Day(2024, 4, 1));
    Collect(host, beijing, custA, Currency::FromRaw(100), Day(2024, 3, 1));
    Collect(host, beijing, custA, Currency::FromRaw(200), Day(2024, 3, 2));
    auto list = Read<TLocalCreditReceiveAbleList>();
    ASSERT_EQ(Rows(list), 1);
    auto row = std::dynamic_pointer_cast<TCreditReceiveAbleValueElement>(Items(list)->Get(0));
    EXPECT_EQ(row->Record.ChargePrice, Currency());
    EXPECT_EQ(row->Record.CustReceivedAmount, Currency::FromRaw(300)) << "0.01 + 0.02 is 0.03";
    EXPECT_EQ(MoneyOf(row->GetValue(5)), Currency::FromRaw(1000000100 - 300));
    EXPECT_EQ(U(row->GetValue(1).toString()), U(QStringLiteral("未知"))) << "pay style 6";
}

TEST_F(CreditReceiveAbleTest, EachMoneySourceSliceIsTheListItOpens)
{
    // MS-6 and MS-7 both fall due in early 2021, so one slice has to add two rows, 60000 + 70000 =
    // 130000, and say 2台. The odd fen on MS-1 and MS-2 would reveal rounding.
    const struct {
        const char* serial;
        QDateTime due;
        Currency open;
    } sales[] = {{"MS-1", Day(2024, 3, 20), Currency::FromRaw(100000100)},
                 {"MS-2", Day(2024, 3, 1), Currency::FromRaw(200000200)},
                 {"MS-3", Day(2024, 1, 1), Money(30000)},
                 {"MS-4", Day(2023, 6, 1), Money(40000)},
                 {"MS-5", Day(2022, 12, 1), Money(50000)},
                 {"MS-6", Day(2021, 1, 1), Money(60000)},
                 {"MS-7", Day(2021, 2, 1), Money(70000)}};
    for (const auto& s : sales) {
        const QUuid host = ReceiveAt(QString::fromLatin1(s.serial), beijing);
        // The extra 10000 is collected at once below, so exactly s.open stays open. A slice that
        // summed full receivables would come out too high.
        const QUuid sale = Sell(host, beijing, custA, 3, s.open + Money(10000), Currency(), s.open + Money(10000));
        Collect(host, beijing, custA, Money(10000), Day(2020, 1, 1));
        Period(sale, host, beijing, custA, 1, s.open + Money(10000), s.due);
    }
    const QUuid noDue = ReceiveAt(QStringLiteral("MS-8"), shanghai);
    Sell(noDue, shanghai, custB, 3, Money(8000), Currency(), Money(8000));
    const QUuid financed = ReceiveAt(QStringLiteral("MS-9"), beijing);
    // The customer's 20000 is paid in full, so this sale feeds the financed and advance slices and
    // not the age slices.
    Sell(financed, beijing, custB, 2, Money(100000), Currency(), Money(20000));
    Collect(financed, beijing, custB, Money(20000), Day(2024, 1, 1));
    MortgageBack(financed, beijing, custB, Money(6000), 2);
    Repay(financed, beijing, custB, Money(2500), Day(2024, 3, 1));

    auto chart = Read<TMoneySourceReceiveAbleChart>();
    EXPECT_EQ(chart->GetViewKind(), ViewKindPie);
    int slices = 0;
    for (int i = 0; i < Rows(chart); ++i) {
        auto slice = std::dynamic_pointer_cast<TMoneySourceReceiveAbleValueElement>(Items(chart)->Get(i));
        SCOPED_TRACE(U(slice->Record.CatalogName));
        auto link = query<IShortCutElement>(Items(chart)->Get(i));
        ASSERT_TRUE(link);
        auto opened = link->GetTarget();
        ASSERT_TRUE(opened);
        ASSERT_EQ(query<ISynchronizationAble>(opened)->Synchronize(0, nullptr), S_OK);
        auto rows = query<ICollection>(opened)->GetItems();
        Currency sum;
        for (int r = 0; r < rows->Count(); ++r) {
            // In a 融资 slice a credit row adds its receivable less its balance, elsewhere its
            // difference. Rows of another type answer through ISumAble.
            if (auto credit = std::dynamic_pointer_cast<TCreditReceiveAbleValueElement>(rows->Get(r)))
                sum += slice->Record.CatalogName.startsWith(QStringLiteral("融资"))
                           ? credit->Record.GetReceivable() - credit->Record.GetBalance()
                           : credit->Record.GetDifference();
            else if (auto leasing = query<ISumAble>(rows->Get(r)))
                sum += leasing->GetSum();
        }
        EXPECT_EQ(sum, slice->Record.ReceiveAbleAmount);
        if (!slice->Record.CatalogName.startsWith(QStringLiteral("融资"))) {
            EXPECT_EQ(U(slice->Record.ReceiveAbleDesc), U(QStringLiteral("%1台").arg(rows->Count())));
        }
        ++slices;
    }
    // Without this count a chart with no slices would pass, because the checks above stand inside
    // the loop.
    EXPECT_EQ(slices, 9) << "financed, seven ages of the customer's part, the advances";
}

TEST(CreditReceiveAbleColumns, TheListReadsTheColumnsItsRowDeclares)
{
    // The stored statement keeps blanks in its field list; the names are the declared ones.
    QString list = TCreditReceiveAbleCollection::ColumnList();
    // Order and spelling still count after the blanks are gone, so a field moved on one side
    // fails.
    list.remove(QLatin1Char(' '));
    EXPECT_EQ(list, TTavDataView::CreditReceiveAbleValue::Columns().FieldList());
}
