// The navigator node of the move notes (主机调拨单): this week's, this
// month's, the prior month's and this year's notes, the query view and all
// notes, each read through the move note's converter.
#pragma once

#include "hosts/HostKindManager.h"

class THostMoveStorageManager : public THostKindManager {
public:
    static const QUuid ThisWeek;
    static const QUuid ThisMonth;
    static const QUuid PriorMonth;
    static const QUuid ThisYear;
    static const QUuid All;

    THostMoveStorageManager();

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    HResult DoLoad() override;
};
