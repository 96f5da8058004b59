// The requests an intention plan starts, with a general request of the
// tests' own on its real table (Req_Comm) in place of the request kind the
// program does not have yet; its edit form is a stand-in that confirms or
// cancels as a user would. The plan fills it, it is saved, and only then is
// it tied back to the plan; a tie-back that fails is reported.
#include "crm/StandInRequests.h"

class PlanRequestTest : public CrmBookFixture {
protected:
    TStandInRequests requests;
    int Count(const char* table) { return Value(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(); }
};

TEST_F(PlanRequestTest, AGeneralRequestIsFilledFromThePlanSavedAndThenTiedBack)
{
    auto plan = SavedIntention(custA);
    ASSERT_EQ(plan->BuildCommRequest(), S_OK);
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'|'||Catalog||'|'||ReqTitle||'|'||EmployeeName||'|'||Status from Req_Comm")).toString()),
              U(plan->GetSN() + QStringLiteral("|出差|业务拜访 张三工程公司|赵销售|0")));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from Req_Comm where SalePlace_IID=%1 and Employee_IID=%2").arg(G(beijing), G(sales)))
                  .toInt(),
              1);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from RWorkFlowLog f join LVReplyLog r on r.IID=f.VReplyLogIID join Req_Comm q "
                                   "on q.IID=f.VDestIID where f.VSourceIID=%1 and r.VIID=%1").arg(G(plan->GetIID()))).toInt(),
              1);
}

TEST_F(PlanRequestTest, ACancelledRequestIsNotTiedBack)
{
    auto plan = SavedIntention(custA);
    StandInFormAnswer() = 0;
    EXPECT_NE(plan->BuildCommRequest(), S_OK);
    EXPECT_EQ(Count("Req_Comm"), 0);
    EXPECT_EQ(Count("LVReplyLog"), 0);
    EXPECT_EQ(Count("RWorkFlowLog"), 0);
}

TEST_F(PlanRequestTest, ATieBackThatFailsIsReportedAndTheRequestIsKept)
{
    auto plan = SavedIntention(custA);
    Exec(QStringLiteral("create trigger NoFlow before insert on RWorkFlowLog begin select raise(abort,'no links'); end;"));
    messages.clear();
    EXPECT_NE(plan->BuildCommRequest(), S_OK);
    EXPECT_EQ(Count("Req_Comm"), 1);
    EXPECT_EQ(Count("LVReplyLog"), 0);
    EXPECT_EQ(Count("RWorkFlowLog"), 0);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("没有能与业务机会"))) << U(messages.last().text);
}
