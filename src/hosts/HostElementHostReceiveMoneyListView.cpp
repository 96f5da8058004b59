/*
 * Makes each row through the kind's converter and fills the navigation bar with this page as the
 * current one.
 */
#include "hosts/HostElementHostReceiveMoneyListView.h"

#include "hosts/HostMoneyNavBars.h"
#include "product/TavVoucherKinds.h"

Ref<IInterface> THostElementHostReceiveMoneyListView::MakeRow(const TRowValues& row)
{
    // Made at the first row, when the book is already set; a null converter is asked for again at
    // the next row.
    if (!converter_)
        converter_ = TTavVoucherClasses::NewConverter(TavKinds::HostReceiveMoney, GetAccountBook());
    Ref<IInterface> element;
    // Any result other than S_OK drops the element, and the base then fails the read.
    if (!converter_ || converter_->CreateFromRow(row, 0, element) != S_OK)
        return nullptr;
    return element;
}

void THostElementHostReceiveMoneyListView::Init_NavBars(const Ref<IInterfaceList>& list)
{
    THostMoneyNavBars bars;
    bars.Host = GetHost();
    bars.Current = THostMoneyNavBars::TPage::ReceiveMoney;
    bars.ReceiveMoneyCaption = QStringLiteral("收款明细");
    bars.AddTo(list);
}
