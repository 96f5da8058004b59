// The hold flags the money documents share: a payment to the provider,
// money received from the customer, a mortgage deduction.
#pragma once

#include "core/HoldMenuOp.h"

// The hold flags of every money document, in the order of its captions:
// "自动编号", "保持付款单位" (the payer: the kind's own to keep),
// "保持…时间", "保持…用途", "保持付款方式".
namespace MoneyHold {
enum Index : int { AutoNumber = HoldFlag::AutoNumber, KeepPayer = 1, KeepDate = 2, KeepUse = 3, KeepPayment = 4 };
}
