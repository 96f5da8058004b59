#include "product/CrmKindTables.h"

namespace CrmKindTables {

namespace {
using namespace KindWrite;

// A followed plan's progress, then where and whose it is: the entries move
// the progress, the insert starts the last contact at the plan's date and
// an edit may move the plan to another sale place or customer.
template <class R>
TKindTable<R> FollowedPlan(const char* view)
{
    return TKindTable<R>(QString::fromLatin1(view))
        .Int("TraceStatus", &R::TraceStatus, None)
        .Int("TraceCnt", &R::TraceCnt, None)
        .DateTime("LastTraceVrDate", &R::LastTraceVrDate)
        .InsertsDocumentDate("LastTraceVrDate")
        .Guid("SalePlace_IID", &R::SalePlace_IID, Both)
        .Guid("Cust_IID", &R::Cust_IID, Both)
        .HeadUpdate(HeadWrite::Texts);
}

// A followed plan with the customer's contact person and trade.
template <class R>
TKindTable<R> ContactPlan(const char* view)
{
    return FollowedPlan<R>(view)
        .Text("Cust_LinkMan", &R::Cust_LinkMan, Both)
        .Text("Cust_LinkMan_Phone", &R::Cust_LinkMan_Phone, Both)
        .Text("WhatTrade", &R::WhatTrade, Both);
}

} // namespace

const TKindTable<TTavDataView::CRMRelationship>& Relationship()
{
    using R = TTavDataView::CRMRelationship;
    // The grade and the counters are written by their own commands; the
    // status is left to the data base's default.
    static const auto table = FollowedPlan<R>("V_CRMRelationship")
                                  .WithoutInsertStatus()
                                  .Int("Leval", &R::Leval, None)
                                  .Text("WhatTrade", &R::WhatTrade, Both)
                                  .Text("Scale", &R::Scale, Both)
                                  .Text("BusinessDesc", &R::BusinessDesc, Both)
                                  .Guid("Business_IID", &R::Business_IID, Both)
                                  .Text("Business_Name", &R::Business_Name, Both)
                                  .Guid("Credit_IID", &R::Credit_IID, Both)
                                  .Text("Credit_Name", &R::Credit_Name, Both)
                                  .Guid("Service_IID", &R::Service_IID, Both)
                                  .Text("Service_Name", &R::Service_Name, Both)
                                  .Int("IntentionCnt", &R::IntentionCnt, None)
                                  .Int("DebtCnt", &R::DebtCnt, None)
                                  .Int("HostCheckCnt", &R::HostCheckCnt, None)
                                  .Int("HostCnt", &R::HostCnt, None);
    return table;
}

const TKindTable<TTavDataView::CRMIntention>& Intention()
{
    using R = TTavDataView::CRMIntention;
    static const auto table = ContactPlan<R>("V_CRMIntention")
                                  .Money("InTentionAmount", &R::InTentionAmount, Both)
                                  .Text("InTentionSource", &R::InTentionSource, Both)
                                  .Text("InTentionTxt", &R::InTentionTxt, Both)
                                  .Guid("Employee_IID", &R::Employee_IID, Both)
                                  .Text("EmployeeName", &R::EmployeeName, Both);
    return table;
}

const TKindTable<TTavDataView::CRMDebt>& Debt()
{
    using R = TTavDataView::CRMDebt;
    // The grade moves with the entries.
    static const auto table = ContactPlan<R>("V_CRMDebt")
                                  .Money("DebtAmount", &R::DebtAmount, Both)
                                  .Text("DebtTxt", &R::DebtTxt, Both)
                                  .Guid("Employee_IID", &R::Employee_IID, Both)
                                  .Text("EmployeeName", &R::EmployeeName, Both)
                                  .Guid("CreditEmployee_IID", &R::CreditEmployee_IID, Both)
                                  .Text("CreditEmployeeName", &R::CreditEmployeeName, Both)
                                  .Int("CreditRating", &R::CreditRating, None);
    return table;
}

const TKindTable<TTavDataView::CRMHostCheck>& HostCheck()
{
    using R = TTavDataView::CRMHostCheck;
    // A host document: the host and the planned checks are set once; the
    // checks move with the entries, the last check starting at the plan's
    // date; the status is left to the data base's default.
    static const auto table = TKindTable<R>(QStringLiteral("V_CRMHostCheck"))
                                  .WithoutInsertStatus()
                                  .Guid("SalePlace_IID", &R::SalePlace_IID, Both)
                                  .Guid("Host_IID", &R::Host_IID)
                                  .Guid("Cust_IID", &R::Cust_IID, Both)
                                  .Text("Cust_Address", &R::Cust_Address)
                                  .Text("Cust_Linkman", &R::Cust_Linkman, Both)
                                  .Text("Cust_LinkMan_Phone", &R::Cust_LinkMan_Phone, Both)
                                  .Text("WhatTrade", &R::WhatTrade, Both)
                                  .Int("PlanCheckCnt", &R::PlanCheckCnt)
                                  .Int("CheckCnt", &R::CheckCnt)
                                  .Int("CheckIndex", &R::CheckIndex)
                                  .Guid("Employee_IID", &R::Employee_IID, Both)
                                  .Text("EmployeeName", &R::EmployeeName, Both)
                                  .DateTime("LastCheckVrDate", &R::LastCheckVrDate)
                                  .InsertsDocumentDate("LastCheckVrDate")
                                  .Text("LastUseAddress", &R::LastUseAddress, None)
                                  .Int("LastUseHours", &R::LastUseHours, None)
                                  .Int("TraceStatus", &R::TraceStatus, None)
                                  .HeadUpdate(HeadWrite::Texts);
    return table;
}

} // namespace CrmKindTables
