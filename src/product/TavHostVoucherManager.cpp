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
    try {
        list = GetHostVouchers(host);
        if (auto sync = query<ISynchronizationAble>(list))
            sync->Synchronize(0, progress);
        return list ? S_OK : S_FALSE;
    } catch (...) {
        LogCaughtException(lcProduct(), "TTavHostVoucherManager::SearchByHost");
        list.reset();
        return E_FAIL;
    }
}
