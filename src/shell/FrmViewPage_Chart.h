// The bar chart page of the view notebook (page kind 5): a chart element's
// items as bars, one series of single values or one series per series of the
// items. Pointing at a bar shows its hint, a left click opens the element
// behind it, a click on an axis shows the axis title in the status bar.
#pragma once

#include "shell/FrmViewPage_ChartBase.h"

class QBarSeries;
class QBarSet;

class TFrmViewPage_Chart : public TFrmViewPage_ChartBase {
public:
    TFrmViewPage_Chart(QWidget* owner, const Ref<IViewWindow>& window);

    // Builds the bars of an IChartSeriesElement; 0 in every case.
    int SetData(const QVariant& data) override;

    // Series 1 is #C0504D, every other series #4F81BD.
    static QColor SeriesColour(int series);
    // The bar sets, one per series.
    QList<QBarSet*> BarSets() const;

    // What the chart's handlers call: a click on bar `index` of series
    // `series` with a mouse button, the pointer over a bar or leaving it,
    // a click on an axis.
    void BarClicked(int series, int index, Qt::MouseButton button);
    void BarHovered(int series, int index, bool over);
    void AxisClicked(Qt::Orientation orientation);

protected:
    void ChartClicked(const QPoint& position) override;

private:
    void BuildSingleSeries(const Ref<IInterfaceList>& items, const QString& caption);
    void BuildMultiSeries(const Ref<IInterfaceList>& items);
    // The category axis of the labels and the value axis from `low` to
    // `high`: ticks at steps of 1, 2 or 5 times a power of ten, whole steps
    // for values that are all whole (counts), labelled with their digits
    // grouped ("1,000,000") and no decimals a step does not need.
    void AddAxes(const QStringList& labels, double low, double high, bool whole);
    // The value of each bar above it.
    void ShowValueMarks(QBarSeries* bars);
    void WatchSet(QBarSet* set, int series);

    // The item shown by each bar position.
    QList<int> itemOfBar_;
};
