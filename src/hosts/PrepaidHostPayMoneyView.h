// The payments split from one prepayment as the prepayment's card shows
// them: number, host, amount, purpose and when each was made.
#pragma once

#include "hosts/PrepaidHostPayMoney.h"

class TPrepaidHostPayMoneyView : public TPrepaidHostPayMoney {
public:
    using TPrepaidHostPayMoney::TPrepaidHostPayMoney;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};
