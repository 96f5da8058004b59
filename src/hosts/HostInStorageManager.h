// The navigator node of the receipts into storage (主机入库单): the lists of
// this week, this month, the prior month and this year, the query view and
// the list of all receipts, each over the receipt's converter on the
// manager's account book. Its IID is the kind's type GUID, by which the
// module tree and the navigator find it.
#pragma once

#include "product/TavHostVoucherManager.h"

class THostInStorageManager : public TTavHostVoucherManager {
public:
    // The fixed IIDs of the period lists and of the list of all receipts.
    static const QUuid ThisWeekIID;
    static const QUuid ThisMonthIID;
    static const QUuid PriorMonthIID;
    static const QUuid ThisYearIID;
    static const QUuid AllIID;

    THostInStorageManager();

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    // The six lists in their order (the query view gets a fresh IID each time).
    HResult DoLoad() override;
};
