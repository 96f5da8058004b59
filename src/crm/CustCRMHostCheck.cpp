/*
 * Supplies host check lists with a converter made for their account book, and a customer's list
 * with its view.
 */
#include "crm/CustCRMHostCheck.h"

#include "crm/AdvCRMHostCheckElement.h"
#include "product/TavVoucherKinds.h"

Ref<IVoucherConvert> TCRMHostCheckCollection::CreateConverter()
{
    return std::make_shared<TCrmHostCheckConvert>(GetAccountBook());
}

TCustCRMHostcheck::TCustCRMHostcheck(const Ref<ICustElement>& cust)
    : TCustCRMPlans(cust, TavKinds::CRMHostCheck, QStringLiteral("V_CRMHostcheck"))
{
}
