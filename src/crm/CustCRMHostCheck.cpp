#include "crm/CustCRMHostCheck.h"

#include "core/CollectionOp.h"
#include "core/Guid.h"
#include "crm/AdvCRMHostCheckElement.h"
#include "crm/CustCRMIntention.h"
#include "hosts/KindListSql.h"
#include "product/OrganInterfaces.h"
#include "product/TavVoucherKinds.h"

Ref<IVoucherConvert> TCRMHostCheckCollection::CreateConverter()
{
    return std::make_shared<TCrmHostCheckConvert>(GetAccountBook());
}

TCustCRMHostcheck::TCustCRMHostcheck(const Ref<ICustElement>& cust) : TCRMHostCheckCollection(::NewGUID()), cust_(cust)
{
    GetListItemOP().SetInitialSort(15, 2);
}

QString TCustCRMHostcheck::GetCaption()
{
    return QStringLiteral("%1 %2").arg(cust_ ? cust_->GetCustomerName() : QString(), QStringLiteral("主机点检计划"));
}

QString TCustCRMHostcheck::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::CRMHostCheck), GUIDToString(GetIID()));
}

QString TCustCRMHostcheck::Where()
{
    return CustPlanListWhere(*this, cust_);
}

QString TCustCRMHostcheck::GetSelectSql()
{
    return KindListSelectSql(GetFieldList(), QStringLiteral("V_CRMHostcheck"), Where());
}

QString TCustCRMHostcheck::GetCountSql()
{
    return KindListCountSql(QStringLiteral("V_CRMHostcheck"), Where());
}
