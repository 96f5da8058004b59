// The lists of one kind of element over a real SQLite book: their captions
// by the business date, the rows of their periods, the monthly count and the
// year query; the kind is told by a converter over the test table.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "data/ElementCollectionBuilder.h"
#include "data/RvFlowElementFactory.h"
#include "data/QueryDateRangeRvParamElementView.h"
#include "data/RvDbElementCollection.h"
#include "data/YMRvChart.h"
#include "support/ProgramFixture.h"
#include "support/TestDbList.h"
#include "support/FixtureWrites.h"

namespace {

// The column key and the link address expected further down are built from this id.
const QUuid kItemKind{QStringLiteral("{6C1F7D0A-58B2-4E3B-9D1E-2A7C4F90B311}")};

// Tells the lists what to read: the table, the fields, the date column and the caption come from
// here, and each row read is turned into an element by CreateFromRow.
class TTestItemConvert : public TInterfacedObject, public virtual IElementConvert {
public:
    // Handed to each item made from a row, so it has to be set before a list is read; SetUp does
    // that.
    Ref<ISqlDataConn> conn;
    HResult CreateFromRow(const TRowValues& row, int, Ref<IInterface>& element) override
    {
        element = TTestItem::FromRow(row, conn);
        return S_OK;
    }
    QString GetFieldList() override { return QStringLiteral("IID,Name,Amount,Qty,Made"); }
    QString GetTableName() override { return QStringLiteral("TestItems"); }
    // Insert writes the row's time into this column, and the periods and the newest-first order
    // expected below go by it.
    QString GetDateField() override { return QStringLiteral("Made"); }
    // The tail of the expected captions: 本日 and 测试项 give 本日测试项.
    QString GetCaption() override { return QStringLiteral("测试项"); }
    QUuid GetTypeIID() override { return kItemKind; }
};

// A book whose business date the test sets.
class TDatedBook : public TTestSqlBook {
public:
    using TTestSqlBook::SetOpNow;
};

// Each case gets a new book of test items whose business date is Tuesday 5 March 2024, in ISO week
// 10. The expected words for today, last week or last year are relative to that date, not to the
// machine's clock, so changing it changes most expectations below.
class ElementListTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // If the book can't be made, the assertion below ends SetUp here. The case body is then
        // skipped but TearDown still runs, with book null.
        conn = NewTestItemsBook(dir.filePath(QStringLiteral("items.tav")));
        ASSERT_TRUE(conn);
        book = std::make_shared<TDatedBook>();
        book->SetDataConn(conn);
        book->SetOpNow(QDate(2024, 3, 5));
        // The converter gets the same connection as the book, so items are made over the data the
        // list was read from.
        converter = std::make_shared<TTestItemConvert>();
        converter->conn = conn;
    }
    void TearDown() override
    {
        // The asker is static and outlives the case, while the lambdas set below hold the case's
        // locals by reference. Left in place, it would be called with dangling references by a
        // later case.
        TQueryDateRangeRvParamElementView::SetYearViewAsker({});
        // Null when SetUp stopped before making the book.
        if (book)
            book->UnLoad();
        book.reset();
        ProgramFixture::TearDown();
    }
    // A new builder on each call, over the shared converter and book. Without an argument the id
    // is null; an id given here becomes the id of the list made, as the today list below shows.
    TElementCollectionBuilder Builder(const QUuid& id = QUuid()) { return {id, converter, book}; }
    // Adds a row with a new id, leaving Amount and Qty out of the statement. The name goes through
    // QuotedStr, so one with a quote in it can be stored. The return type must stay void for
    // ASSERT_EQ, and a failure leaves only this helper, not the case that called it.
    void Insert(const QString& name, const QDateTime& made)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("TestItems"),
                      {QStringLiteral("IID"), QStringLiteral("Name"), QStringLiteral("Made")},
                      {conn->GuidToSql(NewGUID()), conn->QuotedStr(name), conn->DateTimeToSql(made)})),
                  S_OK);
    }
    // The names of a list's rows, read now.
    static QStringList Names(const Ref<IInterface>& list)
    {
        QStringList names;
        // A failed read gives a marker in place of an empty list, so it can't pass where a case
        // expects no rows.
        if (SynchronizeElement(list.get(), nullptr) != S_OK)
            return {QStringLiteral("<read failed>")};
        // The rows are taken after the read and kept in list order, so comparing the names checks
        // the sorting too.
        auto items = query<ICollection>(list)->GetItems();
        for (int i = 0; i < items->Count(); ++i)
            names << query<IElement>(items->Get(i))->GetCaption();
        return names;
    }
    // Works without reading the rows: a caption is known as soon as the list is made.
    static QString Caption(const Ref<IInterface>& element) { return query<IElement>(element)->GetCaption(); }

    Ref<TSqliteDataConn> conn;
    Ref<TDatedBook> book;
    Ref<TTestItemConvert> converter;
};

}  // namespace

TEST_F(ElementListTest, CaptionsFollowTheBusinessDate)
{
    auto b = Builder();
    struct Case {
        Ref<IInterface> list;
        const char* caption;
    };
    // Against 5 March 2024: 4 March is yesterday, while 1 March is written out; week 9 (26
    // February to 3 March) is last week, while week 1 gets its number. March 2023 has the business
    // month's number but another year, so it is written out as well. 2023 is last year and 2022 a
    // plain number.
    const Case cases[] = {
        {b.CreateToday(), "本日测试项"},
        {b.CreateDayRange(QDate(2024, 3, 4)), "昨天测试项"},
        {b.CreateDayRange(QDate(2024, 3, 1)), "2024年3月1日测试项"},
        {b.CreateThisWeek(), "本周测试项"},
        {b.CreateWeekRange(2024, 9), "上周测试项"},
        {b.CreateWeekRange(2024, 1), "2024年1周测试项"},
        {b.CreateThisMonth(), "本月测试项"},
        {b.CreatePriorMonth(), "上月测试项"},
        {b.CreateMonthRange(2023, 3), "2023年3月测试项"},
        {b.CreateThisYear(), "本年测试项"},
        {b.CreateYearRange(2023), "去年测试项"},
        {b.CreateYearRange(2022), "2022年测试项"},
        {b.CreateAll(), "所有测试项"},
        {b.CreateYearChart(2024), "2024年 测试项 月度计数图表"},
        {b.CreateQueryView(), "X 年测试项"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Caption(c.list), QString::fromUtf8(c.caption));
        // Every list is bound to the builder's book.
        EXPECT_EQ(query<IAccountBookSyntax>(c.list)->GetAccountBook(), Ref<IInterface>(book)) << c.caption;
    }
}

TEST_F(ElementListTest, WeeksFollowIsoNumbering)
{
    struct Case {
        QDate business;
        QDate monday, sunday;
        const char* otherCaption;  // the same week named from another business date
    };
    // A week belongs to the year of its Thursday. 30 December 2024 is a Monday whose Thursday is 2
    // January 2025, so it is in week 1 of 2025. 1 January 2021 is a Friday whose Thursday is 31
    // December 2020, so it is in week 53 of 2020.
    const Case cases[] = {
        {QDate(2024, 12, 30), QDate(2024, 12, 30), QDate(2025, 1, 5), "2025年1周测试项"},
        {QDate(2021, 1, 1), QDate(2020, 12, 28), QDate(2021, 1, 3), "2020年53周测试项"},
    };
    for (const Case& c : cases) {
        book->SetOpNow(c.business);
        // The cast reaches GetDateRange, which the interface pointer does not offer.
        auto week = std::dynamic_pointer_cast<TDataRangeRvDbElementCollection>(Builder().CreateThisWeek());
        ASSERT_TRUE(week);
        EXPECT_EQ(Caption(week), QStringLiteral("本周测试项"));
        EXPECT_EQ(week->GetDateRange().Start, c.monday.startOfDay());
        // The range closes at the end of Sunday, not at the start of the next Monday.
        EXPECT_EQ(week->GetDateRange().End, EndOfDayTime(c.sunday));
        // Two years back, the same week is neither this week nor last week, so its caption has to
        // give the year and the number.
        book->SetOpNow(c.business.addYears(-2));
        int year = 0;
        // weekNumber also writes the ISO year, which can differ from the calendar year: 30
        // December 2024 gives 1 and 2025. Passing business.year() instead would name the wrong
        // week.
        const int number = c.business.weekNumber(&year);
        EXPECT_EQ(Caption(Builder().CreateWeekRange(year, number)), QString::fromUtf8(c.otherCaption));
    }
}

TEST_F(ElementListTest, ListsReadTheRowsOfTheirRangeNewestFirst)
{
    // The rows sit near the edges of the periods: the last second of today, the leap day, the last
    // hour of 2023 and a day after the business date. The name with a quote, a percent sign and an
    // underscore must come back unchanged.
    Insert(QStringLiteral("早"), QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    Insert(QStringLiteral("晚"), QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    Insert(QStringLiteral("昨"), QDateTime(QDate(2024, 3, 4), QTime(12, 0)));
    Insert(QStringLiteral("上月"), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
    Insert(QStringLiteral("去年"), QDateTime(QDate(2023, 12, 31), QTime(23, 0)));
    Insert(QStringLiteral("引号'%_"), QDateTime(QDate(2024, 3, 6), QTime(1, 0)));

    const QUuid todayIID = NewGUID();
    auto today = Builder(todayIID).CreateToday();
    EXPECT_EQ(query<IUniqueObject>(today)->GetIID(), todayIID);
    EXPECT_EQ(Names(today), (QStringList{QStringLiteral("晚"), QStringLiteral("早")}));
    // This month is the whole of March, so the row of 6 March is in it although it lies after the
    // business date.
    EXPECT_EQ(Names(Builder().CreateThisMonth()),
              (QStringList{QStringLiteral("引号'%_"), QStringLiteral("晚"), QStringLiteral("早"), QStringLiteral("昨")}));
    EXPECT_EQ(Names(Builder().CreatePriorMonth()), QStringList{QStringLiteral("上月")});
    EXPECT_EQ(Names(Builder().CreateYearRange(2023)), QStringList{QStringLiteral("去年")});
    auto all = Builder().CreateAll();
    // Each call of Names reads the list again; six rows, first and last in place, also show that a
    // repeated read doesn't add them twice.
    EXPECT_EQ(Names(all).size(), 6);
    EXPECT_EQ(Names(all).first(), QStringLiteral("引号'%_"));
    EXPECT_EQ(Names(all).last(), QStringLiteral("去年"));

    // All lists of the kind share one column layout; links name the kind and the list.
    auto typed = std::dynamic_pointer_cast<TRvDbElementCollection>(today);
    ASSERT_TRUE(typed);
    // The key holds the kind but not the list's id, which is why the list of all rows, made with
    // another id, gives the same one.
    EXPECT_EQ(typed->GetColumnKey(), GUIDToString(kItemKind) + QStringLiteral("-0"));
    EXPECT_EQ(std::dynamic_pointer_cast<TRvDbElementCollection>(all)->GetColumnKey(), typed->GetColumnKey());
    EXPECT_EQ(query<IHrefElement>(today)->GetHref(),
              QStringLiteral("%1.folders[%2]").arg(GUIDToString(kItemKind), GUIDToString(todayIID)));
    EXPECT_EQ(query<IElement>(today)->GetTypeName(), QStringLiteral("明细"));
    EXPECT_EQ(query<IViewElement>(today)->GetViewKind(), ViewKindCellView);
}

TEST_F(ElementListTest, MonthlyCountHasBarsOnlyForMonthsWithRows)
{
    ASSERT_EQ(FillTestItems(*conn, 30), S_OK);  // made in every month of 2024
    // The first moment after 2024. If the year's range took it in, the total below would be 31.
    Insert(QStringLiteral("外"), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    auto chart = Builder().CreateYearChart(2024);
    EXPECT_EQ(query<IViewElement>(chart)->GetViewKind(), ViewKindChart);
    ASSERT_EQ(SynchronizeElement(chart.get(), nullptr), S_OK);
    auto bars = query<ICollection>(chart)->GetItems();
    ASSERT_EQ(bars->Count(), 12);
    int total = 0;
    for (int i = 0; i < bars->Count(); ++i) {
        auto bar = std::dynamic_pointer_cast<TRvMonthValueElement>(bars->Get(i));
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->Year, 2024);
        // The bars come in month order: the bar at index 0 is January, labelled 1月.
        EXPECT_EQ(bar->Month, i + 1);
        EXPECT_EQ(bar->GetLabel(), QStringLiteral("%1月").arg(i + 1));
        // Column 2 is the count, as its caption below confirms.
        total += bar->GetValue(2).toInt();
    }
    EXPECT_EQ(total, 30);
    auto first = query<IPriorityListItem>(bars->Get(0));
    EXPECT_EQ(first->GetColumnCaption(2), QStringLiteral("计数"));
    EXPECT_EQ(first->GetColumnKind(3), -1);

    // A year without rows is read successfully and gives no bars at all, not twelve bars of zero.
    auto empty = Builder().CreateYearChart(2019);
    ASSERT_EQ(SynchronizeElement(empty.get(), nullptr), S_OK);
    EXPECT_EQ(query<ICollection>(empty)->GetItems()->Count(), 0);
}

TEST_F(ElementListTest, YearQueryGivesTheYearsRowsOrItsMonthlyCount)
{
    Insert(QStringLiteral("甲"), QDateTime(QDate(2022, 6, 1), QTime(9, 0)));
    Insert(QStringLiteral("乙"), QDateTime(QDate(2023, 6, 1), QTime(9, 0)));
    auto view = Builder().CreateQueryView();
    // The view is used in two steps: Execute asks for the year and the kind of view, then
    // GetResult hands out the list made from the answer.
    auto asking = query<IUIParamElement>(view);
    ASSERT_TRUE(asking);
    EXPECT_TRUE(query<IHrefElement>(view)->GetHref().endsWith(
        QStringLiteral("[%1]").arg(GUIDToString(query<IUniqueObject>(view)->GetIID()))));

    // No dialog to ask with, or a cancelled one: nothing to show.
    EXPECT_EQ(asking->Execute(), S_FALSE);
    EXPECT_FALSE(asking->GetResult());
    // Start values that differ from the expected ones, so the checks below prove that the asker
    // was called and what it was given.
    int presetYear = 0, presetView = -1;
    // Both arguments go in as presets and come out as the choice; returning false stands for a
    // cancelled dialog.
    TQueryDateRangeRvParamElementView::SetYearViewAsker([&](int& year, int& view) {
        presetYear = year;
        presetView = view;
        return false;
    });
    EXPECT_EQ(asking->Execute(), S_FALSE);
    // The preset year follows the machine's clock, not the book's business date: it is the year of
    // the day twelve months ago.
    EXPECT_EQ(presetYear, QDate::currentDate().addMonths(-12).year());
    EXPECT_EQ(presetView, 0);
    EXPECT_FALSE(asking->GetResult());

    struct Case {
        int view;
        const char* caption;
    };
    // View 0 is the year's rows and view 1 its monthly chart. The same view element is executed
    // twice, and the second result replaces the first. The query's row list is captioned with
    // blanks around 年, unlike the one from CreateYearRange.
    for (const Case& c : {Case{0, "2022 年 测试项"}, Case{1, "2022年 测试项 月度计数图表"}}) {
        TQueryDateRangeRvParamElementView::SetYearViewAsker([&](int& year, int& view) {
            year = 2022;
            view = c.view;
            return true;
        });
        ASSERT_EQ(asking->Execute(), S_OK);
        auto result = asking->GetResult();
        ASSERT_TRUE(result);
        EXPECT_EQ(Caption(result), QString::fromUtf8(c.caption));
        EXPECT_EQ(query<IAccountBookSyntax>(result)->GetAccountBook(), Ref<IInterface>(book));
        // Only 甲 was made in 2022; 乙 of 2023 has to stay out.
        if (c.view == 0)
            EXPECT_EQ(Names(result), QStringList{QStringLiteral("甲")});
        else
            EXPECT_EQ(query<IViewElement>(result)->GetViewKind(), ViewKindChart);
    }
}

namespace {

// The captions of an element's navigation bar; links marked with "->".
QStringList ElementBar(const Ref<IInterface>& element)
{
    // GetNavBars fills a list that the caller supplies, so a new one is made for each bar.
    auto list = std::make_shared<TInterfaceList>();
    query<IViewElement2>(element)->GetNavBars(list);
    QStringList items;
    for (int i = 0; i < list->Count(); ++i)
        items << (query<IShortCutElement>(list->Get(i)) ? QStringLiteral("->") : QString())
                     + query<IElement>(list->Get(i))->GetCaption();
    return items;
}

// The index counts from 0 in the order ElementBar shows, with the home link at 0. The entry of the
// current period is no link and gives null.
Ref<IInterface> FollowElementBar(const Ref<IInterface>& element, int index)
{
    auto list = std::make_shared<TInterfaceList>();
    query<IViewElement2>(element)->GetNavBars(list);
    auto link = query<IShortCutElement>(list->Get(index));
    return link ? link->GetTarget() : nullptr;
}

} // namespace

TEST_F(ElementListTest, TheFactoryMakesEveryRangeKindOfList)
{
    TRvFlowElementFactory factory;
    const auto make = [&](int kind, const QUuid& id) {
        auto list = factory.NewElementList(static_cast<TRvElementListKind>(kind), converter, id);
        // The factory is given no book, so the list is bound here; its caption and rows depend on
        // the book.
        if (auto link = query<IAccountBookSyntax>(list))
            link->SetAccountBook(book);
        return list;
    };
    // The two older rows lie on the first moment of their periods, midnight of 1 February 2024 and
    // of 1 January 2023, and must be counted in.
    Insert(QStringLiteral("今"), QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    Insert(QStringLiteral("上月"), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    Insert(QStringLiteral("去年"), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    struct Case {
        int kind;
        const char* caption;
        QStringList names;
    };
    // The numbers are the factory's kinds. Kind 6 is missing here because it makes the year query,
    // which has no rows of its own and is checked after the loop.
    const Case cases[] = {
        {0, "本日测试项", {"今"}},     {1, "本周测试项", {"今"}},
        {2, "本月测试项", {"今"}},     {3, "上月测试项", {"上月"}},
        {4, "本年测试项", {"今", "上月"}}, {5, "去年测试项", {"去年"}},
        {7, "所有测试项", {"今", "上月", "去年"}},
    };
    const QUuid id = NewGUID();
    for (const Case& c : cases) {
        auto list = make(c.kind, id);
        ASSERT_TRUE(list) << c.kind;
        EXPECT_EQ(Caption(list), QString::fromUtf8(c.caption));
        EXPECT_EQ(query<IUniqueObject>(list)->GetIID(), id);
        EXPECT_EQ(Names(list), c.names) << c.caption;
    }
    auto view = make(6, id);
    ASSERT_TRUE(query<IUIParamElement>(view));
    // Unlike the lists above, the query view does not take over the id it is asked for with.
    EXPECT_NE(query<IUniqueObject>(view)->GetIID(), id);
}

TEST_F(ElementListTest, NavigationBarsStepThroughPeriodsAndToTheMonthlyCount)
{
    struct Case {
        const char* what;
        Ref<IInterface> list;
        QStringList items;
        int follow;
        QString target;
    };
    auto b = Builder();
    // The texts must match to the blank: the link to the previous year's rows ends with one, the
    // link to the next year's does not. In the day bar, index 1 leads to 4 March, hence yesterday.
    // The year's rows and the chart lead to each other through index 4.
    const Case cases[] = {
        {"all", b.CreateAll(), {"->主页", "所有", "->本年", "->本月", "->本周", "->本日"}, 5, "本日测试项"},
        {"day", b.CreateToday(),
         {"->主页", "->2024年 3月 4 日", "2024年 3月 5 日", "->2024年 3月 6 日", "->2024年 透视"}, 1, "昨天测试项"},
        {"week", b.CreateThisWeek(), {"->主页", "->2024年 9 周", "2024年 10 周", "->2024年 11 周", "->2024年 透视"}, 1,
         "上周测试项"},
        {"month", b.CreateThisMonth(), {"->主页", "->2024年 2 月", "2024年 3 月", "->2024年 4 月", "->2024年 透视"}, 1,
         "上月测试项"},
        {"year", b.CreateThisYear(), {"->主页", "->2023年 明细 ", "2024年 明细", "->2025年 明细", "->2024年 透视"}, 4,
         "2024年 测试项 月度计数图表"},
        {"chart", b.CreateYearChart(2024),
         {"->主页", "->2023年 透视", "2024年 透视", "->2025年 透视", "->2024年 明细"}, 4, "本年测试项"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElementBar(c.list), c.items) << c.what;
        auto target = FollowElementBar(c.list, c.follow);
        ASSERT_TRUE(target) << c.what;
        EXPECT_EQ(Caption(target), c.target) << c.what;
        // A followed link keeps the book, so the next list can be read without binding it again.
        EXPECT_EQ(query<IAccountBookSyntax>(target)->GetAccountBook(), Ref<IInterface>(book)) << c.what;
    }
}

TEST_F(ElementListTest, AMonthBarOpensTheRowsOfItsMonth)
{
    Insert(QStringLiteral("三月"), QDateTime(QDate(2024, 3, 2), QTime(8, 0)));
    Insert(QStringLiteral("四月"), QDateTime(QDate(2024, 4, 2), QTime(8, 0)));
    auto chart = Builder().CreateYearChart(2024);
    ASSERT_EQ(SynchronizeElement(chart.get(), nullptr), S_OK);
    auto bars = query<ICollection>(chart)->GetItems();
    // Months without rows have no bar, so index 0 is March here and not January.
    ASSERT_EQ(bars->Count(), 2);
    auto march = query<IMutiChartListItem>(bars->Get(0));
    ASSERT_TRUE(march);
    EXPECT_EQ(march->GetLabel(), QStringLiteral("3月"));
    // Here the argument is a series, not a column: series 0 holds the one row of March, and series
    // 1 doesn't exist and gives 0.
    EXPECT_EQ(march->GetValue(0), 1);
    EXPECT_EQ(march->GetValue(1), 0);
    EXPECT_EQ(march->GetSeriesTitle(0), QStringLiteral("测试项"));
    auto list = march->GetDetailCollection(0);
    ASSERT_TRUE(list);
    EXPECT_EQ(Caption(list), QStringLiteral("2024 年 3 月测试项"));
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("三月")});
    // A series that doesn't exist has no rows to open either.
    EXPECT_FALSE(march->GetDetailCollection(1));
}

TEST_F(ElementListTest, ARangeListReadsItsDateRangeAndPrefixAsSetLast)
{
    // 31 March 23:59:59 and 1 April 00:00 are one second apart, on either side of the boundary
    // between the two ranges read below.
    Insert(QStringLiteral("三月"), QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    Insert(QStringLiteral("四月"), QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    Insert(QStringLiteral("三月底"), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
    // Made without the builder, so the range and prefix are given here and the book has to be set
    // by hand.
    auto list = std::make_shared<TDataRangeRvDbElementCollection>(converter, MonthRange(2024, 3), QStringLiteral("三月的"));
    list->SetAccountBook(book);
    EXPECT_EQ(list->DateRange.Start, QDate(2024, 3, 1).startOfDay());
    EXPECT_EQ(list->DateRange.End, EndOfDayTime(QDate(2024, 3, 31)));
    EXPECT_EQ(list->CaptionPrefix, QStringLiteral("三月的"));
    EXPECT_EQ(Caption(list), QStringLiteral("三月的测试项"));
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("三月底"), QStringLiteral("三月")}));

    // The creator sets another range and prefix before the list is read again.
    list->DateRange = MonthRange(2024, 4);
    // The prefix is separate from the range: setting only the range would leave the April list
    // captioned 三月的.
    list->CaptionPrefix = QStringLiteral("四月的");
    EXPECT_EQ(list->GetDateRange().Start, QDate(2024, 4, 1).startOfDay());
    EXPECT_EQ(Caption(list), QStringLiteral("四月的测试项"));
    // The second read replaces the March rows instead of adding to them.
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("四月")});
}
