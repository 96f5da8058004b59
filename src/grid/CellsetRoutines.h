// Algorithms shared by the cell-set operations: automatic widths, sums and
// the multi-key row sort.
#pragma once

#include <QFontMetrics>
#include <QVariant>
#include <functional>

#include "core/CellSetInterfaces.h"

// Reads one cell: (column, row) -> value or flags.
using TCellValueReader = std::function<QVariant(int column, int row)>;
using TCellFlagsReader = std::function<quint32(int column, int row)>;

struct TAutoWidthInput {
    QString caption;
    int rowCount = 0;
    int column = 0;
    TCellValueReader value;
    TCellFlagsReader flags;
    bool multiLine = false;     // multi-line text cells sampled by their longest line
    bool consultNoSpare = true; // the "no spare characters" flag is honoured
};

// The text whose width the column gets.
QString AutoWidthText(const TAutoWidthInput& input);
int AutoWidth(const QFontMetrics& metrics, const TAutoWidthInput& input);

// Adds numeric `value` into `sum` (variant arithmetic). False when skipped.
bool AddToSum(QVariant& sum, const QVariant& value);

// Sorts `rows` in place by the values of the key columns. Equal rows keep
// their order; empty values come first ascending and last descending.
// Answers 1 when the progress sink stopped it (the rows are then unchanged).
int SortRows(IInterfaceList* rows, const TIntegerArray& keys, bool descending, const TCellValueReader& value,
             const Ref<IProgressTaskCallback>& progress, const QString& task);

// Tells the cell views attached to `owner` that its rows were re-ordered.
void SyncAttachedCellViews(IInterface* owner);

// Millisecond clock of progress reports.
class TReportClock {
public:
    TReportClock();
    // True when more than `ms` passed (or input waits, when asked); restarts then.
    bool Due(int ms, bool orInput);

private:
    qint64 last_;
};
