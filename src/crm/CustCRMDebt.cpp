#include "crm/CustCRMDebt.h"

#include "core/CollectionOp.h"
#include "core/Guid.h"
#include "crm/AdvCRMDebtElement.h"
#include "crm/CustCRMIntention.h"
#include "hosts/KindListSql.h"
#include "product/OrganInterfaces.h"
#include "product/TavVoucherKinds.h"

Ref<IVoucherConvert> TCRMDebtCollection::CreateConverter()
{
    return std::make_shared<TCRMDebtConvert>(GetAccountBook());
}

TCustCRMDebt::TCustCRMDebt(const Ref<ICustElement>& cust) : TCRMDebtCollection(::NewGUID()), cust_(cust)
{
    GetListItemOP().SetInitialSort(15, 2);
}

QString TCustCRMDebt::GetCaption()
{
    return QStringLiteral("%1 %2").arg(cust_ ? cust_->GetCustomerName() : QString(), QStringLiteral("客户债权催收"));
}

QString TCustCRMDebt::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::CRMDebt), GUIDToString(GetIID()));
}

QString TCustCRMDebt::GetSelectSql()
{
    return KindListSelectSql(GetFieldList(), QStringLiteral("V_CRMDebt"), CustPlanListWhere(*this, cust_));
}

QString TCustCRMDebt::GetCountSql()
{
    return KindListCountSql(QStringLiteral("V_CRMDebt"), CustPlanListWhere(*this, cust_));
}
