// The business analysis charts of one year: hosts delivered by trade, model,
// sale style and sale place (pies); hosts received into storage and
// delivered by month and, over all years, by year; the instalments falling
// due against the customers' own money received by month, for the company
// or one sale place (bars). The figures of one sale place are shown only for
// the places in the user's range; a user limited to some sale places counts
// and sums only his places' documents, as the lists behind the points show. Each chart instance has its own IID; the
// year-parameter variants link relative to the year folder that shows them.
#pragma once

#include "core/DateRanges.h"
#include "product/TavDataViewReports.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportChart.h"

// ---- Points of the pies: "<name> <count> 台" --------------------------------------

class TYearCountValueElement : public TChartValueElement {
public:
    QString GetLabel() override;
    QString GetHint() override { return GetLabel(); }
    double GetValue() override { return double(Count()); }
    // The list row names its columns and gives no values.
    QVariant GetValue(int) override { return QString(); }

protected:
    const QList<TReportColumn>& Columns() const override;
    // Every point answers a link; only the sale place's leads somewhere.
    bool OpensList() const override { return true; }
    // The point's name; empty when its element is not found.
    virtual QString Name() = 0;
    virtual int Count() const = 0;
};

class TTradeValueElement : public TYearCountValueElement {
public:
    TTavDataView::ChartTradeYearValue Record;
    void SetValue(int index, const QVariant& value) { Record.SetRowColumn(index, value); }

protected:
    QString Name() override { return Record.WhatTrade; }
    int Count() const override { return Record.YearValue; }
};

class TSaleStyleValueElement : public TYearCountValueElement {
public:
    TTavDataView::ChartSaleStyleYearValue Record;
    void SetValue(int index, const QVariant& value) { Record.SetRowColumn(index, value); }

protected:
    QString Name() override { return Record.SaleStyle; }
    int Count() const override { return Record.YearValue; }
};

class TModelValueElement : public TYearCountValueElement {
public:
    QUuid Host_Model_IID;
    int Y = 0, YearValue = 0;
    // The columns of the chart's select, in its order.
    static const TRowColumns<TModelValueElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    // The model, looked up once per GUID.
    Ref<IInterface> Model();

protected:
    QString Name() override;
    int Count() const override { return YearValue; }

private:
    QUuid cachedId_;
    bool asked_ = false;
    Ref<IInterface> model_;
};

class TSalePlaceValueElement : public TYearCountValueElement {
public:
    QUuid SalePlace_IID;
    int Y = 0, YearValue = 0;
    // The columns of the chart's select, in its order.
    static const TRowColumns<TSalePlaceValueElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    // The delivery notes of the sale place; none when it is not found.
    Ref<IInterface> DetailList() override;

protected:
    QString Name() override;
    int Count() const override { return YearValue; }
};

// ---- Categories of the bars --------------------------------------------------------

// "主机入库" and "主机交车" of one month: the receipts and the delivery notes
// of the month behind them.
class TMonthInStorageToCustValueElement : public TMultiChartValueElement {
public:
    int Y = 0, M = 0, InStorageMonthValue = 0, ToCustMonthValue = 0;
    // The columns of the chart's select, in its order.
    static const TRowColumns<TMonthInStorageToCustValueElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    QVariant GetValue(int index) override;
    QString Label() override { return QStringLiteral("%1月").arg(M); }
    double SeriesValue(int series) override { return series == 0 ? InStorageMonthValue : ToCustMonthValue; }
    QStringList SeriesTitles() const override { return {QStringLiteral("主机入库"), QStringLiteral("主机交车")}; }
    Ref<IInterface> DetailList(int series) override;

protected:
    const QList<TReportColumn>& Columns() const override;
};

// The same of one year; the year of the computer's clock is labelled with
// the moment it was asked ("%d年(截至%s)").
class THostYearValueElement : public TMultiChartValueElement {
public:
    int Y = 0, InStorageYearValue = 0, ToCustYearValue = 0;
    // The columns of the chart's select, in its order.
    static const TRowColumns<THostYearValueElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    QVariant GetValue(int index) override;
    QString Label() override;
    double SeriesValue(int series) override { return series == 0 ? InStorageYearValue : ToCustYearValue; }
    QStringList SeriesTitles() const override { return {QStringLiteral("主机入库"), QStringLiteral("主机交车")}; }
    Ref<IInterface> DetailList(int series) override;

protected:
    const QList<TReportColumn>& Columns() const override;
};

// "月到期金额" against "月收款金额" of one month (in yuan), with the counts
// and the recovery rate in the hints; the instalments due and the customers'
// own money received in the month behind them.
class TMonthPriceWithReceivedElement : public TMultiChartValueElement {
public:
    int Y = 0, M = 0;
    Currency MonthPrice, MonthReceivedAmount;
    int PriceCnt = 0, ReceivedCnt = 0;
    // The columns of the chart's select, in its order.
    static const TRowColumns<TMonthPriceWithReceivedElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    QVariant GetValue(int index) override;
    QString Label() override { return QStringLiteral("%1月").arg(M); }
    double SeriesValue(int series) override { return (series == 0 ? MonthPrice : MonthReceivedAmount).ToDouble(); }
    QStringList SeriesTitles() const override { return {QStringLiteral("月到期金额"), QStringLiteral("月收款金额")}; }
    QString Hint(int series) override;
    Ref<IInterface> DetailList(int series) override;

protected:
    const QList<TReportColumn>& Columns() const override;
    TDateRange Range() const { return MonthRange(Y, M); }
};

// The same at one sale place; the current month of the computer's clock is
// labelled "本月(%d)".
class TSalePlaceMonthPriceWithReceivedElement : public TMonthPriceWithReceivedElement {
public:
    void SetSalePlace(const Ref<IInterface>& place) { salePlace_ = place; }
    QString Label() override;
    Ref<IInterface> DetailList(int series) override;

private:
    Ref<IInterface> salePlace_;
};

// ---- Charts ---------------------------------------------------------------------

// A chart of one year of the business chart folder.
class TYearChart : public TReportChart {
public:
    TYearChart(int year, int viewKind);
    int Year() const { return year_; }

protected:
    int year_;
};

// A chart of one year over one table function: its caption and select text
// take the year for "%1"; each row makes a TElement.
template <class TElement>
class TYearFnChart : public TYearChart {
public:
    TYearFnChart(int year, int viewKind, const char* caption, const char* select)
        : TYearChart(year, viewKind), caption_(caption), select_(select)
    {
    }
    QString GetCaption() override { return QString::fromUtf8(caption_).arg(year_); }
    QString GetSelectSql() override { return QString::fromUtf8(select_).arg(year_); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        return MakeRow<TElement>(row, element);
    }

private:
    const char* caption_;
    const char* select_;
};

// The year's deliveries counted by one key; a user limited to some sale
// places counts only the deliveries made at them.
QString LimitedDeliveriesByKey(int year, const char* key, const char* column, const QString& salePlace);

template <class TElement>
class TYearDeliveryPie : public TYearFnChart<TElement> {
public:
    // `key` is the slice's value over the delivery D, `column` its name.
    TYearDeliveryPie(int year, const char* caption, const char* select, const char* key, const char* column)
        : TYearFnChart<TElement>(year, ViewKindPie, caption, select), key_(key), column_(column)
    {
    }
    QString GetSelectSql() override
    {
        const QString salePlace = this->KindSalePlaceCondition(TavKinds::HostToCust);
        if (salePlace == QLatin1String("(1=1)"))
            return TYearFnChart<TElement>::GetSelectSql();
        return LimitedDeliveriesByKey(this->Year(), key_, column_, salePlace);
    }

private:
    const char* key_;
    const char* column_;
};

class TYearTradeToCustChart : public TYearDeliveryPie<TTradeValueElement> {
public:
    explicit TYearTradeToCustChart(int year);
};

class TYearModelToCustChart : public TYearDeliveryPie<TModelValueElement> {
public:
    explicit TYearModelToCustChart(int year);
};

class TYearSaleStyleToCustChart : public TYearDeliveryPie<TSaleStyleValueElement> {
public:
    explicit TYearSaleStyleToCustChart(int year);
};

// The slices of the sale places in the user's range (all for a user of every place).
class TYearSalePlaceToCustChart : public TYearFnChart<TSalePlaceValueElement> {
public:
    explicit TYearSalePlaceToCustChart(int year);
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};

class TYearHostToCustChart : public TYearFnChart<TMonthInStorageToCustValueElement> {
public:
    explicit TYearHostToCustChart(int year);
    // A user limited to some sale places counts only the hosts received and
    // delivered at them, as the lists behind the bars show.
    QString GetSelectSql() override;
};

class TALLHostToCustChart : public TReportChart {
public:
    TALLHostToCustChart();
    QString GetCaption() override { return QStringLiteral("历年度 主机入库交车图表"); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};

class TYearMonthPriceWithReceivedChart : public TYearFnChart<TMonthPriceWithReceivedElement> {
public:
    explicit TYearMonthPriceWithReceivedChart(int year);
    // A user limited to some sale places sums only the instalments and
    // receipts of his places, as the lists behind the bars show.
    QString GetSelectSql() override;
};

class TYearSalePlaceMonthPriceWithReceivedChart : public TYearChart {
public:
    // `salePlace` answers ISalePlaceElement.
    TYearSalePlaceMonthPriceWithReceivedChart(int year, const Ref<IInterface>& salePlace);
    QString GetCaption() override;
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    Ref<IInterface> GetSalePlace() const { return salePlace_; }

private:
    Ref<IInterface> salePlace_;
};

// The year-parameter variants shown inside a year folder: "self.FOLDERS[<iid>]".
template <class TChart>
class TSelfLinkedChart : public TChart {
public:
    using TChart::TChart;
    QString GetHref() override { return SelfFolderLink(this->GetIID()); }
};

class TParamYearHostToCustChart : public TSelfLinkedChart<TYearHostToCustChart> {
public:
    using TSelfLinkedChart::TSelfLinkedChart;
};
class TParamYearSalePlaceToCustChart : public TSelfLinkedChart<TYearSalePlaceToCustChart> {
public:
    using TSelfLinkedChart::TSelfLinkedChart;
};
class TParamYearSaleStyleToCustChart : public TSelfLinkedChart<TYearSaleStyleToCustChart> {
public:
    using TSelfLinkedChart::TSelfLinkedChart;
};
class TParamYearModelToCustChart : public TSelfLinkedChart<TYearModelToCustChart> {
public:
    using TSelfLinkedChart::TSelfLinkedChart;
};
class TParamYearTradeToCustChart : public TSelfLinkedChart<TYearTradeToCustChart> {
public:
    using TSelfLinkedChart::TSelfLinkedChart;
};
class TParamYearPriceWithReceivedChart : public TSelfLinkedChart<TYearMonthPriceWithReceivedChart> {
public:
    using TSelfLinkedChart::TSelfLinkedChart;
};
