#include "crm/CustCRMIntention.h"

#include "core/CollectionOp.h"
#include "core/Guid.h"
#include "crm/CRMIntentionConvert.h"
#include "hosts/KindListSql.h"
#include "product/OrganInterfaces.h"
#include "product/TavVoucherKinds.h"

Ref<IVoucherConvert> TCRMIntentionCollection::CreateConverter()
{
    return std::make_shared<TCRMIntentionConvert>(GetAccountBook());
}

TCustCRMIntention::TCustCRMIntention(const Ref<ICustElement>& cust) : TCRMIntentionCollection(::NewGUID()), cust_(cust)
{
    GetListItemOP().SetInitialSort(15, 2);
}

QString TCustCRMIntention::GetCaption()
{
    return QStringLiteral("%1 %2").arg(cust_ ? cust_->GetCustomerName() : QString(), QStringLiteral("客户业务意向"));
}

QString TCustCRMIntention::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::CRMIntention), GUIDToString(GetIID()));
}

QString CustPlanListWhere(TDBCollection& list, const Ref<ICustElement>& cust)
{
    auto unique = query<IUniqueObject>(cust);
    return QStringLiteral("(status in (%1,%2,%3,%4) and (Cust_IID=%5))")
        .arg(0)
        .arg(-3)
        .arg(-4)
        .arg(1)
        .arg(list.GuidToSql(unique ? unique->GetIID() : QUuid()));
}

QString TCustCRMIntention::Where()
{
    return CustPlanListWhere(*this, cust_);
}

QString TCustCRMIntention::GetSelectSql()
{
    return KindListSelectSql(GetFieldList(), QStringLiteral("V_CRMIntention"), Where());
}

QString TCustCRMIntention::GetCountSql()
{
    return KindListCountSql(QStringLiteral("V_CRMIntention"), Where());
}
