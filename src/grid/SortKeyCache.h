// Sort keys of a table's columns. Every cell is reduced to a key that orders
// totally; a table keeps the keys of the columns it sorted by from one sort
// to the next while its rows stay the same, so that a header click costs the
// sort alone once its columns were read, however many columns are keys.
#pragma once

#include <QCollator>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/CoreInterfaces.h"

// A value's key: empty values, then numbers (texts that read as numbers
// among them), then date-times, then texts. A text's key is its place among
// the texts it was placed with in the user's collation (texts the collation
// holds equal share a place).
struct TSortKey {
    int rank;
    qint64 place;  // date-time: ms since 1970 UTC; text: its place
    long double number;
};

int CompareSortKeys(const TSortKey& a, const TSortKey& b);

// Rows [first, last) of a sort's order.
struct TSortRun {
    size_t first, last;
};

// The keys of one column, by slot: the place a row had in the list when the
// table's keys were first read (TSortKeyCache follows the rows from there).
class TSortKeyColumn {
public:
    explicit TSortKeyColumn(size_t count);

    // Reads the keys of the rows order[first..last) of each run (rows are
    // list positions; `slotAt` gives a position's slot). A text is placed
    // among the texts of its run: only rows of one run are ever compared.
    // Each distinct text of a run is checked for a number and collated once,
    // however many rows hold it. `step` is called after every row (it may
    // throw to stop the reading).
    void Read(int column, const std::vector<int>& order, const std::vector<TSortRun>& runs,
              const std::vector<int>& slotAt, const std::function<QVariant(int column, int row)>& value,
              const QCollator& collator, const std::function<void()>& step);

    const TSortKey& At(int slot) const { return keys_[size_t(slot)]; }

private:
    std::unique_ptr<TSortKey[]> keys_;
};

// The keys a table keeps for its rows: which slot stands at each position,
// and the key columns read so far. Kept while the list is the same list,
// unchanged (its change counter says so) since the last sort, and the table
// was not told that its data changed (Forget); a list without a change
// counter keeps nothing from one sort to the next.
class TSortKeyCache {
public:
    // A sort of `rows` begins: what is kept stays only when it still holds.
    void Begin(const Ref<IInterfaceList>& rows);
    // Position -> slot, for the rows as they stand.
    const std::vector<int>& SlotAt() const { return slotAt_; }
    // The kept keys of source column `column`; null when not read.
    const TSortKeyColumn* Find(int column);
    // Keeps the keys of `column`, read for every row.
    const TSortKeyColumn* Keep(int column, std::unique_ptr<TSortKeyColumn> keys);
    // The sort put the row of position order[i] at position i.
    void Reordered(const std::vector<int>& order);

    // The data behind the rows changed: the keys are read again next time.
    // While a THold lives (the table notifies its views of its own sort)
    // nothing is forgotten.
    void Forget();
    class THold {
    public:
        explicit THold(TSortKeyCache& cache) : cache_(cache) { ++cache_.holds_; }
        ~THold() { --cache_.holds_; }
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        TSortKeyCache& cache_;
    };

    // The columns whose keys are kept (for tests).
    int KeptColumns() const { return int(columns_.size()); }

private:
    void Reset(const Ref<IInterfaceList>& rows);

    // At most this many columns are kept; the one used longest ago goes.
    static constexpr size_t kMaxColumns = 8;

    std::weak_ptr<IInterfaceList> rows_;  // a list made anew at the same place is another list
    const std::uint64_t* counter_ = nullptr;
    std::uint64_t changes_ = 0;
    int count_ = 0;
    bool stale_ = true;
    int holds_ = 0;
    std::uint64_t uses_ = 0;
    std::vector<int> slotAt_;
    struct TKept {
        std::unique_ptr<TSortKeyColumn> keys;
        std::uint64_t used = 0;
    };
    std::map<int, TKept> columns_;
};
