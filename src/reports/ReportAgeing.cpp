/*
 * Computes overdue ages and storage times. Days, months and years are average-length counts, while
 * the age text compares calendar dates, so the two can differ: due 1 February and seen 1 March
 * 2023 gives 28 days and 0 months, yet the text is already "6月内".
 */
#include "reports/ReportAgeing.h"

#include <cstdlib>

namespace {

constexpr qint64 kMsPerDay = 86400000;

// Months of 30.4375 (487/16) days and years of 365.25 (1461/4) days in a
// count of milliseconds, truncated.
int MonthsOfMs(qint64 ms)
{
    // Integer arithmetic avoids rounding: 60 days give 960/487, so 1 month, and 61 days give
    // 976/487, so 2.
    return int(ms * 16 / (487 * kMsPerDay));
}

int YearsOfMs(qint64 ms)
{
    return int(ms * 4 / (1461 * kMsPerDay));
}

} // namespace

bool TReportAgeing::IsDueDate(const QDateTime& due)
{
    return due.isValid() && due.date().year() >= 1900;
}

TReportAgeing TReportAgeing::Of(Currency open, const QDate& today, const QDateTime& due)
{
    TReportAgeing age;
    if (open > Currency() && !IsDueDate(due))
        return age;
    age.Filled = true;
    age.Text = QStringLiteral("期内");
    const QDate m = due.date();
    // A settled amount leaves here before its possibly invalid due date is used for counting.
    if (open <= Currency() || today <= m)
        return age;
    age.Overdue = true;
    const qint64 days = m.daysTo(today);
    age.Days = int(days);
    age.Months = MonthsOfMs(days * kMsPerDay);
    age.Years = YearsOfMs(days * kMsPerDay);
    if (today < m.addMonths(1))
        age.Text = QStringLiteral("1月内");
    else if (today < m.addMonths(6))
        age.Text = QStringLiteral("6月内");
    else if (today < m.addMonths(12))
        age.Text = QStringLiteral("6-12月");
    else if (today < m.addMonths(24))
        age.Text = QStringLiteral("1-2年");
    else
        age.Text = QStringLiteral("2年以上");
    return age;
}

TReportDuration TReportDuration::Between(const QDateTime& a, const QDateTime& b)
{
    // The order of the moments does not matter; 36 hours count as 1 day either way.
    const qint64 ms = std::llabs(a.msecsTo(b));
    return {int(ms / kMsPerDay), MonthsOfMs(ms), YearsOfMs(ms)};
}
