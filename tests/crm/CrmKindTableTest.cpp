// The CRM plans' tables, declared once: the insert, the update, the field
// list and the row reader they give are, character for character, what the
// plans wrote column by column before, on both engines' dialects. The
// reference statements below are the hand-kept column lists of the plans as
// they were, kept here as the measure.
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "crm/CRMDebtElement.h"
#include "crm/CRMHostCheckElement.h"
#include "crm/CRMIntentionElement.h"
#include "crm/CRMRelationshipElement.h"
#include "hosts/ColumnValues.h"
#include "product/CrmKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "support/KindTableChecks.h"

namespace {

class TCrmTableBook : public TTavAccountBookElement {};

const QDateTime kPlanDate(QDate(2024, 4, 6), QTime(8, 9, 10, 11));

template <class T>
std::shared_ptr<T> NewPlanOf(const Ref<TCrmTableBook>& book)
{
    return NewKindDocument<T>(book, QStringLiteral("GX-0'1"), QStringLiteral("计划'备注"), kPlanDate, 0);
}

struct PlanStatements {
    QString insert, update, insertWas, updateWas;
};

// The update the plans wrote: number, date and remarks, then `edited`.
template <class T>
QString PlanUpdateWas(ISqlDataConn& conn, T& plan, const QString& table, const TColumnValues& edited)
{
    TColumnValues values{{QStringLiteral("Comments"), conn.QuotedStr(plan.GetComments())},
                         {QStringLiteral("SN"), conn.QuotedStr(plan.GetSN())},
                         {QStringLiteral("VrDate"), conn.DateTimeToSql(plan.GetVrDate())}};
    values += edited;
    return UpdateColumns(conn, table, UpdatedColumns(values), QStringLiteral(" IID=%1").arg(conn.GuidToSql(plan.GetIID())));
}

PlanStatements RelationshipPlan(ISqlDataConn& conn, const Ref<TCrmTableBook>& book)
{
    auto p = NewPlanOf<TCRMRelationshipElement>(book);
    auto& r = p->Record();
    r.SalePlace_IID = NewGUID();
    r.Cust_IID = NewGUID();
    r.WhatTrade = QStringLiteral("建筑'业");
    r.Scale = QStringLiteral("大型");
    r.BusinessDesc = QStringLiteral("土方");
    r.Business_IID = NewGUID();
    r.Business_Name = QStringLiteral("张三");
    r.Credit_IID = NewGUID();
    r.Credit_Name = QStringLiteral("李四");
    r.Service_IID = NewGUID();
    r.Service_Name = QStringLiteral("王五");
    r.Leval = 2;
    r.IntentionCnt = 3;
    const TColumnValues own{{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                            {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                            {QStringLiteral("WhatTrade"), conn.QuotedStr(r.WhatTrade)},
                            {QStringLiteral("Scale"), conn.QuotedStr(r.Scale)},
                            {QStringLiteral("BusinessDesc"), conn.QuotedStr(r.BusinessDesc)},
                            {QStringLiteral("Business_IID"), conn.GuidToSql(r.Business_IID)},
                            {QStringLiteral("Business_Name"), conn.QuotedStr(r.Business_Name)},
                            {QStringLiteral("Credit_IID"), conn.GuidToSql(r.Credit_IID)},
                            {QStringLiteral("Credit_Name"), conn.QuotedStr(r.Credit_Name)},
                            {QStringLiteral("Service_IID"), conn.GuidToSql(r.Service_IID)},
                            {QStringLiteral("Service_Name"), conn.QuotedStr(r.Service_Name)}};
    TColumnValues inserted = DocumentColumns(conn, *p, false) + own;
    inserted.append({QStringLiteral("LastTraceVrDate"), conn.DateTimeToSql(p->GetVrDate())});
    return {p->GetInsertSql(), p->GetUpdateSql(), InsertColumns(conn, QStringLiteral("V_CRMRelationship"), inserted),
            PlanUpdateWas(conn, *p, QStringLiteral("V_CRMRelationship"), own)};
}

PlanStatements IntentionPlan(ISqlDataConn& conn, const Ref<TCrmTableBook>& book)
{
    auto p = NewPlanOf<TCRMIntentionElement>(book);
    auto& r = p->Record();
    r.SalePlace_IID = NewGUID();
    r.Cust_IID = NewGUID();
    r.Cust_LinkMan = QStringLiteral("赵'六");
    r.Cust_LinkMan_Phone = QStringLiteral("139");
    r.WhatTrade = QStringLiteral("矿山");
    r.InTentionAmount = Currency::FromRaw(12345678);
    r.InTentionTxt = QStringLiteral("两台");
    r.InTentionSource = QStringLiteral("展会");
    r.Employee_IID = NewGUID();
    r.EmployeeName = QStringLiteral("营销甲");
    r.TraceCnt = 4;
    const TColumnValues own{{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                            {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                            {QStringLiteral("Cust_Linkman"), conn.QuotedStr(r.Cust_LinkMan)},
                            {QStringLiteral("Cust_LinkMan_Phone"), conn.QuotedStr(r.Cust_LinkMan_Phone)},
                            {QStringLiteral("WhatTrade"), conn.QuotedStr(r.WhatTrade)},
                            {QStringLiteral("InTentionAmount"), conn.CurrencyToSql(r.InTentionAmount)},
                            {QStringLiteral("InTentionTxt"), conn.QuotedStr(r.InTentionTxt)},
                            {QStringLiteral("InTentionSource"), conn.QuotedStr(r.InTentionSource)},
                            {QStringLiteral("Employee_IID"), conn.GuidToSql(r.Employee_IID)},
                            {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)}};
    TColumnValues inserted = DocumentColumns(conn, *p, true) + own;
    inserted.append({QStringLiteral("LastTraceVrDate"), conn.DateTimeToSql(p->GetVrDate())});
    const QString insertWas =
        conn.JoinSql({InsertColumns(conn, QStringLiteral("V_CRMIntention"), inserted),
                      QStringLiteral("update  V_CRMRelationship set IntentionCnt=IntentionCnt+1  where Cust_IID=%1;")
                          .arg(conn.GuidToSql(r.Cust_IID))});
    return {p->GetInsertSql(), p->GetUpdateSql(), insertWas,
            PlanUpdateWas(conn, *p, QStringLiteral("V_CRMIntention"), own)};
}

PlanStatements DebtPlan(ISqlDataConn& conn, const Ref<TCrmTableBook>& book)
{
    auto p = NewPlanOf<TCRMDebtElement>(book);
    auto& r = p->Record();
    r.SalePlace_IID = NewGUID();
    r.Cust_IID = NewGUID();
    r.Cust_LinkMan = QStringLiteral("钱七");
    r.Cust_LinkMan_Phone = QStringLiteral("138'0");
    r.WhatTrade = QStringLiteral("运输");
    r.DebtAmount = Currency::FromRaw(9870000);
    r.DebtTxt = QStringLiteral("逾期");
    r.Employee_IID = NewGUID();
    r.EmployeeName = QStringLiteral("营销乙");
    r.CreditEmployee_IID = NewGUID();
    r.CreditEmployeeName = QStringLiteral("信用丙");
    r.CreditRating = 2;
    const TColumnValues own{{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                            {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                            {QStringLiteral("Cust_Linkman"), conn.QuotedStr(r.Cust_LinkMan)},
                            {QStringLiteral("Cust_LinkMan_Phone"), conn.QuotedStr(r.Cust_LinkMan_Phone)},
                            {QStringLiteral("WhatTrade"), conn.QuotedStr(r.WhatTrade)},
                            {QStringLiteral("DebtAmount"), conn.CurrencyToSql(r.DebtAmount)},
                            {QStringLiteral("DebtTxt"), conn.QuotedStr(r.DebtTxt)},
                            {QStringLiteral("Employee_IID"), conn.GuidToSql(r.Employee_IID)},
                            {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)},
                            {QStringLiteral("CreditEmployee_IID"), conn.GuidToSql(r.CreditEmployee_IID)},
                            {QStringLiteral("CreditEmployeeName"), conn.QuotedStr(r.CreditEmployeeName)}};
    TColumnValues inserted = DocumentColumns(conn, *p, true) + own;
    inserted.append({QStringLiteral("LastTraceVrDate"), conn.DateTimeToSql(p->GetVrDate())});
    return {p->GetInsertSql(), p->GetUpdateSql(), InsertColumns(conn, QStringLiteral("V_CRMDebt"), inserted),
            PlanUpdateWas(conn, *p, QStringLiteral("V_CRMDebt"), own)};
}

PlanStatements HostCheckPlan(ISqlDataConn& conn, const Ref<TCrmTableBook>& book)
{
    auto p = NewPlanOf<TCRMHostCheckElement>(book);
    auto& r = p->Record();
    r.SalePlace_IID = NewGUID();
    r.Host_IID = NewGUID();
    r.Cust_IID = NewGUID();
    r.Cust_Address = QStringLiteral("北京'路");
    r.Cust_Linkman = QStringLiteral("孙八");
    r.Cust_LinkMan_Phone = QStringLiteral("137");
    r.WhatTrade = QStringLiteral("林业");
    r.PlanCheckCnt = 6;
    r.CheckCnt = 1;
    r.CheckIndex = 1;
    r.Employee_IID = NewGUID();
    r.EmployeeName = QStringLiteral("服务丁");
    r.LastUseHours = 300;
    const TColumnValues inserted =
        DocumentColumns(conn, *p, false)
        + TColumnValues{{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                        {QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                        {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                        {QStringLiteral("Cust_Address"), conn.QuotedStr(r.Cust_Address)},
                        {QStringLiteral("Cust_Linkman"), conn.QuotedStr(r.Cust_Linkman)},
                        {QStringLiteral("Cust_LinkMan_Phone"), conn.QuotedStr(r.Cust_LinkMan_Phone)},
                        {QStringLiteral("WhatTrade"), conn.QuotedStr(r.WhatTrade)},
                        {QStringLiteral("PlanCheckCnt"), conn.IntToSql(r.PlanCheckCnt)},
                        {QStringLiteral("CheckCnt"), conn.IntToSql(r.CheckCnt)},
                        {QStringLiteral("CheckIndex"), conn.IntToSql(r.CheckIndex)},
                        {QStringLiteral("Employee_IID"), conn.GuidToSql(r.Employee_IID)},
                        {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)},
                        {QStringLiteral("LastCheckVrDate"), conn.DateTimeToSql(p->GetVrDate())}};
    const TColumnValues edited{{QStringLiteral("SalePlace_IID"), conn.GuidToSql(r.SalePlace_IID)},
                               {QStringLiteral("Cust_IID"), conn.GuidToSql(r.Cust_IID)},
                               {QStringLiteral("Cust_Linkman"), conn.QuotedStr(r.Cust_Linkman)},
                               {QStringLiteral("Cust_LinkMan_Phone"), conn.QuotedStr(r.Cust_LinkMan_Phone)},
                               {QStringLiteral("WhatTrade"), conn.QuotedStr(r.WhatTrade)},
                               {QStringLiteral("Employee_IID"), conn.GuidToSql(r.Employee_IID)},
                               {QStringLiteral("EmployeeName"), conn.QuotedStr(r.EmployeeName)}};
    return {p->GetInsertSql(), p->GetUpdateSql(), InsertColumns(conn, QStringLiteral("V_CRMHostCheck"), inserted),
            PlanUpdateWas(conn, *p, QStringLiteral("V_CRMHostCheck"), edited)};
}

} // namespace

TEST(CrmKindTable, TheDeclaredStatementsAreTheOnesThePlansWroteByHand)
{
    struct Case {
        const char* kind;
        PlanStatements (*build)(ISqlDataConn&, const Ref<TCrmTableBook>&);
    };
    const Case cases[] = {{"relationship", RelationshipPlan},
                          {"intention", IntentionPlan},
                          {"debt", DebtPlan},
                          {"host check", HostCheckPlan}};
    for (const Case& c : cases)
        ForEachKindTableDialect<TCrmTableBook>([&](ISqlDataConn& conn, const Ref<TCrmTableBook>& book) {
            SCOPED_TRACE(c.kind);
            const PlanStatements s = c.build(conn, book);
            EXPECT_FALSE(s.insert.isEmpty());
            EXPECT_FALSE(s.update.isEmpty());
            ExpectSameStatement(conn, s.insert, s.insertWas);
            ExpectSameStatement(conn, s.update, s.updateWas);
        });
}

TEST(CrmKindTable, TheRegistryTakesViewAndFieldListFromTheDeclaration)
{
    ExpectRegistryFieldLists({
        {TavKinds::CRMIntention, "V_CRMIntention",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,TraceStatus,TraceCnt,LastTraceVrDate,SalePlace_IID,"
         "Cust_IID,Cust_LinkMan,Cust_LinkMan_Phone,WhatTrade,InTentionAmount,InTentionSource,InTentionTxt,Employee_IID,"
         "EmployeeName"},
        {TavKinds::CRMDebt, "V_CRMDebt",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,TraceStatus,TraceCnt,LastTraceVrDate,SalePlace_IID,"
         "Cust_IID,Cust_LinkMan,Cust_LinkMan_Phone,WhatTrade,DebtAmount,DebtTxt,Employee_IID,EmployeeName,"
         "CreditEmployee_IID,CreditEmployeeName,CreditRating"},
        {TavKinds::CRMHostCheck, "V_CRMHostCheck",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,SalePlace_IID,Host_IID,Cust_IID,Cust_Address,"
         "Cust_Linkman,Cust_LinkMan_Phone,WhatTrade,PlanCheckCnt,CheckCnt,CheckIndex,Employee_IID,EmployeeName,"
         "LastCheckVrDate,LastUseAddress,LastUseHours,TraceStatus"},
        {TavKinds::CRMRelationship, "V_CRMRelationship",
         "IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,TraceStatus,TraceCnt,LastTraceVrDate,SalePlace_IID,"
         "Cust_IID,Leval,WhatTrade,Scale,BusinessDesc,Business_IID,Business_Name,Credit_IID,Credit_Name,Service_IID,"
         "Service_Name,IntentionCnt,DebtCnt,HostCheckCnt,HostCnt"},
    });
}

TEST(CrmKindTable, ThePlanRowReaderFillsTheCommonAndTheOwnColumns)
{
    // A row of the debt plan's field list, each value in the form the engines give it.
    auto book = std::make_shared<TCrmTableBook>();
    book->SetDataConn(std::make_shared<RecordingConn>(TSqlDialect::Sqlite()));
    auto read = NewPlanOf<TCRMDebtElement>(book);
    read->Record().DebtTxt = QStringLiteral("旧说明");
    const QUuid iid = NewGUID(), place = NewGUID(), cust = NewGUID(), credit = NewGUID();
    ReadRowByNames(*read, CrmKindTables::Debt().FieldList(),
                   {{"IID", GUIDToString(iid)},
                    {"Status", 1},
                    {"SN", QStringLiteral("ZQ-7")},
                    {"TraceStatus", 2},
                    {"TraceCnt", 5},
                    {"LastTraceVrDate", QStringLiteral("2024-04-06 08:09:10.011")},
                    {"SalePlace_IID", GUIDToString(place)},
                    {"Cust_IID", GUIDToString(cust)},
                    {"Cust_LinkMan", QStringLiteral("周九")},
                    {"DebtAmount", QStringLiteral("12.5")},
                    {"CreditEmployee_IID", GUIDToString(credit)},
                    {"CreditRating", 3},
                    {"DebtTxt", QVariant()}});
    const auto& r = read->Record();
    EXPECT_EQ(read->GetIID(), iid);
    EXPECT_EQ(read->GetStatus(), 1);
    EXPECT_EQ(read->GetSN(), QStringLiteral("ZQ-7"));
    EXPECT_EQ(r.TraceStatus, 2);
    EXPECT_EQ(r.TraceCnt, 5);
    EXPECT_EQ(r.LastTraceVrDate, kPlanDate);
    EXPECT_EQ(r.SalePlace_IID, place);
    EXPECT_EQ(r.Cust_IID, cust);
    EXPECT_EQ(r.Cust_LinkMan, QStringLiteral("周九"));
    EXPECT_EQ(r.DebtAmount, Currency::FromRaw(125000));
    EXPECT_EQ(r.CreditEmployee_IID, credit);
    EXPECT_EQ(r.CreditRating, 3);
    EXPECT_EQ(r.DebtTxt, QStringLiteral("旧说明")) << "a null value leaves the field as it was";
    book->UnLoad();
}
