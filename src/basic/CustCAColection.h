// The customer ledger ("<name> 客户总账"): a one-page grid statement of what
// a customer owes and paid in advance, built from the customer's and its
// hosts' answers (it runs no statement of its own). The rows are built on
// the first Synchronize and built anew, from scratch, on every later one.
#pragma once

#include "core/ListItemCollection.h"
#include "core/SynchronizeRoutines.h"
#include "core/ViewElement.h"
#include "product/OrganInterfaces.h"

class IProgressTaskCallback;

class TCustCAColection : public TFilterViewByGridViewCollection,
                         public virtual IViewElement2,
                         public virtual ISynchronizationAble {
public:
    explicit TCustCAColection(const Ref<ICustElement>& cust);

    Ref<ICustElement> GetCust() const { return cust_; }
    QString GetCaption() override;
    int GetViewKind() override { return ViewKindGridView; }
    void GetViewData(QVariant& data) override { TFilterViewByGridViewCollection::GetViewData(data); }

    // ISynchronizationAble: builds the rows (the parameter may be the
    // progress sink of the host list's read); state 1 once built.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return syncState_; }
    void SetSyncState(int state) override { syncState_ = state; }
    bool IsChanged() override { return false; }
    Ref<ISynchronizationAble> GetSynchronizationAble() override;

    // IViewElement2: "客户维护" (with the relationship right), "预收余额",
    // "总账" (the page shown, plain text) and "应收明细".
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    bool Init_NavBars(const Ref<IInterfaceList>& list);

private:
    void BuildRows(IProgressTaskCallback* progress);

    Ref<ICustElement> cust_;
    int syncState_ = 0;
};
