// The CRM plans' tables, declared once: the registry's view and field list
// and the row reader (what their statements write is held on a real book by
// KindTableBookTest).
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "crm/CRMDebtElement.h"
#include "crm/CRMHostCheckElement.h"
#include "crm/CRMIntentionElement.h"
#include "crm/CRMRelationshipElement.h"
#include "product/CrmKindTables.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "support/KindTableChecks.h"

namespace {

// A bare book that adds nothing to its base, so a test can make one directly and hang plans on it.
// The registry test needs no book: it compares the registered kinds with lists spelled out by
// hand. The reader test makes a debt plan on such a book, feeds it one row by column names, then
// checks the plan's own getters and its record.
class TCrmTableBook : public TTavAccountBookElement {};

// Every part is a different number and the milliseconds are not zero, so a swapped or dropped part
// shows when the text "2024-04-06 08:09:10.011" is read back.
const QDateTime kPlanDate(QDate(2024, 4, 6), QTime(8, 9, 10, 11));

template <class T>
std::shared_ptr<T> NewPlanOf(const Ref<TCrmTableBook>& book)
{
    // The starting number differs from the "ZQ-7" in the row read later, so the check on SN cannot
    // pass on a value left from here.
    return NewKindDocument<T>(book, QStringLiteral("GX-0'1"), QStringLiteral("计划'备注"), kPlanDate, 0);
}

} // namespace

// The expected lists are literals and not taken from CrmKindTables, so a column added, renamed or
// moved in a declaration has to be changed here too.
TEST(CrmKindTable, TheRegistryTakesViewAndFieldListFromTheDeclaration)
{
    // Adjacent literals join into one string, so each broken line must keep its trailing comma or
    // two names fuse. The kinds do not share one head: the host check has no TraceCnt and carries
    // TraceStatus last.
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
    // Filled before the read, so a null that leaves the field alone can be told from one that
    // empties it.
    read->Record().DebtTxt = QStringLiteral("旧说明");
    // Separate ids for place, customer and credit employee make a mix-up between those columns
    // fail.
    const QUuid iid = NewGUID(), place = NewGUID(), cust = NewGUID(), credit = NewGUID();
    // The row goes by name, not position: DebtTxt comes last here but follows DebtAmount in the
    // field list. Ids, the date and the amount arrive as text, the counters as integers.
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
    // The raw value counts ten-thousandths: "12.5" times 10000 is 125000.
    EXPECT_EQ(r.DebtAmount, Currency::FromRaw(125000));
    EXPECT_EQ(r.CreditEmployee_IID, credit);
    EXPECT_EQ(r.CreditRating, 3);
    EXPECT_EQ(r.DebtTxt, QStringLiteral("旧说明")) << "a null value leaves the field as it was";
    // The checks above are EXPECTs, which do not end the test, so the book is unloaded even when
    // one of them fails.
    book->UnLoad();
}
