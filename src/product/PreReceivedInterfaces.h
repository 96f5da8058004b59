// What the pre-received money and the fund vouchers offer to the rest of the
// program. A customer's pre-received money (客户预收款单) is split later into
// money received, advance repayments and host or general fund vouchers; each
// document made from it names it in VPreReceiveIID. The fund vouchers (主机资金凭证,
// 一般资金凭证) move money in or out of a capital account against an account
// heading; the host's sums read them by heading.
#pragma once

#include "core/CoreInterfaces.h"
#include "data/VoucherInterfaces.h"

// A pre-received money document: a marker, no operations of its own.
class IPreReceivedElement : public virtual IVoucherElement {};

// A fund voucher, with or without a host: a marker, no operations of its own.
class ICommJournalAccountElement : public virtual IVoucherElement {};

// The host fund voucher is asked for as the fund-voucher marker itself.
using IHostJournalAccountElement = ICommJournalAccountElement;
