// The counting charts of a document kind and the navigation bars of its
// period lists and charts, over a real SQLite book: bars and counts, the
// list behind a bar, and where each bar item leads.
#include <gtest/gtest.h>

#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "core/TextElement.h"
#include "data/AllRvDbVoucherCollection.h"
#include "data/BetweenAndRvDbVoucherCollection.h"
#include "data/RvVoucherChart.h"
#include "support/DocumentListFixture.h"
#include "support/FixtureWrites.h"

namespace {

// Builds charts and period lists with the fixture's Builder() and reads them back largely through
// queried interfaces. Bars() synchronizes a chart and then copies each bar into a plain record,
// while Bar() and Follow() ask an element for its navigation items. The first two tests write
// documents and compare the bars with the lists behind them, so a chart and its lists must agree
// on which documents belong to a period. The last two write none and check captions, links and
// targets. Many dates sit on an edge, such as week 1 of 2025, which begins in December 2024.
struct TBarItem {
    QString caption;
    bool link;
};

class DocumentChartTest : public DocumentListFixture {
protected:
    // The bar's items: caption and whether it is a link.
    static QList<TBarItem> Bar(const Ref<IInterface>& element)
    {
        auto list = std::make_shared<TInterfaceList>();
        query<IViewElement2>(element)->GetNavBars(list);
        QList<TBarItem> items;
        for (int i = 0; i < list->Count(); ++i) {
            // An item counts as a link when it answers IShortCutElement; its caption is read
            // separately through IElement, which labels answer too.
            auto link = query<IShortCutElement>(list->Get(i));
            auto text = query<IElement>(list->Get(i));
            // An item without IElement still gets an entry, with an empty caption, so an index
            // here equals the position in the bar.
            items.append({text ? text->GetCaption() : QString(), link != nullptr});
        }
        return items;
    }
    // Follows the bar item with that caption.
    static Ref<IInterface> Follow(const Ref<IInterface>& element, const QString& caption)
    {
        auto list = std::make_shared<TInterfaceList>();
        query<IViewElement2>(element)->GetNavBars(list);
        // The first link with the caption wins. A plain label with the same caption is passed
        // over, because it does not answer IShortCutElement.
        for (int i = 0; i < list->Count(); ++i)
            if (auto link = query<IShortCutElement>(list->Get(i)); link && link->GetCaption() == caption)
                return link->GetTarget();
        // Null means that no link has this caption, so a caller has to check the result before
        // querying it.
        return nullptr;
    }
    static TDateRange RangeOf(const Ref<IInterface>& list)
    {
        // An element that is not a date-range list gives a default range, so a wrong target shows
        // up as a failed comparison and not as a null dereference.
        auto ranged = std::dynamic_pointer_cast<TDataRangeRvDbVoucherCollection>(list);
        return ranged ? ranged->GetDateRange() : TDateRange();
    }
    // Label, count and the list behind every bar of a chart, read now.
    struct TBar {
        QString label;
        double count;
        Ref<IInterface> detail;
    };
    static QList<TBar> Bars(const Ref<IInterface>& chart)
    {
        QList<TBar> bars;
        // The chart has to be synchronized before GetItems, since the bars come from the query
        // that this runs.
        EXPECT_EQ(query<ISynchronizationAble>(chart)->Synchronize(0, nullptr), S_OK);
        auto items = query<ICollection>(chart)->GetItems();
        for (int i = 0; i < items->Count(); ++i) {
            auto bar = query<IMutiChartListItem>(items->Get(i));
            // Index 1 lies past the only series, and reading it must give 0 rather than fail.
            EXPECT_EQ(bar->GetValue(1), 0);
            EXPECT_EQ(bar->GetSeriesCount(), 1);
            EXPECT_EQ(bar->GetSeriesTitle(0), QStringLiteral("测试单"));
            bars.append({bar->GetLabel(), bar->GetValue(0), bar->GetDetailCollection(0)});
        }
        return bars;
    }
};

// Ten documents go in and eight count: one in 2023, five in 2024 and two in 2025. Statuses 0, 1
// and -3 are counted, -1 and -2 are not.
TEST_F(DocumentChartTest, ChartsCountValidDocumentsPerPeriodAndOpenTheListBehindABar)
{
    Insert(QStringLiteral("y23"), 0, At(2023, 6, 1));
    Insert(QStringLiteral("m5a"), 0, At(2024, 5, 3));
    Insert(QStringLiteral("m5b"), 1, At(2024, 5, 3));
    // Latest of the May documents, so it must lead the month's list; its negative status also
    // shows that the filter is a set of values and not a test for zero or more.
    Insert(QStringLiteral("m5c"), -3, At(2024, 5, 20));
    Insert(QStringLiteral("m2"), 0, At(2024, 2, 29));
    // Shares its day with m5a and m5b, so counting it by mistake would turn the 2 of that day into
    // 3.
    Insert(QStringLiteral("draft"), -1, At(2024, 5, 3));
    Insert(QStringLiteral("void"), -2, At(2024, 3, 3));
    // A Monday that opens ISO week 1 of 2025. It belongs to 2024 in the year and month charts but
    // to 2025 in the week chart.
    Insert(QStringLiteral("mon"), 0, At(2024, 12, 30));
    Insert(QStringLiteral("wed"), 0, At(2025, 1, 1));
    Insert(QStringLiteral("sun"), 0, At(2025, 1, 5));

    auto years = Bars(Builder().CreateYearChart());
    ASSERT_EQ(years.size(), 3);
    EXPECT_EQ(years[0].label, QStringLiteral("2023年"));
    // m5a, m5b, m5c, m2 and mon; the draft and the void document of 2024 are left out.
    EXPECT_EQ(years[1].count, 5);
    EXPECT_EQ(query<IElement>(years[1].detail)->GetCaption(), QStringLiteral("2024 年 测试单"));
    EXPECT_EQ(Numbers(years[0].detail), QStringList{QStringLiteral("y23")});

    auto chart = Builder().CreateYearMonthChart(2024);
    // The statement is compared letter by letter, double blanks and mixed case included, so any
    // change to its wording fails here.
    EXPECT_EQ(query<ISqlReadAbleCollection>(chart)->GetSelectSql(),
              QStringLiteral("select YEAR(VrDate) as Y ,Month(VrDate) as M,Count(1)  From V_TestDoc Where "
                             "(Status in (0,-3,-4,1)) and (YEAR(VrDate)=2024) group by YEAR(VrDate),Month(VrDate) "
                             "order by MONTH(Vrdate) asc;"));
    EXPECT_EQ(query<IElement>(chart)->GetCaption(), QStringLiteral("2024年 测试单 月度计数图表"));
    EXPECT_EQ(query<IViewElement>(chart)->GetViewKind(), ViewKindChart);
    auto months = Bars(chart);
    ASSERT_EQ(months.size(), 3);  // no bar for March: only an invalid document
    EXPECT_EQ(months[0].label, QStringLiteral("2月"));
    EXPECT_EQ(months[1].label, QStringLiteral("5月"));
    EXPECT_EQ(months[1].count, 3);
    EXPECT_EQ(query<IElement>(months[1].detail)->GetCaption(), QStringLiteral("2024 年 5 月测试单"));
    const QStringList may = Numbers(months[1].detail);
    ASSERT_EQ(may.size(), 3);
    // Lists run newest first: 20 May comes before the two documents of 3 May.
    EXPECT_EQ(may.first(), QStringLiteral("m5c"));

    auto days = Bars(Builder().CreateMonthDayChart(2024, 5));
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].label, QStringLiteral("3日"));
    EXPECT_EQ(days[0].count, 2);
    EXPECT_EQ(query<IElement>(days[0].detail)->GetCaption(), ShortDateText(QDate(2024, 5, 3)) + QStringLiteral("测试单"));
    // The list behind a day's bar starts at midnight of that day, whatever times its documents
    // carry.
    EXPECT_EQ(RangeOf(days[0].detail).Start, At(2024, 5, 3));

    auto weekChart = Builder().CreateWeekDayChart(2025, 1);
    EXPECT_EQ(query<IElement>(weekChart)->GetCaption(), QStringLiteral("2025年1周 测试单 日度计数图表"));
    auto week = Bars(weekChart);
    // Monday 30 December, Wednesday 1 January and Sunday 5 January; days without documents get no
    // bar, and Sunday closes the week.
    ASSERT_EQ(week.size(), 3);
    EXPECT_EQ(week[0].label, QStringLiteral("周 1"));
    EXPECT_EQ(week[1].label, QStringLiteral("周 3"));
    EXPECT_EQ(week[2].label, QStringLiteral("周 日"));
    EXPECT_EQ(Numbers(week[2].detail), QStringList{QStringLiteral("sun")});
}

// A date kept in any of its text forms is counted in the bar of its day and
// listed in the period lists that hold it; a period that starts in the
// middle of a day (a range the user gives) takes the texts from its moment
// on, in any form.
TEST_F(DocumentChartTest, EveryTextFormOfADateFallsInItsDaysBarAndPeriodLists)
{
    const struct {
        const char* sn;
        const char* date;  // as the book keeps it
    } rows[] = {{"bare", "2024-07-01"},          {"midnight", "2024-07-01 00:00:00"},
                {"stored", "2024-07-01 00:00:00.000"}, {"minutes", "2024-07-01 10:00"},
                {"seconds", "2024-07-01 10:00:00"},    {"late", "2024-07-01 23:59:59.998"},
                {"before", "2024-06-30 23:59:59.999"}, {"after", "2024-07-02"}};
    for (const auto& r : rows) {
        // Insert takes a date and not a text, so each row first gets a placeholder day in January
        // and the update then puts the exact text in its place. Were the update to miss, the row
        // would be absent from the July bars.
        const QUuid id = Insert(QString::fromLatin1(r.sn), 0, At(2024, 1, 1));
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set VrDate=%1 where IID=%2")
                                             .arg(conn->QuotedStr(QLatin1String(r.date)), conn->GuidToSql(id))),
                  S_OK);
    }
    const QStringList day{"bare", "midnight", "stored", "minutes", "seconds", "late"};
    // The numbers sorted, "," between.
    const auto sorted = [](QStringList numbers) {
        // The list is taken by value, so sorting leaves the caller's copy alone. Joining to one
        // string makes a failure print both sets of numbers.
        numbers.sort();
        return numbers.join(QLatin1Char(',')).toStdString();
    };
    // 1 July 2024 is the Monday of week 27 and the first day of its month.
    const struct {
        Ref<IInterface> chart;
        QString label;
    } charts[] = {{Builder().CreateMonthDayChart(2024, 7), QStringLiteral("1日")},
                  {Builder().CreateWeekDayChart(2024, 27), QStringLiteral("周 1")}};
    for (const auto& c : charts) {
        SCOPED_TRACE(query<IElement>(c.chart)->GetCaption().toStdString());
        const auto bars = Bars(c.chart);
        // The bars are 1 July and 2 July. The row \"before\" is one millisecond short of July and
        // must not add a third.
        ASSERT_EQ(bars.size(), 2) << "one bar a day";
        EXPECT_EQ(bars[0].label, c.label);
        EXPECT_EQ(bars[0].count, double(day.size()));
        EXPECT_EQ(sorted(Numbers(bars[0].detail)), sorted(day)) << "the day's list holds its documents";
        EXPECT_EQ(sorted(Numbers(bars[1].detail)), "after");
    }
    // Each wider period adds only what its edges let in: the day holds six rows, the week and the
    // month seven with \"after\", the year eight with \"before\" as well.
    const struct {
        const char* what;
        Ref<IInterface> list;
        QStringList numbers;
    } lists[] = {{"day", Builder().CreateDay(QDate(2024, 7, 1)), day},
                 {"week", Builder().CreateWeek(2024, 27), day + QStringList{"after"}},
                 {"month", Builder().CreateMonth(2024, 7), day + QStringList{"after"}},
                 {"year", Builder().CreateYear(2024), day + QStringList{"after", "before"}}};
    for (const auto& l : lists)
        EXPECT_EQ(sorted(Numbers(l.list)), sorted(l.numbers)) << l.what;
    // From 10:00 of the day to its end.
    const QString range = conn->DateRangeToSql(QStringLiteral("VrDate"), At(2024, 7, 1, 10), At(2024, 7, 1, 23, 59, 59, 998));
    // The range text follows \"where\" with no blank between, so DateRangeToSql has to bring its
    // own separator. The inner select orders the numbers for the joined result.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select group_concat(SN,',') from (select SN from V_TestDoc where%1 order by SN)")
                                   .arg(range))
                  .toString()
                  .toStdString(),
              "late,minutes,seconds");
}

TEST_F(DocumentChartTest, ChartBarsStepToNeighbouringPeriodsAndUp)
{
    struct Case {
        const char* what;
        Ref<IInterface> chart;
        QStringList items;
        // Caption of the link to follow; empty when the case has no step to check.
        QString follow;
        QString target;
    };
    // The steps cross a year's end: back from January 2024 is December 2023, and on from week 52
    // of 2024 is week 1 of 2025. Up from week 1 of 2025 leads to the months of 2024, because that
    // week starts on 30 December 2024.
    const Case cases[] = {
        {"years", Builder().CreateYearChart(), {"主页", "历年透视"}, QString(), QString()},
        {"months of 2024", Builder().CreateYearMonthChart(2024), {"主页", "<", "2024年 透视", ">", "历年透视"},
         QStringLiteral("<"), QStringLiteral("2023年 测试单 月度计数图表")},
        {"days of January 2024", Builder().CreateMonthDayChart(2024, 1), {"主页", "<", "2024年 1月 透视", ">", "年透视"},
         QStringLiteral("<"), QStringLiteral("2023年12月 测试单 日度计数图表")},
        {"days of week 1 of 2025", Builder().CreateWeekDayChart(2025, 1), {"主页", "<", "2025年 1周 透视", ">", "年透视"},
         QStringLiteral("年透视"), QStringLiteral("2024年 测试单 月度计数图表")},
        {"days of week 52 of 2024", Builder().CreateWeekDayChart(2024, 52), {"主页", "<", "2024年52周 透视", ">", "年透视"},
         QStringLiteral(">"), QStringLiteral("2025年1周 测试单 日度计数图表")},
    };
    for (const auto& c : cases) {
        QStringList captions;
        for (const auto& item : Bar(c.chart))
            captions << item.caption;
        EXPECT_EQ(captions, c.items) << c.what;
        // Position 1 is the \"<\" link in a five-item bar, but the chart's own label in the
        // two-item bar of all years, which has no neighbours.
        EXPECT_EQ(Bar(c.chart)[1].link, c.items.size() != 2) << c.what;
        if (!c.follow.isEmpty()) {
            auto target = Follow(c.chart, c.follow);
            // Stops the test here, since the next line queries the target.
            ASSERT_TRUE(target) << c.what;
            EXPECT_EQ(query<IElement>(target)->GetCaption(), c.target) << c.what;
        }
        EXPECT_EQ(Follow(c.chart, QStringLiteral("主页")), Ref<IInterface>(book->manager)) << c.what;
    }
}

TEST_F(DocumentChartTest, PeriodListBarsHaveTheirItemsAndLeadWhereTheySay)
{
    // Fixes the book's current day, so that 29 February 2024 is yesterday for the caption checked
    // below.
    book->SetOpNow(QDate(2024, 3, 1));
    struct Case {
        const char* what;
        Ref<IInterface> list;
        int count;
        int label;  // position of the one label
        QString labelText;
    };
    const Case cases[] = {
        {"all", Builder().CreateAll(), 7, 1, QStringLiteral("所有")},
        {"day", Builder().CreateDay(QDate(2024, 3, 1)), 7, 2, QStringLiteral("2024年 3月 1 日")},
        {"week", Builder().CreateWeek(2024, 9), 5, 2, QStringLiteral("2024年 9周 明细")},
        {"month", Builder().CreateMonth(2024, 5), 5, 2, QStringLiteral("2024年 5月明细")},
        {"year", Builder().CreateYear(2023), 5, 2, QStringLiteral("2023年 明细")},
    };
    for (const auto& c : cases) {
        const auto items = Bar(c.list);
        ASSERT_EQ(items.size(), c.count) << c.what;
        // Exactly one item is a label; the items at the other positions must all be links.
        for (int i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].link, i != c.label) << c.what << " item " << i;
        EXPECT_EQ(items[c.label].caption, c.labelText) << c.what;
        EXPECT_EQ(items[0].caption, QStringLiteral("主页"));
    }

    // 2024 is a leap year, so the day before 1 March is the 29th.
    auto before = Follow(Builder().CreateDay(QDate(2024, 3, 1)), QStringLiteral("<"));
    EXPECT_EQ(RangeOf(before).Start, At(2024, 2, 29));
    EXPECT_TRUE(query<IElement>(before)->GetCaption().startsWith(QStringLiteral("昨天")));
    auto week = Follow(Builder().CreateDay(QDate(2024, 12, 31)), QStringLiteral("周"));
    // 31 December 2024 is a Tuesday, and its week runs from Monday the 30th into January, ending
    // at 23:59:59.998. The extra parentheses keep the macro from splitting the braces at their
    // comma.
    EXPECT_EQ(RangeOf(week), (TDateRange{At(2024, 12, 30), At(2025, 1, 5, 23, 59, 59, 998)}));
    auto january = Follow(Builder().CreateMonth(2024, 12), QStringLiteral(">"));
    EXPECT_EQ(RangeOf(january).Start, At(2025, 1, 1));
    // The cast proves the kind of chart. Its year and book must be those of the list it was opened
    // from.
    auto chart = std::dynamic_pointer_cast<TRvYMChart>(Follow(Builder().CreateYear(2023), QStringLiteral("透视")));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->GetYear(), 2023);
    EXPECT_EQ(chart->GetAccountBook(), Ref<IInterface>(book));
    auto thisYear = Follow(Builder().CreateAll(), QStringLiteral("本年"));
    EXPECT_EQ(query<IElement>(thisYear)->GetCaption(), QStringLiteral("本年测试单"));
    EXPECT_TRUE(std::dynamic_pointer_cast<TRvYChart>(Follow(Builder().CreateAll(), QStringLiteral("历年透视"))));
    EXPECT_EQ(Follow(Builder().CreateWeek(2024, 9), QStringLiteral("主页")), Ref<IInterface>(book->manager));
}

} // namespace
