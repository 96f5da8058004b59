/*
 * Words a day, week, month or year as seen from a business date: the current period and the one
 * before get a name of their own, others their numbers.
 */
#include "data/PeriodPrefix.h"

#include "core/AccountBookElement.h"

QDate TPeriodPrefix::BusinessDate(const Ref<IInterface>& book)
{
    auto dated = query<IOrvikAccountBookElement>(book);
    const QDate day = dated ? dated->GetOpNow() : QDate();
    // Without a dated book, or when its date is invalid, the system's date stands in.
    return day.isValid() ? day : QDate::currentDate();
}

QString TPeriodPrefix::Day(const QDate& day, const QDate& business)
{
    if (day == business)
        return QStringLiteral("本日");
    if (day == business.addDays(-1))
        return QStringLiteral("昨天");
    return QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
}

QString TPeriodPrefix::Week(int year, int week, const QDate& business)
{
    int thisYear = 0, lastYear = 0;
    // weekNumber also gives the ISO year the week belongs to, which can differ from the calendar
    // year: 2024-12-30 lies in week 1 of 2025. `year` must be counted the same way.
    const int thisWeek = business.weekNumber(&thisYear);
    // Going back seven days instead of taking 1 from the number handles the turn of the year: from
    // week 1 of 2025 it reaches week 52 of 2024.
    const int lastWeek = business.addDays(-7).weekNumber(&lastYear);
    if (year == thisYear && week == thisWeek)
        return QStringLiteral("本周");
    if (year == lastYear && week == lastWeek)
        return QStringLiteral("上周");
    return QStringLiteral("%1年%2周").arg(year).arg(week);
}

QString TPeriodPrefix::Month(int year, int month, const QDate& business)
{
    // addMonths crosses the year and shortens the day where needed: January leads to last
    // December, 2024-03-31 to 2024-02-29.
    const QDate prior = business.addMonths(-1);
    if (year == business.year() && month == business.month())
        return QStringLiteral("本月");
    if (year == prior.year() && month == prior.month())
        return QStringLiteral("上月");
    return QStringLiteral("%1年%2月").arg(year).arg(month);
}

QString TPeriodPrefix::Year(int year, const QDate& business)
{
    if (year == business.year())
        return QStringLiteral("本年");
    if (year == business.year() - 1)
        return QStringLiteral("去年");
    return QStringLiteral("%1年").arg(year);
}
