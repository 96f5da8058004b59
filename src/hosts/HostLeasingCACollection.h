// The advance account of one host ("<host> 垫款往来对帐单"): the monthly bank
// deductions the company paid in the customer's place and the customer's
// advance repayments, merged in date order (an advance before a repayment of
// the same day), so that the list's total is what was repaid less what was
// advanced. Both sub-lists belong to the document kinds of the financing and
// sales folders, which register their makers; while a kind is not in the
// program a host with such documents cannot be listed (the load fails and
// says so) and a host without any shows an empty account.
#pragma once

#include <functional>

#include "core/ListItemCollection.h"
#include "core/SynchronizeRoutines.h"
#include "product/RegisterElementInterfaces.h"

class THostLeasingCACollection : public TFilterCollection,
                                 public virtual ISynchronizationAble,
                                 public virtual IViewElement2 {
public:
    // A sub-list of the host (read by its own ISynchronizationAble).
    using TSubListMaker = std::function<Ref<IInterface>(const Ref<IHostElement>& host)>;
    // The company's advances (the deductions by company) and the repayments.
    static void SetSubLists(const TSubListMaker& advances, const TSubListMaker& repayments);
    // Each sub-list alone, so that the two folders register theirs apart.
    static void SetAdvances(const TSubListMaker& advances);
    static void SetRepayments(const TSubListMaker& repayments);

    explicit THostLeasingCACollection(const Ref<IHostElement>& host);

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    QString GetCaption() override;
    QString GetHint() override { return QString(); }
    int GetViewKind() override { return ViewKindGridView; }
    void GetViewData(QVariant& data) override { TFilterCollection::GetViewData(data); }
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);

    // ISynchronizationAble: reads both sub-lists from scratch and merges them.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return syncState_; }
    void SetSyncState(int state) override { syncState_ = state; }
    bool IsChanged() override;

    // Whether row a comes before row b: the earlier date first; on one date
    // an advance before a repayment.
    static bool RowBefore(const Ref<IInterface>& a, const Ref<IInterface>& b);

private:
    // Loads one sub-list and appends its rows; without its kind in the
    // program, counts the rows it would hold: none is an empty sub-list.
    HResult LoadPart(const Ref<IInterface>& part, const QString& countSql, const QString& kindName, int kind,
                     const Ref<IInterface>& parameter);
    QString HostLiteral();

    Ref<IHostElement> host_;
    Ref<IInterface> advances_, repayments_;
    int syncState_ = 0;
};
