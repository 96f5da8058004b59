// The money received for one host with the kind's full list rows, and the
// navigation bar of the host's money pages: "交车", "客户合同", "收款明细"
// (this page), "融资合同", "扣款计划", "垫款往来", "总账".
#pragma once

#include "core/ViewElement.h"
#include "data/RvInterfaces.h"
#include "hosts/HostElementHostReceiveMoney.h"

class THostElementHostReceiveMoneyListView : public THostElementHostReceiveMoney, public virtual IViewElement2 {
public:
    using THostElementHostReceiveMoney::THostElementHostReceiveMoney;

    int GetViewKind() override { return THostElementHostReceiveMoney::GetViewKind(); }
    void GetViewData(QVariant& data) override { THostElementHostReceiveMoney::GetViewData(data); }
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);

protected:
    // The kind's list row through its converter (flag 0), made once.
    Ref<IInterface> MakeRow(const TRowValues& row) override;

private:
    Ref<IVoucherConvert> converter_;
};
