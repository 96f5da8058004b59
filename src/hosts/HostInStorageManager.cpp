/*
 * Builds the node's six lists and supplies the converter that reads receipts over the manager's
 * account book. Loading creates the lists one after another, and the order of the AddList calls is
 * their order in the node. Five of them pass through a helper that puts the fixed IID on the list
 * before it is added.
 */
#include "hosts/HostInStorageManager.h"

#include "core/AggregateParentUniqueElement.h"
#include "data/VoucherManager.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostsLog.h"

const QUuid THostInStorageManager::ThisWeekIID = StandardLists::ThisWeek;
const QUuid THostInStorageManager::ThisMonthIID = StandardLists::ThisMonth;
const QUuid THostInStorageManager::PriorMonthIID{QStringLiteral("{E991F2BA-1653-4A95-A014-A2150F53B420}")};
const QUuid THostInStorageManager::ThisYearIID = StandardLists::ThisYear;
const QUuid THostInStorageManager::AllIID = StandardLists::All;

THostInStorageManager::THostInStorageManager()
{
    SetIID(THostInStorageElement::TypeIID);
}

Ref<IVoucherConvert> THostInStorageManager::CreateConverter()
{
    return std::make_shared<THostInStorageConvert>(GetAccountBook());
}

namespace {

// The list with the fixed IID, so that links to it stay valid from one load
// to the next (the period builders give each list a fresh one).
Ref<IInterface> HostInStorageListWithIID(const Ref<IInterface>& list, const QUuid& id)
{
    // A list of another class, or a null one, passes through unchanged, and a list that already
    // has the IID is not set again.
    if (auto* unique = dynamic_cast<TAggregateParentUniqueElement*>(list.get()); unique && unique->GetIID() != id)
        unique->SetIID(id);
    return list;
}

} // namespace

HResult THostInStorageManager::DoLoad()
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        // The IID goes in twice on purpose: as the builder's argument and again to the helper,
        // which fixes the identity of the finished list.
        AddList(HostInStorageListWithIID(CreateThisWeekVouchers(ThisWeekIID), ThisWeekIID));
        AddList(HostInStorageListWithIID(CreateThisMonthVouchers(ThisMonthIID), ThisMonthIID));
        AddList(HostInStorageListWithIID(CreatePriorMonthVouchers(PriorMonthIID), PriorMonthIID));
        AddList(HostInStorageListWithIID(CreateThisYearVouchers(ThisYearIID), ThisYearIID));
        AddList(CreateQueryVoucherView());
        AddList(HostInStorageListWithIID(CreateAllVouchers(AllIID), AllIID));
        return S_OK;
    });
}
