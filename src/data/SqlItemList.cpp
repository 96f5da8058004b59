/*
 * Keeps a list whose tail may still sit in an open row cursor, and pulls that tail in when a
 * caller needs it. Reads pass through ReadTo or Complete to ReadOn, which runs the cursor with
 * feeding_ set; the rows then arrive through Add, and feeding_ keeps that from starting another
 * read. Changes by index or item finish the tail first, so that positions refer to the whole list,
 * and then adjust shown_ to match. Code here asks ReadCount() or the base Count(), since the
 * virtual Count() reads everything.
 */
#include "data/SqlItemList.h"

#include "data/DataLog.h"

#include "core/ListItemInterfaces.h"

TSqlItemList::~TSqlItemList()
{
    DropRest();
}

void TSqlItemList::SetRest(const Ref<ISqlRowCursor>& rest, std::function<void(const QString&)> failed)
{
    DropRest();
    // A cursor already at its end is not kept, so the list counts as complete at once.
    rest_ = rest && !rest->AtEnd() ? rest : nullptr;
    failed_ = std::move(failed);
}

void TSqlItemList::DropRest()
{
    // rest_ is emptied before Close, so a call arriving during the closing finds no rest.
    if (auto rest = std::exchange(rest_, nullptr))
        rest->Close();
}

bool TSqlItemList::Settle()
{
    // While rows are being fed the answer is false even at the cursor's end; the running ReadOn
    // lets go of the rest itself.
    if (!rest_ || feeding_ || !rest_->AtEnd())
        return !rest_;
    const QString error = std::exchange(rest_, nullptr)->GetLastError();
    if (!error.isEmpty() && failed_)
        failed_(error);
    return true;
}

bool TSqlItemList::IsComplete()
{
    return Settle();
}

bool TSqlItemList::ReadOn(int rows)
{
    if (Settle() || feeding_)
        return true;
    Ref<ISqlRowCursor> rest = rest_;  // kept while its reader runs
    feeding_ = true;
    // Stays E_FAIL if the read is cut short before it gives a result, and so counts as a failure
    // below.
    HResult r = E_FAIL;
    GuardedRun(lcData(), [&] {
        r = rest->ReadOn(rows);
    });
    feeding_ = false;
    if (r == S_OK && !rest->AtEnd())
        return true;
    // Adding rows may have cleared the list or set another rest; only the cursor that was read
    // here is let go.
    if (rest_ == rest)
        rest_.reset();
    if (r == E_FAIL) {
        rest->Close();
        if (failed_)
            failed_(rest->GetLastError().isEmpty() ? QStringLiteral("reading the rows failed") : rest->GetLastError());
        return false;
    }
    return true;
}

void TSqlItemList::ReadTo(int count)
{
    // Every step reads at least one row, or ends or drops the rest.
    while (rest_ && !feeding_ && ReadCount() < count)
        if (!ReadOn(count - ReadCount()))
            break;
}

bool TSqlItemList::Complete()
{
    return ReadOn(-1);
}

bool TSqlItemList::ReadMore(int items)
{
    if (IsComplete() || items <= 0)
        return false;
    const int before = ReadCount();
    ReadTo(before + items);
    return ReadCount() > before;
}

Ref<IInterface> TSqlItemList::Get(int index)
{
    if (rest_ && index >= ReadCount())
        ReadTo(index + 1);
    return TContainedinterfacedList::Get(index);
}

int TSqlItemList::Count()
{
    Complete();
    return TContainedinterfacedList::Count();
}

void TSqlItemList::Put(int index, const Ref<IInterface>& item)
{
    ++edits_;
    Complete();
    TContainedinterfacedList::Put(index, item);
    if (index >= 0 && size_t(index) < shown_.size())
        shown_[size_t(index)] = false;
}

void TSqlItemList::SetCount(int count)
{
    ++edits_;
    Complete();
    TContainedinterfacedList::SetCount(count);
    shown_.resize(size_t(std::max(0, TContainedinterfacedList::Count())), false);
}

void TSqlItemList::BeginRead()
{
    ++edits_;
    ++reads_;
    // Closed before the items go, or later reads would append the old rows to the emptied list.
    DropRest();
    shown_ = {};
}

void TSqlItemList::Clear()
{
    BeginRead();
    TContainedinterfacedList::Clear();
}

QList<Ref<IInterface>> TSqlItemList::TakeAll()
{
    BeginRead();
    return TContainedinterfacedList::TakeAll();
}

QList<Ref<IInterface>> TSqlItemList::TakeAllEntered()
{
    BeginRead();
    return TContainedinterfacedList::TakeAllEntered();
}

void TSqlItemList::Delete(int index)
{
    ++edits_;
    Complete();
    TContainedinterfacedList::Delete(index);
    if (index >= 0 && size_t(index) < shown_.size())
        shown_.erase(shown_.begin() + index);
}

void TSqlItemList::Exchange(int a, int b)
{
    Complete();
    TContainedinterfacedList::Exchange(a, b);
    // The elements of a vector<bool> are proxy objects, hence its own swap.
    if (a >= 0 && b >= 0 && size_t(std::max(a, b)) < shown_.size())
        std::vector<bool>::swap(shown_[size_t(a)], shown_[size_t(b)]);
}

Ref<IInterface> TSqlItemList::First()
{
    if (rest_ && ReadCount() == 0)
        ReadTo(1);
    return TContainedinterfacedList::First();
}

int TSqlItemList::IndexOf(const Ref<IInterface>& item)
{
    // The items already read are searched first, so only a miss costs reading the rest.
    const int at = TContainedinterfacedList::IndexOf(item);
    if (at >= 0 || !rest_)
        return at;
    Complete();
    return TContainedinterfacedList::IndexOf(item);
}

int TSqlItemList::Add(const Ref<IInterface>& item)
{
    if (!feeding_) {
        // Puts the new item behind the rows still unread.
        Complete();
        ++edits_;
    }
    const int at = TContainedinterfacedList::Add(item);
    shown_.resize(size_t(TContainedinterfacedList::Count()), false);
    return at;
}

void TSqlItemList::Insert(int index, const Ref<IInterface>& item)
{
    ++edits_;
    Complete();
    TContainedinterfacedList::Insert(index, item);
    if (index >= 0 && size_t(index) <= shown_.size())
        shown_.insert(shown_.begin() + index, false);
}

Ref<IInterface> TSqlItemList::Last()
{
    Complete();
    return TContainedinterfacedList::Last();
}

int TSqlItemList::Remove(const Ref<IInterface>& item)
{
    ++edits_;
    Complete();
    const int at = TContainedinterfacedList::Remove(item);
    if (at >= 0 && size_t(at) < shown_.size())
        shown_.erase(shown_.begin() + at);
    return at;
}

void TSqlItemList::ShowingRows(int first, int last)
{
    const int count = ReadCount();
    // Showing rows never reads on: with 50 items read, a range of -1 to 60 becomes 0 to 49.
    last = std::min(last, count - 1);
    first = std::max(first, 0);
    if (first > last || feeding_)
        return;
    // A change no override saw leaves the marks of another order: the rows
    // are then handed again, which reads nothing a row already holds.
    if (shown_.size() != size_t(count))
        shown_.assign(size_t(count), false);
    QList<Ref<IInterface>> rows;
    for (int i = first; i <= last; ++i)
        if (!shown_[size_t(i)]) {
            // Marked before the reader runs, so a nested call does not hand over the same row
            // twice.
            shown_[size_t(i)] = true;
            rows << TContainedinterfacedList::Get(i);
        }
    auto reader = rows.isEmpty() ? nullptr : query<IRowPageReader>(rows.first());
    if (reader)
        GuardedRun(lcData(), [&] { reader->ReadForRows(rows); });
}
