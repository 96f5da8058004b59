/*
 * Builds receipt elements from a list row, from a stored receipt's id, or blank. Each path
 * attaches the account book, locked from a weak pointer, before it loads or resets the receipt.
 * The two that load catch exceptions and log them, while CreateNew() lets them pass to its caller.
 */
#include "hosts/HostInStorageConvert.h"

#include "core/OrvikDataView.h"
#include "core/SynchronizeRoutines.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/HostsLog.h"
#include "hosts/SrchHostInStorageElement.h"

HResult THostInStorageConvert::CreateFromRow(const TRowValues& row, int flag, Ref<IInterface>& element)
{
    try {
        std::shared_ptr<THostInStorageElement> receipt;
        if (flag != 0)
            receipt = std::make_shared<TSrchHostInStorageElement>();
        else
            receipt = std::make_shared<TAdvHostInStorageElement>();
        receipt->SetAccountBook(book_.lock());
        for (int i = 0; i < row.size(); ++i)
            receipt->SetFieldFromRow(i, row[i]);
        // The row has already supplied the fields, so the element is marked as synchronised
        // without a read of its own.
        if (auto sync = query<ISynchronizationAble>(receipt))
            sync->SetSyncState(SyncStateDone);
        // Assigned last, so after an exception the caller's `element` is unchanged.
        element = receipt;
        return S_OK;
    } catch (...) {
        LogCaughtException(lcHosts(), "THostInStorageConvert::CreateFromRow");
        return E_FAIL;
    }
}

Ref<IInterface> THostInStorageConvert::CreateVoucher(const QUuid& iid)
{
    try {
        auto receipt = std::make_shared<TAdvHostInStorageElement>();
        receipt->SetAccountBook(book_.lock());
        receipt->SetIID(iid);
        auto sync = query<ISynchronizationAble>(receipt);
        // The id must be set before this, since it tells Synchronize() which receipt to load.
        // Unless that answers S_OK, the half-built receipt is detached from the book and null is
        // returned.
        if (sync && sync->Synchronize(0, nullptr) == S_OK)
            return receipt;
        receipt->SetAccountBook(nullptr);
        return nullptr;
    } catch (...) {
        LogCaughtException(lcHosts(), "THostInStorageConvert::CreateVoucher");
        return nullptr;
    }
}

Ref<IInterface> THostInStorageConvert::CreateNew()
{
    auto receipt = std::make_shared<TAdvHostInStorageElement>();
    receipt->SetAccountBook(book_.lock());
    receipt->InitNew();
    return receipt;
}

QUuid THostInStorageConvert::GetTypeIID()
{
    return THostInStorageElement::TypeIID;
}
