// The cell readers every table has: one that reads each cell through the
// table's own cell calls (tables without a reader of their own), and one
// over the rows of a list whose items are list items, which looks each row's
// interfaces up once.
#pragma once

#include "core/CellSetInterfaces.h"

// Reads through ICellSet's cell calls.
class TCellSetCallReader final : public ICellReader {
public:
    explicit TCellSetCallReader(ICellSet& cells) : cells_(cells) {}
    QVariant Value(int column, int row) override { return cells_.GetCellValue(column, row); }
    QVariant Display(int column, int row) override { return cells_.GetCellDisplay(column, row); }
    quint32 Flags(int column, int row) override { return cells_.GetCellFlags(column, row); }

private:
    ICellSet& cells_;
};

// Reads through IDesignAbleCellset's cell calls.
class TSourceCallReader final : public ICellReader {
public:
    explicit TSourceCallReader(IDesignAbleCellset& cells) : cells_(cells) {}
    QVariant Value(int column, int row) override { return cells_.GetCellValue(column, row); }
    QVariant Display(int column, int row) override { return cells_.GetCellDisplay(column, row); }
    quint32 Flags(int column, int row) override { return cells_.GetCellFlags(column, row); }

private:
    IDesignAbleCellset& cells_;
};

// The rows of a list whose items answer IPriorityListItem (display values:
// IRichListItem). Loops read a row's cells one after another, so the row
// last read keeps its interfaces. An item that is no list item falls back
// the way its table's cell calls do, as `fallback` says.
class TListItemReader final : public ICellReader {
public:
    enum class Fallback {
        // An item collection: column 0 of a folder element shows its caption,
        // other cells are empty; the flags of a non-item are Text.
        CaptionOfFolder,
        // A collection's list operation: a folder answers its column values,
        // anything else "未知"; a missing row has flags 0.
        FolderColumns,
    };
    TListItemReader(const Ref<IInterfaceList>& rows, Fallback fallback);

    QVariant Value(int column, int row) override;
    QVariant Display(int column, int row) override;
    quint32 Flags(int column, int row) override;

private:
    // Makes `row` the current row; false when there is no such row.
    bool At(int row);
    QVariant Other(int column);

    Ref<IInterfaceList> rows_;
    Fallback fallback_;
    int count_ = 0;
    int row_ = -1;
    Ref<IInterface> item_;
    Ref<IPriorityListItem> list_;
    Ref<IRichListItem> rich_;
    bool richResolved_ = false;
};
