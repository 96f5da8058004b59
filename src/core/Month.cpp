/*
 * Computes with a year and month number by way of the QDate of day 1, whose validity check catches
 * a month outside 1 to 12.
 */
#include "core/Month.h"

#include <QDate>

QString TMonth::GetCaption()
{
    return QStringLiteral("%1年 %2月").arg(year_).arg(month_);
}

void TMonth::GetDateRange(QDateTime& start, QDateTime& end)
{
    const QDate first(year_, month_, 1);
    if (!first.isValid()) {
        start = QDateTime();
        end = QDateTime();
        return;
    }
    start = QDateTime(first, QTime(0, 0));
    // For February 2011 daysInMonth gives 28, so the end falls on 2011-02-28.
    end = QDateTime(QDate(year_, month_, first.daysInMonth()), QTime(23, 59, 59, 998));
}

Ref<IMonth> TMonth::AddMonths(int n)
{
    const QDate first(year_, month_, 1);
    if (!first.isValid())
        return nullptr;
    // Starting from day 1, addMonths never has to shorten the day: 2011-11 plus 3 gives 2012-02.
    const QDate moved = first.addMonths(n);
    return std::make_shared<TMonth>(moved.year(), moved.month());
}
