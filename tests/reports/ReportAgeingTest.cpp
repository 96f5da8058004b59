// The ages of the receivables and payables lists: whole days from the due
// date to the business date, months of 30.4375 and years of 365.25 days, and
// the age texts at their strict boundaries (calendar months added with the
// day clipped to the month's end, leap days included); a settled amount is in
// period, an open one without a due date is not aged at all. And the storage
// times of the stock lines.
#include <gtest/gtest.h>

#include "reports/ReportAgeing.h"
#include "support/TestText.h"

namespace {

QDateTime At(int y, int m, int d, int hour = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

} // namespace

TEST(ReportAgeing, AgesAtTheirStrictBoundaries)
{
    struct Case {
        const char* what;
        QDateTime due;
        QDate today;
        const char* text;
        int days, months, years;
    } cases[] = {
        {"due today", At(2024, 3, 15), {2024, 3, 15}, "期内", 0, 0, 0},
        {"due later today", At(2024, 3, 15, 18), {2024, 3, 15}, "期内", 0, 0, 0},
        {"one day late", At(2024, 3, 14, 23), {2024, 3, 15}, "1月内", 1, 0, 0},
        {"a month less a day", At(2024, 2, 16), {2024, 3, 15}, "1月内", 28, 0, 0},
        {"exactly a month", At(2024, 2, 15), {2024, 3, 15}, "6月内", 29, 0, 0},
        {"the 31st in a 30-day month", At(2023, 3, 31), {2023, 4, 30}, "6月内", 30, 0, 0},
        {"the 31st, a day before", At(2023, 3, 31), {2023, 4, 29}, "1月内", 29, 0, 0},
        {"the 31st in a leap February", At(2024, 1, 31), {2024, 2, 29}, "6月内", 29, 0, 0},
        {"the 31st, a day before the leap day", At(2024, 1, 31), {2024, 2, 28}, "1月内", 28, 0, 0},
        {"six months", At(2023, 9, 15), {2024, 3, 15}, "6-12月", 182, 5, 0},
        {"a leap day plus a year", At(2024, 2, 29), {2025, 2, 28}, "1-2年", 365, 11, 0},
        {"a leap day, a day short of a year", At(2024, 2, 29), {2025, 2, 27}, "6-12月", 364, 11, 0},
        {"twelve months", At(2023, 3, 15), {2024, 3, 15}, "1-2年", 366, 12, 1},
        {"a day short of two years", At(2022, 3, 16), {2024, 3, 15}, "1-2年", 730, 23, 1},
        {"two years", At(2022, 3, 15), {2024, 3, 15}, "2年以上", 731, 24, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TReportAgeing age = TReportAgeing::Of(Currency::FromInt(100), c.today, c.due);
        EXPECT_TRUE(age.Filled);
        EXPECT_EQ(U(age.Text), U(QString::fromUtf8(c.text)));
        EXPECT_EQ(age.Days, c.days);
        EXPECT_EQ(age.Months, c.months);
        EXPECT_EQ(age.Years, c.years);
    }
}

TEST(ReportAgeing, SettledAmountsAreInPeriodAndOpenOnesWithoutDueDateAreNotAged)
{
    const QDate today(2024, 3, 15);
    const TReportAgeing settled = TReportAgeing::Of(Currency(), today, At(2020, 1, 1));
    EXPECT_EQ(U(settled.Text), U(QStringLiteral("期内")));
    EXPECT_EQ(settled.DaysCell(), QVariant(0));
    const TReportAgeing overpaid = TReportAgeing::Of(Currency::FromInt(-5), today, QDateTime());
    EXPECT_EQ(U(overpaid.Text), U(QStringLiteral("期内")));
    for (const QDateTime& none : {QDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0))}) {
        const TReportAgeing open = TReportAgeing::Of(Currency::FromInt(100), today, none);
        EXPECT_FALSE(open.Filled);
        EXPECT_TRUE(open.Text.isEmpty()) << "never 2年以上";
        EXPECT_EQ(open.DaysCell(), QVariant(QString()));
        EXPECT_EQ(open.YearsCell(), QVariant(QString()));
    }
}

TEST(ReportAgeing, StorageTimesCountFromTheMoment)
{
    const QDateTime now = At(2024, 3, 15, 10);
    const TReportDuration stored = TReportDuration::Between(now, now.addDays(-400));
    EXPECT_EQ(stored.Days, 400);
    EXPECT_EQ(stored.Months, 13);
    EXPECT_EQ(stored.Years, 1);
    const TReportDuration hours = TReportDuration::Between(now, now.addSecs(-23 * 3600));
    EXPECT_EQ(hours.Days, 0);
}
