// The navigator node of the money received (主机收款单): today, this week,
// this month, the prior month, this year, the query view and all receipts.
#pragma once

#include "data/RvInterfaces.h"
#include "hosts/KindListsManager.h"
#include "product/TavHostVoucherManager.h"
#include "sales/HostReceiveMoneyConvert.h"

class THostReceiveMoneyManager : public TKindListsManager<TTavHostVoucherManager, THostReceiveMoneyConvert> {
public:
    static inline const QUuid TodayIID{QStringLiteral("{218877BC-3DCE-4AF0-93BF-138013D95197}")};

    THostReceiveMoneyManager()
        : TKindListsManager(THostReceiveMoneyElement::TypeIID,
                            {.PriorMonth = QUuid(QStringLiteral("{B49A4199-ED94-4128-8EC2-3C1475C3337B}"))})
    {
    }

protected:
    void AddLeadingLists() override { AddList(CreateTodayVouchers(TodayIID)); }
};
