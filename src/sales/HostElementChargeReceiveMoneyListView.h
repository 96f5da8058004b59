// The part of a host's money received that pays its charges (the server
// view VHostReceiveMoney_Charge), with the full rows and the navigation bar
// of the host's money pages: the charge agreement's following list.
#pragma once

#include "hosts/HostElementHostReceiveMoneyListView.h"

class THostElementChargeReceiveMoneyListView : public THostElementHostReceiveMoneyListView {
public:
    using THostElementHostReceiveMoneyListView::THostElementHostReceiveMoneyListView;

protected:
    QString GetViewName() override { return QStringLiteral("VHostReceiveMoney_Charge"); }
};
