// The navigation bar of a host's money pages (its money received, its
// advance account): "交车", "客户合同", the money received, "融资合同",
// "扣款计划", "垫款往来", "总账". The page shown is a plain caption; every
// other item is a link whose target is looked up when it is followed.
#pragma once

#include "core/InterfaceList.h"
#include "product/RegisterElementInterfaces.h"

struct THostMoneyNavBars {
    enum class TPage { ReceiveMoney, AdvanceAccount };

    Ref<IHostElement> Host;
    TPage Current = TPage::ReceiveMoney;
    // The caption of the money-received item ("收款明细" or "收款").
    QString ReceiveMoneyCaption;
    // "总账" only for a user with a right on the customer agreements.
    bool LedgerNeedsRight = false;

    void AddTo(const Ref<IInterfaceList>& list) const;
};
