// The monthly count of one kind's rows in a year: one bar per month that has
// rows, shown as a chart page.
#pragma once

#include "core/ViewElement.h"
#include "data/DBCollection.h"
#include "data/RvChartBar.h"
#include "data/ElementConvert.h"

// One bar: the rows of one month.
class TRvMonthValueElement : public TRvChartBar {
public:
    int Year = 0;
    int Month = 0;

    // Columns 0 year, 1 month, 2 count; a Null value leaves its field.
    void SetFieldFromRow(const TRowValues& row);

    int GetColumnCount() override { return 3; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    // "%d月".
    QString GetLabel() override { return QStringLiteral("%1月").arg(Month); }
};

// Its bars open the month's list; its bar steps a year and leads to the
// year's list.
class TYMRvChart : public TDBReadAbleCollection, public virtual IViewElement2 {
public:
    TYMRvChart(const Ref<IElementConvert>& converter, int year);

    int GetYear() const { return year_; }
    Ref<IElementConvert> GetConverter() { return converter_; }
    // "%d年 %s 月度计数图表".
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetItemTypeName() override;
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // A chart page over the bars.
    int GetViewKind() override { return ViewKindChart; }
    void GetViewData(QVariant& data) override;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);

private:
    Ref<IElementConvert> converter_;
    int year_;
};
