// How long an amount is overdue, as the receivables and payables lists show
// it: whole days, months of 30.4375 days and years of 365.25 days between the
// due date M and the business date D (both taken as whole days, so an amount
// due today is in period), and the age text by comparison with M plus 1, 6,
// 12 and 24 calendar months (the same day, or the month's last day when it
// is shorter): "期内", "1月内", "6月内", "6-12月", "1-2年", "2年以上". A
// settled amount is "期内" with 0 days; an open amount without a due date
// (none, or a date before 1900 such as the unset date 0) is not aged at all:
// its cells stay empty.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "core/Currency.h"

struct TReportAgeing {
    // False for an open amount without a due date (nothing to age).
    bool Filled = false;
    bool Overdue = false;
    int Days = 0;
    int Months = 0;
    int Years = 0;
    QString Text;

    // The age of `open` (nothing is overdue at or below 0) due on `due`, on
    // the business date `today`.
    static TReportAgeing Of(Currency open, const QDate& today, const QDateTime& due);
    // A due date the lists can use: valid and not before 1900.
    static bool IsDueDate(const QDateTime& due);

    // The cells of the overdue days, months and years (empty when not filled).
    QVariant DaysCell() const { return Filled ? QVariant(Days) : QVariant(QString()); }
    QVariant MonthsCell() const { return Filled ? QVariant(Months) : QVariant(QString()); }
    QVariant YearsCell() const { return Filled ? QVariant(Years) : QVariant(QString()); }
};

// A stretch of time as whole days, months of 30.4375 days and years of
// 365.25 days, truncated (the storage times of the stock lists).
struct TReportDuration {
    int Days = 0;
    int Months = 0;
    int Years = 0;
    // The absolute difference between the two moments.
    static TReportDuration Between(const QDateTime& a, const QDateTime& b);
};
