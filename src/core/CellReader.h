// The cell readers every table has: one that reads each cell through the
// table's own cell calls (tables without a reader of their own), and one
// over the rows of a list whose items are list items, which looks each row's
// interfaces up once.
#pragma once

#include <cstdint>
#include <vector>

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

// The list-item interfaces of a list's rows, kept from one pass to the next
// while the list does not change (its change counter says so): a list read
// by its view, its sums, its sorts and its exports looks each row up once.
// Lists that keep no change counter are not cached.
class TListItemCache {
public:
    // A reader starts reading `rows`; forgets everything when they changed.
    // Answers the list's change counter (null: nothing is cached for it).
    const std::uint64_t* Enter(const Ref<IInterfaceList>& rows);
    // The reader ends its pass.
    void Leave();
    // Forgets everything (the rows are let go of).
    void Forget();
    // The list-item interface of `item`, which stands in `row`; null when it
    // answers none. Valid until the list changes.
    IPriorityListItem* Of(int row, const Ref<IInterface>& item);
    // True when the interface of `row` is known; `list` is it then.
    bool Known(int row, IPriorityListItem*& list) const;
    // Changes each time the rows' answers are forgotten or another list is
    // read: a reader that entered before knows its rows' answers are no
    // longer here.
    std::uint64_t Generation() const { return generation_; }

private:
    // Forgets the rows' answers; those held stay while other readers read.
    void Clear(int otherReaders);

    std::weak_ptr<IInterfaceList> rows_;  // a list made anew at the same place is another list
    const std::uint64_t* counter_ = nullptr;
    std::uint64_t changes_ = 0;
    int passes_ = 0;                              // readers reading now
    std::uint64_t generation_ = 0;
    std::vector<IPriorityListItem*> entries_;     // null: not looked up (or no answer)
    std::vector<Ref<IPriorityListItem>> held_;    // answers their items do not own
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
    // `cache` (which the list's owner keeps) is used for the pass.
    TListItemReader(const Ref<IInterfaceList>& rows, Fallback fallback, TListItemCache& cache);
    ~TListItemReader() override;
    TListItemReader(const TListItemReader&) = delete;
    TListItemReader& operator=(const TListItemReader&) = delete;

    QVariant Value(int column, int row) override;
    QVariant Display(int column, int row) override;
    quint32 Flags(int column, int row) override;
    quint32 FlagsAndValue(int column, int row, QVariant& value) override;
    void FlagsAndValues(int row, const int* columns, int count, quint32* flags, QVariant* values) override;

private:
    // Makes `row` the current row; false when there is no such row. Cells
    // are read row by row, so the row read last answers at once while its
    // list stands unchanged.
    bool At(int row)
    {
        if (row == row_ && (!counter_ || *counter_ == seen_))
            return live_;
        return Reach(row);
    }
    // Looks `row` up; the list changed or another row is read.
    bool Reach(int row);
    // Starts (again) reading with the cache.
    void Enter();
    QVariant Other(int column);

    // The row's item, fetched only when an answer needs it.
    const Ref<IInterface>& Item();

    Ref<IInterfaceList> rows_;
    Fallback fallback_;
    TListItemCache& cache_;
    const std::uint64_t* counter_ = nullptr;  // the list's change counter; null: not cached
    std::uint64_t seen_ = 0;                  // its value when the pass (re)started
    std::uint64_t generation_ = 0;            // the cache's, when the pass (re)started
    int count_ = 0;
    int row_ = -1;
    bool live_ = false;  // what At answers for row_
    bool itemFetched_ = false;
    Ref<IInterface> item_;
    IPriorityListItem* list_ = nullptr;
    Ref<IPriorityListItem> own_;  // the row's answer when the list is not cached
    Ref<IRichListItem> rich_;
    bool richResolved_ = false;
};
