// The navigator node of the advance repayments (代垫还款单): first the list of
// hosts with advances receivable (the financing folder's, which answers
// plainly while it is not in the program), then this week, this month, the
// prior month, this year, the query view and all repayments.
#pragma once

#include "core/NotThereYetElement.h"
#include "sales/HostLeasingReceivedConvert.h"
#include "data/RvInterfaces.h"
#include "hosts/KindListsManager.h"
#include "product/TavHostVoucherManager.h"

class THostLeasingReceivedManager : public TKindListsManager<TTavHostVoucherManager, THostLeasingReceivedConvert> {
public:
    // The financing folder's list of hosts with advances receivable; none while it is not there.
    using TReceivableListMaker = std::function<Ref<IInterface>(const Ref<IInterface>& book)>;
    static void SetReceivableList(const TReceivableListMaker& maker);

    THostLeasingReceivedManager()
        : TKindListsManager(THostLeasingReceivedElement::TypeIID,
                            {.PriorMonth = QUuid(QStringLiteral("{39E43095-FF8C-43F3-8B3B-61D81663D8E0}"))})
    {
    }

protected:
    void AddLeadingLists() override;
};
