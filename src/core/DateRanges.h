// Date ranges of a day, week, month and year, as filters and reports use
// them: from 00:00 of the first day to 23:59:59.998 of the last day (local
// time). Weeks run Monday to Sunday (ISO 8601).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

struct TDateRange {
    QDateTime Start;  // midnight of the first day
    QDateTime End;    // EndOfDayTime of the last day
    // False for the empty range that the number-based routines give for a
    // week, month or year that does not exist.
    bool IsValid() const { return Start.isValid() && End.isValid(); }
    bool operator==(const TDateRange&) const = default;
};

// 23:59:59.998 of the date's day: the end of the day less one millisecond.
QDateTime EndOfDayTime(const QDate& date);
QDateTime EndOfDayTime(const QDateTime& moment);

TDateRange DayRangeOf(const QDateTime& moment);
// Monday to Sunday of the ISO week that holds the moment.
TDateRange WeekRangeOf(const QDateTime& moment);
TDateRange MonthRangeOf(const QDateTime& moment);
TDateRange YearRangeOf(const QDateTime& moment);

// ISO week `week` of the week-numbering year `year`; an invalid range when
// the year has no such week.
TDateRange WeekRangeOfYear(int year, int week);
// An invalid range for a month outside 1..12 or a year Qt cannot hold.
TDateRange MonthRange(int year, int month);
TDateRange YearRange(int year);

// How far apart two moments are, in the largest whole unit that fits, in
// this order: months of 30.4375 days "%d 月", weeks "%d 周", days "%d 天",
// hours "%d 小时", minutes "%d 分钟", else seconds "%d 秒" (also "0 秒").
// The order of the two moments does not matter.
QString FormatElapsedTime(const QDateTime& a, const QDateTime& b);
