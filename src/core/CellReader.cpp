/*
 * Answers a grid's questions about list cells (value, display text, flag word) by row and column,
 * keeping the IPriorityListItem answer of each row between passes. A TListItemReader enters the
 * cache when built and leaves it when destroyed; in between, Reach moves it to a row and the value
 * and flag methods read from what Reach found. Lists with a change counter share answers through
 * TListItemCache, and a moved counter or generation makes the reader enter again. Lists without
 * one are queried anew for each row reached.
 */
#include "core/CellReader.h"

#include "core/InterfaceList.h"

std::unique_ptr<ICellReader> ICellSet::NewCellReader()
{
    return std::make_unique<TCellSetCallReader>(*this);
}

std::unique_ptr<ICellReader> IDesignAbleCellset::NewSourceReader()
{
    return std::make_unique<TSourceCallReader>(*this);
}

// Kept answers survive only for the same living list with the same counter at the same count. The
// expired() test also makes a null list start afresh.
const std::uint64_t* TListItemCache::Enter(const Ref<IInterfaceList>& rows)
{
    ++passes_;
    const std::uint64_t* counter = ListChangeCounter(rows.get());
    if (!counter || rows_.expired() || rows_.lock() != rows || counter != counter_ || *counter != changes_) {
        // The entering pass is already counted but holds no answer yet, so it is left out: with
        // one other reader open passes_ is 2 and held_ stays, alone it is 1 and held_ is emptied.
        Clear(passes_ - 1);
        rows_ = rows;
        counter_ = counter;
        changes_ = counter ? *counter : 0;
    }
    if (counter)
        entries_.resize(size_t(qMax(0, rows->Count())));
    return counter;
}

void TListItemCache::Leave()
{
    if (passes_ > 0)
        --passes_;
}

void TListItemCache::Forget()
{
    Clear(passes_);
    rows_.reset();
    counter_ = nullptr;
}

void TListItemCache::Clear(int otherReaders)
{
    // Tells open readers that their rows were dropped even when the list's own counter has not
    // moved.
    ++generation_;
    entries_.clear();
    // Another reader may still stand on an answer held here.
    if (otherReaders <= 0)
        held_.clear();
}

IPriorityListItem* TListItemCache::Of(int row, const Ref<IInterface>& item)
{
    if (row < 0 || size_t(row) >= entries_.size())
        return nullptr;
    IPriorityListItem*& entry = entries_[size_t(row)];
    if (!entry) {
        // No answer is asked again next time (an item may answer later).
        auto list = query<IPriorityListItem>(item);
        entry = list.get();
        // An answer that shares its item's life lives while the item stands
        // in the row; any other is held.
        if (list && (list.owner_before(item) || item.owner_before(list)))
            held_.push_back(list);
    }
    return entry;
}

bool TListItemCache::Known(int row, IPriorityListItem*& list) const
{
    if (row < 0 || size_t(row) >= entries_.size() || !entries_[size_t(row)])
        return false;
    list = entries_[size_t(row)];
    return true;
}

TListItemReader::TListItemReader(const Ref<IInterfaceList>& rows, Fallback fallback, TListItemCache& cache)
    : rows_(rows), fallback_(fallback), cache_(cache)
{
    Enter();
}

void TListItemReader::Enter()
{
    // The cache must be entered first: it may clear itself and raise the generation, and a
    // generation noted earlier would look stale at the next Reach.
    counter_ = cache_.Enter(rows_);
    seen_ = counter_ ? *counter_ : 0;
    generation_ = cache_.Generation();
    count_ = rows_ ? rows_->Count() : 0;
}

TListItemReader::~TListItemReader()
{
    cache_.Leave();
}

bool TListItemReader::Reach(int row)
{
    if (counter_ && (*counter_ != seen_ || cache_.Generation() != generation_)) {
        // The list changed during the pass, or another reader made the cache
        // forget it: what was known of its rows is not.
        cache_.Leave();
        Enter();
        // Forces the block below to run even for the row the reader already stood on, so no old
        // list_ pointer is used.
        row_ = -1;
    }
    if (row != row_) {
        row_ = row;
        itemFetched_ = false;
        item_.reset();
        rich_.reset();
        richResolved_ = false;
        list_ = nullptr;
        own_.reset();
        live_ = false;
        if (row < 0 || row >= count_)
            return false;
        // With no counter nothing can vouch for a kept answer, so own_ holds it just until the
        // reader moves to another row.
        if (!counter_) {
            own_ = query<IPriorityListItem>(Item());
            list_ = own_.get();
        } else if (!cache_.Known(row, list_)) {
            list_ = cache_.Of(row, Item());
        }
    }
    // A row whose list_ is known counts as live without fetching its item from the list.
    live_ = row >= 0 && row < count_ && (list_ || Item());
    return live_;
}

const Ref<IInterface>& TListItemReader::Item()
{
    if (!itemFetched_) {
        // Set before the fetch, so a null item is remembered too and not asked for again on this
        // row.
        itemFetched_ = true;
        item_ = row_ >= 0 && row_ < count_ ? rows_->Get(row_) : nullptr;
    }
    return item_;
}

QVariant TListItemReader::Other(int column)
{
    const Ref<IInterface>& item = Item();
    if (fallback_ == Fallback::FolderColumns) {
        if (auto folder = query<IFolder>(item))
            return folder->GetColumnValue(column);
        return QStringLiteral("未知");
    }
    // Outside FolderColumns only column 0 of a folder that is also an element shows something, its
    // caption; other cells get an empty string.
    if (column == 0 && query<IFolder>(item))
        if (auto element = query<IElement>(item))
            return element->GetCaption();
    return QString();
}

QVariant TListItemReader::Value(int column, int row)
{
    if (!At(row))
        return QVariant();
    return list_ ? list_->GetValue(column) : Other(column);
}

QVariant TListItemReader::Display(int column, int row)
{
    if (!At(row))
        return QVariant();
    if (!richResolved_) {
        richResolved_ = true;
        rich_ = query<IRichListItem>(Item());
    }
    return rich_ ? rich_->GetDisplayValue(column) : Other(column);
}

quint32 TListItemReader::Flags(int column, int row)
{
    if (!At(row))
        return fallback_ == Fallback::FolderColumns ? 0 : CellBit::Text;
    return list_ ? list_->GetColumnFlags(column) : CellBit::Text;
}

// When the flags contain UseDisplay, `value` keeps what the caller had in it, and the text has to
// come from Display.
quint32 TListItemReader::FlagsAndValue(int column, int row, QVariant& value)
{
    if (!At(row)) {
        value = QVariant();
        return fallback_ == Fallback::FolderColumns ? 0 : CellBit::Text;
    }
    if (!list_) {
        value = Other(column);
        return CellBit::Text;
    }
    const quint32 flags = list_->GetColumnFlags(column);
    if (!(flags & CellBit::UseDisplay)) {
        // Made in place and swapped in: the value let go of is the only one
        // destroyed.
        QVariant fresh = list_->GetValue(column);
        value.swap(fresh);
    }
    return flags;
}

void TListItemReader::FlagsAndValues(int row, const int* columns, int count, quint32* flags, QVariant* values)
{
    // Rows without a list answer take the single-cell path, which supplies the fallback flags and
    // values; otherwise the row is reached once for all its columns.
    if (!At(row) || !list_) {
        for (int i = 0; i < count; ++i)
            flags[i] = FlagsAndValue(columns[i], row, values[i]);
        return;
    }
    IPriorityListItem& list = *list_;
    for (int i = 0; i < count; ++i) {
        const quint32 cellFlags = list.GetColumnFlags(columns[i]);
        flags[i] = cellFlags;
        if (cellFlags & CellBit::UseDisplay)
            continue;
        QVariant fresh = list.GetValue(columns[i]);
        values[i].swap(fresh);
    }
}
