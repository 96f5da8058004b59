/*
 * Reduces cells to small keys, so that comparing two rows needs neither the cell values nor a
 * collation. A sort starts with Begin, asks Find for each key column and, when that gives null,
 * fills a TSortKeyColumn by means of SlotAt and hands it to Keep. Once the rows are rearranged,
 * Reordered has to follow. Keys never move: each stays in its slot, and only the map from position
 * to slot changes.
 */
#include "grid/SortKeyCache.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/Currency.h"
#include "core/DateTimeText.h"
#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/TextSortOrder.h"

int CompareSortKeys(const TSortKey& a, const TSortKey& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    // Rank 1 is the only one compared by number. Empty keys fall through to place, which is 0 for
    // them, so they tie. The number rank that TextSortOrder gives a text must be this same 1.
    if (a.rank == 1)
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    return a.place < b.place ? -1 : (b.place < a.place ? 1 : 0);
}

namespace {

// The key of a value that is no text (or an empty one); false for a text.
bool ReadSortKey(const QVariant& value, TSortKey& key)
{
    key = TSortKey{0, 0, 0};
    if (!value.isValid() || value.isNull())
        return true;
    const int type = value.metaType().id();
    if (type == QMetaType::fromType<Currency>().id()) {
        key.rank = 1;
        // A raw amount of 12500 becomes 1.25, which puts currency on one scale with plain numbers.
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
        // NaN is neither less nor greater than anything, so it would tie with every number and
        // break the consistent ordering a sort relies on; it counts as 0 instead.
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

// The distinct texts of one run: a table by hash remembers the texts seen
// (a text it forgot comes twice, which only costs a second collation).
class TRunTexts {
public:
    void NextRun()
    {
        // Raising the generation outdates every table entry at once, without clearing 4096 of
        // them.
        ++generation_;
        texts_.clear();
    }
    // The entry of `text` among the run's texts.
    int EntryOf(const QString& text)
    {
        TSeen& seen = seen_[qHash(text) % kSeen];
        if (seen.generation == generation_ && seen.text == text)
            return seen.entry;
        // The entry is the size before the push, hence the index the text is about to get. A
        // different text with the same table position is overwritten here.
        seen = {text, int(texts_.size()), generation_};
        texts_.push_back(text);
        return seen.entry;
    }
    const std::vector<QString>& Texts() const { return texts_; }

private:
    struct TSeen {
        QString text;
        int entry = 0;
        quint64 generation = 0;
    };
    static constexpr size_t kSeen = 4096;

    std::vector<QString> texts_;
    std::vector<TSeen> seen_ = std::vector<TSeen>(kSeen);
    // Equals the generation of unused table entries at first, so NextRun must precede the first
    // EntryOf: otherwise an empty text would match an unused entry and get entry 0 with no text
    // stored.
    quint64 generation_ = 0;
};

// The keys of a run's texts (numbers, places or empty keys), by entry.
std::vector<TSortKey> PlaceTexts(const std::vector<QString>& texts, const QCollator& collator)
{
    std::vector<TSortKey> keyOf(texts.size(), TSortKey{0, 0, 0});
    std::vector<int> collated;  // entries of texts that are no numbers
    for (size_t i = 0; i < texts.size(); ++i) {
        double number = 0;
        const TextSortOrder::Rank rank = TextSortOrder::RankOf(texts[i], number);
        keyOf[i].rank = rank;
        if (rank == TextSortOrder::Number)
            keyOf[i].number = number;
        else if (rank == TextSortOrder::Text)
            collated.push_back(int(i));
    }
    std::vector<QCollatorSortKey> sortKeys;
    sortKeys.reserve(collated.size());
    // Computing one collation key per text up front lets the sort compare finished keys. sortKeys
    // runs parallel to collated, and order holds indexes into both.
    for (const int i : collated)
        sortKeys.push_back(collator.sortKey(texts[size_t(i)]));
    std::vector<int> order(collated.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&sortKeys](int a, int b) { return sortKeys[size_t(a)].compare(sortKeys[size_t(b)]) < 0; });
    // The place rises only where the collation key differs from the one before: sorted texts a, b,
    // b, c get 0, 1, 1, 2. A text entered twice therefore still ends with one place.
    qint64 place = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && sortKeys[size_t(order[i - 1])].compare(sortKeys[size_t(order[i])]) != 0)
            ++place;
        keyOf[size_t(collated[size_t(order[i])])].place = place;
    }
    return keyOf;
}

}  // namespace

// The array's keys are uninitialised, so At may be asked only for slots that Read has filled.
TSortKeyColumn::TSortKeyColumn(size_t count) : keys_(new TSortKey[count]) {}

void TSortKeyColumn::Read(int column, const std::vector<int>& order, const std::vector<TSortRun>& runs,
                          const std::vector<int>& slotAt, const std::function<QVariant(int, int)>& value,
                          const QCollator& collator, const std::function<void()>& step)
{
    TRunTexts texts;
    std::vector<int> textSlots;  // slots whose key is a text, its entry in `place` for now
    for (const TSortRun& run : runs) {
        texts.NextRun();
        textSlots.clear();
        for (size_t i = run.first; i < run.last; ++i) {
            const int row = order[i];
            const int slot = slotAt[size_t(row)];
            TSortKey& key = keys_[size_t(slot)];
            const QVariant cell = value(column, row);
            if (!ReadSortKey(cell, key)) {
                // Place holds the text's entry number until the whole run is read, because its
                // rank among the texts is unknown before then.
                key.place = texts.EntryOf(VariantToText(cell));
                textSlots.push_back(slot);
            }
            // If this throws, text slots of the current run still hold entry numbers, so such a
            // column must not be kept.
            step();
        }
        const std::vector<TSortKey> keyOf = PlaceTexts(texts.Texts(), collator);
        // The entry is read out of the key before the finished key overwrites it.
        for (const int slot : textSlots)
            keys_[size_t(slot)] = keyOf[size_t(keys_[size_t(slot)].place)];
    }
}

// ---- The keys a table keeps ----------------------------------------------------

void TSortKeyCache::Reset(const Ref<IInterfaceList>& rows)
{
    columns_.clear();
    rows_ = rows;
    counter_ = ListChangeCounter(rows.get());
    changes_ = counter_ ? *counter_ : 0;
    count_ = rows ? rows->Count() : 0;
    slotAt_.resize(size_t(count_));
    // Slots start out equal to the positions the rows have now.
    std::iota(slotAt_.begin(), slotAt_.end(), 0);
    stale_ = false;
}

void TSortKeyCache::Begin(const Ref<IInterfaceList>& rows)
{
    const std::uint64_t* counter = ListChangeCounter(rows.get());
    // The list's identity, change count and length must all match. The expired test keeps a list
    // that is gone, which locks to null, from passing as equal to null rows.
    const bool same = !stale_ && counter && counter == counter_ && *counter == changes_ && !rows_.expired()
                      && rows_.lock() == rows && rows->Count() == count_;
    if (!same)
        Reset(rows);
    // Without a counter nothing shows that the rows stayed: kept for this sort only.
    stale_ = counter_ == nullptr;
}

const TSortKeyColumn* TSortKeyCache::Find(int column)
{
    const auto it = columns_.find(column);
    if (it == columns_.end())
        return nullptr;
    // Finding a column counts as using it, which moves it to the back of the line for being
    // dropped.
    it->second.used = ++uses_;
    return it->second.keys.get();
}

const TSortKeyColumn* TSortKeyCache::Keep(int column, std::unique_ptr<TSortKeyColumn> keys)
{
    // Replacing a column already kept drops no other; a ninth one pushes out the column with the
    // lowest use number. That frees its keys, so pointers handed out for it earlier become
    // invalid.
    if (columns_.size() >= kMaxColumns && !columns_.count(column)) {
        auto oldest = std::min_element(columns_.begin(), columns_.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        columns_.erase(oldest);
    }
    TKept& kept = columns_[column];
    kept.keys = std::move(keys);
    kept.used = ++uses_;
    return kept.keys.get();
}

void TSortKeyCache::Reordered(const std::vector<int>& order)
{
    // Built apart because old slots are still being read: slots {2, 0, 1} with order {1, 2, 0}
    // become {0, 1, 2}. Call this after the list itself was rearranged, since the change count is
    // taken over below.
    std::vector<int> moved(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        moved[i] = slotAt_[size_t(order[i])];
    slotAt_ = std::move(moved);
    // The sort's own exchanges changed the list: the keys still hold.
    if (counter_)
        changes_ = *counter_;
}

void TSortKeyCache::Forget()
{
    if (holds_ > 0)
        return;
    // Makes the next Begin start over even when the list's change counter has not moved, as when
    // cell data changed but the rows did not.
    stale_ = true;
    columns_.clear();
}
