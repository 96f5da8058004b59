// The charge-detail lists and the instalments falling due on a real book: an
// agreement of three lines shown as 1/3, 2/3 and 3/3 with its number, sale
// place, host and customer on each, drafts and voided agreements left out and
// both halves of a red reversal kept, the week, month, prior month and year
// of the business date, and a month of instalments that ends with its last
// day.
#include <gtest/gtest.h>

#include "core/FormatRoutines.h"
#include "reports/HostChargeAgreementWithChild.h"
#include "reports/HostMonthPriceList.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

// Gives each test a fresh book with one host, CH-1, already received at the beijing sale place. A
// test that needs more hosts receives them itself, with serial numbers it can look for in column
// 3.
class ChargeAndInstalmentTest : public ReportBookFixture {
protected:
    QUuid host;
    void SetUp() override
    {
        ReportBookFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check ReceiveAt would go on to work on a book that was not fully built.
        if (HasFatalFailure())
            return;
        host = ReceiveAt(QStringLiteral("CH-1"), beijing);
    }
};

} // namespace

TEST_F(ChargeAndInstalmentTest, AnAgreementsLinesCarryItsHeadAndTheirPlace)
{
    // The raw amount carries four decimals: 2000100 is 200.0100. The three lines therefore add up
    // to 300 + 200.01 + 100 = 600.01, the total expected in column 5, and a rounding to whole yuan
    // would show.
    ChargeAgreement(host, beijing, custA, {Money(300), Currency::FromRaw(2000100), Money(100)}, Day(2024, 3, 13));
    auto list = Read<TThisWeekHostChargeWithChildAgreement>();
    ASSERT_EQ(Rows(list), 3);
    // Columns 0 to 5 and 9 come from the agreement, while 6 to 8 (place, charge kind, amount)
    // belong to the line. The loop below runs over this list's size, so column 11 is not compared
    // here.
    const QStringList first{"FY-1", "北京总店", "SD16", "CH-1", "张三", "600.0100", "1/3", "上牌费", "300.0000", "2024-03-13", ""};
    for (int c = 0; c < first.size(); ++c)
        EXPECT_EQ(U(Text(Cell(list, 0, c))), U(first[c])) << "column " << c;
    EXPECT_EQ(Column(list, 6), QStringList({"1/3", "2/3", "3/3"}));
    EXPECT_EQ(Column(list, 7), QStringList({"上牌费", "保险费", "运输费"}));
    EXPECT_EQ(Column(list, 8), QStringList({"300.0000", "200.0100", "100.0000"}));
    // Index 1 is the second line, so its IID must be the second charge kind and not the
    // agreement's own.
    auto line = std::dynamic_pointer_cast<THostChargeAgreementRow>(Items(list)->Get(1));
    EXPECT_EQ(line->GetIID(), charge2) << "a line is its charge kind";
    // A kind of -1 only hides the column: its value can still be read, as the 600.0100 compared
    // above in column 5 shows.
    EXPECT_EQ(line->GetColumnKind(5), -1) << "费用合计 hidden";
    EXPECT_EQ(line->GetColumnKind(11), -1);
    EXPECT_EQ(U(CaptionOf(list)), U(QStringLiteral("本周主机费用清单")));
    // The agreement's 13 March is a Wednesday, and the hint names the whole week around it, Monday
    // 11 to Sunday 17 March.
    EXPECT_EQ(U(query<IElement>(list)->GetHint()), U(QStringLiteral("From %1 To %2").arg(ShortDateText(QDate(2024, 3, 11)),
                                                                                      ShortDateText(QDate(2024, 3, 17)))));
    EXPECT_EQ(U(list->GetHref()), U(QStringLiteral("{C842905F-0DCA-4901-B4D4-DF4AC32062A6}.folders[{2F9C68CD-9FB1-455C-B88E-0F9868A5A6D0}]")));
    EXPECT_EQ(U(list->GetItemTypeName()), U(QStringLiteral("主机费用明细")));
}

// The lines of one read share the names they look up (charge kind, sale
// place): a name changed while the list is shown keeps the name of the read
// on a line shown later; the host's serial number is read for its own line;
// the next read sees every change.
TEST_F(ChargeAndInstalmentTest, LinesOfOneReadShareTheirNamesAndTheNextReadSeesChanges)
{
    const QUuid second = ReceiveAt(QStringLiteral("CH-2"), beijing);
    // The newer agreement comes first in the list, so 13 March fills rows 0 and 1 and the second
    // host's 12 March becomes row 2.
    ChargeAgreement(host, beijing, custA, {Money(300), Money(200)}, Day(2024, 3, 13).addSecs(9 * 3600));
    ChargeAgreement(second, beijing, custA, {Money(100)}, Day(2024, 3, 12));
    auto list = Read<TThisWeekHostChargeWithChildAgreement>();
    ASSERT_EQ(Rows(list), 3);
    struct Case {
        int column;
        QString before;
        QString after;
        QString change;
    };
    const QList<Case> cases = {
        {7, "上牌费", "牌照费", QStringLiteral("update EHostCharge set ChargeName='牌照费' where IID=%1").arg(G(charge1))},
        {1, "北京总店", "北京新店", QStringLiteral("update ESalePlace set SalePlaceName='北京新店' where IID=%1").arg(G(beijing))},
    };
    // Rows 0 and 2 are the first lines of the two agreements (the charge kind
    // 上牌费); row 1 is the second line of the first (保险费).
    for (const Case& c : cases)
        EXPECT_EQ(U(Text(Cell(list, 0, c.column))), U(c.before)) << c.column;
    EXPECT_EQ(U(Text(Cell(list, 0, 2))), U(QStringLiteral("SD16")));
    EXPECT_EQ(Text(Cell(list, 0, 3)), QStringLiteral("CH-1"));
    // The names change only after row 0 has been read, since that reading is what looks them up.
    // Changed any earlier, row 2 would rightly show the new names and the checks below would fail.
    for (const Case& c : cases)
        Exec(c.change);
    Exec(QStringLiteral("update CHostObject set Host_serial_number='CH-9' where IID=%1").arg(G(second)));
    // The second agreement's line was not shown yet: it takes the names of the read.
    for (const Case& c : cases)
        EXPECT_EQ(U(Text(Cell(list, 2, c.column))), U(c.before)) << c.column;
    EXPECT_EQ(U(Text(Cell(list, 2, 2))), U(QStringLiteral("SD16")));
    EXPECT_EQ(Text(Cell(list, 2, 3)), QStringLiteral("CH-9")) << "the host read for its own line";
    ASSERT_EQ(list->RefreshAndNotify(), S_OK);
    ASSERT_EQ(Rows(list), 3);
    for (int row : {0, 2})
        for (const Case& c : cases)
            EXPECT_EQ(U(Text(Cell(list, row, c.column))), U(c.after)) << row << " " << c.column;
    // Only charge1 was renamed, so the line of the other charge kind keeps its name through the
    // new read.
    EXPECT_EQ(U(Text(Cell(list, 1, 7))), U(QStringLiteral("保险费")));
    EXPECT_EQ(Column(list, 3), QStringList({"CH-1", "CH-1", "CH-9"}));
    EXPECT_EQ(Column(list, 2), QStringList({"SD16", "SD16", "SD16"}));
}

TEST_F(ChargeAndInstalmentTest, OnlyPostedRecheckedAndRedReversedAgreementsAreListed)
{
    const struct {
        int status;
        bool listed;
    } cases[] = {{0, true}, {1, true}, {-3, true}, {-4, true}, {-1, false}, {-2, false}, {-5, false}, {-6, false}};
    // Each agreement gets a host of its own whose serial number spells the status, such as ST-3,
    // so the serial column alone tells which statuses were listed.
    for (const auto& c : cases)
        ChargeAgreement(ReceiveAt(QStringLiteral("ST%1").arg(c.status), beijing), beijing, custA, {Money(10)}, Day(2024, 3, 1),
                        c.status);
    QStringList serials = Column(Read<TAllHostChargeWithChildAgreement>(), 3);
    // Sorted as text, the minus sign comes before the digits, which puts ST-3 and ST-4 ahead of
    // ST0 and ST1.
    serials.sort();
    EXPECT_EQ(serials, QStringList({"ST-3", "ST-4", "ST0", "ST1"}));
}

TEST_F(ChargeAndInstalmentTest, TheRangedListsFollowTheBusinessDate)
{
    // The dates sit on both sides of the range edges: 10 and 18 March lie just outside the week,
    // 29 February ends the prior month of a leap year, and 31 December 2023 belongs to none of the
    // ranges.
    const QDate dates[] = {{2024, 2, 1}, {2024, 2, 29}, {2024, 3, 10}, {2024, 3, 11}, {2024, 3, 17}, {2024, 3, 18}, {2023, 12, 31}};
    // The serial number is the date itself. One o'clock in the morning matters on a last day: a
    // range that stopped at the midnight opening 17 March would lose that agreement.
    for (const QDate& d : dates)
        ChargeAgreement(ReceiveAt(d.toString(QStringLiteral("yyyyMMdd")), beijing), beijing, custA, {Money(1)}, d.startOfDay().addSecs(3600));
    const struct {
        const char* what;
        // The lists are of different classes, so each case wraps its read in a function returning
        // the common interface, and the read happens only when the loop calls it.
        std::function<Ref<IInterface>()> list;
        QStringList serials;
    } cases[] = {
        {"this week (a Friday)", [this] { return query<IInterface>(Read<TThisWeekHostChargeWithChildAgreement>()); },
         {"20240311", "20240317"}},
        {"this month", [this] { return query<IInterface>(Read<TThisMonthHostChargeWithChildAgreement>()); },
         {"20240310", "20240311", "20240317", "20240318"}},
        {"the prior month", [this] { return query<IInterface>(Read<TPriorMonthHostChargeWithChildAgreement>()); },
         {"20240201", "20240229"}},
        {"this year", [this] { return query<IInterface>(Read<TThisYearHostChargeWithChildAgreement>()); },
         {"20240201", "20240229", "20240310", "20240311", "20240317", "20240318"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto items = query<ICollection>(c.list())->GetItems();
        QStringList serials;
        for (int i = 0; i < items->Count(); ++i)
            serials << query<IPriorityListItem>(items->Get(i))->GetValue(3).toString();
        // The yyyyMMdd text sorts in date order, so the comparison does not depend on the order in
        // which the list gives its rows.
        serials.sort();
        EXPECT_EQ(serials, c.serials);
    }
}

TEST_F(ChargeAndInstalmentTest, AMonthOfInstalmentsEndsWithItsLastDay)
{
    const QUuid sale = Sell(host, beijing, custA, 3, Money(30000), Money(500), Money(30500));
    // The periods add up to the sale's 30500 and fall due out of number order: period 3 on 1 May,
    // period 1 late on 31 May, period 2 on 1 June.
    Period(sale, host, beijing, custA, 1, Money(10000), QDateTime(QDate(2024, 5, 31), QTime(23, 0)));
    Period(sale, host, beijing, custA, 2, Money(10000), Day(2024, 6, 1));
    Period(sale, host, beijing, custA, 3, Money(10500), Day(2024, 5, 1));
    const QUuid voided = Sell(ReceiveAt(QStringLiteral("CH-X"), beijing), beijing, custB, 3, Money(1), Currency(), Money(1),
                              Day(2024, 1, 5), -5);
    // This instalment falls due inside May, so only the -5 status of its sale can keep it out of
    // the list.
    Period(voided, host, beijing, custB, 1, Money(1), Day(2024, 5, 2));
    auto list = Read<TDateRangeHostMonthPriceList>(MonthRange(2024, 5), QStringLiteral("2024 年 5 月"));
    EXPECT_EQ(Column(list, 7), QStringList({"3", "1"})) << "1 May and 31 May, in due order; 1 June and voided agreements not";
    // Column compares texts, where a string "3" would pass as well, so the type of the value is
    // checked separately.
    EXPECT_EQ(Cell(list, 0, 7).metaType(), QMetaType::fromType<int>()) << "the period number as an integer";
    // Row 0 is period 3, the earliest due, hence 10500 and not 10000.
    EXPECT_EQ(U(Text(Cell(list, 0, 8))), "10500.0000");
    EXPECT_EQ(U(Text(Cell(list, 0, 1))), U(QStringLiteral("分期付款")));
    auto row = query<IPriorityListItem>(Items(list)->Get(0));
    EXPECT_EQ(row->GetColumnKind(5), -1) << "主机价格 hidden";
    EXPECT_EQ(row->GetColumnKind(6), -1) << "费用 hidden";
    EXPECT_EQ(row->GetColumnKind(7), 0);
    EXPECT_EQ(U(CaptionOf(list)), U(QStringLiteral("2024 年 5 月到期货款明细")));
    EXPECT_EQ(U(query<IElement>(list)->GetHint()), U(QStringLiteral("主机应收账款明细表")));
    EXPECT_TRUE(list->GetHref().isEmpty());
    // The month is the same but both sales were made at beijing, so the sale place alone empties
    // this list. Its caption is still built from the text passed in.
    auto other = Read<TDateRangeSalePlaceHostMonthPriceList>(MonthRange(2024, 5), book->GetSalePlace(shanghai), QStringLiteral("5 月"));
    EXPECT_EQ(Rows(other), 0) << "another sale place's list";
    EXPECT_EQ(U(CaptionOf(other)), U(QStringLiteral("5 月客户到期货款明细")));
}
