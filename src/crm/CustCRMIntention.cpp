/*
 * Builds the condition that a customer's plan lists share, and ties the intention lists to their
 * converter and view.
 */
#include "crm/CustCRMIntention.h"

#include "crm/CRMIntentionConvert.h"
#include "data/StatusWhere.h"
#include "data/VoucherScope.h"
#include "product/TavVoucherKinds.h"

QString CustPlanListWhere(TDBCollection& list, const QUuid& kind, const Ref<ICustElement>& cust)
{
    // Without a customer the null IID is compared, so the condition on Cust_IID stays in place and
    // the list does not widen to other customers.
    auto unique = query<IUniqueObject>(cust);
    return TVoucherScope::Where(list.GetAccountBook(), kind,
                                {StatusWhere::Valid()
                                     + QStringLiteral(" and (Cust_IID=%1)")
                                           .arg(list.GuidToSql(unique ? unique->GetIID() : QUuid()))});
}

Ref<IVoucherConvert> TCRMIntentionCollection::CreateConverter()
{
    return std::make_shared<TCRMIntentionConvert>(GetAccountBook());
}

TCustCRMIntention::TCustCRMIntention(const Ref<ICustElement>& cust)
    : TCustCRMPlans(cust, TavKinds::CRMIntention, QStringLiteral("V_CRMIntention"))
{
}
