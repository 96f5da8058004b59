// The caption prefixes of period lists by the business date: "本日"/"昨天",
// "本周"/"上周", "本月"/"上月", "本年"/"去年", or the period written out.
#pragma once

#include <QDate>
#include <QString>

#include "core/Interface.h"

struct TPeriodPrefix {
    // The book's business date; the computer's date without a book.
    static QDate BusinessDate(const Ref<IInterface>& book);
    static QString Day(const QDate& day, const QDate& business);
    // An ISO week of a week-numbering year.
    static QString Week(int year, int week, const QDate& business);
    static QString Month(int year, int month, const QDate& business);
    static QString Year(int year, const QDate& business);
};
