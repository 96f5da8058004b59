// The stock by holder: one slice per organisation holding hosts in stock,
// sized by their number; a slice opens the stock list of its holder, and the
// chart's bar leads back to the company's stock list.
#pragma once

#include "core/ViewElement.h"
#include "product/TavDataViewReports.h"
#include "reports/ReportChart.h"

class TOrganValueElement : public TChartValueElement {
public:
    TTavDataView::ChartOrganStorageValue Record;

    void SetValue(int index, const QVariant& value) { Record.SetRowColumn(index, value); }
    // "<holder> <count> 台"; empty when the holder is not found.
    QString GetLabel() override;
    double GetValue() override { return double(Record.StorageCnt); }
    QVariant GetValue(int index) override;
    // "<holder>\r<description>", the description alone without a holder.
    QString GetHint() override;
    // The stock list of the holder; none when it is not found.
    Ref<IInterface> DetailList() override;
    // The holder (IOrganElement), looked up once per GUID.
    Ref<IInterface> Organ();
    QString OrganName();

protected:
    const QList<TReportColumn>& Columns() const override;
    bool OpensList() const override { return true; }

private:
    QUuid cachedId_;
    bool asked_ = false;
    Ref<IInterface> organ_;
};

class TOrganStorageChart : public TReportChart, public virtual IViewElement2 {
public:
    TOrganStorageChart();
    QString GetCaption() override { return QStringLiteral("网点主机库存分布图"); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // "库存明细" (the company's stock list), then "网点分布" (this chart).
    void GetNavBars(const Ref<IInterfaceList>& list) override;
};
