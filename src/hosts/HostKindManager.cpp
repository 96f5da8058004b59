#include "hosts/HostKindManager.h"

#include "hosts/HostsLog.h"

HResult THostKindManager::LoadStandardLists(const THostKindLists& lists, const char* where)
{
    return Guarded(lcHosts(), where, E_FAIL, [&]() -> HResult {
        AddList(CreateThisWeekVouchers(lists.ThisWeek));
        AddList(CreateThisMonthVouchers(lists.ThisMonth));
        AddList(CreatePriorMonthVouchers(lists.PriorMonth));
        AddList(CreateThisYearVouchers(lists.ThisYear));
        AddList(CreateQueryVoucherView());
        AddList(CreateAllVouchers(lists.All));
        return S_OK;
    });
}
