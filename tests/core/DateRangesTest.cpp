// Day, week, month and year ranges, and elapsed-time texts.
#include <gtest/gtest.h>

#include "core/DateRanges.h"
#include "support/TestDates.h"

namespace {

// "yyyy-MM-dd hh:mm:ss.zzz .. yyyy-MM-dd hh:mm:ss.zzz", readable in failures.
std::string RangeText(const TDateRange& r)
{
    // The tables below expect this word for refused input, so one text comparison covers both
    // valid and invalid ranges.
    if (!r.IsValid())
        return "invalid";
    const QString f = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
    return (r.Start.toString(f) + QStringLiteral(" .. ") + r.End.toString(f)).toStdString();
}

TEST(DateRanges, EndOfDayIsOneMillisecondBeforeTheLast)
{
    // The last millisecond of the day would be .999; the range end stays at .998. The QDate and
    // the QDateTime overloads must agree, whatever the time of day passed in.
    EXPECT_EQ(EndOfDayTime(QDate(2024, 2, 29)), At(2024, 2, 29, 23, 59, 59, 998));
    EXPECT_EQ(EndOfDayTime(At(2024, 2, 29, 13, 5)), At(2024, 2, 29, 23, 59, 59, 998));
    EXPECT_FALSE(EndOfDayTime(QDate()).isValid());
}

TEST(DateRanges, RangesThatHoldAMoment)
{
    struct Case {
        const char* name;
        TDateRange range;
        const char* expected;
    };
    // The Sunday moment at 23:59:59.999 is later than the End of its own range, yet it still
    // selects that week: the range follows from the date, not from a comparison with End. 1
    // January 2025 is a Wednesday, so its week reaches back to Monday 30 December 2024.
    const Case cases[] = {
        {"day", DayRangeOf(At(2024, 3, 10, 15, 30)), "2024-03-10 00:00:00.000 .. 2024-03-10 23:59:59.998"},
        // 10 March 2024 is a Sunday: its week began on Monday the 4th.
        {"week of a Sunday", WeekRangeOf(At(2024, 3, 10, 23, 59, 59, 999)),
         "2024-03-04 00:00:00.000 .. 2024-03-10 23:59:59.998"},
        {"week of a Monday", WeekRangeOf(At(2024, 3, 4)), "2024-03-04 00:00:00.000 .. 2024-03-10 23:59:59.998"},
        {"week across the year end", WeekRangeOf(At(2025, 1, 1)),
         "2024-12-30 00:00:00.000 .. 2025-01-05 23:59:59.998"},
        {"month", MonthRangeOf(At(2024, 2, 15, 8)), "2024-02-01 00:00:00.000 .. 2024-02-29 23:59:59.998"},
        {"month of a common year", MonthRangeOf(At(2023, 2, 1)),
         "2023-02-01 00:00:00.000 .. 2023-02-28 23:59:59.998"},
        {"December", MonthRangeOf(At(2023, 12, 31, 23)), "2023-12-01 00:00:00.000 .. 2023-12-31 23:59:59.998"},
        {"year", YearRangeOf(At(2024, 7, 1)), "2024-01-01 00:00:00.000 .. 2024-12-31 23:59:59.998"},
        {"invalid moment", DayRangeOf(QDateTime()), "invalid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeText(c.range), c.expected) << c.name;
}

TEST(DateRanges, RangesGivenByNumbers)
{
    struct Case {
        const char* name;
        TDateRange range;
        const char* expected;
    };
    // ISO week 1 is the week that holds the year's first Thursday. 1 January 2021 is a Friday, so
    // week 1 starts on the 4th; 1 January 2026 is a Thursday, so week 1 starts on 29 December
    // 2025. Numbers a year does not have give an invalid range instead of rolling over into the
    // next year or month. 1900 has no leap day, since it divides by 100 but not by 400.
    const Case cases[] = {
        {"ISO week 1 of 2021", WeekRangeOfYear(2021, 1), "2021-01-04 00:00:00.000 .. 2021-01-10 23:59:59.998"},
        {"ISO week 1 of 2026 starts in 2025", WeekRangeOfYear(2026, 1),
         "2025-12-29 00:00:00.000 .. 2026-01-04 23:59:59.998"},
        {"2020 has a week 53", WeekRangeOfYear(2020, 53), "2020-12-28 00:00:00.000 .. 2021-01-03 23:59:59.998"},
        {"2021 has none", WeekRangeOfYear(2021, 53), "invalid"},
        {"week 0", WeekRangeOfYear(2021, 0), "invalid"},
        {"week 10 of 2024", WeekRangeOfYear(2024, 10), "2024-03-04 00:00:00.000 .. 2024-03-10 23:59:59.998"},
        {"leap February", MonthRange(2000, 2), "2000-02-01 00:00:00.000 .. 2000-02-29 23:59:59.998"},
        {"February of 1900", MonthRange(1900, 2), "1900-02-01 00:00:00.000 .. 1900-02-28 23:59:59.998"},
        {"month 13", MonthRange(2024, 13), "invalid"},
        {"month 0", MonthRange(2024, 0), "invalid"},
        {"year", YearRange(2023), "2023-01-01 00:00:00.000 .. 2023-12-31 23:59:59.998"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeText(c.range), c.expected) << c.name;
}

TEST(DateRanges, EveryWeekOfAYearIsMondayToSunday)
{
    for (int year = 2015; year <= 2030; ++year) {
        for (int week = 1; week <= 53; ++week) {
            const TDateRange r = WeekRangeOfYear(year, week);
            if (!r.IsValid()) {
                // Weeks 1 to 52 exist in every year, so only 53 may be missing. In this span 2015,
                // 2020 and 2026 have it.
                EXPECT_EQ(week, 53) << year;
                continue;
            }
            // weekNumber hands back the year the ISO week belongs to, which can differ from the
            // calendar year: 29 December 2025 is in week 1 of 2026. A week 53 wrongly granted to a
            // shorter year would show up here as week 1 of the next.
            int isoYear = 0;
            EXPECT_EQ(r.Start.date().weekNumber(&isoYear), week);
            EXPECT_EQ(isoYear, year);
            EXPECT_EQ(r.Start.date().dayOfWeek(), 1);
            EXPECT_EQ(r.End.date().dayOfWeek(), 7);
            // The End of a week, late on Sunday, must lead back to the same week, so the two ways
            // of making a range agree.
            EXPECT_EQ(WeekRangeOf(r.End), r);
        }
    }
}

TEST(FormatElapsedTime, LargestWholeUnit)
{
    const QDateTime base = At(2024, 1, 1, 12);
    struct Case {
        qint64 ms;
        const char* expected;
    };
    // The constants are qint64 because 30 days are already 2592000000 ms, more than a 32-bit int
    // holds.
    constexpr qint64 s = 1000, mi = 60 * s, h = 60 * mi, d = 24 * h;
    // The count is cut, not rounded: one millisecond short of a day is still 23 hours. The two
    // rows just above 30 days bracket the length of a month; the mean of 365.25 / 12 = 30.4375
    // days lies between them, and 61 / 30.4375 = 2.004 gives 2. Months are the largest unit, so
    // 400 days read as 13 months and not as a year.
    const Case cases[] = {
        {0, "0 秒"},
        {999, "0 秒"},
        {59 * s, "59 秒"},
        {60 * s, "1 分钟"},
        {59 * mi + 59 * s, "59 分钟"},
        {3 * h, "3 小时"},
        {d - 1, "23 小时"},
        {6 * d + 23 * h, "6 天"},
        {7 * d, "1 周"},
        {30 * d, "4 周"},
        {30 * d + 10 * h, "4 周"},   // 30.4167 days: not yet a month
        {30 * d + 11 * h, "1 月"},   // 30.4583 days
        {40 * d, "1 月"},
        {61 * d, "2 月"},
        {400 * d, "13 月"},
    };
    for (const Case& c : cases) {
        // addMSecs moves by elapsed time, so a clock change between the two moments does not alter
        // their distance.
        const QDateTime later = base.addMSecs(c.ms);
        EXPECT_EQ(FormatElapsedTime(base, later).toStdString(), c.expected) << c.ms;
        // The order of the arguments must not matter; the text carries no sign.
        EXPECT_EQ(FormatElapsedTime(later, base).toStdString(), c.expected) << "reversed " << c.ms;
    }
}

}  // namespace
