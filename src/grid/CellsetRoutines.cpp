/*
 * Measures automatic column widths, sorts rows by several keys, and sums or filters the cells of a
 * table. The width functions sample the first rows, turn each cell into text and pick or pad the
 * text that decides the width. The sort works on a permutation of row positions, with keys in a
 * cache the caller may keep, and moves the rows only at the end. The table functions walk the rows
 * through one cell reader. The long loops share TReportClock, which paces the progress reports and
 * so also the moments at which a stop is noticed.
 */
#include "grid/CellsetRoutines.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/DateTimeText.h"
#include "core/FormatRoutines.h"
#include "core/IdleQueue.h"
#include "core/Program.h"
#include "core/ColumnTotal.h"
#include "core/TextSortOrder.h"
#include "core/TickCount.h"
#include "core/UIConnectionPoint.h"
#include "grid/GridLog.h"
#include "platform/VectorState.h"

// ---- Widths ----------------------------------------------------------------------

namespace {

QString SampleText(const QVariant& value, quint32 flags, bool multiLine)
{
    // Large numbers are sampled without their fraction and as at least 1000000, so small amounts
    // still reserve seven digits: 1234.56 is formatted as 1000000, 2345678.9 as 2345678.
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
        // The pair \r\n stands first in the pattern so that it counts as one break; otherwise
        // "a\r\nb" would split into three lines and get the wrong padding below.
        const QStringList lines = value.toString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        QString longest;
        for (const QString& line : lines)
            if (line.size() > longest.size())
                longest = line;
        // The padding grows with the number of lines: two or three add three letters, four or more
        // add four. "ab\nabcd" is sampled as "abcdAAA".
        if (lines.size() > 3)
            longest += QStringLiteral("AAAA");
        else if (lines.size() >= 2)
            longest += QStringLiteral("AAA");
        return longest;
    }
    return FormatCellText(flags, value);
}

}  // namespace

namespace {

// The sampled rows of one column, each cell read and formatted once.
struct TAutoWidthSamples {
    QStringList texts;
    bool noSpare = false;
};

TAutoWidthSamples ReadAutoWidthSamples(const TAutoWidthInput& input)
{
    TAutoWidthSamples samples;
    // The outer qMax turns a negative row count into an empty sample, which the later steps
    // accept.
    const int count = qMax(0, qMin(input.rowCount, kAutoWidthRows));
    samples.texts.reserve(count);
    for (int row = 0; row < count; ++row) {
        quint32 flags = CellBit::Text;
        QVariant value;
        // A source hands over flags and value in one call. Without it either reader may be absent:
        // the cell then counts as text, or has an empty value.
        if (input.source) {
            flags = input.source->GetCellFlagsAndValue(input.column, row, value);
        } else {
            if (input.flags)
                flags = input.flags(input.column, row);
            if (input.value)
                value = input.value(input.column, row);
        }
        // One flagged cell among those sampled is enough to switch off the spare letters for the
        // whole column.
        if (input.consultNoSpare && (flags & CellBit::NoSpareWidth))
            samples.noSpare = true;
        samples.texts << SampleText(value, flags, input.multiLine);
    }
    return samples;
}

QString AutoWidthTextOf(const TAutoWidthInput& input, const TAutoWidthSamples& samples)
{
    QString caption = input.caption;
    QString longest;
    for (const QString& text : samples.texts)
        if (text.size() > longest.size())
            longest = text;
    const QStringList& texts = samples.texts;
    // Spare letters allow for longer values further down than the sample reaches. The more alike
    // the sampled lengths are, the more letters are added, as the longest one is then barely above
    // the rest.
    if (longest.size() > 3 && !samples.noSpare) {
        // A single sample has no spread, and the division by size - 1 below would be by zero, so
        // it gets a fixed addition.
        if (texts.size() < 2) {
            longest += QStringLiteral("AA");
        } else {
            double mean = 0;
            for (const QString& text : texts)
                mean += text.size();
            mean /= texts.size();
            // A longest text of twice the mean or more is an outlier that already leaves room for
            // the others, so nothing is added.
            if (longest.size() < 2 * mean) {
                double squares = 0;
                for (const QString& text : texts)
                    squares += (text.size() - mean) * (text.size() - mean);
                // Sample standard deviation of the lengths. Lengths 4, 5 and 6 have mean 5 and
                // squares 2, so sd is sqrt(2 / 2) = 1 and two letters are added.
                const double sd = std::sqrt(squares / (texts.size() - 1));
                if (sd < 0.8)
                    longest += QStringLiteral("AAA");
                else if (sd < 1.5)
                    longest += QStringLiteral("AA");
                else if (sd < 3)
                    longest += QStringLiteral("A");
            }
        }
    }
    // The caption gets room of its own when the values, spare letters included, are at most four
    // characters longer. With a caption of 4 and a longest text of 6 it grows to 7 and decides the
    // width; against 8 the value still wins.
    if (longest.size() >= 3 && longest.size() <= caption.size() + 4)
        caption += QStringLiteral("AAA");
    QString text = caption.size() > longest.size() ? caption : longest;
    // Short results are replaced by a fixed run of letters, which gives a column with a brief
    // caption and few or no values a minimum width.
    if (input.multiLine) {
        if (text.size() < 8)
            text = QStringLiteral("AAAAAAAA");
    } else if (text.size() < 8) {
        text = QStringLiteral("AAAAAAA");
    }
    return text;
}

}  // namespace

QString AutoWidthText(const TAutoWidthInput& input)
{
    return AutoWidthTextOf(input, ReadAutoWidthSamples(input));
}

int AutoWidth(const QFontMetrics& metrics, const TAutoWidthInput& input)
{
    // The sample text counts characters, but a Chinese character is drawn
    // wider than the letters it is counted against: the column also takes
    // the widest sampled value (and the caption) as drawn, so none is cut.
    // Each cell is read once, and a value met again (the same place, model
    // or amount down a column) is not measured again.
    const TAutoWidthSamples samples = ReadAutoWidthSamples(input);
    int width = std::max(metrics.horizontalAdvance(AutoWidthTextOf(input, samples)),
                         metrics.horizontalAdvance(input.caption.trimmed()));
    const int spare = metrics.averageCharWidth();
    const QStringList& texts = samples.texts;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString& text = texts[i];
        // Looks for the same text earlier in the list. The search is quadratic, but the sample
        // holds at most kAutoWidthRows texts.
        if (std::find(texts.begin(), texts.begin() + i, text) != texts.begin() + i)
            continue;
        width = std::max(width, (input.kept ? input.kept->Advance(metrics, text) : metrics.horizontalAdvance(text)) + spare);
    }
    return width;
}

// ---- Sorting -------------------------------------------------------------------

namespace {

// Thrown from the read callback and from the comparison to leave the key reading or
// std::stable_sort midway; SortRows catches it itself, so it does not reach the caller.
struct TSortCancelled {};

}  // namespace

int SortRows(const Ref<IInterfaceList>& rows, const TIntegerArray& keys, bool descending, const TCellValueReader& value,
             const Ref<IProgressTaskCallback>& progress, const QString& task, TSortKeyCache* kept)
{
    if (!rows)
        return 0;
    const int n = rows->Count();
    if (progress && !task.isEmpty())
        progress->BeginTask(task);
    int result = 0;
    try {
        TSortKeyCache own;
        // Without a cache from the caller the keys live only for this call. Keys are looked up
        // through slotAt by a row's position before the sort, not by its place in `order`.
        TSortKeyCache& cache = kept ? *kept : own;
        cache.Begin(rows);
        const std::vector<int>& slotAt = cache.SlotAt();
        const QCollator collator = TextSortOrder::Collator();
        // A column that comes again after its first place decides nothing.
        std::vector<int> columns;
        for (const int key : keys)
            if (std::find(columns.begin(), columns.end(), key) == columns.end())
                columns.push_back(key);
        TReportClock clock;
        int read = 0;
        // After every row read: the next row is read with the vector state
        // clear, whatever the row's values and the progress window left
        // (VectorState.h).
        auto step = [&]() {
            ++read;
            if (progress && clock.Due(100, false)) {
                progress->StepProgress(read, QStringLiteral("排序中"));
                if (progress->IsStopped())
                    throw TSortCancelled();
            }
            ClearUpperVectorState();
        };
        qint64 comparisons = 0;
        auto compareBy = [&](const TSortKeyColumn* column) {
            return [&, column](int x, int y) {
                // The mask lets the clock be read only at every 4096th comparison, since asking it
                // each time would slow the sort.
                if (progress && (++comparisons & 0xFFF) == 0 && clock.Due(100, false)) {
                    progress->StepProgress(int(comparisons), QStringLiteral("排序中"));
                    if (progress->IsStopped())
                        throw TSortCancelled();
                }
                const int c = CompareSortKeys(column->At(slotAt[size_t(x)]), column->At(slotAt[size_t(y)]));
                // Descending turns the test round instead of reversing the result, so equal rows
                // still compare false both ways and keep their order.
                return descending ? c > 0 : c < 0;
            };
        };
        // By the first key over all rows, then by each next key only within
        // the runs the keys before left equal; stable throughout, so rows
        // equal in every key keep their order.
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::vector<TSortRun> runs;
        if (n > 1)
            runs.push_back({0, size_t(n)});
        const TSortKeyColumn* previous = nullptr;
        std::unique_ptr<TSortKeyColumn> forRuns;  // keys read for some runs only
        for (size_t k = 0; k < columns.size() && !runs.empty(); ++k) {
            if (previous) {
                // The runs of rows the last key left equal.
                std::vector<TSortRun> ties;
                // If the last key left A A B C C at places 0 to 4, the new runs are {0, 2} and {3,
                // 5}, with `last` exclusive. B stands alone, so its place is final.
                for (const TSortRun& run : runs)
                    for (size_t i = run.first; i < run.last;) {
                        size_t j = i + 1;
                        while (j < run.last
                               && CompareSortKeys(previous->At(slotAt[size_t(order[i])]),
                                                  previous->At(slotAt[size_t(order[j])]))
                                      == 0)
                            ++j;
                        if (j - i > 1)
                            ties.push_back({i, j});
                        i = j;
                    }
                runs = std::move(ties);
                // With no ties left the order is decided, and the remaining key columns are not
                // even read.
                if (runs.empty())
                    break;
            }
            // A column is read for every row and kept for the next sorts,
            // unless only a few rows are left to order by it.
            const TSortKeyColumn* column = cache.Find(columns[k]);
            ClearUpperVectorState();
            if (!column) {
                size_t tied = 0;
                for (const TSortRun& run : runs)
                    tied += run.last - run.first;
                auto keysOf = std::make_unique<TSortKeyColumn>(size_t(n));
                // With 1000 rows, 250 tied ones are enough to read the whole column and keep it;
                // with 249 only those rows are read. The first key has all rows in one run, so it
                // is read in full.
                if (tied * 4 >= size_t(n)) {
                    keysOf->Read(columns[k], order, {{0, size_t(n)}}, slotAt, value, collator, step);
                    column = cache.Keep(columns[k], std::move(keysOf));
                } else {
                    // Only rows inside `runs` get keys here. That is enough, because the sorts
                    // below and the next search for ties stay within the same runs. Such a partial
                    // column must not go into the cache.
                    keysOf->Read(columns[k], order, runs, slotAt, value, collator, step);
                    // This may free the column `previous` points to. Its ties have been worked out
                    // by now, and `previous` is set anew before it is read again.
                    forRuns = std::move(keysOf);
                    column = forRuns.get();
                }
            }
            for (const TSortRun& run : runs)
                std::stable_sort(order.begin() + long(run.first), order.begin() + long(run.last), compareBy(column));
            previous = column;
        }
        // Bring each row to its place by exchanges in the list itself.
        std::vector<int> where(static_cast<size_t>(n)), at(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            where[size_t(i)] = at[size_t(i)] = i;  // where[row] = position of original row; at[pos] = original row there
        // With order {2, 0, 1} the first step exchanges places 0 and 2, the second 1 and 2, and
        // the third finds its row in place. Both maps must follow each exchange, or later lookups
        // would move the wrong rows.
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
        // Passes on the permutation, order[new place] = former place, once the rows have moved, so
        // that kept keys can follow them.
        cache.Reordered(order);
    } catch (const TSortCancelled&) {
        // Stops are thrown only while keys are read or compared, before the first exchange, so the
        // list is still as it was.
        result = 1;
    } catch (...) {
        LogCaughtException(lcGrid());
        result = 1;
    }
    // Stands after the handlers, so the task begun above is closed after a stop or failure too.
    if (progress && !task.isEmpty())
        progress->EndTask();
    return result;
}

// ---- Table functions over a cell set ----------------------------------------------

bool SumCellColumn(ICellSet& cells, int column, const Ref<IProgressTaskCallback>& progress, QVariant& sum,
                   const TColumnSumReport& report)
{
    bool stopped = false;
    // A failure leaves no total rather than part of one.
    sum = Guarded(lcGrid(), QVariant(), [&] {
        TColumnTotal total;
        if (progress)
            progress->BeginTask(report.task);
        const int n = cells.GetRows()->Count();
        const auto reader = cells.NewCellReader();
        TReportClock clock;
        for (int row = 0; row < n; ++row) {
            // Each row is read with the vector state clear (VectorState.h).
            ClearUpperVectorState();
            // Money cells are added exactly, not as the floating values a
            // book hands them over as.
            total.Add(reader->Flags(column, row), reader->Value(column, row));
            if (progress && clock.Due(100, report.orInput)) {
                progress->SetProgress(unsigned(row), unsigned(n), report.step);
                if (progress->IsStopped()) {
                    // The rows added so far still end up in `sum`; only the true answer tells the
                    // caller that the total is partial.
                    stopped = true;
                    break;
                }
            }
        }
        return total.IsEmpty() ? QVariant(qint64(0)) : total.Result();
    });
    if (progress)
        progress->EndTask();
    return stopped;
}

bool SumCellSortColumn(ICellsetFunc& func, IColumnsAble& columns, int reserved,
                       const Ref<IProgressTaskCallback>& progress, QVariant& sum)
{
    // A negative position means the layout has no sort column.
    const int position = columns.GetSortColumnPosition();
    if (position < 0) {
        sum = qint64(0);
        return false;
    }
    return func.SumColumn(reserved, position, progress, sum);
}

QVariant SumCellRows(ICellSet& cells, int column, const std::vector<std::pair<int, int>>& spans)
{
    return Guarded(lcGrid(), QVariant(), [&] {
        TColumnTotal total;
        const auto reader = cells.NewCellReader();
        // Both ends of a span are included: {3, 5} adds rows 3, 4 and 5. A span whose first row
        // lies after its last adds nothing, and a row covered by two spans counts twice.
        for (const auto& [first, last] : spans)
            for (int row = first; row <= last; ++row) {
                ClearUpperVectorState();
                total.Add(reader->Flags(column, row), reader->Value(column, row));
            }
        return total.IsEmpty() ? QVariant(qint64(0)) : total.Result();
    });
}

QVariant SumCellRange(ICellSet& cells, const QRect& range)
{
    CurrencySum total;
    bool any = false;
    const auto reader = cells.NewCellReader();
    // QRect's bottom() is the last row itself, so QRect(2, 4, 1, 3) reads rows 4 to 6 of column 2.
    // Further columns of the range are ignored.
    for (int row = range.top(); row <= range.bottom(); ++row) {
        Currency amount;
        const QVariant value = reader->Value(range.left(), row);
        if (IsNumericVariant(value) && VariantToCurrency(value, amount)) {
            total.Add(amount);
            any = true;
        }
    }
    Currency sum;
    // A total that cannot be given as Currency is answered like a range without numbers, by an
    // empty text.
    if (!any || !total.TryTotal(sum))
        return QVariant(QString());
    return QVariant::fromValue(sum);
}

int SortBySortColumns(ICellsetFunc& func, IColumnsAble& columns, const Ref<IProgressTaskCallback>& progress)
{
    // The layout has to be loaded before its sort keys are asked for. Order 2 is the descending
    // one; other values sort ascending.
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
    const auto reader = cells.NewCellReader();
    TReportClock clock;
    for (int row = 0; row < n; ++row) {
        if (progress && clock.Due(100, orInput)) {
            progress->SetProgress(unsigned(row), unsigned(qMax(0, n - 1)), QString());
            // Matches found before the stop stay in `matches`, and the task is still closed below.
            if (progress->IsStopped())
                break;
        }
        if (MatchFilterCondition(reader->Value(condition.Column, row), reader->Flags(condition.Column, row), condition))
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

// The limit is strict: with 100 ms and a last report at 1000, 1100 is not yet due and 1101 is.
// Only a true answer restarts the clock. As it starts at construction, work that ends sooner
// reports nothing and does not ask for a stop, unless waiting input makes a report due.
bool TReportClock::Due(int ms, bool orInput)
{
    const qint64 now = GetTickCount64();
    if (now - last_ > ms || (orInput && InputMessageWaiting())) {
        last_ = now;
        return true;
    }
    return false;
}
