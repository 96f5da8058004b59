/*
 * Ties the debt plan lists to their converter and one customer's list to the view V_CRMDebt.
 */
#include "crm/CustCRMDebt.h"

#include "crm/AdvCRMDebtElement.h"
#include "product/TavVoucherKinds.h"

Ref<IVoucherConvert> TCRMDebtCollection::CreateConverter()
{
    return std::make_shared<TCRMDebtConvert>(GetAccountBook());
}

TCustCRMDebt::TCustCRMDebt(const Ref<ICustElement>& cust) : TCustCRMPlans(cust, TavKinds::CRMDebt, QStringLiteral("V_CRMDebt")) {}
