/*
 * Turns a period into a list or chart element tied to the account book. The methods for current
 * and prior periods reduce the business date to a day, or to a year with a week or month, and pass
 * it to the general method. That one works out the caption prefix and the date range, and Range
 * and Bound finish the list; charts take their period in the constructor and go straight to Bound.
 * Converter and AccountBook are read at the moment of the call, so they must be set before it.
 */
#include "data/VrCollectionBuilder.h"

#include "core/AccountBookElement.h"
#include "data/PeriodPrefix.h"
#include "core/Guid.h"
#include "data/AllRvDbVoucherCollection.h"
#include "data/BetweenAndRvDbVoucherCollection.h"
#include "data/DataLog.h"
#include "data/QueryDateRangeRvParamVoucherView.h"
#include "data/RvVoucherChart.h"

QDate TVrCollectionBuilder::BusinessDate() const
{
    return TPeriodPrefix::BusinessDate(AccountBook);
}

Ref<IInterface> TVrCollectionBuilder::Bound(const Ref<IInterface>& element) const
{
    // An element that does not take a book is returned as it is, without an error.
    if (auto link = query<IAccountBookSyntax>(element))
        link->SetAccountBook(AccountBook);
    return element;
}

Ref<IInterface> TVrCollectionBuilder::Range(const Ref<IInterface>& list, const TDateRange& range,
                                           const QString& prefix) const
{
    // Range and prefix are set before the book is bound, so the list already has its period when
    // the book arrives. A list of another class passes through without either.
    if (auto* ranged = dynamic_cast<TDataRangeRvDbVoucherCollection*>(list.get())) {
        ranged->Range = range;
        ranged->CaptionPrefix = prefix;
    }
    return Bound(list);
}

Ref<IInterface> TVrCollectionBuilder::CreateAll()
{
    return Bound(std::make_shared<TAllRvDbVoucherCollection>(Converter, ListIID));
}

Ref<IInterface> TVrCollectionBuilder::CreateDay(const QDate& day)
{
    // The prefix is worked out once, against the business date of this moment, and stored as text
    // in the list.
    const QString prefix = TPeriodPrefix::Day(day, BusinessDate());
    return Range(std::make_shared<TDayRangeRvDbVoucherCollection>(Converter), DayRangeOf(day.startOfDay()), prefix);
}

Ref<IInterface> TVrCollectionBuilder::CreateWeek(int year, int week)
{
    const QString prefix = TPeriodPrefix::Week(year, week, BusinessDate());
    return Range(std::make_shared<TWeekRangeRvDbVoucherCollection>(Converter), WeekRangeOfYear(year, week), prefix);
}

Ref<IInterface> TVrCollectionBuilder::CreateMonth(int year, int month)
{
    const QString prefix = TPeriodPrefix::Month(year, month, BusinessDate());
    return Range(std::make_shared<TMonthRangeRvDbVoucherCollection>(Converter), MonthRange(year, month), prefix);
}

Ref<IInterface> TVrCollectionBuilder::CreateYear(int year)
{
    const QString prefix = TPeriodPrefix::Year(year, BusinessDate());
    return Range(std::make_shared<TYearRangeRvDbVoucherCollection>(Converter), YearRange(year), prefix);
}

Ref<IInterface> TVrCollectionBuilder::CreateToday()
{
    return CreateDay(BusinessDate());
}

Ref<IInterface> TVrCollectionBuilder::CreateThisWeek()
{
    int year = 0;
    // The year must come from weekNumber and not from the date: 1 January 2021 lies in week 53 of
    // 2020, so this asks for week 53 of 2020 and not of 2021.
    const int week = BusinessDate().weekNumber(&year);
    return CreateWeek(year, week);
}

Ref<IInterface> TVrCollectionBuilder::CreateThisMonth()
{
    const QDate day = BusinessDate();
    return CreateMonth(day.year(), day.month());
}

Ref<IInterface> TVrCollectionBuilder::CreatePriorMonth()
{
    // addMonths handles both edges: 15 January 2024 becomes 15 December 2023, and 31 March is cut
    // to the last day of February, so the month is the prior one in each case.
    const QDate day = BusinessDate().addMonths(-1);
    return CreateMonth(day.year(), day.month());
}

Ref<IInterface> TVrCollectionBuilder::CreateThisYear()
{
    return CreateYear(BusinessDate().year());
}

Ref<IInterface> TVrCollectionBuilder::CreatePriorYear()
{
    // 29 February 2024 becomes 28 February 2023, which still gives 2023.
    return CreateYear(BusinessDate().addMonths(-12).year());
}

Ref<IInterface> TVrCollectionBuilder::CreateQueryView()
{
    return Bound(std::make_shared<TQueryDateRangeRvParamVoucherView>(Converter));
}

Ref<IInterface> TVrCollectionBuilder::CreateYearChart()
{
    auto chart = std::make_shared<TRvYChart>();
    // The converter is set before Bound, so the chart has it by the time it gets the book.
    chart->SetConverter(Converter);
    return Bound(chart);
}

Ref<IInterface> TVrCollectionBuilder::CreateYearMonthChart(int year)
{
    auto chart = std::make_shared<TRvYMChart>(year);
    chart->SetConverter(Converter);
    return Bound(chart);
}

Ref<IInterface> TVrCollectionBuilder::CreateThisYearMonthChart()
{
    return CreateYearMonthChart(BusinessDate().year());
}

Ref<IInterface> TVrCollectionBuilder::CreateMonthDayChart(int year, int month)
{
    auto chart = std::make_shared<TRvYMDChart>(year, month);
    chart->SetConverter(Converter);
    return Bound(chart);
}

Ref<IInterface> TVrCollectionBuilder::CreateWeekDayChart(int year, int week)
{
    auto chart = std::make_shared<TRvYWDChart>(year, week);
    chart->SetConverter(Converter);
    return Bound(chart);
}

