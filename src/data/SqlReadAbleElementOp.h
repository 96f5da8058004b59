// The operation object of read-only elements kept in one row (the approval
// state of a request, a work-flow link and the like): it reads the row
// through the book's connection and tells whether the row changed since.
#pragma once

#include "core/AggregatedUniqueElement.h"
#include "core/SynchronizeRoutines.h"
#include "data/SqlCollectionOp.h"

// What a read-only element tells its operation object.
class ISqlReadAbleElement : public virtual ISqlElement {
public:
    virtual QString GetSelectSql() = 0;
    // A statement that counts the row as it was read (0: changed since);
    // five characters or fewer: the element has no change probe.
    virtual QString GetUnchangedSql() = 0;
    // One column of the row read (column 0, the IID, is never passed).
    virtual void SetFieldFromRow(int column, const QVariant& value) = 0;
};

class TSQLReadAbleElementOp : public TAggregatedUniqueElement, public virtual ISynchronizationAble {
public:
    using TAggregatedUniqueElement::TAggregatedUniqueElement;

    // Kind 0 reads the row: 0 read, 1 no such row (and any other kind),
    // E_FAIL when the statement or a column failed.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return state_; }
    void SetSyncState(int state) override { state_ = state; }
    // True when the change probe counts no row as it was read.
    bool IsChanged() override;
    // The answer of a change probe: true when it counts 0 rows; false when
    // it counts some, fails, or is no probe (5 characters or fewer).
    static bool ProbeCountsNone(ISqlDataConn* conn, const QString& sql);

private:
    Ref<ISqlReadAbleElement> Hooks();
    int state_ = SyncStateNone;
};
