/*
 * Puts one list from a settable maker function at the head of the node's lists, with a placeholder
 * element when no maker is set or it returns null.
 */
#include "sales/HostLeasingReceivedManager.h"

#include "platform/Registrations.h"

namespace {
THostLeasingReceivedManager::TReceivableListMaker& ReceivableListMaker()
{
    // Built on first use, so a registration made during static initialization already finds it.
    static THostLeasingReceivedManager::TReceivableListMaker maker;
    return maker;
}
} // namespace

void THostLeasingReceivedManager::SetReceivableList(const TReceivableListMaker& maker)
{
    TRegistrations::Keep(ReceivableListMaker());
    ReceivableListMaker() = maker;
}

void THostLeasingReceivedManager::AddLeadingLists()
{
    const auto& maker = ReceivableListMaker();
    Ref<IInterface> list = maker ? maker(GetAccountBook()) : nullptr;
    if (!list)
        list = std::static_pointer_cast<IElement>(std::make_shared<TNotThereYetElement>(QStringLiteral("融资垫款应收")));
    AddList(list);
}
