// What the customer's ledger and the host rows read of a customer agreement
// (a document of the sales folder): its pay style as text and what it still
// has to receive. Until customer agreements are in the program a host finds
// no agreement.
#pragma once

#include <QString>

#include "core/Currency.h"
#include "data/VoucherInterfaces.h"

class IHostCustAgreementElement : public virtual IVoucherElement {
public:
    // The agreement's pay style ("全款", "按揭" ...).
    virtual QString GetPayStyleText() = 0;
    // Its host price plus its charge price less the money received for the host.
    virtual Currency GetReceiveAble() = 0;
};
