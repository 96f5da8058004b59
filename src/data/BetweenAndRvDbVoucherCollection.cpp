/*
 * Builds the list and count statements for documents whose date falls into a range, and the
 * navigation bars of the day, week, month and year lists. Both statements take their condition
 * from Where, so the count matches the rows. Each bar works out its targets from the start of
 * Range alone, so Range has to be set before a bar is requested. The links carry captured dates
 * and numbers, and name their target list only when they are called with a builder.
 */
#include "data/BetweenAndRvDbVoucherCollection.h"

#include "data/RvSqlFmtOp.h"
#include "data/VrCollectionBuilder.h"

QString TBetweenAndRvDbVoucherCollection::Where()
{
    // The range is asked for again for each statement, so a changed Range takes effect with the
    // next one.
    return ValidInRangeWhere(GetDateRange());
}

QString TBetweenAndRvDbVoucherCollection::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(), Where());
}

QString TBetweenAndRvDbVoucherCollection::GetCountSql()
{
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), Where());
}

void TDayRangeRvDbVoucherCollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const QDate start = Range.Start.date();
    const TVrNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    // The lambdas copy the date and hold no pointer to this collection. Date arithmetic carries
    // over month ends: from 2024-03-01 the link leads to 2024-02-29.
    bar.AddLink(list, QStringLiteral("<"), [start](TVrCollectionBuilder& b) { return b.CreateDay(start.addDays(-1)); });
    bar.AddLabel(list, QStringLiteral("%1年 %2月 %3 日").arg(start.year()).arg(start.month()).arg(start.day()));
    bar.AddLink(list, QStringLiteral(">"), [start](TVrCollectionBuilder& b) { return b.CreateDay(start.addDays(1)); });
    // The ISO week's year can differ from the calendar year: 2024-12-30 lies in week 1 of 2025.
    // Passing start.year() with the week would open the wrong week, so weekNumber supplies both.
    int weekYear = 0;
    const int week = start.weekNumber(&weekYear);
    bar.AddLink(list, QStringLiteral("周"), [weekYear, week](TVrCollectionBuilder& b) { return b.CreateWeek(weekYear, week); });
    bar.AddLink(list, QStringLiteral("月"),
                [start](TVrCollectionBuilder& b) { return b.CreateMonth(start.year(), start.month()); });
    bar.AddLink(list, QStringLiteral("年明细"), [start](TVrCollectionBuilder& b) { return b.CreateYear(start.year()); });
}

void TWeekRangeRvDbVoucherCollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const QDate start = Range.Start.date();
    const TVrNavBar bar{GetConverter(), GetAccountBook()};
    // Steps by date and then asks for the week, because week plus or minus one fails at the turn
    // of the year. From Monday 2020-12-28, week 53 of 2020, seven days on is 2021-01-04, week 1 of
    // 2021.
    const auto weekOf = [](const QDate& day) {
        return [day](TVrCollectionBuilder& b) {
            int year = 0;
            const int week = day.weekNumber(&year);
            return b.CreateWeek(year, week);
        };
    };
    int weekYear = 0;
    const int week = start.weekNumber(&weekYear);
    bar.AddHome(list);
    bar.AddLink(list, QStringLiteral("<"), weekOf(start.addDays(-7)));
    // The width 2 pads a one-digit week with a space, so week 5 shows as " 5".
    bar.AddLabel(list, QStringLiteral("%1年%2周 明细").arg(weekYear).arg(week, 2));
    bar.AddLink(list, QStringLiteral(">"), weekOf(start.addDays(7)));
    bar.AddLink(list, QStringLiteral("透视"),
                [weekYear, week](TVrCollectionBuilder& b) { return b.CreateWeekDayChart(weekYear, week); });
}

void TMonthRangeRvDbVoucherCollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const QDate start = Range.Start.date();
    // addMonths carries the year, so January 2024 leads back to December 2023. It also shortens
    // the day to fit the month, so no month is skipped.
    const QDate before = start.addMonths(-1);
    const QDate after = start.addMonths(1);
    const TVrNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLink(list, QStringLiteral("<"), [before](TVrCollectionBuilder& b) { return b.CreateMonth(before.year(), before.month()); });
    bar.AddLabel(list, QStringLiteral("%1年%2月明细").arg(start.year()).arg(start.month(), 2));
    bar.AddLink(list, QStringLiteral(">"), [after](TVrCollectionBuilder& b) { return b.CreateMonth(after.year(), after.month()); });
    bar.AddLink(list, QStringLiteral("透视"),
                [start](TVrCollectionBuilder& b) { return b.CreateMonthDayChart(start.year(), start.month()); });
}

void TYearRangeRvDbVoucherCollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const int year = Range.Start.date().year();
    const TVrNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLink(list, QStringLiteral("<"), [year](TVrCollectionBuilder& b) { return b.CreateYear(year - 1); });
    bar.AddLabel(list, QStringLiteral("%1年 明细").arg(year));
    bar.AddLink(list, QStringLiteral(">"), [year](TVrCollectionBuilder& b) { return b.CreateYear(year + 1); });
    bar.AddLink(list, QStringLiteral("透视"), [year](TVrCollectionBuilder& b) { return b.CreateYearMonthChart(year); });
}
