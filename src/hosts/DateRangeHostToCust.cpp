/*
 * Passes the IID to the base list and keeps the range, whose two end dates the hint prints without
 * their times.
 */
#include "hosts/DateRangeHostToCust.h"

#include "core/FormatRoutines.h"

TDateRangeHostToCust::TDateRangeHostToCust(const TDateRange& range, const QString& prefix, const QUuid& id)
    : TBetweenandHostToCust(id), range_(range), prefix_(prefix)
{
}

QString TDateRangeHostToCust::GetHint()
{
    return QStringLiteral("From %1 To %2").arg(ShortDateText(range_.Start.date()), ShortDateText(range_.End.date()));
}
