// The pie chart page of the view notebook (page kind 6): the items of a
// chart element as one pie, or one pie per series of the items. Slices below
// one percent of a pie's total are gathered into one slice "其它", whose
// members are listed beside the pie. Every slice's label stands beside its
// pie, on the slice's side, joined to the slice by a leader line; the labels
// of one side are stacked so that none covers another, however thin the
// slices. Pointing at a slice of single values shows its hint; a left click
// shows the list behind the slice.
#pragma once

#include "shell/FrmViewPage_ChartBase.h"

class QGraphicsPathItem;
class QGraphicsSimpleTextItem;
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
    // The label of a slice beside its pie and the line that leads to it (chart coordinates).
    struct TSliceLabel {
        QPieSlice* slice = nullptr;
        QGraphicsSimpleTextItem* text = nullptr;
        QGraphicsPathItem* leader = nullptr;
    };
    QList<TSliceLabel> SliceLabels() const { return labels_; }
    // Sizes the pies for the room their labels need and lays the labels out.
    void PlaceLabels();

    // What the chart's handlers call.
    void SliceClicked(int series, int index, Qt::MouseButton button);
    void SliceHovered(int index, bool over);

private:
    // One pie of values (`values[i]` of item `items[i]`) with its title.
    QPieSeries* AddPie(int series, const QList<int>& items, const QList<double>& values, const QList<QString>& labels);
    void PlacePies();
    void DropLabels();
    // Stacks the label boxes of one side of a pie (top to bottom), each as
    // near its wanted centre as the boxes above it leave room for, between
    // `top` and `bottom`, none over another.
    static void StackLabels(QList<QRectF>& boxes, const QList<double>& wanted, double top, double bottom);

    QList<QHash<const QPieSlice*, int>> sliceItems_;
    QList<TSliceLabel> labels_;
    TChartNoteItem* gathered_ = nullptr;
};
