// The data-view records of the CRM plans and logs filled by column position
// from real rows of their tables, and the texts of their codes.
#include <gtest/gtest.h>

#include "product/CrmKindTables.h"
#include "product/TavDataViewCrm.h"
#include "support/TestText.h"
#include "DataViewRecordCheck.h"
#include "support/FixtureWrites.h"

using namespace TTavDataView;

namespace {

using CrmRecords = DataViewBookTest;

// The columns 0 to 4 of the intention, debt and relationship plans.
template <class R>
TRecordColumns<R> ProgressColumns()
{
    // The order of this chain is the order of the columns, so a name must not be moved on its own.
    // Positions 0 to 4 count from the plan's own first column; behind the seven shared document
    // columns TraceStatus is column 7 and Cust_IID column 11.
    return TRecordColumns<R>()("TraceStatus", &R::TraceStatus)("TraceCnt", &R::TraceCnt)(
        "LastTraceVrDate", &R::LastTraceVrDate)("SalePlace_IID", &R::SalePlace_IID)("Cust_IID", &R::Cust_IID);
}

// The columns 0 to 6 of the contact logs.
template <class R>
TRecordColumns<R> TraceHeadColumns()
{
    // Each pair ties a column name to the member that must receive it. Taking the member from R
    // lets the intention, debt and host check logs share the list, and a record that lacks one of
    // these members fails to compile.
    return TRecordColumns<R>()("IID", &R::IID)("VIID", &R::VIID)("VTypeIID", &R::VTypeIID)("UserName", &R::UserName)(
        "UserIID", &R::UserIID)("EstablishTime", &R::EstablishTime)("TraceStatus", &R::TraceStatus);
}

// Appends the five contact person columns to whatever `head` already holds, so their positions
// depend on the caller. They are 7 to 11 in the intention log, 9 to 13 in the debt log, 12 to 16
// in the host check log and 8 to 12 in the rating log.
template <class R>
TRecordColumns<R> LinkMenColumns(TRecordColumns<R> head)
{
    return head("LinkMan_IID", &R::LinkMan_IID)("LinkMan_Name", &R::LinkMan_Name)("LinkMansTxt", &R::LinkMansTxt)(
        "LinkMansXml", &R::LinkMansXml)("LinkMansCnt", &R::LinkMansCnt);
}

}  // namespace

// Each plan pairs a list of names and members written out here with the reader the product's kind
// table yields through ByTable. The list is kept by hand on purpose: a column added to or moved in
// a kind table needs the same change here.
TEST_F(CrmRecords, PlanRecordsFillEveryColumnOfTheirRows)
{
    using I = CRMIntention;
    // The intention's own fields follow the five progress columns, so Cust_LinkMan is column 12
    // and EmployeeName column 19 of the row.
    CheckRecord<I>(QStringLiteral("V_CRMIntention"), false, kDocumentColumns,
                   ProgressColumns<I>()("Cust_LinkMan", &I::Cust_LinkMan)("Cust_LinkMan_Phone", &I::Cust_LinkMan_Phone)(
                       "WhatTrade", &I::WhatTrade)("InTentionAmount", &I::InTentionAmount)(
                       "InTentionSource", &I::InTentionSource)("InTentionTxt", &I::InTentionTxt)(
                       "Employee_IID", &I::Employee_IID)("EmployeeName", &I::EmployeeName),
                   ByTable<I>(CrmKindTables::Intention()));
    using D = CRMDebt;
    // The debt has the same columns as the intention up to WhatTrade at 14 and parts from it
    // there: DebtAmount is 15, and CreditRating closes the row at 21.
    CheckRecord<D>(QStringLiteral("V_CRMDebt"), false, kDocumentColumns,
                   ProgressColumns<D>()("Cust_LinkMan", &D::Cust_LinkMan)("Cust_LinkMan_Phone", &D::Cust_LinkMan_Phone)(
                       "WhatTrade", &D::WhatTrade)("DebtAmount", &D::DebtAmount)("DebtTxt", &D::DebtTxt)(
                       "Employee_IID", &D::Employee_IID)("EmployeeName", &D::EmployeeName)(
                       "CreditEmployee_IID", &D::CreditEmployee_IID)("CreditEmployeeName", &D::CreditEmployeeName)(
                       "CreditRating", &D::CreditRating),
                   ByTable<D>(CrmKindTables::Debt()));
    using H = CRMHostCheck;
    // ProgressColumns does not fit the host check: its row opens with SalePlace_IID and Host_IID
    // and has TraceStatus last, at column 22. The spellings Cust_Linkman and Cust_LinkMan_Phone
    // differ because the members do.
    CheckRecord<H>(QStringLiteral("V_CRMHostCheck"), false, kDocumentColumns,
                   TRecordColumns<H>()("SalePlace_IID", &H::SalePlace_IID)("Host_IID", &H::Host_IID)(
                       "Cust_IID", &H::Cust_IID)("Cust_Address", &H::Cust_Address)("Cust_Linkman", &H::Cust_Linkman)(
                       "Cust_LinkMan_Phone", &H::Cust_LinkMan_Phone)("WhatTrade", &H::WhatTrade)(
                       "PlanCheckCnt", &H::PlanCheckCnt)("CheckCnt", &H::CheckCnt)("CheckIndex", &H::CheckIndex)(
                       "Employee_IID", &H::Employee_IID)("EmployeeName", &H::EmployeeName)(
                       "LastCheckVrDate", &H::LastCheckVrDate)("LastUseAddress", &H::LastUseAddress)(
                       "LastUseHours", &H::LastUseHours)("TraceStatus", &H::TraceStatus),
                   ByTable<H>(CrmKindTables::HostCheck()));
    using R = CRMRelationship;
    // Three pairs of id and name stand side by side, Business at 16 and 17, Credit at 18 and 19,
    // Service at 20 and 21, so a slip of two columns would put one employee role into another.
    CheckRecord<R>(QStringLiteral("V_CRMRelationship"), false, kDocumentColumns,
                   ProgressColumns<R>()("Leval", &R::Leval)("WhatTrade", &R::WhatTrade)("Scale", &R::Scale)(
                       "BusinessDesc", &R::BusinessDesc)("Business_IID", &R::Business_IID)(
                       "Business_Name", &R::Business_Name)("Credit_IID", &R::Credit_IID)("Credit_Name", &R::Credit_Name)(
                       "Service_IID", &R::Service_IID)("Service_Name", &R::Service_Name)("IntentionCnt", &R::IntentionCnt)(
                       "DebtCnt", &R::DebtCnt)("HostCheckCnt", &R::HostCheckCnt)("HostCnt", &R::HostCnt),
                   ByTable<R>(CrmKindTables::Relationship()));
}

// The logs pass an empty shared column list and read with FromColumn at 0, so a field's place in
// its list is directly its column number. A column inserted in the middle shifts the fields behind
// it.
TEST_F(CrmRecords, LogRecordsFillEveryColumnOfTheirRows)
{
    using I = CRMIntention::Trace;
    // With seven head columns and five contact person columns in front, Cust_LinkMansTxt is column
    // 12 and InfoTxt, the last, is 18.
    CheckRecord<I>(QStringLiteral("LTraceLog"), false, "",
                   LinkMenColumns(TraceHeadColumns<I>())("Cust_LinkMansTxt", &I::Cust_LinkMansTxt)(
                       "ContactDate", &I::ContactDate)("ContactType", &I::ContactType)("ContactResult", &I::ContactResult)(
                       "bNextTrace", &I::bNextTrace)("NextTraceDate", &I::NextTraceDate)("InfoTxt", &I::InfoTxt),
                   FromColumn<I>(0));
    using D = CRMDebt::Trace;
    // TraceType and Cust_LinkMansTxt come before the contact person columns here, at 7 and 8,
    // while the intention log has Cust_LinkMansTxt after them. The row ends with MoneySource at
    // column 29.
    CheckRecord<D>(
        QStringLiteral("LDebtTraceLog"), false, "",
        LinkMenColumns(TraceHeadColumns<D>()("TraceType", &D::TraceType)("Cust_LinkMansTxt", &D::Cust_LinkMansTxt))(
            "Lawcourt", &D::Lawcourt)("Lawyer", &D::Lawyer)("LawFirm", &D::LawFirm)("ContactDate", &D::ContactDate)(
            "ContactType", &D::ContactType)("ContactResult", &D::ContactResult)("CreditRating", &D::CreditRating)(
            "bNextTrace", &D::bNextTrace)("NextTraceDate", &D::NextTraceDate)("InfoTxt", &D::InfoTxt)(
            "PayStyleEx", &D::PayStyleEx)("PayStyle", &D::PayStyle)("AcceptDateFrom", &D::AcceptDateFrom)(
            "AcceptDateToo", &D::AcceptDateToo)("Amount", &D::Amount)("MoneySource", &D::MoneySource),
        FromColumn<D>(0));
    using H = CRMHostCheck::Trace;
    // Five check columns, 7 to 11, stand between the head and the contact persons;
    // Cust_LinkMansTxt then follows at 17.
    CheckRecord<H>(QStringLiteral("LHostCheckTraceLog"), false, "",
                   LinkMenColumns(TraceHeadColumns<H>()("bHostCheck", &H::bHostCheck)("CheckIndex", &H::CheckIndex)(
                       "UseHours", &H::UseHours)("UseAddress", &H::UseAddress)("SettleBy", &H::SettleBy))(
                       "Cust_LinkMansTxt", &H::Cust_LinkMansTxt)("ContactDate", &H::ContactDate)(
                       "ContactType", &H::ContactType)("ContactResult", &H::ContactResult)("bNextTrace", &H::bNextTrace)(
                       "NextTraceDate", &H::NextTraceDate)("InfoTxt", &H::InfoTxt),
                   FromColumn<H>(0));
    using M = CRMRelationship::LinkMan;
    // This row has no VIID, VTypeIID or TraceStatus and keeps the user columns near its end, so it
    // shares neither helper and lists its 18 columns itself.
    CheckRecord<M>(QStringLiteral("LCustLinkManLog"), false, "",
                   TRecordColumns<M>()("IID", &M::IID)("Comments", &M::Comments)("SN", &M::SN)("LinkName", &M::LinkName)(
                       "Address", &M::Address)("Mobile", &M::Mobile)("Phone", &M::Phone)("QQ", &M::QQ)("Email", &M::Email)(
                       "ZIP", &M::ZIP)("IDCard", &M::IDCard)("Duties", &M::Duties)("Organ_IID", &M::Organ_IID)(
                       "OrganType", &M::OrganType)("UserName", &M::UserName)("UserIID", &M::UserIID)(
                       "EstablishTime", &M::EstablishTime)("ModifiedTime", &M::ModifiedTime),
                   FromColumn<M>(0));
    using L = CRMRelationship::CustLeval;
    // The rating log has Cust_IID where the contact logs have VIID, so its eight leading columns
    // are listed here; LinkMenColumns still fits after TraceDate.
    CheckRecord<L>(QStringLiteral("LCustLevalLog"), false, "",
                   LinkMenColumns(TRecordColumns<L>()("IID", &L::IID)("Cust_IID", &L::Cust_IID)("UserName", &L::UserName)(
                       "UserIID", &L::UserIID)("EstablishTime", &L::EstablishTime)("Leval", &L::Leval)(
                       "InfoTxt", &L::InfoTxt)("TraceDate", &L::TraceDate))("bNextTrace", &L::bNextTrace)(
                       "NextTraceDate", &L::NextTraceDate)("ModifiedTime", &L::ModifiedTime),
                   FromColumn<L>(0));
}

// These texts depend on the record's fields alone, so the test is a plain TEST without a book. It
// has its own suite name because GoogleTest does not let TEST and TEST_F share one suite.
TEST(CrmRecordTexts, CodesTurnIntoTheirTexts)
{
    struct Case {
        int code;
        std::string intention, debt, grade, way, leval, settle;
    };
    // One code runs through all the texts, though their ranges differ. Statuses are known for 0 to
    // 2, grades and ways for 0 to 3, ratings for 0 to 5. Outside its range a status, grade or way
    // is blank and a rating is 未知, while a settlement code other than 0 to 2 reads 其他结算.
    const Case cases[] = {
        {0, "跟踪", "催收", "正常", "一般催收", "未评级", "厂家结算"},
        {1, "终止", "终止", "次级", "客户还款", "AAA级", "客户结算"},
        {2, "成交", "完成", "坏账", "司法催收", "AA级", "公司承担"},
        {3, "", "", "终止", "终止处理", "A级", "其他结算"},
        {4, "", "", "", "", "B级", "其他结算"},
        {5, "", "", "", "", "C级", "其他结算"},
        {7, "", "", "", "", "未知", "其他结算"},
        {9, "", "", "", "", "未知", "其他结算"},
        {-1, "", "", "", "", "未知", "其他结算"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CRMIntention intention;
        intention.TraceStatus = c.code;
        EXPECT_EQ(U(intention.GetStatusText()), c.intention);
        CRMDebt debt;
        debt.TraceStatus = c.code;
        debt.CreditRating = c.code;
        EXPECT_EQ(U(debt.GetStatusText()), c.debt);
        EXPECT_EQ(U(debt.GetGradeText()), c.grade);
        // The contact holds its own CreditRating, and its grade must read the same as the debt's
        // for the same code; the customer rating below is held to the plan's rating in the same
        // way.
        CRMDebt::Trace contact;
        contact.CreditRating = c.code;
        contact.TraceType = c.code;
        EXPECT_EQ(U(contact.GetGradeText()), c.grade);
        EXPECT_EQ(U(contact.GetWayText()), c.way);
        CRMRelationship plan;
        plan.Leval = c.code;
        EXPECT_EQ(U(plan.GetLevalText()), c.leval);
        CRMRelationship::CustLeval rating;
        rating.Leval = c.code;
        EXPECT_EQ(U(rating.GetLevalText()), c.leval);
        CRMHostCheck::Trace check;
        check.SettleBy = c.code;
        EXPECT_EQ(U(check.GetSettleText()), c.settle);
    }
}

TEST(CrmRecordTexts, HostChecksCountFromTheDelivery)
{
    struct Case {
        int status, checkIndex;
        std::string planCheck, planStatus, contactCheck, contactStatus;
    };
    // The plan names the check after its CheckIndex, the contact the check at its index: index 1
    // gives 2检 on the plan and 首检 on the contact. Status 0 shows that check text, 1 and 2 replace
    // it with 终止 or 完成, and 5 leaves it blank. At index 0 the contact is blank rather than 新车, and
    // at -1 the plan reaches 新车.
    const Case cases[] = {
        {0, 0, "首检", "首检", "", ""},
        {0, 1, "2检", "2检", "首检", "首检"},
        {0, 2, "3检", "3检", "2检", "2检"},
        {1, 2, "3检", "终止", "2检", "终止"},
        {2, 2, "3检", "完成", "2检", "完成"},
        {5, 0, "首检", "", "", ""},
        {0, -1, "新车", "新车", "-1检", "-1检"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkIndex);
        CRMHostCheck plan;
        plan.TraceStatus = c.status;
        plan.CheckIndex = c.checkIndex;
        EXPECT_EQ(U(plan.GetCheckText()), c.planCheck);
        EXPECT_EQ(U(plan.GetStatusText()), c.planStatus);
        CRMHostCheck::Trace contact;
        contact.TraceStatus = c.status;
        contact.CheckIndex = c.checkIndex;
        EXPECT_EQ(U(contact.GetCheckText()), c.contactCheck);
        EXPECT_EQ(U(contact.GetStatusText()), c.contactStatus);
    }
    // The static text takes the check number itself, without the plan's step of one: 0 is the new
    // machine, 1 has a word of its own, and later numbers are written as digits.
    EXPECT_EQ(U(CRMHostCheck::CheckKindText(0)), "新车");
    EXPECT_EQ(U(CRMHostCheck::CheckKindText(1)), "首检");
    EXPECT_EQ(U(CRMHostCheck::CheckKindText(12)), "12检");
}

TEST_F(CrmRecords, DebtContactSummaryComesFromTheLoggedRow)
{
    struct Case {
        int traceType;
        Currency amount;
        int rating;
        std::string summary;
    };
    // TraceType picks the source of the summary. Type 0 shows the amount received, or the grade
    // when the amount is 0; type 1 the money source with the amount; type 2 the court; type 3 the
    // text of the way; type 6 nothing. The amounts also fix the format: 15000 becomes 1.5万, 3000
    // stays 3,000.
    const Case cases[] = {
        {0, Currency(), 2, "坏账"},
        {0, Currency::FromInt(15000), 2, "本次收款 1.5万"},
        {1, Currency::FromInt(3000), 0, "银行转账 3,000"},
        {2, Currency::FromInt(3000), 0, "东城区法院"},
        {3, Currency::FromInt(3000), 0, "终止处理"},
        {6, Currency::FromInt(3000), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        // Each row carries both a money source and a court, so a summary that looked at which
        // field is filled instead of at TraceType would fail.
        Insert(QStringLiteral("LDebtTraceLog"), {{QStringLiteral("TraceType"), conn->IntToSql(c.traceType)},
                                                 {QStringLiteral("Amount"), conn->CurrencyToSql(c.amount)},
                                                 {QStringLiteral("CreditRating"), conn->IntToSql(c.rating)},
                                                 {QStringLiteral("MoneySource"), conn->QuotedStr(QStringLiteral("银行转账"))},
                                                 {QStringLiteral("Lawcourt"), conn->QuotedStr(QStringLiteral("东城区法院"))}});
        std::vector<CRMDebt::Trace> rows;
        // FromColumn at 0 goes by position, so this select must keep the order checked for
        // LDebtTraceLog above: TraceType at 7, Lawcourt at 14, CreditRating at 20, Amount at 28
        // and MoneySource at 29.
        ASSERT_EQ(ReadRecords<CRMDebt::Trace>(
                      QStringLiteral("select IID,VIID,VTypeIID,UserName,UserIID,EstablishTime,TraceStatus,TraceType,"
                                     "Cust_LinkMansTxt,LinkMan_IID,LinkMan_Name,LinkMansTxt,LinkMansXml,LinkMansCnt,"
                                     "Lawcourt,Lawyer,LawFirm,ContactDate,ContactType,ContactResult,CreditRating,bNextTrace,"
                                     "NextTraceDate,InfoTxt,PayStyleEx,PayStyle,AcceptDateFrom,AcceptDateToo,Amount,"
                                     "MoneySource from LDebtTraceLog"),
                      FromColumn<CRMDebt::Trace>(0), rows),
                  S_OK);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(U(rows[0].GetSummaryText()), c.summary);
        // The select has no where clause, so the row must go before the next case, or the check
        // for exactly one row would fail.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from LDebtTraceLog")), S_OK);
    }
}
