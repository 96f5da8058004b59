/*
 * Computes a customer agreement's amounts from its stored fields; any PayStyleEx outside the four
 * mortgage and lease codes, unknown ones included, yields the total.
 */
#include "product/TavDataViewDocuments.h"

#include "product/HostCustAgreementInterfaces.h"

namespace TTavDataView {

Currency HostCustAgreement::GetSumAmount() const
{
    return HostPrice + ChargePrice;
}

Currency HostCustAgreement::GetCustPrice() const
{
    switch (PayStyleEx) {
    case PayStyles::MortgageFull:
    case PayStyles::MortgageLow:
    case PayStyles::LeaseFull:
    case PayStyles::LeaseLow: return InitialPayment;
    default: return GetSumAmount();
    }
}

}  // namespace TTavDataView
