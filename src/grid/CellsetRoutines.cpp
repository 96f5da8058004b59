#include "grid/CellsetRoutines.h"

#include <QCollator>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/FormatRoutines.h"
#include "core/IdleQueue.h"
#include "core/Program.h"
#include "core/ColumnTotal.h"
#include "core/TickCount.h"
#include "core/UIConnectionPoint.h"
#include "grid/GridLog.h"

// ---- Widths ----------------------------------------------------------------------

namespace {

QString SampleText(const QVariant& value, quint32 flags, bool multiLine)
{
    if ((flags & CellBit::LargeNumber) && IsNumericVariant(value)) {
        double whole = std::trunc(VariantToDouble(value));
        if (whole < 1000000)
            whole = 1000000;
        QString text;
        if (auto program = GetProgram())
            program->FormatValue(flags, QVariant(qint64(whole)), text);
        else
            text = FormatCellText(flags, QVariant(qint64(whole)));
        return text;
    }
    if (multiLine && (flags & CellBit::Text) && value.metaType() == QMetaType::fromType<QString>()) {
        const QStringList lines = value.toString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        QString longest;
        for (const QString& line : lines)
            if (line.size() > longest.size())
                longest = line;
        if (lines.size() > 3)
            longest += QStringLiteral("AAAA");
        else if (lines.size() >= 2)
            longest += QStringLiteral("AAA");
        return longest;
    }
    return FormatCellText(flags, value);
}

}  // namespace

QString AutoWidthText(const TAutoWidthInput& input)
{
    QString caption = input.caption;
    QString longest;
    QList<int> lengths;
    bool noSpare = false;
    const int last = qMin(input.rowCount - 1, 30);
    for (int row = 0; row <= last; ++row) {
        const quint32 flags = input.flags ? input.flags(input.column, row) : CellBit::Text;
        const QVariant value = input.value ? input.value(input.column, row) : QVariant();
        if (input.consultNoSpare && (flags & CellBit::NoSpareWidth))
            noSpare = true;
        const QString text = SampleText(value, flags, input.multiLine);
        lengths << text.size();
        if (text.size() > longest.size())
            longest = text;
    }
    if (longest.size() > 3 && !noSpare) {
        if (lengths.size() < 2) {
            longest += QStringLiteral("AA");
        } else {
            const double mean = std::accumulate(lengths.begin(), lengths.end(), 0.0) / lengths.size();
            if (longest.size() < 2 * mean) {
                double squares = 0;
                for (int l : lengths)
                    squares += (l - mean) * (l - mean);
                const double sd = std::sqrt(squares / (lengths.size() - 1));
                if (sd < 0.8)
                    longest += QStringLiteral("AAA");
                else if (sd < 1.5)
                    longest += QStringLiteral("AA");
                else if (sd < 3)
                    longest += QStringLiteral("A");
            }
        }
    }
    if (longest.size() >= 3 && longest.size() <= caption.size() + 4)
        caption += QStringLiteral("AAA");
    QString text = caption.size() > longest.size() ? caption : longest;
    if (input.multiLine) {
        if (text.size() < 8)
            text = QStringLiteral("AAAAAAAA");
    } else if (text.size() < 8) {
        text = QStringLiteral("AAAAAAA");
    }
    return text;
}

int AutoWidth(const QFontMetrics& metrics, const TAutoWidthInput& input)
{
    return metrics.horizontalAdvance(AutoWidthText(input));
}

// ---- Sorting -------------------------------------------------------------------

namespace {

// A value reduced to a key that orders totally: empty values, then numbers
// (texts that read as numbers among them), then date-times, then texts.
struct TSortKey {
    int rank = 0;
    long double number = 0;
    qint64 time = 0;
    QCollatorSortKey text;
    explicit TSortKey(const QCollatorSortKey& k) : text(k) {}
};

struct TSortCancelled {};

TSortKey MakeKey(const QVariant& value, const QCollator& collator, const QCollatorSortKey& blank)
{
    TSortKey key(blank);
    if (!value.isValid() || value.isNull())
        return key;
    const int type = value.metaType().id();
    if (type == QMetaType::fromType<Currency>().id()) {
        key.rank = 1;
        key.number = static_cast<long double>(value.value<Currency>().Raw()) / 10000.0L;
        return key;
    }
    if (type == QMetaType::Bool) {
        key.rank = 1;
        key.number = value.toBool() ? 1 : 0;
        return key;
    }
    if (IsNumericVariant(value)) {
        key.rank = 1;
        key.number = value.toDouble();
        if (std::isnan(static_cast<double>(key.number)))
            key.number = 0;
        return key;
    }
    if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
        key.rank = 2;
        key.time = value.toDateTime().toMSecsSinceEpoch();
        return key;
    }
    const QString text = VariantToText(value);
    if (text.isEmpty())
        return key;
    double number = 0;
    if (TryTextToFloat(text, number) && std::isfinite(number)) {
        key.rank = 1;
        key.number = number;
        return key;
    }
    key.rank = 3;
    key.text = collator.sortKey(text);
    return key;
}

int CompareKeys(const TSortKey& a, const TSortKey& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    switch (a.rank) {
    case 1:
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    case 2:
        return a.time < b.time ? -1 : (b.time < a.time ? 1 : 0);
    case 3: {
        const int c = a.text.compare(b.text);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default:
        return 0;
    }
}

}  // namespace

int SortRows(IInterfaceList* rows, const TIntegerArray& keys, bool descending, const TCellValueReader& value,
             const Ref<IProgressTaskCallback>& progress, const QString& task)
{
    if (!rows)
        return 0;
    const int n = rows->Count();
    if (progress && !task.isEmpty())
        progress->BeginTask(task);
    int result = 0;
    try {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(false);
        const QCollatorSortKey blank = collator.sortKey(QString());
        const int k = keys.size();
        std::vector<TSortKey> table;
        table.reserve(size_t(n) * size_t(qMax(1, k)));
        TReportClock clock;
        for (int row = 0; row < n; ++row) {
            for (int key : keys)
                table.push_back(MakeKey(value(key, row), collator, blank));
            if (progress && clock.Due(100, false)) {
                progress->StepProgress(row, QStringLiteral("排序中"));
                if (progress->IsStopped())
                    throw TSortCancelled();
            }
        }
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        qint64 comparisons = 0;
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            if (progress && (++comparisons & 0xFFF) == 0 && clock.Due(100, false)) {
                progress->StepProgress(int(comparisons), QStringLiteral("排序中"));
                if (progress->IsStopped())
                    throw TSortCancelled();
            }
            const TSortKey* a = &table[size_t(x) * k];
            const TSortKey* b = &table[size_t(y) * k];
            for (int i = 0; i < k; ++i) {
                const int c = CompareKeys(a[i], b[i]);
                if (c != 0)
                    return descending ? c > 0 : c < 0;
            }
            return false;
        });
        // Bring each row to its place by exchanges in the list itself.
        std::vector<int> where(static_cast<size_t>(n)), at(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            where[size_t(i)] = at[size_t(i)] = i;  // where[row] = position of original row; at[pos] = original row there
        for (int target = 0; target < n; ++target) {
            const int row = order[size_t(target)];
            const int from = where[size_t(row)];
            if (from == target)
                continue;
            rows->Exchange(target, from);
            const int displaced = at[size_t(target)];
            at[size_t(target)] = row;
            at[size_t(from)] = displaced;
            where[size_t(row)] = target;
            where[size_t(displaced)] = from;
        }
    } catch (const TSortCancelled&) {
        result = 1;
    } catch (...) {
        LogCaughtException(lcGrid(), "SortRows");
        result = 1;
    }
    if (progress && !task.isEmpty())
        progress->EndTask();
    return result;
}

// ---- Table functions over a cell set ----------------------------------------------

bool SumCellColumn(ICellSet& cells, int column, const Ref<IProgressTaskCallback>& progress, QVariant& sum,
                   const TColumnSumReport& report)
{
    sum = qint64(0);
    bool stopped = false;
    TColumnTotal total;
    try {
        if (progress)
            progress->BeginTask(report.task);
        const int n = cells.GetRows()->Count();
        TReportClock clock;
        for (int row = 0; row < n; ++row) {
            // Money cells are added exactly, not as the floating values a
            // book hands them over as.
            total.Add(cells.GetCellFlags(column, row), cells.GetCellValue(column, row));
            if (progress && clock.Due(100, report.orInput)) {
                progress->SetProgress(unsigned(row), unsigned(n), report.step);
                if (progress->IsStopped()) {
                    stopped = true;
                    break;
                }
            }
        }
        sum = total.IsEmpty() ? QVariant(qint64(0)) : total.Result();
    } catch (...) {
        LogCaughtException(lcGrid(), "SumCellColumn");
        sum = QVariant();  // no total rather than part of one
    }
    if (progress)
        progress->EndTask();
    return stopped;
}

bool SumCellSortColumn(ICellsetFunc& func, IColumnsAble& columns, int reserved,
                       const Ref<IProgressTaskCallback>& progress, QVariant& sum)
{
    const int position = columns.GetSortColumnPosition();
    if (position < 0) {
        sum = qint64(0);
        return false;
    }
    return func.SumColumn(reserved, position, progress, sum);
}

QVariant SumCellRange(ICellSet& cells, const QRect& range)
{
    CurrencySum total;
    bool any = false;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        Currency amount;
        const QVariant value = cells.GetCellValue(range.left(), row);
        if (IsNumericVariant(value) && VariantToCurrency(value, amount)) {
            total.Add(amount);
            any = true;
        }
    }
    Currency sum;
    if (!any || !total.TryTotal(sum))
        return QVariant(QString());
    return QVariant::fromValue(sum);
}

int SortBySortColumns(ICellsetFunc& func, IColumnsAble& columns, const Ref<IProgressTaskCallback>& progress)
{
    columns.EnsureLoaded();
    const TIntegerArray keys = columns.GetSortColumns();
    if (keys.isEmpty())
        return 0;
    return func.Sort(keys, columns.GetSortOrder() == 2, progress);
}

void FilterCellRows(ICellSet& cells, const TCellsetFilterData& condition, const Ref<IProgressTaskCallback>& progress,
                    bool orInput, IInterfaceList& matches)
{
    if (progress)
        progress->BeginTask(QString());
    auto rows = cells.GetRows();
    const int n = rows->Count();
    TReportClock clock;
    for (int row = 0; row < n; ++row) {
        if (progress && clock.Due(100, orInput)) {
            progress->SetProgress(unsigned(row), unsigned(qMax(0, n - 1)), QString());
            if (progress->IsStopped())
                break;
        }
        if (MatchFilterCondition(cells.GetCellValue(condition.Column, row), cells.GetCellFlags(condition.Column, row),
                                 condition))
            matches.Add(rows->Get(row));
    }
    if (progress)
        progress->EndTask();
}

void SyncAttachedCellViews(IInterface* owner)
{
    NotifyCellViews(owner);
}

TReportClock::TReportClock() : last_(GetTickCount64()) {}

bool TReportClock::Due(int ms, bool orInput)
{
    const qint64 now = GetTickCount64();
    if (now - last_ > ms || (orInput && InputMessageWaiting())) {
        last_ = now;
        return true;
    }
    return false;
}
