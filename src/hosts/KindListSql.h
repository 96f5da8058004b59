// The statements of a list of one kind over its view: its rows by a
// condition, newest first, and their count.
#pragma once

#include <QString>

inline QString KindListSelectSql(const QString& fieldList, const QString& view, const QString& where)
{
    return QStringLiteral("select ") + fieldList + QStringLiteral(" From ") + view + QStringLiteral(" Where ") + where
        + QStringLiteral(" order by VrDate desc  ,EstablishTime desc;");
}

inline QString KindListCountSql(const QString& view, const QString& where)
{
    return QStringLiteral("select Count(1) From ") + view + QStringLiteral(" Where ") + where + QLatin1Char(';');
}

// "(status in (0,-3,-4,1))": the valid statuses of a list.
inline QString KindListValidStatus()
{
    return QStringLiteral("(status in (%1,%2,%3,%4))").arg(0).arg(-3).arg(-4).arg(1);
}
