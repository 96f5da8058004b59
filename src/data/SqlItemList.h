// The items of a list read from the book, whose rows past the first screen
// may still be waiting in an open statement (ISqlRowCursor). Callers see
// every item: Count(), an index past the rows read, Last(), IndexOf() and
// every change read the rest first; a view reads on a part at a time
// through IPartialList. A row of the statement may give no item (skipped)
// or several (a row with child rows): reading on goes on until the items
// asked for are there or no row is left.
#pragma once

#include <functional>
#include <vector>

#include "core/ContainedInterfacedList.h"
#include "data/DataConn.h"

class TSqlItemList : public TContainedinterfacedList, public virtual IPartialList {
public:
    explicit TSqlItemList(IInterface* controller) : TContainedinterfacedList(controller) {}
    ~TSqlItemList() override;

    // The open rest of the read whose first rows are the items; `failed` is
    // told the reason when reading on fails (the items read stay).
    void SetRest(const Ref<ISqlRowCursor>& rest, std::function<void(const QString&)> failed);
    // Closes the rest without reading it (the items read stay).
    void DropRest();
    // Reads every row left; false when reading on failed.
    bool Complete();
    // The items, taken out and left for the caller to let go (the rest is
    // closed, as Clear closes it).
    QList<Ref<IInterface>> TakeAll();
    // The same, the items' entries naming the list's element left in them
    // (TContainedinterfacedList::TakeAllEntered): for TRetiredRows.
    QList<Ref<IInterface>> TakeAllEntered();
    // Counts the changes of the items other than the rows read on, which
    // may change what they total (an order changed does not).
    std::uint64_t Edits() const { return edits_; }

    // IPartialList
    int ReadCount() override { return TContainedinterfacedList::Count(); }
    bool IsComplete() override;
    bool ReadMore(int items) override;
    // A read anew begins with the items taken out or cleared.
    std::uint64_t ReadNumber() override { return reads_; }
    // The items' IRowPageReader (the first's) reads for those not shown yet.
    void ShowingRows(int first, int last) override;

    Ref<IInterface> Get(int index) override;
    int Count() override;
    void Put(int index, const Ref<IInterface>& item) override;
    void SetCount(int count) override;
    void Clear() override;
    void Delete(int index) override;
    void Exchange(int a, int b) override;
    Ref<IInterface> First() override;
    int IndexOf(const Ref<IInterface>& item) override;
    int Add(const Ref<IInterface>& item) override;
    void Insert(int index, const Ref<IInterface>& item) override;
    Ref<IInterface> Last() override;
    int Remove(const Ref<IInterface>& item) override;

private:
    // The items go for a read anew: counts the change and the read, and
    // closes the rest.
    void BeginRead();
    // Lets go of a rest that the connection read to its end (before another
    // statement), telling a failure; true when no rest is left.
    bool Settle();
    // Reads `rows` more (all when negative); false when reading failed.
    bool ReadOn(int rows);
    // Reads on until `count` items are there, or no row is left.
    void ReadTo(int count);

    Ref<ISqlRowCursor> rest_;
    std::function<void(const QString&)> failed_;
    // Set while the rest's rows are being added.
    bool feeding_ = false;
    std::uint64_t edits_ = 0;
    std::uint64_t reads_ = 0;
    // Beside each item: whether it was handed to its page reader (its row
    // was shown, or it came in the first read). Kept in step with the items
    // by every change below.
    std::vector<bool> shown_;
};
