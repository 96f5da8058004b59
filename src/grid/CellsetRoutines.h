// Algorithms shared by the cell-set operations: automatic widths, sums,
// the multi-key row sort and the table functions that read a cell set.
#pragma once

#include <utility>
#include <vector>

#include <QFontMetrics>
#include <QRect>
#include <QVariant>
#include <functional>

#include "core/CellPainter.h"
#include "core/CellSetInterfaces.h"
#include "grid/CellsetFunc.h"
#include "grid/SortKeyCache.h"

// Reads one cell: (column, row) -> value or flags.
using TCellValueReader = std::function<QVariant(int column, int row)>;
using TCellFlagsReader = std::function<quint32(int column, int row)>;

// How many of the first rows an automatic width looks at.
inline constexpr int kAutoWidthRows = 31;

struct TAutoWidthInput {
    QString caption;
    int rowCount = 0;
    int column = 0;
    TCellValueReader value;
    TCellFlagsReader flags;
    IDesignAbleCellset* source = nullptr; // reads the cells instead of `value` and `flags` when given
    bool multiLine = false;     // multi-line text cells sampled by their longest line
    bool consultNoSpare = true; // the "no spare characters" flag is honoured
    const TKeptTextMeasure* kept = nullptr; // measures the sampled values (else the metrics)
};

// The text whose width the column gets.
QString AutoWidthText(const TAutoWidthInput& input);
// That text's width, and at least the width of the caption and of every
// sampled value as drawn.
int AutoWidth(const QFontMetrics& metrics, const TAutoWidthInput& input);

// Sorts `rows` in place by the values of the key columns. Equal rows keep
// their order; empty values come first ascending and last descending.
// Answers 1 when the progress sink stopped it (the rows are then unchanged).
// The keys of the columns read are kept in `kept` (when given) for the
// next sort of the same rows.
int SortRows(const Ref<IInterfaceList>& rows, const TIntegerArray& keys, bool descending, const TCellValueReader& value,
             const Ref<IProgressTaskCallback>& progress, const QString& task, TSortKeyCache* kept = nullptr);

// Tells the cell views attached to `owner` that its rows were re-ordered.
void SyncAttachedCellViews(IInterface* owner);

// ---- Table functions over a cell set ----------------------------------------------
// Columns are visible positions; every cell is read through `cells`.

// The progress reports of SumCellColumn.
struct TColumnSumReport {
    QString task;          // the task begun
    QString step;          // the text of each step
    bool orInput = false;  // a step is also due when input waits
};

// Adds up the numeric values of `column` over all rows into `sum` (0 to
// start with; money cells exactly, see TColumnTotal; no value when a money
// total leaves the money range). Answers true when the progress sink
// stopped it.
bool SumCellColumn(ICellSet& cells, int column, const Ref<IProgressTaskCallback>& progress, QVariant& sum,
                   const TColumnSumReport& report);

// `func`'s SumColumn of the layout's sort column; 0 and false without one.
bool SumCellSortColumn(ICellsetFunc& func, IColumnsAble& columns, int reserved,
                       const Ref<IProgressTaskCallback>& progress, QVariant& sum);

// The total of the numeric cells of `column` in the rows of `spans` (first
// and last row of each, as TColumnTotal adds them): 0 when there are none,
// no value when a money total leaves the money range.
QVariant SumCellRows(ICellSet& cells, int column, const std::vector<std::pair<int, int>>& spans);

// The money total of the numeric cells of the range's first column down its
// rows; an empty text when there are none.
QVariant SumCellRange(ICellSet& cells, const QRect& range);

// `func`'s Sort by the layout's sort keys and order; 0 without keys.
int SortBySortColumns(ICellsetFunc& func, IColumnsAble& columns, const Ref<IProgressTaskCallback>& progress);

// Adds to `matches` the rows whose cell in condition.Column meets the
// condition; a stop of the progress sink ends the walk.
void FilterCellRows(ICellSet& cells, const TCellsetFilterData& condition, const Ref<IProgressTaskCallback>& progress,
                    bool orInput, IInterfaceList& matches);

// Millisecond clock of progress reports.
class TReportClock {
public:
    TReportClock();
    // True when more than `ms` passed (or input waits, when asked); restarts then.
    bool Due(int ms, bool orInput);

private:
    qint64 last_;
};
