#include "data/ElementCollectionBuilder.h"

#include "core/AccountBookElement.h"
#include "data/QueryDateRangeRvParamElementView.h"
#include "data/RvDbElementCollection.h"
#include "data/YMRvChart.h"

QDate TElementCollectionBuilder::BusinessDate() const
{
    auto book = query<IOrvikAccountBookElement>(AccountBook);
    const QDate day = book ? book->GetOpNow() : QDate();
    return day.isValid() ? day : QDate::currentDate();
}

Ref<IInterface> TElementCollectionBuilder::Bound(const Ref<IInterface>& list) const
{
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
    const QDate business = BusinessDate();
    const QString prefix = day == business                ? QStringLiteral("本日")
                           : day == business.addDays(-1) ? QStringLiteral("昨天")
                                                         : QStringLiteral("%1年%2月%3日").arg(day.year()).arg(day.month()).arg(day.day());
    return Bound(std::make_shared<TDataRangeRvDbElementCollection>(Converter, DayRangeOf(day.startOfDay()), prefix, TypeIID));
}

Ref<IInterface> TElementCollectionBuilder::CreateWeekRange(int year, int week)
{
    int thisYear = 0, lastYear = 0;
    const QDate business = BusinessDate();
    const int thisWeek = business.weekNumber(&thisYear);
    const int lastWeek = business.addDays(-7).weekNumber(&lastYear);
    const QString prefix = year == thisYear && week == thisWeek   ? QStringLiteral("本周")
                           : year == lastYear && week == lastWeek ? QStringLiteral("上周")
                                                                  : QStringLiteral("%1年%2周").arg(year).arg(week);
    return Bound(std::make_shared<TDataRangeRvDbElementCollection>(Converter, WeekRangeOfYear(year, week), prefix, TypeIID));
}

Ref<IInterface> TElementCollectionBuilder::CreateMonthRange(int year, int month)
{
    const QDate business = BusinessDate();
    const QDate prior = business.addMonths(-1);
    const QString prefix = year == business.year() && month == business.month() ? QStringLiteral("本月")
                           : year == prior.year() && month == prior.month()     ? QStringLiteral("上月")
                                                                                : QStringLiteral("%1年%2月").arg(year).arg(month);
    return Bound(std::make_shared<TDataRangeRvDbElementCollection>(Converter, MonthRange(year, month), prefix, TypeIID));
}

Ref<IInterface> TElementCollectionBuilder::CreateYearRange(int year)
{
    const int business = BusinessDate().year();
    const QString prefix = year == business       ? QStringLiteral("本年")
                           : year == business - 1 ? QStringLiteral("去年")
                                                  : QStringLiteral("%1年").arg(year);
    return Bound(std::make_shared<TDataRangeRvDbElementCollection>(Converter, YearRange(year), prefix, TypeIID));
}

Ref<IInterface> TElementCollectionBuilder::CreateYearChart(int year)
{
    return Bound(std::make_shared<TYMRvChart>(Converter, year));
}
