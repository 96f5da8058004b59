// The navigator node of the delivery notes (主机交车单): this week's, this
// month's, the prior month's and this year's notes, the query view and all
// notes, each read through the note's converter. Its IID is the kind's type
// GUID, by which the module tree, the navigator and the "制单" page find it.
#pragma once

#include "hosts/HostKindManager.h"

class THostToCustManager : public THostKindManager {
public:
    static const QUuid ThisWeek;
    static const QUuid ThisMonth;
    static const QUuid PriorMonth;
    static const QUuid ThisYear;
    static const QUuid All;

    THostToCustManager();

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    HResult DoLoad() override;
};
