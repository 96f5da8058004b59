// The document lists of one kind over a real SQLite book: their statements,
// the rows of every state, number and period list, the user's sale places,
// the request queues and the captions the builder gives by business date.
#include <gtest/gtest.h>

#include "core/Program.h"
#include "data/AllRvDbVoucherCollection.h"
#include "data/BetweenAndRvDbVoucherCollection.h"
#include "data/BySNRvDbVoucherCollection.h"
#include "data/CustViewNameRvDbVoucherCollection.h"
#include "data/RvVoucherChart.h"
#include "support/DocumentListFixture.h"
#include "support/FixtureWrites.h"

namespace {

// The last digit matches the tag 1 or 2 that the sale place test puts at the end of its serials.
const QUuid kPlaceOne{QStringLiteral("{11111111-2222-4333-8444-555555555501}")};
const QUuid kPlaceTwo{QStringLiteral("{11111111-2222-4333-8444-555555555502}")};

class DocumentListTest : public DocumentListFixture {
protected:
    // Documents around the business date 2024-05-03 (a Friday, ISO week 18).
    void InsertPeriodDocuments()
    {
        // A to D carry the four statuses the lists count as valid: 0, 1, -3 and -4. The others sit
        // inside the same periods with statuses that must be left out, except H, which is valid
        // and falls on the first day of the year and of ISO week 1.
        Insert(QStringLiteral("A"), 0, At(2024, 5, 3, 10));
        Insert(QStringLiteral("B"), 1, At(2024, 5, 2, 9));
        Insert(QStringLiteral("C"), -3, At(2024, 4, 15));
        // The last second of 2023 tests the upper end of a year and of a day: it must fall in the
        // prior year and not in this one.
        Insert(QStringLiteral("D"), -4, At(2023, 12, 31, 23, 59, 59));
        Insert(QStringLiteral("E"), -1, At(2024, 5, 3));
        Insert(QStringLiteral("F"), -2, At(2024, 5, 3));
        Insert(QStringLiteral("G"), -5, At(2024, 5, 1));
        Insert(QStringLiteral("H"), 0, At(2024, 1, 1));
        Insert(QStringLiteral("I"), -6, At(2024, 1, 2));
    }
    Ref<TRvDbVoucherCollection> AllList()
    {
        // The builder returns a plain IInterface, while the statement checks need the concrete
        // class, hence the cast; it gives null if the builder made something else.
        return std::dynamic_pointer_cast<TRvDbVoucherCollection>(Builder().CreateAll());
    }
};

TEST_F(DocumentListTest, StatementsJoinTheSalePlaceConditionOnlyWhenTheBookAnswersOne)
{
    // Three forms of the condition: a book without the limit gives the bare status test; a limit
    // with a condition puts both in brackets, joined by and; a limit with an empty condition keeps
    // the brackets but adds no and.
    struct Case {
        bool limited;
        QString condition;
        QString count;
    };
    const Case cases[] = {
        {false, QString(), QStringLiteral("select Count(1)  From V_TestDoc Where Status in (0,-3,-4,1);")},
        {true, QStringLiteral("(1=1)"),
         QStringLiteral("select Count(1)  From V_TestDoc Where (Status in (0,-3,-4,1)) and ((1=1));")},
        {true, QString(), QStringLiteral("select Count(1)  From V_TestDoc Where (Status in (0,-3,-4,1));")},
    };
    for (const auto& c : cases) {
        book->limitSalePlaces = c.limited;
        book->salePlaceCondition = c.condition;
        // The list is made after the book's two fields are set, and a fresh one for each case, so
        // no statement can carry over from the case before.
        auto list = AllList();
        EXPECT_EQ(list->GetCountSql(), c.count) << c.condition.toStdString();
        // The expected condition is cut out of the count statement: 6 skips the word Where and its
        // space, chopped(1) drops the semicolon. Both statements must therefore filter alike, or a
        // count would not match its rows.
        EXPECT_EQ(list->GetSelectSql(), QStringLiteral("select %1  From V_TestDoc Where %2 order by VrDate desc ,EstablishTime desc;")
                                            .arg(kTestDocFields, c.count.mid(c.count.indexOf(QStringLiteral("Where ")) + 6).chopped(1)));
    }
    auto list = AllList();
    const QString kind = GUIDToString(kTestDocKind);
    // The ending -0 sets this list apart from the search by number, whose key for the same kind
    // ends in -1.
    EXPECT_EQ(list->GetColumnKey(), kind + QStringLiteral("-0"));
    EXPECT_EQ(list->GetHref(), kind + QStringLiteral(".folders[") + GUIDToString(list->GetIID()) + QStringLiteral("]"));
    EXPECT_EQ(list->GetTypeName(), QStringLiteral("台账"));
    // The rights are those of the document kind, not of the list's own IID, which differs from
    // list to list.
    EXPECT_EQ(query<IAuthorityAble>(list)->GetRights(), kTestDocKind);
}

TEST_F(DocumentListTest, EveryStateAndPeriodListHoldsExactlyItsDocumentsNewestFirst)
{
    InsertPeriodDocuments();
    struct Case {
        const char* what;
        // Holds a function, so a list is made in the loop below, when its turn comes, and not
        // while the table is being built.
        std::function<Ref<IInterface>()> make;
        QString caption;
        QStringList numbers;
    };
    const QUuid id = NewGUID();
    // Week 18 runs from 29 April to 5 May, so A and B belong to it; G, of 1 May, lies in it too
    // but is left out for its status -5. Number 7 is missing here because it is no list of
    // documents; it is checked at the end.
    const Case cases[] = {
        {"drafts", [&] { return book->CreateVoucherCollection(0, converter, id); }, QStringLiteral("所有测试草稿"), {"E"}},
        {"today", [&] { return book->CreateVoucherCollection(1, converter, id); }, QStringLiteral("本日测试单"), {"A"}},
        {"this week", [&] { return book->CreateVoucherCollection(2, converter, id); }, QStringLiteral("本周测试单"), {"A", "B"}},
        {"this month", [&] { return book->CreateVoucherCollection(3, converter, id); }, QStringLiteral("本月测试单"), {"A", "B"}},
        {"prior month", [&] { return book->CreateVoucherCollection(4, converter, id); }, QStringLiteral("上月测试单"), {"C"}},
        {"this year", [&] { return book->CreateVoucherCollection(5, converter, id); }, QStringLiteral("本年测试单"),
         {"A", "B", "C", "H"}},
        {"prior year", [&] { return book->CreateVoucherCollection(6, converter, id); }, QStringLiteral("去年测试单"), {"D"}},
        {"all", [&] { return book->CreateVoucherCollection(8, converter, id); }, QStringLiteral("所有测试单"),
         {"A", "B", "C", "H", "D"}},
        {"yesterday", [&] { return Builder().CreateDay(QDate(2024, 5, 2)); }, QStringLiteral("昨天测试单"), {"B"}},
        {"a day without documents", [&] { return Builder().CreateDay(QDate(2024, 3, 3)); },
         QStringLiteral("2024年3月3日测试单"), {}},
        {"last day of a year", [&] { return Builder().CreateDay(QDate(2023, 12, 31)); },
         QStringLiteral("2023年12月31日测试单"), {"D"}},
        {"week 1 of 2024", [&] { return Builder().CreateWeek(2024, 1); }, QStringLiteral("2024年1周测试单"), {"H"}},
        {"April", [&] { return Builder().CreateMonth(2024, 4); }, QStringLiteral("上月测试单"), {"C"}},
    };
    for (const auto& c : cases) {
        auto list = c.make();
        ASSERT_TRUE(list) << c.what;
        // Relative captions win over plain dates: CreateDay for 2 May says yesterday and
        // CreateMonth for April says last month, because the business date is 3 May.
        EXPECT_EQ(query<IElement>(list)->GetCaption(), c.caption) << c.what;
        // Comparing string lists checks the order as well as the content, so newest first is part
        // of the expectation: this year must be A, B, C, H.
        EXPECT_EQ(Numbers(list), c.numbers) << c.what;
    }
    EXPECT_EQ(query<IUniqueObject>(book->CreateVoucherCollection(8, converter, id))->GetIID(), id);
    // An unknown number gives a null reference and no default list, so callers have to test the
    // result.
    EXPECT_FALSE(book->CreateVoucherCollection(9, converter, id));
    EXPECT_TRUE(query<IUIParamElement>(book->CreateVoucherCollection(7, converter, id)));
}

TEST_F(DocumentListTest, AUserLimitedToOneSalePlaceSeesNoDocumentOfAnotherInAnyList)
{
    // Both places get the same five documents, so a list that ignored the limit would show a pair
    // where one is expected.
    for (const QUuid& place : {kPlaceOne, kPlaceTwo}) {
        const QString tag = place == kPlaceOne ? QStringLiteral("1") : QStringLiteral("2");
        Insert(QStringLiteral("today-") + tag, 0, At(2024, 5, 3), place);
        Insert(QStringLiteral("april-") + tag, 1, At(2024, 4, 2), place);
        Insert(QStringLiteral("old-") + tag, 0, At(2023, 2, 2), place);
        Insert(QStringLiteral("draft-") + tag, -1, At(2024, 5, 1), place);
        Insert(QStringLiteral("void-") + tag, -2, At(2024, 5, 1), place);
    }
    // Has to come before the lists and the chart are made, so that they are built for a user who
    // is already limited.
    LimitTo(kPlaceOne);
    QList<Ref<IInterface>> lists;
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 8})
        lists << book->CreateVoucherCollection(kind, converter, NewGUID());
    // Each serial contains a hyphen, so this search matches all five of the place, the draft and
    // the void one included. The request queue reads V_TestDoc directly here and keeps the three
    // valid ones.
    lists << book->CreateBySNVouchers(converter, QStringLiteral("-"), true)
          << book->CreateToSetFlowReqs(converter, QStringLiteral("V_TestDoc"), NewGUID());
    int seen = 0;
    for (const auto& list : lists) {
        const QStringList numbers = Numbers(list);
        for (const QString& number : numbers)
            EXPECT_TRUE(number.endsWith(QLatin1Char('1'))) << number.toStdString() << " in "
                                                           << query<IElement>(list)->GetCaption().toStdString();
        seen += numbers.size();
    }
    // Without this total the loop above would also pass on empty lists. The terms follow the order
    // of creation: this year has 2, the full list 3, the search 5 and the queue 3, which makes 19
    // in all.
    EXPECT_EQ(seen, 1 + 1 + 1 + 1 + 1 + 2 + 1 + 3 + 5 + 3);

    auto chart = Builder().CreateYearChart();
    // The chart's items are read after this call, which has to succeed first.
    ASSERT_EQ(query<ISynchronizationAble>(chart)->Synchronize(0, nullptr), S_OK);
    double counted = 0;
    auto bars = query<ICollection>(chart)->GetItems();
    for (int i = 0; i < bars->Count(); ++i)
        counted += query<IMutiChartListItem>(bars->Get(i))->GetValue(0);
    // The bars of the years are added up: today, april and old make 3, while the draft and the
    // void document are not counted. The values are doubles, but whole numbers this small compare
    // exactly.
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(query<IElement>(chart)->GetCaption(), QStringLiteral("[一店]测试单 年度计数图表"));
}

TEST_F(DocumentListTest, SearchByNumberMatchesTheTextLiterallyWhateverItHolds)
{
    const QString longText(1000, QLatin1Char('x'));
    Insert(QStringLiteral("ab'c"), 0, At(2024, 5, 3));
    Insert(QStringLiteral("ab'c-2"), -1, At(2024, 5, 2));
    Insert(QStringLiteral("ab'c-void"), -2, At(2024, 5, 1));
    // The rows come in pairs that tell a literal match from a pattern: if the percent sign, the
    // underscore or the backslash kept a special meaning in the search, the partner row or others
    // would turn up too.
    Insert(QStringLiteral("50%off"), 0, At(2024, 5, 1));
    Insert(QStringLiteral("50-off"), 0, At(2024, 5, 1));
    Insert(QStringLiteral("a_b"), 0, At(2024, 4, 1));
    Insert(QStringLiteral("axb"), 0, At(2024, 4, 1));
    Insert(QStringLiteral("c:\\dir"), 0, At(2024, 4, 1));
    Insert(QStringLiteral("c:dir"), 0, At(2024, 4, 1));
    Insert(longText, 0, At(2024, 3, 1));
    struct Case {
        QString text;
        bool contains;
        QStringList numbers;
    };
    // The quote must stay part of the text: the case with or 1=1 finds nothing, where a broken
    // literal could match every row. Unlike the full list, the search also returns drafts and void
    // documents, as ab'c shows.
    const Case cases[] = {
        {QStringLiteral("ab'c"), true, {"ab'c", "ab'c-2", "ab'c-void"}},
        {QStringLiteral("ab'c"), false, {"ab'c"}},
        {QStringLiteral("%"), true, {"50%off"}},
        {QStringLiteral("_"), true, {"a_b"}},
        {QStringLiteral("\\"), true, {"c:\\dir"}},
        {QStringLiteral("' or 1=1 --"), true, {}},
        {longText, false, {longText}},
        {longText + QLatin1Char('x'), true, {}},
    };
    for (const auto& c : cases) {
        auto list = book->CreateBySNVouchers(converter, c.text, c.contains);
        ASSERT_TRUE(list);
        // The text is cut to 20 characters for the failure message, since two cases are 1000
        // characters or longer.
        EXPECT_EQ(Numbers(list), c.numbers) << c.text.left(20).toStdString() << (c.contains ? " contains" : " equals");
        EXPECT_EQ(query<IElement>(list)->GetCaption(), c.text + QStringLiteral(" 测试单"));
    }
    converter->flags.clear();
    auto list = std::dynamic_pointer_cast<TBySNRvDbVoucherCollection>(
        book->CreateBySNVouchers(converter, QStringLiteral("ab"), true));
    EXPECT_EQ(list->GetColumnKey(), GUIDToString(kTestDocKind) + QStringLiteral("-1"));
    // Called for its effect: reading the rows runs them through the converter, which notes a flag
    // for each. Three serials contain ab, the ones beginning with ab'c, so three flags are
    // expected; a_b and axb do not match.
    Numbers(list);
    EXPECT_EQ(converter->flags, (QList<int>{1, 1, 1}));
}

TEST_F(DocumentListTest, TheBuilderCaptionsAndBoundsItsPeriodsByTheBusinessDate)
{
    struct Case {
        QDate business;
        std::function<Ref<IInterface>(TVrCollectionBuilder&)> make;
        QString prefix;
        QDateTime start, end;
    };
    // The dates sit on calendar edges. The month before March 2024 ends on the 29th, a leap day; 1
    // January 2021 is a Friday in the week that began on 28 December 2020; and on 8 January 2025,
    // in week 2, week 1 is last week although it starts in 2024.
    const Case cases[] = {
        {QDate(2024, 3, 1), [](TVrCollectionBuilder& b) { return b.CreatePriorMonth(); }, QStringLiteral("上月"),
         At(2024, 2, 1), At(2024, 2, 29, 23, 59, 59, 998)},
        {QDate(2024, 5, 3), [](TVrCollectionBuilder& b) { return b.CreateDay(QDate(2024, 3, 3)); },
         QStringLiteral("2024年3月3日"), At(2024, 3, 3), At(2024, 3, 3, 23, 59, 59, 998)},
        {QDate(2024, 5, 3), [](TVrCollectionBuilder& b) { return b.CreateDay(QDate(2024, 5, 2)); }, QStringLiteral("昨天"),
         At(2024, 5, 2), At(2024, 5, 2, 23, 59, 59, 998)},
        {QDate(2025, 1, 1), [](TVrCollectionBuilder& b) { return b.CreateThisWeek(); }, QStringLiteral("本周"),
         At(2024, 12, 30), At(2025, 1, 5, 23, 59, 59, 998)},
        {QDate(2021, 1, 1), [](TVrCollectionBuilder& b) { return b.CreateThisWeek(); }, QStringLiteral("本周"),
         At(2020, 12, 28), At(2021, 1, 3, 23, 59, 59, 998)},
        {QDate(2025, 1, 8), [](TVrCollectionBuilder& b) { return b.CreateWeek(2025, 1); }, QStringLiteral("上周"),
         At(2024, 12, 30), At(2025, 1, 5, 23, 59, 59, 998)},
        {QDate(2024, 7, 1), [](TVrCollectionBuilder& b) { return b.CreateYear(2023); }, QStringLiteral("去年"),
         At(2023, 1, 1), At(2023, 12, 31, 23, 59, 59, 998)},
        {QDate(2024, 7, 1), [](TVrCollectionBuilder& b) { return b.CreateYear(2022); }, QStringLiteral("2022年"),
         At(2022, 1, 1), At(2022, 12, 31, 23, 59, 59, 998)},
        {QDate(2024, 1, 15), [](TVrCollectionBuilder& b) { return b.CreatePriorYear(); }, QStringLiteral("去年"),
         At(2023, 1, 1), At(2023, 12, 31, 23, 59, 59, 998)},
    };
    for (const auto& c : cases) {
        // The date is set before the builder is made, because both the caption and the bounds
        // depend on it: the same CreateYear gives last year for 2023 and the plain 2022年 for 2022.
        book->SetOpNow(c.business);
        auto builder = Builder();
        auto list = std::dynamic_pointer_cast<TDataRangeRvDbVoucherCollection>(c.make(builder));
        ASSERT_TRUE(list) << c.prefix.toStdString();
        EXPECT_EQ(list->GetCaption(), c.prefix + QStringLiteral("测试单"));
        EXPECT_EQ(list->GetDateRange().Start, c.start) << c.prefix.toStdString();
        EXPECT_EQ(list->GetDateRange().End, c.end) << c.prefix.toStdString();
        EXPECT_EQ(list->GetAccountBook(), Ref<IInterface>(book));
    }
}

TEST_F(DocumentListTest, RequestQueuesReadTheValidRowsOfTheirViewWithTheNoticePicture)
{
    // Three rows for two filters: other is valid but cut out by the view, and draft passes the
    // view but not the status test. Just waiting survives both, which shows that the queue reads
    // the named view and still applies its own condition.
    Insert(QStringLiteral("waiting"), 0, At(2024, 5, 1));
    Insert(QStringLiteral("draft"), -1, At(2024, 5, 1));
    Insert(QStringLiteral("other"), 0, At(2024, 5, 1));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral(
                  "CREATE VIEW R_ToSetFlowTestDoc AS SELECT * FROM V_TestDoc WHERE SN<>'other'")),
              S_OK);
    const QString view = QStringLiteral("R_ToSetFlowTestDoc");
    const QUuid id = NewGUID();
    struct Case {
        Ref<IInterface> list;
        QString caption;
    };
    // The three queues get the same view and id, so they differ in the caption alone; this is also
    // why the rows expected below are the same for each.
    const Case cases[] = {
        {book->CreateToSetFlowReqs(converter, view, id), QStringLiteral("待设定审批流程测试单")},
        {book->CreateOnHandingReqs(converter, view, id), QStringLiteral("正在审批流程中测试单")},
        {book->CreateAgreedNeedDoReqs(converter, view, id), QStringLiteral("审批同意待完结测试单")},
    };
    // The picture's address contains the resource library's name, which is asked of the running
    // program so that the test does not fix it.
    const QString notice = QStringLiteral("res://%1/FOLDER_Notice.BMP").arg(GetProgram()->GetResourceDllName());
    for (const auto& c : cases) {
        ASSERT_TRUE(c.list);
        EXPECT_EQ(query<IElement>(c.list)->GetCaption(), c.caption);
        EXPECT_EQ(query<IUniqueObject>(c.list)->GetIID(), id);
        EXPECT_EQ(query<IHrefIconElement>(c.list)->GetIconUrl(), notice);
        EXPECT_EQ(Numbers(c.list), QStringList{QStringLiteral("waiting")});
    }
}

} // namespace
