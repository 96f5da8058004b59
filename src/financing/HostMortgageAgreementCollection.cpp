/*
 * Builds the lists of mortgage agreements, whose rows become elements through the agreement's
 * converter. The customer's list puts one shared condition into both its select and its count.
 */
#include "financing/HostMortgageAgreementCollection.h"

#include "core/CollectionOp.h"
#include "financing/HostMortgageAgreementConvert.h"
#include "product/OrganInterfaces.h"

// Lists of different customers share this IID, so it does not tell them apart.
const QUuid TCustHostMortgageAgreementList::ListIID{QStringLiteral("{A2EB884E-A06B-480E-9357-06BB4104B55A}")};

THostMortgageAgreementCollection::THostMortgageAgreementCollection(const QUuid& id) : TRvDbVoucherCollection(nullptr, id)
{
}

Ref<IVoucherConvert> THostMortgageAgreementCollection::CreateConverter()
{
    return std::make_shared<THostMortgageAgreementConvert>(GetAccountBook());
}

TCustHostMortgageAgreementList::TCustHostMortgageAgreementList(const Ref<IInterface>& cust)
    : THostMortgageAgreementCollection(ListIID), cust_(cust)
{
    GetListItemOP().SetInitialSort(23, 2);
}

QString TCustHostMortgageAgreementList::GetCaption()
{
    auto cust = query<ICustElement>(cust_);
    return QStringLiteral("%1主机融资合同").arg(cust ? cust->GetCustomerName() : QString());
}

// Rows with a negative status are left out. Without a customer the null GUID keeps the condition
// well formed.
QString TCustHostMortgageAgreementList::Where()
{
    auto cust = query<IUniqueObject>(cust_);
    return QStringLiteral("(status>=0) and (Cust_IID=%1)").arg(cust ? GuidToSql(cust->GetIID()) : GuidToSql(QUuid()));
}

QString TCustHostMortgageAgreementList::GetSelectSql()
{
    return QStringLiteral("select ") + GetFieldList() + QStringLiteral(" From V_HostMortgageAgreement Where ")
        + ScopedWhere({Where()}) + QStringLiteral(" order by VrDate desc  ,EstablishTime desc;");
}

// The condition is that of GetSelectSql; changing one alone makes the count disagree with the
// rows.
QString TCustHostMortgageAgreementList::GetCountSql()
{
    return QStringLiteral("select Count(1) From V_HostMortgageAgreement Where ") + ScopedWhere({Where()}) + QStringLiteral(";");
}
