/*
 * Turns a chart element's items into a bar chart and leads clicks and hovering on the bars back to
 * those items. SetData() clears the chart, picks single or multiple series by the first item, and
 * builds the bar sets, value marks and axes. Items of another kind get no bar, so itemOfBar_
 * records which item stands behind each bar position, and BarClicked() and BarHovered() look items
 * up through it. Series go into the chart before AddAxes() runs, since that attaches the axes to
 * the series it finds there.
 */
#include "shell/FrmViewPage_Chart.h"

#include <QApplication>
#include <QLocale>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>
#include <cmath>

#include "core/ChartInterfaces.h"
#include "data/SqlCollectionOp.h"
#include "shell/ShellLog.h"

namespace {

// Upper limit on the bar sets built, whatever series count an item reports.
constexpr int kMaxChartSeries = 64;

double FiniteChartValue(double value)
{
    // NaN and infinity become 0, since one such value would spoil the lowest and highest values
    // and with them the axis range.
    return std::isfinite(value) ? value : 0;
}

// 1, 2 or 5 times a power of ten, at least `raw`.
double NiceChartStep(double raw)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(raw > 0))
        return 1;
    // Splits the value into a power of ten and a factor from 1 up to 10, then rounds the factor
    // up. For 230 the power is 100 and the factor 2.3, which gives 500; for 11 the result is 20.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

bool IsWholeChartValue(double value)
{
    return std::floor(value) == value;
}

}  // namespace

TFrmViewPage_Chart::TFrmViewPage_Chart(QWidget* owner, const Ref<IViewWindow>& window)
    : TFrmViewPage_ChartBase(owner, window)
{
}

QColor TFrmViewPage_Chart::SeriesColour(int series)
{
    return series == 1 ? QColor(0xC0, 0x50, 0x4D) : QColor(0x4F, 0x81, 0xBD);
}

QList<QBarSet*> TFrmViewPage_Chart::BarSets() const
{
    QChart* chart = Chart();
    if (!chart)
        return {};
    // The build methods add exactly one bar series, so the first one found holds all the sets.
    for (QAbstractSeries* series : chart->series())
        if (auto* bars = qobject_cast<QBarSeries*>(series))
            return bars->barSets();
    return {};
}

int TFrmViewPage_Chart::SetData(const QVariant& data)
{
    return Guarded(lcShell(), 0, [&]() -> int {
        Clear();
        // Clear() resets the chart and the shown element but not this list, so it is emptied
        // separately before new bars are built.
        itemOfBar_.clear();
        QString caption;
        auto items = ShowChartElement(data, caption);
        if (!items)
            return 0;
        // ShowChartElement() returns null for an empty list, so item 0 exists here. Its kind
        // decides for the whole chart; if it is neither kind, no bars are drawn.
        auto first = items->Get(0);
        if (query<TSimpleChartListItem>(first))
            BuildSingleSeries(items, caption);
        else if (query<IMutiChartListItem>(first))
            BuildMultiSeries(items);
        return 0;
    });
}

void TFrmViewPage_Chart::WatchSet(QBarSet* set, int series)
{
    set->setPen(Qt::NoPen);
    // The set is the context object, so the connection goes when the chart deletes its series. The
    // series number is captured because the signal reports only the bar's index.
    QObject::connect(set, &QBarSet::hovered, set, [this, series](bool over, int index) {
        GuardedRun(lcShell(), [&] {
            BarHovered(series, index, over);
        });
    });
    QObject::connect(set, &QBarSet::clicked, set, [this, series](int index) {
        GuardedRun(lcShell(), [&] {
            // The clicked signal does not say which mouse button was used, so it is asked for
            // separately.
            BarClicked(series, index, PressedButton());
        });
    });
}

void TFrmViewPage_Chart::BuildSingleSeries(const Ref<IInterfaceList>& items, const QString& caption)
{
    auto* bars = new QBarSeries;
    auto* set = new QBarSet(caption);
    set->setColor(SeriesColour(0));
    QStringList labels;
    QList<int> itemOfBar;
    // Starting both at 0 keeps the zero line in the axis range: values 40 and 50 give an axis from
    // 0 to 60 in steps of 20, not one starting at 40.
    double low = 0, high = 0;
    bool whole = true;
    for (int i = 0, n = items->Count(); i < n; ++i) {
        auto item = query<TSimpleChartListItem>(items->Get(i));
        if (!item)
            continue;
        const double value = FiniteChartValue(item->GetValue());
        *set << value;
        labels << item->GetLabel();
        // Notes the item's own index. If the second of three items is of another kind, the bars
        // map to items 0 and 2, and a click on bar 1 opens item 2.
        itemOfBar << i;
        low = qMin(low, value);
        high = qMax(high, value);
        whole = whole && IsWholeChartValue(value);
    }
    WatchSet(set, 0);
    bars->append(set);
    itemOfBar_ = itemOfBar;
    // The chart takes ownership of the series, which already owns its set.
    Chart()->addSeries(bars);
    ShowValueMarks(bars);
    AddAxes(labels, low, high, whole);
    Chart()->legend()->hide();
}

void TFrmViewPage_Chart::BuildMultiSeries(const Ref<IInterfaceList>& items)
{
    auto first = query<IMutiChartListItem>(items->Get(0));
    // The first item sets the number of series for all items, held between 0 and the limit; a
    // negative count gives none.
    const int count = qBound(0, first->GetSeriesCount(), kMaxChartSeries);
    auto* bars = new QBarSeries;
    QStringList labels;
    QList<int> itemOfBar;
    double low = 0, high = 0;
    bool whole = true;
    // Labels and positions are gathered in a pass of their own, since the loop below visits the
    // items once per series and would add them repeatedly.
    for (int i = 0, n = items->Count(); i < n; ++i)
        if (auto item = query<IMutiChartListItem>(items->Get(i))) {
            labels << item->GetLabel();
            itemOfBar << i;
        }
    for (int s = 0; s < count; ++s) {
        auto* set = new QBarSet(QString());
        set->setColor(SeriesColour(s));
        for (int i = 0, n = items->Count(); i < n; ++i) {
            auto item = query<IMutiChartListItem>(items->Get(i));
            // Skips the same items as the pass above, so every set has one value per label and the
            // bars stay in line with itemOfBar_.
            if (!item)
                continue;
            // Set anew by each item, so the title given by the last one remains.
            set->setLabel(item->GetSeriesTitle(s));
            const double value = FiniteChartValue(item->GetValue(s));
            *set << value;
            low = qMin(low, value);
            high = qMax(high, value);
            whole = whole && IsWholeChartValue(value);
        }
        WatchSet(set, s);
        bars->append(set);
    }
    itemOfBar_ = itemOfBar;
    Chart()->addSeries(bars);
    ShowValueMarks(bars);
    AddAxes(labels, low, high, whole);
    Chart()->legend()->setVisible(count > 0);
    Chart()->legend()->setAlignment(Qt::AlignBottom);
}

void TFrmViewPage_Chart::ShowValueMarks(QBarSeries* bars)
{
    bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    bars->setLabelsVisible(true);
    for (QBarSet* set : bars->barSets()) {
        set->setLabelColor(Qt::black);
        set->setLabelFont(QApplication::font());
    }
}

void TFrmViewPage_Chart::AddAxes(const QStringList& labels, double low, double high, bool whole)
{
    QChart* chart = Chart();
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    categories->setGridLineVisible(false);
    categories->setLabelsFont(QApplication::font());
    chart->addAxis(categories, Qt::AlignBottom);
    auto* values = new QValueAxis;
    // An axis without extent (no bars, or all values equal) still has one.
    if (high <= low)
        high = low + 1;
    // About five steps, and a tenth of room above the highest bar.
    double step = NiceChartStep((high - low) * 1.1 / 5);
    // Whole values get whole steps of at least 1. With a highest value of 1 the step is first 0.5
    // and becomes 1, so counts are not marked at halves.
    if (whole)
        step = qMax(1.0, std::round(step));
    // Both ends are moved outward to multiples of the step. Whole values from -3 to 10 give a step
    // of 5 and a range from -5 to 15, which leaves room for the value marks above the bars.
    values->setRange(std::floor(low / step) * step, std::ceil((high + (high - low) * 0.1) / step) * step);
    values->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from 0, so they fall on multiples of the step, including both ends of the
    // range.
    values->setTickAnchor(0);
    values->setTickInterval(step);
    values->setMinorTickCount(0);
    values->setGridLineVisible(true);
    values->setLabelsFont(QApplication::font());
    // Digits grouped by threes with ',' and '.' before decimals, whatever the
    // desktop's locale.
    chart->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // Without this the axis labels would not follow the locale set above.
    chart->setLocalizeNumbers(true);
    values->setLabelFormat(step >= 1 ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    chart->addAxis(values, Qt::AlignLeft);
    // An axis must be in the chart before a series can be attached to it, so this comes after both
    // addAxis() calls.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(categories);
        series->attachAxis(values);
    }
}

void TFrmViewPage_Chart::BarClicked(int series, int index, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    auto window = Window();
    const QList<QBarSet*> sets = BarSets();
    // After Clear() the chart has no bar sets although itemOfBar_ may still be filled; such a
    // click opens nothing.
    if (!window || sets.isEmpty())
        return;
    if (index < 0 || index >= itemOfBar_.size())
        return;
    auto item = ItemAt(itemOfBar_[index]);
    if (!item)
        return;
    // An item with several series opens the detail collection of the clicked series, or nothing if
    // it has none; a single value item is opened itself.
    if (auto multi = query<IMutiChartListItem>(item)) {
        if (auto detail = multi->GetDetailCollection(series))
            window->OpenElement(detail);
        return;
    }
    window->OpenElement(item);
}

void TFrmViewPage_Chart::BarHovered(int series, int index, bool over)
{
    // Leaving a bar, or an index outside the list, yields no item, and the hint is then emptied.
    auto item = over && index >= 0 && index < itemOfBar_.size() ? ItemAt(itemOfBar_[index]) : nullptr;
    if (auto simple = query<TSimpleChartListItem>(item))
        SetHint(simple->GetHint());
    else if (auto multi = query<IMutiChartListItem>(item))
        SetHint(multi->GetSeriesHint(series));
    else
        SetHint(QString());
}

void TFrmViewPage_Chart::AxisClicked(Qt::Orientation orientation)
{
    auto window = Window();
    const QList<QAbstractAxis*> axes = Chart() ? Chart()->axes(orientation) : QList<QAbstractAxis*>();
    if (window && !axes.isEmpty())
        window->SetMessageText(axes.first()->titleText());
}

void TFrmViewPage_Chart::ChartClicked(const QPoint& position)
{
    QChart* chart = Chart();
    if (!chart || !ChartView() || chart->axes().isEmpty())
        return;
    // The plot area is carried from chart to scene to view coordinates, the ones the mouse
    // position is given in.
    const QRect plot = ChartView()->mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect();
    // The strip beside the plot counts as the vertical axis and the one below it as the
    // horizontal. With a plot from (60, 30) to (460, 330), a press at (20, 100) is vertical, one
    // at (200, 350) horizontal, and one at (20, 350) in the corner neither.
    if (position.x() < plot.left() && position.y() >= plot.top() && position.y() <= plot.bottom())
        AxisClicked(Qt::Vertical);
    else if (position.y() > plot.bottom() && position.x() >= plot.left() && position.x() <= plot.right())
        AxisClicked(Qt::Horizontal);
}
