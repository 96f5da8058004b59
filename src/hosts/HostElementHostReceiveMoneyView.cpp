/*
 * Makes the short rows with a function set from outside through SetRowClass, which all lists of
 * this class share.
 */
#include "hosts/HostElementHostReceiveMoneyView.h"

#include "platform/Registrations.h"

namespace {

THostElementHostReceiveMoneyView::TRowMaker& ReceiveMoneyShortRowMaker()
{
    static THostElementHostReceiveMoneyView::TRowMaker maker;
    return maker;
}

} // namespace

void THostElementHostReceiveMoneyView::SetRowClass(const TRowMaker& maker)
{
    TRegistrations::Keep(ReceiveMoneyShortRowMaker());
    ReceiveMoneyShortRowMaker() = maker;
}

Ref<IInterface> THostElementHostReceiveMoneyView::MakeRow(const TRowValues& row)
{
    // An empty std::function throws when called, so without a maker the row is null and the base
    // reports the failed read.
    const auto& maker = ReceiveMoneyShortRowMaker();
    return maker ? maker(GetAccountBook(), row) : nullptr;
}
