/*
 * Computes the first and last moments of calendar periods and words the distance between two
 * moments. The routines taking a moment reduce it to its date; each period is then settled as a
 * first and a last day, which RangeOfDays turns into times. Dates that do not exist give an empty
 * range instead of an error.
 */
#include "core/DateRanges.h"

#include <cstdlib>

namespace {

TDateRange RangeOfDays(const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid())
        return {};
    // startOfDay gives the first moment that exists, which is later than 00:00 where a clock
    // change skips midnight.
    return {first.startOfDay(), EndOfDayTime(last)};
}

QDate MondayOf(const QDate& d)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Thursday moves back 1 - 4 = -3 days.
    return d.addDays(1 - d.dayOfWeek());
}

}  // namespace

QDateTime EndOfDayTime(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QDateTime(date, QTime(23, 59, 59, 998));
}

QDateTime EndOfDayTime(const QDateTime& moment)
{
    return EndOfDayTime(moment.date());
}

TDateRange DayRangeOf(const QDateTime& moment)
{
    return RangeOfDays(moment.date(), moment.date());
}

TDateRange WeekRangeOf(const QDateTime& moment)
{
    const QDate d = moment.date();
    if (!d.isValid())
        return {};
    // The week may cross a year's end: Wednesday 1 January 2025 gives 30 December 2024 to 5
    // January 2025.
    const QDate monday = MondayOf(d);
    return RangeOfDays(monday, monday.addDays(6));
}

TDateRange MonthRangeOf(const QDateTime& moment)
{
    const QDate d = moment.date();
    if (!d.isValid())
        return {};
    return MonthRange(d.year(), d.month());
}

TDateRange YearRangeOf(const QDateTime& moment)
{
    const QDate d = moment.date();
    if (!d.isValid())
        return {};
    return YearRange(d.year());
}

TDateRange WeekRangeOfYear(int year, int week)
{
    // 4 January always lies in week 1; 28 December always in the last week.
    const QDate jan4(year, 1, 4);
    const QDate dec28(year, 12, 28);
    if (!jan4.isValid() || !dec28.isValid() || week < 1 || week > dec28.weekNumber())
        return {};
    // For week 53 of 2020, 4 January lies in the week of Monday 30 December 2019, and 364 days
    // later is 28 December 2020.
    const QDate monday = MondayOf(jan4).addDays(7 * (week - 1));
    return RangeOfDays(monday, monday.addDays(6));
}

TDateRange MonthRange(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    return RangeOfDays(first, first.addDays(first.daysInMonth() - 1));
}

TDateRange YearRange(int year)
{
    // A year that QDate refuses makes both dates invalid, which RangeOfDays turns into the empty
    // range.
    return RangeOfDays(QDate(year, 1, 1), QDate(year, 12, 31));
}

QString FormatElapsedTime(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid() || !b.isValid())
        return QStringLiteral("0 秒");
    const qint64 ms = std::llabs(a.msecsTo(b));
    constexpr qint64 second = 1000;
    constexpr qint64 minute = 60 * second;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    constexpr qint64 week = 7 * day;
    // An average month of 30.4375 days, in milliseconds exactly.
    constexpr qint64 month = 304375 * day / 10000;
    // Units are tried from the largest down and fractions are cut off: 31 days read "1 月", but 30
    // days fall short of a month and read "4 周".
    if (ms >= month)
        return QStringLiteral("%1 月").arg(ms / month);
    if (ms >= week)
        return QStringLiteral("%1 周").arg(ms / week);
    if (ms >= day)
        return QStringLiteral("%1 天").arg(ms / day);
    if (ms >= hour)
        return QStringLiteral("%1 小时").arg(ms / hour);
    if (ms >= minute)
        return QStringLiteral("%1 分钟").arg(ms / minute);
    return QStringLiteral("%1 秒").arg(ms / second);
}
