// The payments split from one prepayment ("预付<number>转付款明细"): posted,
// rechecked and red-reversal payments naming the prepayment, newest first.
#pragma once

#include "hosts/HostPayMoneyCollection.h"
#include "hosts/SplitOffList.h"

class TPrepaidElement;

class TPrepaidHostPayMoney : public TSplitOffList<THostPayMoneyCollection, TPrepaidElement> {
public:
    static const QUuid ListIID;

    explicit TPrepaidHostPayMoney(const std::shared_ptr<TPrepaidElement>& prepaid);
};
