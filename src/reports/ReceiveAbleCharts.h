// The receivables pies of the whole company: by sale place (a slice opens
// the host receivables of its sale place), by what is owed (host price,
// charges, advances) and by money source (the bank's financed part, the
// customer's own part by its age, the advances; each slice opens the list it
// sums).
#pragma once

#include "product/TavDataViewReports.h"
#include "reports/ReportChart.h"

class TSalePlaceReceiveAbleValueElement : public TChartValueElement {
public:
    TTavDataView::ChartSalePlaceReceiveAbleValue Record;

    void SetValue(int index, const QVariant& value) { Record.SetRowColumn(index, value); }
    // "<sale place> <short money>"; empty when the sale place is not found.
    QString GetLabel() override;
    double GetValue() override { return Record.ReceiveAble.ToDouble(); }
    QVariant GetValue(int index) override;
    // "<sale place> 计<n>台\r<description>"; empty when the sale place is not found.
    QString GetHint() override;
    // The host receivables of the slice's sale place.
    Ref<IInterface> DetailList() override;

protected:
    const QList<TReportColumn>& Columns() const override;
    bool OpensList() const override { return true; }
};

class TCatalogReceiveAbleValueElement : public TChartValueElement {
public:
    TTavDataView::ChartCatalogReceiveAbleValue Record;

    void SetValue(int index, const QVariant& value) { Record.SetRowColumn(index, value); }
    QString GetLabel() override;
    double GetValue() override { return Record.ReceiveAbleAmount.ToDouble(); }
    QVariant GetValue(int index) override;
    QString GetHint() override { return QString(); }

protected:
    const QList<TReportColumn>& Columns() const override;
};

class TMoneySourceReceiveAbleValueElement : public TChartValueElement {
public:
    TTavDataView::ChartMoneySourceReceiveAbleValue Record;
    // The money source of the customer's open part without a due date (its
    // slice opens the list of those parts).
    static const QUuid NoDueDateSource;

    void SetValue(int index, const QVariant& value) { Record.SetRowColumn(index, value); }
    QString GetLabel() override;
    double GetValue() override { return Record.ReceiveAbleAmount.ToDouble(); }
    QVariant GetValue(int index) override;
    QString GetHint() override { return QString(); }
    // The list of the slice's money source; none for a source not known.
    Ref<IInterface> DetailList() override;
    // The list a money source opens; none for a source not known.
    static Ref<IInterface> NewSourceList(const QUuid& source);

protected:
    const QList<TReportColumn>& Columns() const override;
    bool OpensList() const override { return true; }
};

class TSalePlaceReceiveAbleChart : public TReportChart {
public:
    TSalePlaceReceiveAbleChart();
    QString GetCaption() override { return QStringLiteral("主机应收账款网点图"); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};

class TCatalogReceiveAbleChart : public TReportChart {
public:
    TCatalogReceiveAbleChart();
    QString GetCaption() override { return QStringLiteral("主机应收账款构成图"); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};

class TMoneySourceReceiveAbleChart : public TReportChart {
public:
    TMoneySourceReceiveAbleChart();
    QString GetCaption() override { return QStringLiteral("主机应收账款分布图"); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};
