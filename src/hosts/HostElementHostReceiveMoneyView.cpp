#include "hosts/HostElementHostReceiveMoneyView.h"

namespace {

THostElementHostReceiveMoneyView::TRowMaker& ReceiveMoneyShortRowMaker()
{
    static THostElementHostReceiveMoneyView::TRowMaker maker;
    return maker;
}

} // namespace

void THostElementHostReceiveMoneyView::SetRowClass(const TRowMaker& maker)
{
    ReceiveMoneyShortRowMaker() = maker;
}

Ref<IInterface> THostElementHostReceiveMoneyView::MakeRow(const TRowValues& row)
{
    const auto& maker = ReceiveMoneyShortRowMaker();
    return maker ? maker(GetAccountBook(), row) : nullptr;
}
