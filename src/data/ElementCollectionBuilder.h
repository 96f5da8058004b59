// Makes the lists of one kind of basic data or log (a day, a week, a month, a
// year, all rows, the year query and the monthly count), each bound to the
// builder's account book. Periods are taken from the book's business date.
#pragma once

#include <QDate>

#include "core/DateRanges.h"
#include "data/ElementConvert.h"
#include "data/KindNavBar.h"

struct TElementCollectionBuilder {
    // The IID of the list made; a null GUID gives each list a fresh one.
    QUuid TypeIID;
    Ref<IElementConvert> Converter;
    Ref<IInterface> AccountBook;

    Ref<IInterface> CreateAll();
    // The day, ISO week, month, month before and year of the business date.
    Ref<IInterface> CreateToday();
    Ref<IInterface> CreateThisWeek();
    Ref<IInterface> CreateThisMonth();
    Ref<IInterface> CreatePriorMonth();
    Ref<IInterface> CreateThisYear();
    // The "X 年" entry that asks for a year (always a fresh IID).
    Ref<IInterface> CreateQueryView();
    // "本日", "昨天" or "%d年%d月%d日", and the kind's caption.
    Ref<IInterface> CreateDayRange(const QDate& day);
    // "本周", "上周" or "%d年%d周" (ISO week-numbering year and week).
    Ref<IInterface> CreateWeekRange(int year, int week);
    // "本月", "上月" or "%d年%d月".
    Ref<IInterface> CreateMonthRange(int year, int month);
    // "本年", "去年" or "%d年".
    Ref<IInterface> CreateYearRange(int year);
    // The monthly count of a year (always a fresh IID).
    Ref<IInterface> CreateYearChart(int year);

    // The book's business date; today without a book.
    QDate BusinessDate() const;

private:
    Ref<IInterface> Bound(const Ref<IInterface>& list) const;
};

using TElementNavBar = TKindNavBar<TElementCollectionBuilder, IElementConvert>;
