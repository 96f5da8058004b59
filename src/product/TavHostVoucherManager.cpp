/*
 * Builds a collection of the kind's vouchers for one host and, for a search, reads it at once,
 * turning a failure into no list.
 */
#include "product/TavHostVoucherManager.h"

#include "data/HostDbVoucherCollection.h"
#include "product/ProductLog.h"

Ref<IInterface> TTavHostVoucherManager::GetHostVouchers(const Ref<IInterface>& host)
{
    auto converter = GetConverter();
    if (!converter || !host)
        return nullptr;
    auto list = std::make_shared<THostDbVoucherCollection>(converter);
    list->SetHost(host);
    list->SetAccountBook(GetAccountBook());
    return list;
}

HResult TTavHostVoucherManager::SearchByHost(const Ref<IInterface>& host, const Ref<IProgressTaskCallback>& progress,
                                             Ref<IInterface>& list)
{
    const HResult hr = Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        list = GetHostVouchers(host);
        if (auto sync = query<ISynchronizationAble>(list))
            sync->Synchronize(0, progress);
        return list ? S_OK : S_FALSE;
    });
    // The list is assigned before it is synchronized, so after a failure it could be half read;
    // the caller gets none instead.
    if (hr == E_FAIL)
        list.reset();
    return hr;
}
