#include "grid/CellsetRoutines.h"

#include <QCollator>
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
// (texts that read as numbers among them), then date-times, then texts. A
// text's key is its place among the texts of its column in the user's
// collation (texts the collation holds equal share a place).
struct TSortKey {
    int rank;
    qint64 place;  // date-time: ms since 1970 UTC; text: its place
    long double number;
};

struct TSortCancelled {};

int CompareKeys(const TSortKey& a, const TSortKey& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1)
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    return a.place < b.place ? -1 : (b.place < a.place ? 1 : 0);
}

// Rows [first, last) of a sort's order.
struct TSortRun {
    size_t first, last;
};

// The keys of one column for the rows of some runs of a sort. A text's place
// is its place among the texts of its run (only rows of one run are ever
// compared); each distinct text of a run is checked for a number and
// collated once, however many rows hold it.
class TSortKeyColumn {
public:
    // Keys are written as rows are read; the others are never looked at.
    TSortKeyColumn(int rows, const QCollator& collator) : keys_(new TSortKey[size_t(rows)]), collator_(collator) {}

    template <class Step>
    void Read(int column, const std::vector<int>& order, const std::vector<TSortRun>& runs, const TCellValueReader& value,
              const Step& step)
    {
        std::vector<QString> texts;
        std::vector<int> textRows;  // rows whose key is a text, its entry in `place` for now
        for (const TSortRun& run : runs) {
            ++generation_;
            texts.clear();
            textRows.clear();
            for (size_t i = run.first; i < run.last; ++i) {
                const int row = order[i];
                TSortKey& key = keys_[size_t(row)];
                const QVariant cell = value(column, row);
                if (!ReadKey(cell, key)) {
                    key.place = EntryOf(VariantToText(cell), texts);
                    textRows.push_back(row);
                }
                step(row);
            }
            Place(texts, textRows);
        }
    }

    const TSortKey& Key(int row) const { return keys_[size_t(row)]; }

private:
    // The key of a value that is no text (or an empty one); false for a text.
    static bool ReadKey(const QVariant& value, TSortKey& key)
    {
        key = TSortKey{0, 0, 0};
        if (!value.isValid() || value.isNull())
            return true;
        const int type = value.metaType().id();
        if (type == QMetaType::fromType<Currency>().id()) {
            key.rank = 1;
            key.number = static_cast<long double>(value.value<Currency>().Raw()) / 10000.0L;
            return true;
        }
        if (type == QMetaType::Bool) {
            key.rank = 1;
            key.number = value.toBool() ? 1 : 0;
            return true;
        }
        if (IsNumericVariant(value)) {
            key.rank = 1;
            key.number = value.toDouble();
            if (std::isnan(static_cast<double>(key.number)))
                key.number = 0;
            return true;
        }
        if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
            key.rank = 2;
            key.place = type == QMetaType::QDateTime ? EpochMs(*static_cast<const QDateTime*>(value.constData()))
                                                     : EpochMs(value.toDateTime());
            return true;
        }
        return false;
    }

    // The entry of `text` among the run's texts, new when not seen lately
    // (a table by hash remembers the texts of the run; a text it forgot
    // comes twice, which only costs a second collation).
    int EntryOf(const QString& text, std::vector<QString>& texts)
    {
        TSeen& seen = seen_[qHash(text) % kSeen];
        if (seen.generation == generation_ && seen.text == text)
            return seen.entry;
        seen = {text, int(texts.size()), generation_};
        texts.push_back(text);
        return seen.entry;
    }

    // Turns the texts' keys into numbers, places or empty keys.
    void Place(const std::vector<QString>& texts, const std::vector<int>& textRows)
    {
        std::vector<TSortKey> keyOf(texts.size(), TSortKey{0, 0, 0});
        std::vector<int> collated;  // entries of texts that are no numbers
        for (size_t i = 0; i < texts.size(); ++i) {
            double number = 0;
            if (texts[i].isEmpty())
                continue;
            if (TryTextToFloat(texts[i], number) && std::isfinite(number)) {
                keyOf[i].rank = 1;
                keyOf[i].number = number;
            } else {
                keyOf[i].rank = 3;
                collated.push_back(int(i));
            }
        }
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(collated.size());
        for (const int i : collated)
            sortKeys.push_back(collator_.sortKey(texts[size_t(i)]));
        std::vector<int> order(collated.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&sortKeys](int a, int b) { return sortKeys[size_t(a)].compare(sortKeys[size_t(b)]) < 0; });
        qint64 place = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && sortKeys[size_t(order[i - 1])].compare(sortKeys[size_t(order[i])]) != 0)
                ++place;
            keyOf[size_t(collated[size_t(order[i])])].place = place;
        }
        for (const int row : textRows)
            keys_[size_t(row)] = keyOf[size_t(keys_[size_t(row)].place)];
    }

    struct TSeen {
        QString text;
        int entry = 0;
        quint64 generation = 0;
    };
    static constexpr size_t kSeen = 4096;

    std::unique_ptr<TSortKey[]> keys_;
    const QCollator& collator_;
    std::vector<TSeen> seen_ = std::vector<TSeen>(kSeen);
    quint64 generation_ = 0;
};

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
        // A column that comes again after its first place decides nothing.
        std::vector<int> columns;
        for (const int key : keys)
            if (std::find(columns.begin(), columns.end(), key) == columns.end())
                columns.push_back(key);
        TReportClock clock;
        int read = 0;
        auto step = [&](int) {
            ++read;
            if (progress && clock.Due(100, false)) {
                progress->StepProgress(read, QStringLiteral("排序中"));
                if (progress->IsStopped())
                    throw TSortCancelled();
            }
        };
        qint64 comparisons = 0;
        auto compareBy = [&](const TSortKeyColumn* column) {
            return [&, column](int x, int y) {
                if (progress && (++comparisons & 0xFFF) == 0 && clock.Due(100, false)) {
                    progress->StepProgress(int(comparisons), QStringLiteral("排序中"));
                    if (progress->IsStopped())
                        throw TSortCancelled();
                }
                const int c = CompareKeys(column->Key(x), column->Key(y));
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
        std::unique_ptr<TSortKeyColumn> previous;
        for (size_t k = 0; k < columns.size() && !runs.empty(); ++k) {
            if (previous) {
                // The runs of rows the last key left equal.
                std::vector<TSortRun> ties;
                for (const TSortRun& run : runs)
                    for (size_t i = run.first; i < run.last;) {
                        size_t j = i + 1;
                        while (j < run.last && CompareKeys(previous->Key(order[i]), previous->Key(order[j])) == 0)
                            ++j;
                        if (j - i > 1)
                            ties.push_back({i, j});
                        i = j;
                    }
                runs = std::move(ties);
                if (runs.empty())
                    break;
            }
            auto column = std::make_unique<TSortKeyColumn>(n, collator);
            column->Read(columns[k], order, runs, value, step);
            for (const TSortRun& run : runs)
                std::stable_sort(order.begin() + long(run.first), order.begin() + long(run.last), compareBy(column.get()));
            previous = std::move(column);
        }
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
        const auto reader = cells.NewCellReader();
        TReportClock clock;
        for (int row = 0; row < n; ++row) {
            // Money cells are added exactly, not as the floating values a
            // book hands them over as.
            total.Add(reader->Flags(column, row), reader->Value(column, row));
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
    const auto reader = cells.NewCellReader();
    for (int row = range.top(); row <= range.bottom(); ++row) {
        Currency amount;
        const QVariant value = reader->Value(range.left(), row);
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
    const auto reader = cells.NewCellReader();
    TReportClock clock;
    for (int row = 0; row < n; ++row) {
        if (progress && clock.Due(100, orInput)) {
            progress->SetProgress(unsigned(row), unsigned(qMax(0, n - 1)), QString());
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

bool TReportClock::Due(int ms, bool orInput)
{
    const qint64 now = GetTickCount64();
    if (now - last_ > ms || (orInput && InputMessageWaiting())) {
        last_ = now;
        return true;
    }
    return false;
}
