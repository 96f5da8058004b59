/*
 * Counts one kind's rows per month of a year and turns the result into chart bars. GetSelectSql
 * builds the grouped query from the converter's table and date field, CreateElementFromRow makes a
 * bar of each result row, and GetViewData hands the bars out as the series. The order year, month,
 * count is shared by the selected fields, SetFieldFromRow and the bar's columns, so it must change
 * in all of them together.
 */
#include "data/YMRvChart.h"

#include "data/ElementCollectionBuilder.h"
#include "data/RvDbElementCollection.h"
#include "data/RvSqlFmtOp.h"

void TRvMonthValueElement::SetFieldFromRow(const TRowValues& row)
{
    SetInt(row, 0, Year);
    SetInt(row, 1, Month);
    SetInt(row, 2, Count);
}

QString TRvMonthValueElement::GetColumnCaption(int index)
{
    switch (index) {
    case 0: return QStringLiteral("年度");
    case 1: return QStringLiteral("月");
    case 2: return QStringLiteral("计数");
    default: return QString();
    }
}

QVariant TRvMonthValueElement::GetValue(int index)
{
    switch (index) {
    case 0: return Year;
    case 1: return Month;
    case 2: return Count;
    default: return QString();
    }
}

TYMRvChart::TYMRvChart(const Ref<IElementConvert>& converter, int year) : converter_(converter), year_(year)
{
    NewIID();
}

QString TYMRvChart::GetItemTypeName()
{
    return converter_ ? converter_->GetCaption() : QString();
}

QString TYMRvChart::GetCaption()
{
    return QStringLiteral("%1年 %2 月度计数图表").arg(year_).arg(GetItemTypeName());
}

QString TYMRvChart::GetSelectSql()
{
    // Without a converter there is no table or date field to query, so the statement is empty, as
    // is the type name in the caption.
    if (!converter_)
        return QString();
    const QString date = converter_->GetDateField();
    // One arg call fills both %1 markers with the date field.
    const QString fields = QStringLiteral("YEAR(%1) as Y ,Month(%1) as M,Count(1)").arg(date);
    // For a date field D and the year 2024 this gives YEAR(D)=2024.
    const QString where = TRvSqlFmtOp::JoinWhere({QStringLiteral("YEAR(%1)=%2").arg(date).arg(year_)});
    return TRvSqlFmtOp::SelectWhereGroupSql(fields, converter_->GetTableName(), where,
                                            QStringLiteral("YEAR(%1),Month(%1)").arg(date),
                                            QStringLiteral("MONTH(%1) asc").arg(date));
}

HResult TYMRvChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    auto bar = std::make_shared<TRvMonthValueElement>();
    bar->SetFieldFromRow(row);
    bar->KindCaption = GetItemTypeName();
    // The bar's function holds the book weakly, so an open chart does not keep the book alive;
    // lock() gives null once the book is gone.
    std::weak_ptr<IInterface> book = GetAccountBook();
    // Year and month are copied because the bar stores this function: capturing the bar's own
    // shared pointer would make it own itself and never be freed.
    bar->Detail = [book, converter = converter_, year = bar->Year, month = bar->Month]() -> Ref<IInterface> {
        auto list = std::make_shared<TDataRangeRvDbElementCollection>(converter, MonthRange(year, month),
                                                                      QStringLiteral("%1 年 %2 月").arg(year).arg(month));
        list->SetAccountBook(book.lock());
        return list;
    };
    element = bar;
    return S_OK;
}

void TYMRvChart::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const TElementNavBar bar{converter_, GetAccountBook()};
    const int year = year_;
    // The year is captured by value, so the returned function stays valid after chartOf has ended.
    const auto chartOf = [](int y) { return [y](TElementCollectionBuilder& b) { return b.CreateYearChart(y); }; };
    bar.AddHome(list);
    bar.AddLink(list, QStringLiteral("%1年 透视").arg(year - 1), chartOf(year - 1));
    bar.AddLabel(list, QStringLiteral("%1年 透视").arg(year));
    bar.AddLink(list, QStringLiteral("%1年 透视").arg(year + 1), chartOf(year + 1));
    bar.AddLink(list, QStringLiteral("%1年 明细").arg(year), [year](TElementCollectionBuilder& b) { return b.CreateYearRange(year); });
}

void TYMRvChart::GetViewData(QVariant& data)
{
    // The chart series is the list's read operation: one bar per row.
    data = InterfaceToVariant(GetChartSeries());
}
