/*
 * Builds the select and count statements of a kind's lists and the navigation bars above them. The
 * converter supplies table, columns and date column; a range list adds a condition on that date
 * column, taken from its GetDateRange, and the newest rows come first. Each row read is handed
 * back to the converter, which makes its element. The bars hold callbacks that ask a collection
 * builder for the neighbouring period, worked out from the start of the range shown. Without a
 * converter the statements are empty.
 */
#include "data/RvDbElementCollection.h"

#include <QtDebug>

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "data/PeriodPrefix.h"
#include "data/ElementCollectionBuilder.h"
#include "data/RvSqlFmtOp.h"
#include "data/DataLog.h"

TRvDbElementCollection::TRvDbElementCollection(const Ref<IElementConvert>& converter, const QUuid& id)
    : converter_(converter)
{
    // A given IID is kept, and since GetHref writes it into the link, a list made again with the
    // same IID has the same link.
    if (id.isNull())
        NewIID();
    else
        SetIID(id);
}

QString TRvDbElementCollection::GetTableName()
{
    return converter_ ? converter_->GetTableName() : QString();
}

QString TRvDbElementCollection::GetItemTypeName()
{
    return converter_ ? converter_->GetCaption() : QString();
}

QString TRvDbElementCollection::GetHref()
{
    const QUuid type = converter_ ? converter_->GetTypeIID() : QUuid();
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(type), GUIDToString(GetIID()));
}

QString TRvDbElementCollection::GetColumnKey()
{
    return GUIDToString(converter_ ? converter_->GetTypeIID() : QUuid()) + QStringLiteral("-0");
}

HResult TRvDbElementCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    // Cleared first, so a row that fails, or a list without a converter, does not leave the caller
    // holding the element of an earlier row.
    element.reset();
    return Guarded(lcData(), E_FAIL, [&] {
        return converter_ ? converter_->CreateFromRow(row, 0, element) : E_FAIL;
    });
}

QString TRvDbElementCollection::NewestFirst()
{
    // Without a converter this would be a bare " desc", so the statement builders test the
    // converter before they use it.
    return (converter_ ? converter_->GetDateField() : QString()) + QStringLiteral(" desc");
}

// ---- all rows -------------------------------------------------------------------

QString TAllRvDbElementCollection::GetSelectSql()
{
    auto converter = GetConverter();
    return converter ? TRvSqlFmtOp::SelectOrderSql(converter->GetFieldList(), GetTableName(), NewestFirst()) : QString();
}

QString TAllRvDbElementCollection::GetCountSql()
{
    return GetConverter() ? TRvSqlFmtOp::CountSql(GetTableName()) : QString();
}

// ---- rows of a range --------------------------------------------------------------

QString TBetweenAndRvDbElementCollection::RangeCondition()
{
    auto converter = GetConverter();
    // Asked for once per condition, so start and end belong to the same period even when the range
    // is worked out from the business date. Select and count each build their own condition.
    const TDateRange range = GetDateRange();
    if (!converter || !range.IsValid())
        return QString();
    return DateRangeToSql(converter->GetDateField(), range.Start, range.End);
}

QString TBetweenAndRvDbElementCollection::GetSelectSql()
{
    auto converter = GetConverter();
    const QString condition = RangeCondition();
    // An empty condition means there is no valid range. The list then has no statement at all,
    // rather than one that reads without a period.
    if (!converter || condition.isEmpty())
        return QString();
    return TRvSqlFmtOp::SelectWhereOrderSql(converter->GetFieldList(), GetTableName(), QStringList{condition},
                                            NewestFirst());
}

QString TBetweenAndRvDbElementCollection::GetCountSql()
{
    const QString condition = RangeCondition();
    // The converter needs no test of its own here, because RangeCondition is already empty without
    // one.
    return condition.isEmpty() ? QString() : TRvSqlFmtOp::CountWhereSql(GetTableName(), QStringList{condition});
}

TDataRangeRvDbElementCollection::TDataRangeRvDbElementCollection(const Ref<IElementConvert>& converter,
                                                                 const TDateRange& range, const QString& prefix,
                                                                 const QUuid& id)
    : TBetweenAndRvDbElementCollection(converter, id), DateRange(range), CaptionPrefix(prefix)
{
}

QDate TBetweenAndRvDbElementCollection::BusinessDate()
{
    return TPeriodPrefix::BusinessDate(GetAccountBook());
}

// ---- navigation bars --------------------------------------------------------------

void TAllRvDbElementCollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const TElementNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLabel(list, QStringLiteral("所有"));
    bar.AddLink(list, QStringLiteral("本年"), [](TElementCollectionBuilder& b) { return b.CreateThisYear(); });
    bar.AddLink(list, QStringLiteral("本月"), [](TElementCollectionBuilder& b) { return b.CreateThisMonth(); });
    bar.AddLink(list, QStringLiteral("本周"), [](TElementCollectionBuilder& b) { return b.CreateThisWeek(); });
    bar.AddLink(list, QStringLiteral("本日"), [](TElementCollectionBuilder& b) { return b.CreateToday(); });
}

namespace {

QString ElementDayText(const QDate& day)
{
    // Month and day are written without leading zeros: 2024-03-05 gives "2024年 3月 5 日".
    return QStringLiteral("%1年 %2月 %3 日").arg(day.year()).arg(day.month()).arg(day.day());
}

QString ElementWeekText(const QDate& day)
{
    // weekNumber counts ISO weeks and stores the year the week belongs to, which near New Year
    // differs from the calendar year: 2024-12-30 gives week 1 of 2025, so the text must use this
    // year and not day.year().
    int year = 0;
    const int week = day.weekNumber(&year);
    return QStringLiteral("%1年 %2 周").arg(year).arg(week);
}

QString ElementMonthText(const QDate& day)
{
    return QStringLiteral("%1年 %2 月").arg(day.year()).arg(day.month());
}

// "%d年 透视" of the year, opening its monthly count.
void AddElementYearChart(const TElementNavBar& bar, const Ref<IInterfaceList>& list, int year)
{
    bar.AddLink(list, QStringLiteral("%1年 透视").arg(year),
                [year](TElementCollectionBuilder& b) { return b.CreateYearChart(year); });
}

} // namespace

void TDayRangeRvDbElementCollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const QDate start = GetDateRange().Start.date();
    // Stepping by date crosses month and year ends by itself: the day before 2024-03-01 is
    // 2024-02-29.
    const QDate before = start.addDays(-1), after = start.addDays(1);
    const TElementNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLink(list, ElementDayText(before), [before](TElementCollectionBuilder& b) { return b.CreateDayRange(before); });
    bar.AddLabel(list, ElementDayText(start));
    bar.AddLink(list, ElementDayText(after), [after](TElementCollectionBuilder& b) { return b.CreateDayRange(after); });
    AddElementYearChart(bar, list, start.year());
}

void TWeekRangeRvDbElementCollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const QDate start = GetDateRange().Start.date();
    const TElementNavBar bar{GetConverter(), GetAccountBook()};
    // Makes the callback for the week holding a day. The day is captured by value, as the callback
    // is used after weekOf has returned. Year and week come from the same weekNumber call as in
    // ElementWeekText, so a link opens the week its text names.
    const auto weekOf = [](const QDate& day) {
        return [day](TElementCollectionBuilder& b) {
            int year = 0;
            const int week = day.weekNumber(&year);
            return b.CreateWeekRange(year, week);
        };
    };
    bar.AddHome(list);
    bar.AddLink(list, ElementWeekText(start.addDays(-7)), weekOf(start.addDays(-7)));
    bar.AddLabel(list, ElementWeekText(start));
    bar.AddLink(list, ElementWeekText(start.addDays(7)), weekOf(start.addDays(7)));
    // The chart takes the calendar year of the range's first day, not the ISO year of the week:
    // for a week starting on 2024-12-30 that is 2024.
    AddElementYearChart(bar, list, start.year());
}

void TMonthRangeRvElementVoucherCollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const QDate start = GetDateRange().Start.date();
    // addMonths carries over the year, so January 2024 steps back to December 2023. It shortens a
    // day the target month lacks, 31 March becoming the last of February, so the step never skips
    // a month.
    const QDate before = start.addMonths(-1), after = start.addMonths(1);
    const TElementNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLink(list, ElementMonthText(before),
                [before](TElementCollectionBuilder& b) { return b.CreateMonthRange(before.year(), before.month()); });
    bar.AddLabel(list, ElementMonthText(start));
    bar.AddLink(list, ElementMonthText(after),
                [after](TElementCollectionBuilder& b) { return b.CreateMonthRange(after.year(), after.month()); });
    AddElementYearChart(bar, list, start.year());
}

void TYearRangeRvDbElementCollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    // The start of the range alone decides the year. The callbacks capture that year by value and
    // apply the same step as their captions: a 2024 list links to 2023 and 2025.
    const int year = GetDateRange().Start.date().year();
    const TElementNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLink(list, QStringLiteral("%1年 明细 ").arg(year - 1),
                [year](TElementCollectionBuilder& b) { return b.CreateYearRange(year - 1); });
    bar.AddLabel(list, QStringLiteral("%1年 明细").arg(year));
    bar.AddLink(list, QStringLiteral("%1年 明细").arg(year + 1),
                [year](TElementCollectionBuilder& b) { return b.CreateYearRange(year + 1); });
    AddElementYearChart(bar, list, year);
}
