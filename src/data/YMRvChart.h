// The monthly count of one kind's rows in a year: one bar per month that has
// rows, shown as a chart page.
#pragma once

#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "data/DBCollection.h"
#include "data/ElementConvert.h"

// One bar: the rows of one month.
class TRvMonthValueElement : public TInterfacedElement, public virtual IPriorityListItem {
public:
    int Year = 0;
    int Month = 0;
    int Count = 0;

    // Columns 0 year, 1 month, 2 count; a Null value leaves its field.
    void SetFieldFromRow(const TRowValues& row);

    int GetColumnCount() override { return 3; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override { return index >= 0 && index < 3 ? 0 : -1; }
    unsigned GetColumnFlags(int index) override { return index == 2 ? CellBit::Number : CellBit::Text; }
    // "%d月".
    QString GetLabel() const { return QStringLiteral("%1月").arg(Month); }
};

class TYMRvChart : public TDBReadAbleCollection {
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

private:
    Ref<IElementConvert> converter_;
    int year_;
};
