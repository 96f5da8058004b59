/*
 * Turns the rows of a grouped count into chart bars, each able to open the list of documents it
 * counted. The base class assembles the select from the columns, grouping, order and period its
 * subclasses supply, and the bars then read the row by position, so a change to Columns() needs
 * the same change in SetFieldFromRow. Bars and navigation links carry closures that hold plain
 * values such as a year or a day, and build a list or another chart when they are called. The
 * converter and the account book must be set before rows are read, because captions, select and
 * bars all draw on them.
 */
#include "data/RvVoucherChart.h"

#include "core/FormatRoutines.h"
#include "data/BetweenAndRvDbVoucherCollection.h"
#include "data/DataLog.h"
#include "data/RvAccountBookElement.h"
#include "data/RvSqlFmtOp.h"
#include "data/VrCollectionBuilder.h"

namespace {

// A period list of the kind with its range and caption prefix, bound to the book.
template <class List>
Ref<IInterface> ChartDetailList(const Ref<IVoucherConvert>& converter, const Ref<IInterface>& book,
                                const TDateRange& range, const QString& prefix)
{
    auto list = std::make_shared<List>(converter);
    list->Range = range;
    list->CaptionPrefix = prefix;
    list->SetAccountBook(book);
    return list;
}

// The day of a day chart's row (columns 0 year, 1 month, 2 day) at
// midnight; invalid when a part is Null or no date.
QDateTime ChartRowDay(const TRowValues& row)
{
    // The size is tested before the value, so a short row is never indexed past its end. A Null
    // part must stop here, since toInt() would turn it into 0.
    for (int column = 0; column < 3; ++column)
        if (column >= row.size() || row[column].isNull())
            return QDateTime();
    // Parts that form no date, such as 2026, 2, 30, give an invalid result, and the callers then
    // leave their date fields unset.
    const QDate day(row[0].toInt(), row[1].toInt(), row[2].toInt());
    return day.isValid() ? day.startOfDay() : QDateTime();
}

} // namespace

// ---- the chart base ----------------------------------------------------------------

TRvVoucherChart::TRvVoucherChart()
{
    NewIID();
}

QUuid TRvVoucherChart::GetKindIID()
{
    // Without a converter the kind is a null id, which is passed on as it is to the look-ups of
    // caption, view name and sale place.
    return converter_ ? converter_->GetTypeIID() : QUuid();
}

QString TRvVoucherChart::GetItemTypeName()
{
    // The caption is reached through the book and its data base model; if either is missing it is
    // empty and the chart titles keep only their fixed words.
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto registry = book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
    return registry ? registry->GetCaption(GetKindIID()) : QString();
}

void TRvVoucherChart::GetViewData(QVariant& data)
{
    data = InterfaceToVariant(query<IChartSeriesElement>(SelfRef()));
}

bool TRvVoucherChart::GetSalePlaceCondition(QString& condition)
{
    // Cleared first, so that a caller reusing its string sees no old condition when there is no
    // book.
    condition.clear();
    auto book = query<IRvAccountBookElement>(GetAccountBook());
    return book && book->GetSalePlaceCondition(GetKindIID(), condition);
}

bool TRvVoucherChart::GetSalePlaceRangeText(QString& text)
{
    text.clear();
    auto book = query<IRvAccountBookElement>(GetAccountBook());
    return book && book->GetSalePlaceRangeText(GetKindIID(), text);
}

QString TRvVoucherChart::RangedCaption(const QString& plain, const QString& before, const QString& after)
{
    // A limit with an empty text counts as no limit. With before "2026年 " and the range text "A"
    // the result is "2026年 [A]" followed by `after`.
    QString text;
    return GetSalePlaceRangeText(text) && !text.isEmpty() ? before + QLatin1Char('[') + text + QLatin1Char(']') + after
                                                          : plain;
}

QString TRvVoucherChart::GetSelectSql()
{
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto registry = book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
    // The view name comes from the registry, so without one there is no statement to build and the
    // result is empty.
    if (!registry)
        return QString();
    QString status = registry->GetStatusField();
    QStringList conditions{TRvSqlFmtOp::ValidFilter(status.isEmpty() ? QStringLiteral("Status") : status)};
    QString salePlace;
    if (GetSalePlaceCondition(salePlace))
        conditions << salePlace;
    // The yearly chart has no period and adds an empty string here, which JoinWhere drops. For the
    // months of 2026 with no sale-place limit the condition becomes "(Status in (0,-3,-4,1)) and
    // (YEAR(VrDate)=2026)", given a status field named Status.
    conditions << PeriodCondition();
    return TRvSqlFmtOp::SelectWhereGroupSql(Columns(), registry->GetViewName(GetKindIID()),
                                            TRvSqlFmtOp::JoinWhere(conditions), GroupBy(), OrderBy());
}

void TRvVoucherChart::PrepareBar(
    TRvChartBar& bar, std::function<Ref<IInterface>(const Ref<IVoucherConvert>&, const Ref<IInterface>&)> detail)
{
    bar.KindCaption = GetItemTypeName();
    // Held weakly, so that a bar does not keep the book alive; once the book is gone, `detail`
    // receives a null book.
    std::weak_ptr<IInterface> book = GetAccountBook();
    // The converter is copied as it is now, so a later SetConverter does not reach bars already
    // made. The list itself is created only when Detail is called.
    bar.Detail = [converter = converter_, book, detail]() -> Ref<IInterface> {
        return Guarded<Ref<IInterface>>(lcData(), nullptr, [&] {
            return detail(converter, book.lock());
        });
    };
}

// ---- bars ----------------------------------------------------------------------------

void TRvYearValueElement::SetFieldFromRow(const TRowValues& row)
{
    // Positions follow TRvYChart::Columns(): the year first, then the count.
    SetInt(row, 0, Year);
    SetInt(row, 1, Count);
}

QString TRvYearValueElement::GetColumnCaption(int index)
{
    return index == 0 ? QStringLiteral("年度") : index == 1 ? QStringLiteral("计数") : QString();
}

QVariant TRvYearValueElement::GetValue(int index)
{
    return index == 0 ? QVariant(Year) : index == 1 ? QVariant(Count) : QVariant(QString());
}

void TRvYMDValueElement::SetFieldFromRow(const TRowValues& row)
{
    // A row without a valid day leaves Year and Month at 0 and Date unset, and its label reads
    // "0日"; the count is still taken below.
    const QDateTime date = ChartRowDay(row);
    if (date.isValid()) {
        Date = date;
        Year = date.date().year();
        Month = date.date().month();
    }
    SetInt(row, 3, Count);
}

QString TRvYMDValueElement::GetColumnCaption(int index)
{
    switch (index) {
    case 0: return QStringLiteral("年度");
    case 1: return QStringLiteral("月");
    case 2: return QStringLiteral("日");
    case 3: return QStringLiteral("计数");
    default: return QString();
    }
}

QVariant TRvYMDValueElement::GetValue(int index)
{
    switch (index) {
    case 0: return Year;
    case 1: return Month;
    // The whole date is returned here, not the day number that the label shows.
    case 2: return Date;
    case 3: return Count;
    default: return QString();
    }
}

void TRvYWDValueElement::SetFieldFromRow(const TRowValues& row)
{
    const QDateTime date = ChartRowDay(row);
    if (date.isValid())
        Date = date;
    SetInt(row, 3, Count);
}

QString TRvYWDValueElement::GetLabel()
{
    // Qt numbers the days from Monday 1 to Sunday 7, so 2026-06-17, a Wednesday, gives "周 3". An
    // unset date gives 0.
    const int weekday = Date.date().dayOfWeek();
    return weekday == 7 ? QStringLiteral("周 日") : QStringLiteral("周 %1").arg(weekday);
}

QString TRvYWDValueElement::GetColumnCaption(int index)
{
    switch (index) {
    case 0: return QStringLiteral("年度");
    case 1: return QStringLiteral("周");
    case 2: return QStringLiteral("日");
    case 3: return QStringLiteral("计数");
    default: return QString();
    }
}

QVariant TRvYWDValueElement::GetValue(int index)
{
    return index == 0 ? QVariant(Date) : index == 1 ? QVariant(Count) : QVariant(QString());
}

// ---- per year --------------------------------------------------------------------------

QString TRvYChart::GetCaption()
{
    const QString kind = GetItemTypeName();
    return RangedCaption(kind + QStringLiteral(" 年度计数图表"), QString(), kind + QStringLiteral(" 年度计数图表"));
}

HResult TRvYChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    auto bar = std::make_shared<TRvYearValueElement>();
    bar->SetFieldFromRow(row);
    // Copied out of the bar because the closure is stored in that same bar: capturing the shared
    // pointer would make the bar own itself and never be freed.
    const int year = bar->Year;
    PrepareBar(*bar, [year](const Ref<IVoucherConvert>& converter, const Ref<IInterface>& book) {
        // The bar of 2026 opens the list over YearRange(2026), captioned with the prefix "2026 年
        // ".
        return ChartDetailList<TYearRangeRvDbVoucherCollection>(converter, book, YearRange(year),
                                                                QStringLiteral("%1 年 ").arg(year));
    });
    element = bar;
    return S_OK;
}

void TRvYChart::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const TVrNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLabel(list, QStringLiteral("历年透视"));
}

// ---- per month of a year -----------------------------------------------------------------

QString TRvYMChart::GetCaption()
{
    const QString kind = GetItemTypeName();
    return RangedCaption(QStringLiteral("%1年 ").arg(year_) + kind + QStringLiteral(" 月度计数图表"),
                         QStringLiteral("%1年 ").arg(year_), kind + QStringLiteral(" 月度计数图表"));
}

HResult TRvYMChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    auto bar = std::make_shared<TRvMonthValueElement>();
    bar->SetFieldFromRow(row);
    // Both values come from the row and not from year_, so the list follows the bar that was
    // clicked.
    const int year = bar->Year, month = bar->Month;
    PrepareBar(*bar, [year, month](const Ref<IVoucherConvert>& converter, const Ref<IInterface>& book) {
        return ChartDetailList<TMonthRangeRvDbVoucherCollection>(converter, book, MonthRange(year, month),
                                                                 QStringLiteral("%1 年 %2 月").arg(year).arg(month));
    });
    element = bar;
    return S_OK;
}

void TRvYMChart::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    // A local copy lets the links capture a number; capturing year_ would capture the chart's
    // pointer, which the links could outlive.
    const int year = year_;
    const TVrNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLink(list, QStringLiteral("<"), [year](TVrCollectionBuilder& b) { return b.CreateYearMonthChart(year - 1); });
    bar.AddLabel(list, QStringLiteral("%1年 透视").arg(year));
    bar.AddLink(list, QStringLiteral(">"), [year](TVrCollectionBuilder& b) { return b.CreateYearMonthChart(year + 1); });
    bar.AddLink(list, QStringLiteral("历年透视"), [](TVrCollectionBuilder& b) { return b.CreateYearChart(); });
}

// ---- per day -------------------------------------------------------------------------------

QString TRvDayChart::RangeCondition(const TDateRange& range)
{
    // An invalid range must count nothing. An empty condition would be dropped by JoinWhere and
    // the chart would count every period, while "1=0" is long enough to be kept and matches no
    // row.
    return range.IsValid() ? DateRangeToSql(QStringLiteral("VrDate"), range.Start, range.End) : QStringLiteral("1=0");
}

Ref<IInterface> TRvDayChart::DayList(const Ref<IVoucherConvert>& converter, const Ref<IInterface>& book, const QDate& day)
{
    // Being static, this can be called from a bar's closure without the closure holding the chart.
    return ChartDetailList<TDayRangeRvDbVoucherCollection>(converter, book, DayRangeOf(day.startOfDay()),
                                                           ShortDateText(day));
}

QString TRvYMDChart::GetCaption()
{
    const QString kind = GetItemTypeName();
    const QString period = QStringLiteral("%1年%2月 ").arg(year_).arg(month_);
    return RangedCaption(period + kind + QStringLiteral(" 日度计数图表"), period, kind + QStringLiteral(" 日计数图表"));
}

void TRvYMDChart::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const QDate first(year_, month_, 1);
    // Stepping from the first of the month lets the date carry the year: from 2026-01 back to
    // 2025-12, and from 2026-12 on to 2027-01.
    const QDate before = first.addMonths(-1), after = first.addMonths(1);
    const int year = year_;
    const TVrNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLink(list, QStringLiteral("<"),
                [before](TVrCollectionBuilder& b) { return b.CreateMonthDayChart(before.year(), before.month()); });
    // The month is padded with a space to two places, so June reads "2026年 6月 透视".
    bar.AddLabel(list, QStringLiteral("%1年%2月 透视").arg(year_).arg(month_, 2));
    bar.AddLink(list, QStringLiteral(">"),
                [after](TVrCollectionBuilder& b) { return b.CreateMonthDayChart(after.year(), after.month()); });
    bar.AddLink(list, QStringLiteral("年透视"), [year](TVrCollectionBuilder& b) { return b.CreateYearMonthChart(year); });
}

QString TRvYWDChart::GetCaption()
{
    const QString kind = GetItemTypeName();
    const QString period = QStringLiteral("%1年%2周 ").arg(year_).arg(week_);
    return RangedCaption(period + kind + QStringLiteral(" 日度计数图表"), period, kind + QStringLiteral(" 日计数图表"));
}

void TRvYWDChart::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const QDate monday = WeekRangeOfYear(year_, week_).Start.date();
    // The neighbouring week is found by date and then numbered again, because years have 52 or 53
    // ISO weeks. weekNumber also gives the year the week belongs to: the week before week 1 of
    // 2026 starts on 2025-12-22 and is week 52 of 2025.
    const auto weekOf = [](const QDate& day) {
        return [day](TVrCollectionBuilder& b) {
            int year = 0;
            const int week = day.weekNumber(&year);
            return b.CreateWeekDayChart(year, week);
        };
    };
    const TVrNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLink(list, QStringLiteral("<"), weekOf(monday.addDays(-7)));
    bar.AddLabel(list, QStringLiteral("%1年%2周 透视").arg(year_).arg(week_, 2));
    bar.AddLink(list, QStringLiteral(">"), weekOf(monday.addDays(7)));
    // The link up takes the calendar year of the week's first day, so week 1 of 2026, which starts
    // on 2025-12-29, leads to 2025. year_ is used only when the week gives no valid date.
    const int year = monday.isValid() ? monday.year() : year_;
    bar.AddLink(list, QStringLiteral("年透视"), [year](TVrCollectionBuilder& b) { return b.CreateYearMonthChart(year); });
}
