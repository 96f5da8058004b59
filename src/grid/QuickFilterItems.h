// The quick-filter commands of one cell of a table, shared by the grids
// that show cell sets: keep or exclude the cell's value, a typed condition,
// and by the cell's kind the bounds, the month, yes/no or the lines of its
// text. A chosen command hands its condition to the grid, which runs it.
#pragma once

#include <QMenu>
#include <functional>

#include "core/CellSetInterfaces.h"
#include "grid/FilterCondition.h"

using TCellTextFormat = std::function<QString(quint32 flags, const QVariant& value)>;
using TApplyFilter = std::function<void(const TCellsetFilterData& condition)>;

// Adds the filter commands of cell (column, row) to `menu`; `format` gives
// the value's display text, `apply` runs a chosen condition. The commands
// live as long as `context`.
void AddQuickFilterItems(QMenu& menu, const Ref<ICellSet>& cellSet, int column, int row, const TCellTextFormat& format,
                         const TApplyFilter& apply, QObject* context);
