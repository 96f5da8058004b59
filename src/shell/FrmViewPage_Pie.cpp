#include "shell/FrmViewPage_Pie.h"

#include <QApplication>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <cmath>

#include "core/ChartInterfaces.h"
#include "core/FormatRoutines.h"
#include "core/ListItemInterfaces.h"
#include "data/SqlCollectionOp.h"
#include "shell/ChartNoteItem.h"
#include "shell/ShellLog.h"

namespace {

constexpr int kMaxPieSeries = 64;
const QString kOtherSlice = QStringLiteral("其它");

// The share of a slice in its pie; "DIV0" when the pie has no total.
QString SliceShare(double value, double total)
{
    return total > 0 ? FormatPercent(value / total) : QStringLiteral("DIV0");
}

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
    QObject::connect(Chart(), &QChart::plotAreaChanged, Chart(), [this](const QRectF& plot) {
        if (gathered_)
            gathered_->setPos(plot.right() - gathered_->boundingRect().width(),
                              plot.bottom() - gathered_->boundingRect().height());
    });
}

QColor TFrmViewPage_Pie::SliceColour(int index)
{
    static const QRgb colours[12] = {0x40699C, 0x9E413E, 0x7F9A48, 0x695185, 0x3C8DA3, 0xCC7B38,
                                     0x4F81BD, 0xC0504D, 0x9BBB59, 0x8064A2, 0x4BACC6, 0xF79646};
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
    sliceItems_.clear();
    if (gathered_)
        gathered_->SetText(QString());
    TFrmViewPage_ChartBase::Clear();
}

int TFrmViewPage_Pie::SetData(const QVariant& data)
{
    try {
        Clear();
        QString caption;
        auto items = ShowChartElement(data, caption);
        if (!items)
            return 0;
        auto first = items->Get(0);
        if (query<TSimpleChartListItem>(first)) {
            QList<int> indexes;
            QList<double> values;
            QList<QString> labels;
            for (int i = 0, n = items->Count(); i < n; ++i)
                if (auto item = query<TSimpleChartListItem>(items->Get(i))) {
                    indexes << i;
                    values << item->GetValue();
                    labels << item->GetLabel();
                }
            AddPie(0, indexes, values, labels)->setName(caption);
        } else if (auto multi = query<IMutiChartListItem>(first)) {
            const int count = qBound(0, multi->GetSeriesCount(), kMaxPieSeries);
            for (int s = 0; s < count; ++s) {
                QList<int> indexes;
                QList<double> values;
                QList<QString> labels;
                QString title;
                for (int i = 0, n = items->Count(); i < n; ++i)
                    if (auto item = query<IMutiChartListItem>(items->Get(i))) {
                        title = item->GetSeriesTitle(s);
                        indexes << i;
                        values << item->GetValue(s);
                        labels << item->GetLabel();
                    }
                AddPie(s, indexes, values, labels)->setName(title);
            }
        }
        PlacePies();
        Chart()->legend()->hide();
        const QRectF plot = Chart()->plotArea();
        gathered_->setPos(plot.right() - gathered_->boundingRect().width(), plot.bottom() - gathered_->boundingRect().height());
    } catch (...) {
        LogCaughtException(lcShell(), "TFrmViewPage_Pie::SetData");
    }
    return 0;
}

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
        if (value < total * 0.01) {
            other += value;
            gathered << QStringLiteral("%1  %2  %3").arg(labels[k], PieValueText(values[k]), SliceShare(value, total));
            continue;
        }
        QPieSlice* slice = pie->append(labels[k] + QLatin1Char('\n') + SliceShare(value, total), value);
        slice->setColor(SliceColour(items[k]));
        slice->setLabelVisible(true);
        slice->setLabelArmLengthFactor(0.04);
        map.insert(slice, items[k]);
    }
    if (!gathered.isEmpty()) {
        QPieSlice* slice = pie->append(kOtherSlice + QLatin1Char('\n') + SliceShare(other, total), other);
        slice->setColor(QColor(0xA5, 0xA5, 0xA5));
        slice->setLabelVisible(true);
        map.insert(slice, -1);
        const QString text = gathered_->Text();
        gathered_->SetText((text.isEmpty() ? QString() : text + QLatin1Char('\n')) + kOtherSlice + QStringLiteral(":\n") +
                           gathered.join(QLatin1Char('\n')));
    }
    for (QPieSlice* slice : pie->slices())
        slice->setLabelFont(QApplication::font());
    sliceItems_ << map;
    QObject::connect(pie, &QPieSeries::hovered, pie, [this](QPieSlice* slice, bool over) {
        try {
            SliceHovered(ItemOfSlice(slice), over);
        } catch (...) {
            LogCaughtException(lcShell(), "TFrmViewPage_Pie slice hover");
        }
    });
    QObject::connect(pie, &QPieSeries::clicked, pie, [this, series](QPieSlice* slice) {
        try {
            SliceClicked(series, ItemOfSlice(slice), PressedButton());
        } catch (...) {
            LogCaughtException(lcShell(), "TFrmViewPage_Pie slice click");
        }
    });
    Chart()->addSeries(pie);
    return pie;
}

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
    if (!over) {
        SetHint(QString());
        return;
    }
    if (auto simple = query<TSimpleChartListItem>(ItemAt(index)))
        SetHint(simple->GetHint());
}
