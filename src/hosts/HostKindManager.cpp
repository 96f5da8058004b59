/*
 * Fills a host kind's node with the standard lists, passing each builder the IID from the caller's
 * set.
 */
#include "hosts/HostKindManager.h"

#include "hosts/HostsLog.h"

HResult THostKindManager::LoadStandardLists(const THostKindLists& lists, const std::source_location& where)
{
    // `where` is handed on because a location taken here would name this function.
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        AddList(CreateThisWeekVouchers(lists.ThisWeek));
        AddList(CreateThisMonthVouchers(lists.ThisMonth));
        AddList(CreatePriorMonthVouchers(lists.PriorMonth));
        AddList(CreateThisYearVouchers(lists.ThisYear));
        AddList(CreateQueryVoucherView());
        AddList(CreateAllVouchers(lists.All));
        return S_OK;
    }, where);
}
