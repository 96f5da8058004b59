// "历年度 客户到期货款回收": for every year, the instalments of customer
// agreements falling due against the money received from the customers,
// with the counts and the recovery rate in the hints; the instalments due
// and the customers' own-funds receipts of the year behind the bars. A user
// limited to some sale places sums only his places' rows, as those lists show.
#pragma once

#include "core/RowColumns.h"
#include "reports/ReportChart.h"

class TYearPriceWithReceivedElement : public TMultiChartValueElement {
public:
    int Y = 0;
    Currency YearPrice, YearReceivedAmount;
    int PriceCnt = 0, ReceivedCnt = 0;

    // The columns of the chart's select, in its order.
    static const TRowColumns<TYearPriceWithReceivedElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    QVariant GetValue(int index) override;
    QString Label() override { return QStringLiteral("%1年").arg(Y); }
    double SeriesValue(int series) override { return (series == 0 ? YearPrice : YearReceivedAmount).ToDouble(); }
    QStringList SeriesTitles() const override { return {QStringLiteral("年到期金额"), QStringLiteral("年收款金额")}; }
    QString Hint(int series) override;
    Ref<IInterface> DetailList(int series) override;

protected:
    const QList<TReportColumn>& Columns() const override;
};

class TYearPriceWithReceivedChart : public TReportChart {
public:
    TYearPriceWithReceivedChart();
    QString GetCaption() override { return QStringLiteral("历年度 客户到期货款回收"); }
    QString GetItemTypeName() override { return QStringLiteral("台账"); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};
