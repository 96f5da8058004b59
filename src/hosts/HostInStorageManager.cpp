#include "hosts/HostInStorageManager.h"

#include "core/AggregateParentUniqueElement.h"

#include "hosts/HostInStorageConvert.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostsLog.h"

const QUuid THostInStorageManager::ThisWeekIID{QStringLiteral("{2D395868-8F37-4319-A835-BF966861CDAB}")};
const QUuid THostInStorageManager::ThisMonthIID{QStringLiteral("{C78FB280-8410-4104-889B-027E87EE47A7}")};
const QUuid THostInStorageManager::PriorMonthIID{QStringLiteral("{E991F2BA-1653-4A95-A014-A2150F53B420}")};
const QUuid THostInStorageManager::ThisYearIID{QStringLiteral("{E9E827CE-A248-48C9-A3B2-C274AD895AD9}")};
const QUuid THostInStorageManager::AllIID{QStringLiteral("{6F251A4C-3AE9-4B83-B7F1-997FFEB19E28}")};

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
    if (auto* unique = dynamic_cast<TAggregateParentUniqueElement*>(list.get()); unique && unique->GetIID() != id)
        unique->SetIID(id);
    return list;
}

} // namespace

HResult THostInStorageManager::DoLoad()
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        AddList(HostInStorageListWithIID(CreateThisWeekVouchers(ThisWeekIID), ThisWeekIID));
        AddList(HostInStorageListWithIID(CreateThisMonthVouchers(ThisMonthIID), ThisMonthIID));
        AddList(HostInStorageListWithIID(CreatePriorMonthVouchers(PriorMonthIID), PriorMonthIID));
        AddList(HostInStorageListWithIID(CreateThisYearVouchers(ThisYearIID), ThisYearIID));
        AddList(CreateQueryVoucherView());
        AddList(HostInStorageListWithIID(CreateAllVouchers(AllIID), AllIID));
        return S_OK;
    });
}
