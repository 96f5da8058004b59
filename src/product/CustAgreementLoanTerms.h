// What the mortgage agreement takes over from the host's customer agreement:
// the price (host price plus charge price), the down payment of its pay
// style, its lease months, its sale place and its customer.
#pragma once

#include "core/CoreInterfaces.h"
#include "core/Currency.h"

class ICustAgreementLoanTerms : public virtual IInterface {
public:
    virtual Currency GetTotalPrice() = 0;
    virtual Currency GetDownPayment() = 0;
    virtual int GetLeaseMonths() = 0;
    // ISalePlaceElement and ICustElement; none when not found.
    virtual Ref<IInterface> GetSalePlace() = 0;
    virtual Ref<IInterface> GetCust() = 0;
};
