// The table functions that grids call on a cell set: column widths, sums,
// sorting and filtering. Columns are visible positions unless said otherwise.
#pragma once

#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QVariant>

#include "core/CellPainter.h"
#include "core/CellSetInterfaces.h"
#include "grid/FilterCondition.h"

class ICellsetFunc : public virtual IInterface {
public:
    // Width in pixels for single-line cells, measured with `metrics`; the
    // sampled values through `kept` when given (the same width, their
    // layouts kept for the grid's paint).
    virtual int GetAutoWidth(const QFontMetrics& metrics, int column, const TKeptTextMeasure* kept = nullptr) = 0;
    // Width in pixels where text cells may hold several lines.
    virtual int GetAutoWidthMultiLine(const QFontMetrics& metrics, int column) = 0;
    // The numeric values of a column added up; true when the user stopped it.
    virtual bool SumColumn(int reserved, int column, const Ref<IProgressTaskCallback>& progress, QVariant& sum) = 0;
    virtual bool SumSortColumn(int reserved, const Ref<IProgressTaskCallback>& progress, QVariant& sum) = 0;
    // Money total of column range.left() over rows top..bottom; an empty
    // text when no cell was numeric.
    virtual QVariant SumRange(const QRect& range) = 0;
    virtual quint32 GetCellFlagsAt(const QPoint& cell) = 0;
    // Sorts the rows by the keys (source indexes, most significant first);
    // 1 when the user stopped it, else 0.
    virtual int Sort(const TIntegerArray& keys, bool descending, const Ref<IProgressTaskCallback>& progress) = 0;
    virtual int SortBySortColumn(const Ref<IProgressTaskCallback>& progress) = 0;
    // A new collection of the rows that match.
    virtual Ref<IInterface> Filter(const TCellsetFilterData& condition, const Ref<IProgressTaskCallback>& progress) = 0;
    // The data behind the rows changed (a view was told so): sort keys kept
    // from earlier sorts are read again at the next sort.
    virtual void ForgetSortKeys() {}
};
