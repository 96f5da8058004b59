/*
 * Draws the items of a chart element as one or more pies side by side, with labels and leader
 * lines of its own beside them. SetData clears the page, turns the items into pies through AddPie,
 * then calls PlacePies and PlaceLabels; a change of the plot area runs PlaceLabels again. Slices
 * under one percent are gathered into one grey slice and listed in a note at the lower right.
 * sliceItems_ leads from a slice back to its item, which is how clicks and hovering find what to
 * open or explain.
 */
#include "shell/FrmViewPage_Pie.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/ChartInterfaces.h"
#include "core/FormatRoutines.h"
#include "core/ListItemInterfaces.h"
#include "data/SqlCollectionOp.h"
#include "shell/ChartNoteItem.h"
#include "shell/ShellLog.h"

namespace {

constexpr int kMaxPieSeries = 64;
const QString kOtherSlice = QStringLiteral("其它");
// A leader line leaves its slice outward by kLeaderElbow, then runs to the
// label column kLeaderArm further out; labels of one side keep kLabelGap apart.
constexpr double kLeaderElbow = 10;
constexpr double kLeaderArm = 14;
constexpr double kLabelGap = 2;
constexpr double kPi = 3.14159265358979323846;

// The share of a slice in its pie as a percent cell shows it, to the two
// decimals it prints (47 of 140 is "33.57%", not a first decimal rounded
// and a second one padded); "DIV0" when the pie has no total.
QString SliceShare(double value, double total)
{
    return total > 0 ? FormatCellText(CellBit::Number | CellBit::Percent, value / total) : QStringLiteral("DIV0");
}

// An amount that does not fit into Currency is written as a plain number instead.
QString PieValueText(double value)
{
    Currency amount;
    return Currency::TryFromDouble(value, amount) ? FormatMoney(amount, 0, 4) : QString::number(value);
}

}  // namespace

TFrmViewPage_Pie::TFrmViewPage_Pie(QWidget* owner, const Ref<IViewWindow>& window)
    : TFrmViewPage_ChartBase(owner, window)
{
    gathered_ = new TChartNoteItem(Chart());
    gathered_->SetBackground(QApplication::palette().color(QPalette::ToolTipBase));
    gathered_->SetFont(QApplication::font());
    // The plot area changes with the size of the chart, so the note is put back into its lower
    // right corner first; PlaceLabels reads the note's position to keep labels above it.
    QObject::connect(Chart(), &QChart::plotAreaChanged, Chart(), [this](const QRectF& plot) {
        GuardedRun(lcShell(), [&] {
            if (gathered_)
                gathered_->setPos(plot.right() - gathered_->boundingRect().width(),
                                  plot.bottom() - gathered_->boundingRect().height());
            PlaceLabels();
        });
    });
}

QColor TFrmViewPage_Pie::SliceColour(int index)
{
    static const QRgb colours[12] = {0x40699C, 0x9E413E, 0x7F9A48, 0x695185, 0x3C8DA3, 0xCC7B38,
                                     0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646};
    // Colours repeat after twelve items. Adding 12 before the second remainder keeps a negative
    // index inside the table: -1 gives 11, where the plain remainder would give -1.
    return QColor::fromRgb(colours[((index % 12) + 12) % 12]);
}

QList<QPieSeries*> TFrmViewPage_Pie::Pies() const
{
    QList<QPieSeries*> pies;
    if (QChart* chart = Chart())
        for (QAbstractSeries* series : chart->series())
            if (auto* pie = qobject_cast<QPieSeries*>(series))
                pies << pie;
    return pies;
}

// Answers -1 for a slice that is not known and also for the gathered slice, which stands for
// several items.
int TFrmViewPage_Pie::ItemOfSlice(const QPieSlice* slice) const
{
    for (const auto& map : sliceItems_)
        if (map.contains(slice))
            return map.value(slice);
    return -1;
}

QString TFrmViewPage_Pie::GatheredText() const
{
    return gathered_ ? gathered_->Text() : QString();
}

void TFrmViewPage_Pie::Clear()
{
    // The labels are children of the chart, not of the pies, so removing the series would leave
    // them on the chart. labels_ and sliceItems_ also hold slice pointers, which must not stay
    // behind once the pies are gone.
    DropLabels();
    sliceItems_.clear();
    if (gathered_)
        gathered_->SetText(QString());
    TFrmViewPage_ChartBase::Clear();
}

int TFrmViewPage_Pie::SetData(const QVariant& data)
{
    return Guarded(lcShell(), 0, [&]() -> int {
        Clear();
        QString caption;
        auto items = ShowChartElement(data, caption);
        if (!items)
            return 0;
        // ShowChartElement answers null for an element without items, so there is a first one
        // here. Its type decides how the whole list is read; items of another type are passed
        // over.
        auto first = items->Get(0);
        if (query<TSimpleChartListItem>(first)) {
            QList<int> indexes;
            QList<double> values;
            QList<QString> labels;
            for (int i = 0, n = items->Count(); i < n; ++i)
                if (auto item = query<TSimpleChartListItem>(items->Get(i))) {
                    // The position in the full list is kept, not the count of slices: if item 1 of
                    // three is passed over, the slices carry 0 and 2, and ItemAt still finds the
                    // right items.
                    indexes << i;
                    values << item->GetValue();
                    labels << item->GetLabel();
                }
            AddPie(0, indexes, values, labels)->setName(caption);
        } else if (auto multi = query<IMutiChartListItem>(first)) {
            // A negative count gives no pie, and more than kMaxPieSeries are cut off.
            const int count = qBound(0, multi->GetSeriesCount(), kMaxPieSeries);
            for (int s = 0; s < count; ++s) {
                QList<int> indexes;
                QList<double> values;
                QList<QString> labels;
                QString title;
                for (int i = 0, n = items->Count(); i < n; ++i)
                    if (auto item = query<IMutiChartListItem>(items->Get(i))) {
                        // Each item is asked for the title of the series, and the last one's
                        // answer names the pie.
                        title = item->GetSeriesTitle(s);
                        indexes << i;
                        values << item->GetValue(s);
                        labels << item->GetLabel();
                    }
                AddPie(s, indexes, values, labels)->setName(title);
            }
        }
        // The order matters: PlacePies gives the pies the centres that PlaceLabels computes from,
        // and the note must stand in its corner before the labels are stacked above it.
        PlacePies();
        Chart()->legend()->hide();
        const QRectF plot = Chart()->plotArea();
        gathered_->setPos(plot.right() - gathered_->boundingRect().width(), plot.bottom() - gathered_->boundingRect().height());
        PlaceLabels();
        return 0;
    });
}

// Builds one pie with its labels and adds it to the chart. The three lists run in parallel: entry
// k of each belongs to the same item. The pie is added even when it has no slices, so it still
// takes its place in the row.
QPieSeries* TFrmViewPage_Pie::AddPie(int series, const QList<int>& items, const QList<double>& values,
                                     const QList<QString>& labels)
{
    auto* pie = new QPieSeries;
    QHash<const QPieSlice*, int> map;
    // Slices are sized by their amounts; negative amounts count by their size.
    double total = 0;
    for (double v : values)
        total += std::isfinite(v) ? std::fabs(v) : 0;
    double other = 0;
    QStringList gathered;
    for (int k = 0; k < values.size(); ++k) {
        const double value = std::isfinite(values[k]) ? std::fabs(values[k]) : 0;
        if (total <= 0)
            break;  // a pie without a total has no slices to draw
        // With amounts 150, 49 and 1 the total is 200 and the limit 2, so the 1 is gathered and
        // the other two get slices. Zero amounts and values that are not finite count as 0 and so
        // land in the gathered list too.
        if (value < total * 0.01) {
            other += value;
            // The list shows the amount as it came, with its sign, while the share is taken from
            // its size.
            gathered << QStringLiteral("%1  %2  %3").arg(labels[k], PieValueText(values[k]), SliceShare(value, total));
            continue;
        }
        QPieSlice* slice = pie->append(labels[k] + QLatin1Char('\n') + SliceShare(value, total), value);
        slice->setColor(SliceColour(items[k]));
        map.insert(slice, items[k]);
    }
    if (!gathered.isEmpty()) {
        QPieSlice* slice = pie->append(kOtherSlice + QLatin1Char('\n') + SliceShare(other, total), other);
        slice->setColor(QColor(0xA5, 0xA5, 0xA5));
        // The gathered slice belongs to no single item, which -1 records.
        map.insert(slice, -1);
        // All pies share one note, so the text of this pie is put below that of the pies before
        // it.
        const QString text = gathered_->Text();
        gathered_->SetText((text.isEmpty() ? QString() : text + QLatin1Char('\n')) + kOtherSlice + QStringLiteral(":\n") +
                           gathered.join(QLatin1Char('\n')));
    }
    // A pie of one slice is a whole disc: the border drawn around the slice
    // would run from its centre to its rim as a seam.
    if (pie->count() == 1)
        pie->slices().first()->setBorderColor(pie->slices().first()->color());
    // The page draws the labels itself, beside the pie (PlaceLabels).
    for (QPieSlice* slice : pie->slices()) {
        // The slice's own label stays hidden, but its text is still the source for the text item.
        slice->setLabelVisible(false);
        auto* text = new QGraphicsSimpleTextItem(slice->label(), Chart());
        text->setFont(QApplication::font());
        text->setBrush(QApplication::palette().color(QPalette::Text));
        text->setZValue(900);
        auto* leader = new QGraphicsPathItem(Chart());
        leader->setPen(QPen(slice->color().darker(140), 1));
        // One level below the texts, so a line never covers a label.
        leader->setZValue(899);
        labels_ << TSliceLabel{slice, text, leader};
    }
    sliceItems_ << map;
    // The pie is the context object of both connections, so they end when it is deleted.
    QObject::connect(pie, &QPieSeries::hovered, pie, [this](QPieSlice* slice, bool over) {
        GuardedRun(lcShell(), [&] {
            SliceHovered(ItemOfSlice(slice), over);
        });
    });
    // The clicked signal does not tell the mouse button, so the button of the last press on the
    // chart is passed along. The series number is captured because the slice alone does not say
    // which detail collection belongs to it.
    QObject::connect(pie, &QPieSeries::clicked, pie, [this, series](QPieSlice* slice) {
        GuardedRun(lcShell(), [&] {
            SliceClicked(series, ItemOfSlice(slice), PressedButton());
        });
    });
    Chart()->addSeries(pie);
    return pie;
}

// Shares the width evenly: two pies get their centres at 0.25 and 0.75 and the size 0.45, a single
// one sits at 0.5 with size 0.6. PlaceLabels may shrink them afterwards.
void TFrmViewPage_Pie::PlacePies()
{
    const QList<QPieSeries*> pies = Pies();
    const int n = int(pies.size());
    for (int i = 0; i < n; ++i) {
        pies[i]->setHorizontalPosition((i + 0.5) / n);
        pies[i]->setVerticalPosition(0.5);
        pies[i]->setPieSize(qMin(0.6, 0.9 / n));
    }
}

void TFrmViewPage_Pie::DropLabels()
{
    for (const TSliceLabel& label : labels_) {
        delete label.text;
        delete label.leader;
    }
    labels_.clear();
}

// The boxes must come sorted from top to bottom, with wanted holding the middle height for each.
// Between 0 and 100, three boxes 20 high wanted at 80, 85 and 95 first get the tops 70, 92 and
// 114; the last ends at 134, so the way back up moves them to 80, 58 and 36.
void TFrmViewPage_Pie::StackLabels(QList<QRectF>& boxes, const QList<double>& wanted, double top, double bottom)
{
    // Top down, each below the one before; then, when the last runs past
    // the bottom, bottom up, each above the one after.
    double floor = top;
    for (int i = 0; i < boxes.size(); ++i) {
        boxes[i].moveTop(std::max(wanted[i] - boxes[i].height() / 2, floor));
        floor = boxes[i].bottom() + kLabelGap;
    }
    double ceiling = bottom;
    // Stops at the first box that already ends above the ceiling, as those before it are in order.
    // When the boxes are too many for the height, the upper ones run past the top.
    for (int i = int(boxes.size()) - 1; i >= 0 && boxes[i].bottom() > ceiling; --i) {
        boxes[i].moveBottom(ceiling);
        ceiling = boxes[i].top() - kLabelGap;
    }
}

void TFrmViewPage_Pie::PlaceLabels()
{
    QChart* chart = Chart();
    const QList<QPieSeries*> pies = Pies();
    if (!chart || pies.isEmpty() || labels_.isEmpty())
        return;
    const QRectF plot = chart->plotArea();
    // Without an area there is nothing to divide up; a later change of the plot area brings the
    // call again.
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const int n = int(pies.size());
    const double slot = plot.width() / n;
    const double unit = std::min(plot.width(), plot.height()) / 2;  // the radius of a pie of size 1
    // The right side of the last pie ends above the list of gathered slices.
    const double gatheredTop = GatheredText().isEmpty() ? plot.bottom() : gathered_->pos().y() - kLabelGap;
    for (int p = 0; p < n; ++p) {
        QPieSeries* pie = pies[p];
        QList<TSliceLabel> own;
        double widest = 0;
        // labels_ holds the labels of all pies, so those of this pie are picked out by their
        // slices.
        for (const TSliceLabel& label : labels_)
            if (pie->slices().contains(label.slice)) {
                own << label;
                widest = std::max(widest, label.text->boundingRect().width());
            }
        // The pie leaves its slot room for the labels on both sides.
        const double room = slot / 2 - kLeaderElbow - kLeaderArm - widest - 4;
        const double most = unit * std::min(0.6, 0.9 / n);
        // Wide labels can make room tiny or negative; the lower bound keeps the pie visible then.
        // That bound is itself held to most, because with many pies most falls below unit * 0.15
        // and std::clamp needs its lower bound not to exceed the upper.
        const double radius = std::clamp(std::min(room, plot.height() / 2 * 0.8), std::min(most, unit * 0.15), most);
        pie->setPieSize(radius / unit);
        const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(),
                             plot.top() + plot.height() * pie->verticalPosition());
        for (int side = 0; side < 2; ++side) {
            const bool right = side == 0;
            QList<TSliceLabel> mine;
            QList<QPointF> rims, elbows;
            for (const TSliceLabel& label : own) {
                // Qt measures slice angles in degrees, clockwise from twelve o'clock, and y grows
                // downward, hence sine for x and minus cosine for y. A slice from 0 to 90 has its
                // middle at 45, which points to the upper right, about (0.71, -0.71).
                const double angle = (label.slice->startAngle() + label.slice->angleSpan() / 2) * kPi / 180;
                const QPointF way(std::sin(angle), -std::cos(angle));
                if ((way.x() >= 0) != right)
                    continue;
                mine << label;
                rims << centre + way * radius;
                elbows << centre + way * (radius + kLeaderElbow);
            }
            // The labels are sorted through indexes, so mine, rims and elbows stay in step.
            // Sorting by elbow height keeps the leader lines of one side in the order of their
            // labels.
            QList<int> order(mine.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return elbows[a].y() < elbows[b].y(); });
            QList<QRectF> boxes;
            QList<double> wanted;
            for (int i : order) {
                boxes << QRectF(QPointF(), mine[i].text->boundingRect().size());
                wanted << elbows[i].y();
            }
            // Only the right side of the last pie can meet the note in the corner; the other sides
            // may use the full height.
            StackLabels(boxes, wanted, plot.top(), right && p == n - 1 ? gatheredTop : plot.bottom());
            const double column = right ? centre.x() + radius + kLeaderElbow + kLeaderArm
                                        : centre.x() - radius - kLeaderElbow - kLeaderArm;
            for (int k = 0; k < order.size(); ++k) {
                const int i = order[k];
                QRectF& box = boxes[k];
                // Labels on the right start at the column and those on the left end at it, so both
                // line up on the edge facing the pie.
                box.moveLeft(right ? column : column - box.width());
                mine[i].text->setPos(box.topLeft());
                QPainterPath path(rims[i]);
                path.lineTo(elbows[i]);
                // The line ends two pixels short of the text, at the middle of the box where
                // stacking has left it, so it slants when the label was moved.
                path.lineTo(QPointF(right ? box.left() - 2 : box.right() + 2, box.center().y()));
                mine[i].leader->setPath(path);
            }
        }
    }
}

// Opens what stands behind a slice on a left click: an item of several series gives the detail
// collection of the clicked series, a shortcut gives its target. A target that is null or no
// IViewElement is not added to the history.
void TFrmViewPage_Pie::SliceClicked(int series, int index, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    auto window = Window();
    auto item = ItemAt(index);
    if (!window || !item)
        return;
    Ref<IInterface> target;
    if (auto multi = query<IMutiChartListItem>(item))
        target = multi->GetDetailCollection(series);
    else if (auto shortcut = query<IShortCutElement>(item))
        target = shortcut->GetTarget();
    if (!query<IViewElement>(target))
        return;
    if (auto route = window->GetCurrent())
        route->Add(target);
}

void TFrmViewPage_Pie::SliceHovered(int index, bool over)
{
    // Leaving a slice empties the hint, which hides the box; this comes before the lookup, as no
    // item is needed for it.
    if (!over) {
        SetHint(QString());
        return;
    }
    if (auto simple = query<TSimpleChartListItem>(ItemAt(index)))
        SetHint(simple->GetHint());
}
