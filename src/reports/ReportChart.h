// A chart: a report whose rows the chart pages draw (a bar chart, page kind
// 5, or a pie, page kind 6) instead of a grid. Its page data is the chart
// series of its rows; its rows are chart items: one value with a label and a
// hint, and the list behind the point where there is one. Its IID is fixed
// per class (every instance links alike) or new per instance.
#pragma once

#include "core/ChartInterfaces.h"
#include "reports/ReportCollection.h"

class TReportChart : public TReportCollection {
public:
    TReportChart(const QUuid& iid, const QUuid& folder, int viewKind = ViewKindPie);

    QString GetTypeName() override { return QStringLiteral("图表"); }
    QString GetItemTypeName() override { return QStringLiteral("库存台账"); }
    int GetViewKind() override { return viewKind_; }
    // The chart series (IChartSeriesElement) of the rows read.
    void GetViewData(QVariant& data) override;

private:
    int viewKind_;
};

// A point of a one-series chart that is also a list row of its chart. A
// point that leads to a list answers IShortCutElement through a link it
// keeps (without caption, hint or identity), whose target is DetailList().
class TChartValueElement : public TReportRow, public virtual TSimpleChartListItem {
public:
    TChartValueElement();
    ~TChartValueElement() override;
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    // The list row's columns all belong to the default layout.
    int GetColumnKind(int index) override { return InRange(index) ? 0 : -1; }
    // The list behind the point, made anew and bound to the point's book;
    // none where the point opens nothing.
    virtual Ref<IInterface> DetailList() { return nullptr; }

protected:
    // Whether the point leads to a list at all.
    virtual bool OpensList() const { return false; }
    // `list` bound to this point's book.
    Ref<IInterface> Bound(const Ref<IInterface>& list);

private:
    class TLink;
    std::unique_ptr<TLink> link_;
};

// A category of a chart with several series that is also a list row of its
// chart; IMutiChartListItem is answered by an aggregated part (its value by
// series and the row's value by column share a name). Each series may lead
// to a list; a series number outside 0 .. count-1 gives no title, hint or
// list.
class TMultiChartValueElement : public TReportRow {
public:
    TMultiChartValueElement();
    ~TMultiChartValueElement() override;
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    int GetColumnKind(int index) override { return InRange(index) ? 0 : -1; }

    virtual QString Label() = 0;
    virtual double SeriesValue(int series) = 0;
    virtual QStringList SeriesTitles() const = 0;
    // The hint of a series in range; its title unless overridden.
    virtual QString Hint(int series) { return SeriesTitles().value(series); }
    // The list behind a series in range, made anew; none by default.
    virtual Ref<IInterface> DetailList(int series) { return nullptr; }
    bool InSeries(int series) const { return series >= 0 && series < int(SeriesTitles().size()); }
    // `list` bound to this category's book.
    Ref<IInterface> Bound(const Ref<IInterface>& list);

private:
    class TSeries;
    std::unique_ptr<TSeries> series_;
};

// The recovery rate of an amount received against an amount due in the
// percent text, "DIV0" when nothing is due.
QString RecoveryRateText(Currency received, Currency due);
// "<folder>.FOLDERS[<iid>]" with "self" for the folder: the link of a chart
// inside a folder that the book does not register.
QString SelfFolderLink(const QUuid& iid);
