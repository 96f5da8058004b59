/*
 * Creates the lists of one kind for a given period and binds each to the account book. The methods
 * for today, this week, this month, the month before and this year work out their period from
 * BusinessDate and pass it to the matching range method. That one forms the caption prefix and the
 * date range, makes the collection with the shared Converter and returns it through Bound.
 */
#include "data/ElementCollectionBuilder.h"

#include "core/AccountBookElement.h"
#include "data/PeriodPrefix.h"
#include "data/QueryDateRangeRvParamElementView.h"
#include "data/RvDbElementCollection.h"
#include "data/YMRvChart.h"

QDate TElementCollectionBuilder::BusinessDate() const
{
    return TPeriodPrefix::BusinessDate(AccountBook);
}

Ref<IInterface> TElementCollectionBuilder::Bound(const Ref<IInterface>& list) const
{
    // A list that does not offer IAccountBookSyntax is returned unchanged, without a book.
    if (auto link = query<IAccountBookSyntax>(list))
        link->SetAccountBook(AccountBook);
    return list;
}

Ref<IInterface> TElementCollectionBuilder::CreateAll()
{
    return Bound(std::make_shared<TAllRvDbElementCollection>(Converter, TypeIID));
}

Ref<IInterface> TElementCollectionBuilder::CreateToday()
{
    return CreateDayRange(BusinessDate());
}

Ref<IInterface> TElementCollectionBuilder::CreateThisWeek()
{
    int year = 0;
    // The year must come from weekNumber, not from the date, because ISO weeks cross the turn of
    // the year: 1 January 2021 lies in week 53 of 2020.
    const int week = BusinessDate().weekNumber(&year);
    return CreateWeekRange(year, week);
}

Ref<IInterface> TElementCollectionBuilder::CreateThisMonth()
{
    const QDate day = BusinessDate();
    return CreateMonthRange(day.year(), day.month());
}

Ref<IInterface> TElementCollectionBuilder::CreatePriorMonth()
{
    // QDate handles the year change and short months: 15 January 2024 gives December 2023, and 31
    // March 2024 gives 29 February, so the month is always the one before.
    const QDate day = BusinessDate().addMonths(-1);
    return CreateMonthRange(day.year(), day.month());
}

Ref<IInterface> TElementCollectionBuilder::CreateThisYear()
{
    return CreateYearRange(BusinessDate().year());
}

Ref<IInterface> TElementCollectionBuilder::CreateQueryView()
{
    return Bound(std::make_shared<TQueryDateRangeRvParamElementView>(Converter));
}

Ref<IInterface> TElementCollectionBuilder::CreateDayRange(const QDate& day)
{
    // The business date is passed along so that the prefix can be worded relative to it.
    const QString prefix = TPeriodPrefix::Day(day, BusinessDate());
    return Bound(std::make_shared<TDayRangeRvDbElementCollection>(Converter, DayRangeOf(day.startOfDay()), prefix, TypeIID));
}

Ref<IInterface> TElementCollectionBuilder::CreateWeekRange(int year, int week)
{
    const QString prefix = TPeriodPrefix::Week(year, week, BusinessDate());
    return Bound(std::make_shared<TWeekRangeRvDbElementCollection>(Converter, WeekRangeOfYear(year, week), prefix, TypeIID));
}

Ref<IInterface> TElementCollectionBuilder::CreateMonthRange(int year, int month)
{
    const QString prefix = TPeriodPrefix::Month(year, month, BusinessDate());
    return Bound(std::make_shared<TMonthRangeRvElementVoucherCollection>(Converter, MonthRange(year, month), prefix, TypeIID));
}

Ref<IInterface> TElementCollectionBuilder::CreateYearRange(int year)
{
    const QString prefix = TPeriodPrefix::Year(year, BusinessDate());
    return Bound(std::make_shared<TYearRangeRvDbElementCollection>(Converter, YearRange(year), prefix, TypeIID));
}

Ref<IInterface> TElementCollectionBuilder::CreateYearChart(int year)
{
    return Bound(std::make_shared<TYMRvChart>(Converter, year));
}
