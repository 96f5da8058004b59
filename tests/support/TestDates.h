// A local date-time written out in its parts, for readable test tables.
#pragma once

#include <QDateTime>

inline QDateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}
