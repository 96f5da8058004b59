// Makes the lists and counting charts of one document kind for the current
// and prior periods of the book's business date, any day, ISO week, month
// or year, and the year query; every answer is new and bound to the
// builder's account book.
#pragma once

#include <QDate>
#include <functional>

#include "core/DateRanges.h"
#include "data/KindNavBar.h"
#include "data/RvInterfaces.h"

struct TVrCollectionBuilder {
    // The IID of the list made by CreateAll (null: a fresh one).
    QUuid ListIID;
    Ref<IVoucherConvert> Converter;
    Ref<IInterface> AccountBook;

    Ref<IInterface> CreateAll();
    // "本日", "昨天" or "%d年%d月%d日", followed by the kind.
    Ref<IInterface> CreateDay(const QDate& day);
    // ISO week of a week-numbering year: "本周", "上周" or "%d年%d周".
    Ref<IInterface> CreateWeek(int year, int week);
    // "本月", "上月" or "%d年%d月".
    Ref<IInterface> CreateMonth(int year, int month);
    // "本年", "去年" or "%d年".
    Ref<IInterface> CreateYear(int year);
    Ref<IInterface> CreateToday();
    Ref<IInterface> CreateThisWeek();
    Ref<IInterface> CreateThisMonth();
    Ref<IInterface> CreatePriorMonth();
    Ref<IInterface> CreateThisYear();
    Ref<IInterface> CreatePriorYear();
    // The "X 年" entry that asks for a year.
    Ref<IInterface> CreateQueryView();
    // Counting charts: per year, per month of a year, per day of a month or
    // of an ISO week.
    Ref<IInterface> CreateYearChart();
    Ref<IInterface> CreateYearMonthChart(int year);
    Ref<IInterface> CreateThisYearMonthChart();
    Ref<IInterface> CreateMonthDayChart(int year, int month);
    Ref<IInterface> CreateWeekDayChart(int year, int week);

    // The book's business date; the computer's date without a book.
    QDate BusinessDate() const;

private:
    Ref<IInterface> Bound(const Ref<IInterface>& element) const;
    Ref<IInterface> Range(const Ref<IInterface>& list, const TDateRange& range, const QString& prefix) const;
};

using TVrNavBar = TKindNavBar<TVrCollectionBuilder, IVoucherConvert>;
