#include "sales/HostLeasingReceivedManager.h"

namespace {
THostLeasingReceivedManager::TReceivableListMaker& ReceivableListMaker()
{
    static THostLeasingReceivedManager::TReceivableListMaker maker;
    return maker;
}
} // namespace

void THostLeasingReceivedManager::SetReceivableList(const TReceivableListMaker& maker)
{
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
