// The pie chart page of the view notebook (page kind 6): the items of a
// chart element as one pie, or one pie per series of the items. Slices below
// one percent of a pie's total are gathered into one slice "其它", whose
// members are listed beside the pie. Pointing at a slice of single values
// shows its hint; a left click shows the list behind the slice.
#pragma once

#include "shell/FrmViewPage_ChartBase.h"

class QPieSeries;
class QPieSlice;
class TChartNoteItem;

class TFrmViewPage_Pie : public TFrmViewPage_ChartBase {
public:
    TFrmViewPage_Pie(QWidget* owner, const Ref<IViewWindow>& window);

    // Builds the pies of an IChartSeriesElement; 0 in every case.
    int SetData(const QVariant& data) override;
    void Clear() override;

    // The slice colours, by item index modulo 12.
    static QColor SliceColour(int index);
    // The pies, one per series.
    QList<QPieSeries*> Pies() const;
    // The item index a slice shows; -1 for the gathered slice "其它".
    int ItemOfSlice(const QPieSlice* slice) const;
    // The text listing the slices gathered into "其它" (empty when none).
    QString GatheredText() const;

    // What the chart's handlers call.
    void SliceClicked(int series, int index, Qt::MouseButton button);
    void SliceHovered(int index, bool over);

private:
    // One pie of values (`values[i]` of item `items[i]`) with its title.
    QPieSeries* AddPie(int series, const QList<int>& items, const QList<double>& values, const QList<QString>& labels);
    void PlacePies();

    QList<QHash<const QPieSlice*, int>> sliceItems_;
    TChartNoteItem* gathered_ = nullptr;
};
