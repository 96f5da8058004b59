// The documents the CRM plans start from their cards, with the general and
// the fee request and the pre-received money in the program: each is filled
// from its plan, confirmed in its own form as a user would and saved, and
// only then tied back to the plan by one reply-log row and one work-flow
// row. A form cancelled writes nothing; a tie-back that fails is reported
// and the document kept.
#include "crm/RequestFixture.h"

#include "core/FormatRoutines.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "hosts/HostFormBoxes.h"
#include "sales/FmPreReceived.h"

namespace {

// WhenModal stores the answer before the Build call that opens the form, because the call returns
// only once the form is closed. The checks inside an answer therefore see the values filled in
// from the plan, and the SQL after the call sees what was stored.
class PlanRequestTest : public RequestFixture {
protected:
    // The documents of `table` tied back to the plan with the reply title `title`.
    int TiedBack(const QUuid& plan, const QString& table, const QString& title)
    {
        // The link row has to match its document on both IID and SN and point to an existing reply
        // row, so a wrong number, a missing reply or another title counts 0. Expecting exactly 1
        // also catches a link written twice.
        return Rows(QStringLiteral("RWorkFlowLog f join LVReplyLog r on r.IID=f.VReplyLogIID join %1 q on q.IID=f.VDestIID "
                                   "and q.SN=f.VDestSN").arg(table),
                    QStringLiteral("f.VSourceIID=%1 and r.VIID=%1 and r.Title=%2").arg(G(plan), T(title)));
    }
    // The fee request's form with one fee line, confirmed.
    static void ConfirmWithOneFeeLine(TFmFeesRequest* form)
    {
        // A failed ASSERT leaves only this helper, so the form would stay unconfirmed. ASSERT also
        // requires the helper to return void.
        auto rows = query<IRowSet>(form->FeeSet());
        ASSERT_TRUE(rows);
        auto line = rows->AddRow();
        // Cells are set by column position, so a change to the order of FeeSet's columns must be
        // followed here.
        line->SetValue(0, QStringLiteral("主机维修费"));
        line->SetValue(1, 2);
        line->SetValue(2, QStringLiteral("300"));
        form->CatalogBox()->setCurrentIndex(0);
        Confirm(form);
    }
};

} // namespace

TEST_F(PlanRequestTest, TheIntentionPlansGeneralRequestIsFilledInItsFormSavedAndTiedBack)
{
    auto plan = SavedIntention(custA);
    WhenModal<TFmCommRequest>([](TFmCommRequest* form) {
        EXPECT_EQ(U(form->TitleBox()->text()), U(QStringLiteral("业务拜访 张三工程公司")));
        EXPECT_EQ(U(form->CatalogBox()->currentText()), U(QStringLiteral("出差")));
        EXPECT_EQ(U(form->EmployeeEdit()->text()), U(QStringLiteral("赵销售")));
        Confirm(form);
    });
    ASSERT_EQ(plan->BuildCommRequest(), S_OK) << conn->GetLastError().toStdString();
    // There is no where clause, so this relies on Req_Comm holding one row. In SQL a null joined
    // with || makes the whole text null, so a single unset column fails the comparison.
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'|'||Catalog||'|'||ReqTitle||'|'||EmployeeName||'|'||Status from Req_Comm")).toString()),
              U(plan->GetSN() + QStringLiteral("|出差|业务拜访 张三工程公司|赵销售|0")));
    // The text above proves only the employee's name; the place and employee ids are checked
    // separately.
    EXPECT_EQ(Rows(QStringLiteral("Req_Comm"), QStringLiteral("SalePlace_IID=%1 and Employee_IID=%2").arg(G(beijing), G(sales))), 1);
    EXPECT_EQ(TiedBack(plan->GetIID(), QStringLiteral("Req_Comm"), QStringLiteral("生成一般事项申请")), 1);
}

TEST_F(PlanRequestTest, TheDebtPlanStartsPreReceivedMoneyAndAGeneralRequestEachTiedBackOnceSaved)
{
    auto plan = SavedDebt(custA);
    // The pre-received money: cancelled first, which writes nothing.
    WhenModal<TFmPreReceived>([](TFmPreReceived* form) { form->reject(); });
    EXPECT_NE(plan->BuildPreReceived(), S_OK);
    // These zeros are also the baseline for the counts further down, where a row left by the
    // cancelled form would show up.
    EXPECT_EQ(Rows(QStringLiteral("V_PreReceived")), 0);
    EXPECT_EQ(Rows(QStringLiteral("LVReplyLog")), 0);
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog")), 0);
    WhenModal<TFmPreReceived>([this, &plan](TFmPreReceived* form) {
        EXPECT_EQ(U(form->NumberBox()->text()), U(plan->GetSN()));
        EXPECT_EQ(U(form->CustomerBox()->text()), U(QStringLiteral("张三工程公司")));
        EXPECT_EQ(ChosenRowIID(form->SalePlaceBox()), beijing);
        // findData gives -1 when the account is not in the box, which would leave nothing chosen.
        form->AccountBox()->setCurrentIndex(form->AccountBox()->findData(account));
        form->AmountBox()->setFocus();
        // The amount is typed in units of ten thousand: 2.5 is stored as 25000, which SQLite turns
        // into the text 25000.0.
        TypeText(form->AmountBox(), QStringLiteral("2.5"));
        SaveScreenshot(*form, QStringLiteral("CRMDebtPreReceived.png"));
        Confirm(form);
    });
    ASSERT_EQ(plan->BuildPreReceived(), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'|'||TotalAmount from V_PreReceived where Cust_IID=%1 and SalePlace_IID=%2")
                          .arg(G(custA), G(beijing))).toString()),
              U(plan->GetSN() + QStringLiteral("|25000.0")));
    EXPECT_EQ(TiedBack(plan->GetIID(), QStringLiteral("V_PreReceived"), QStringLiteral("生成客户预收款单")), 1);

    WhenModal<TFmCommRequest>([](TFmCommRequest* form) {
        EXPECT_EQ(U(form->TitleBox()->text()), U(QStringLiteral("债权催收 张三工程公司")));
        EXPECT_TRUE(form->DescBox()->toPlainText().isEmpty());
        Confirm(form);
    });
    ASSERT_EQ(plan->BuildCommRequest(), S_OK) << conn->GetLastError().toStdString();
    // ifnull keeps an unset description from making the whole text null; the empty description is
    // the gap between the two bars in the expected text.
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'|'||Catalog||'|'||ReqTitle||'|'||ifnull(ReqDesc,'')||'|'||EmployeeName from Req_Comm"))
                    .toString()),
              U(plan->GetSN() + QStringLiteral("|出差|债权催收 张三工程公司||赵销售")));
    EXPECT_EQ(TiedBack(plan->GetIID(), QStringLiteral("Req_Comm"), QStringLiteral("生成一般事项申请")), 1);
    // One reply comes from the pre-received money and one from the general request; the cancelled
    // form added none.
    EXPECT_EQ(Rows(QStringLiteral("LVReplyLog"), QStringLiteral("VTypeIID=%1").arg(G(TavKinds::CRMDebt))), 2);
    // The plan's card lists what it started.
    EXPECT_TRUE(plan->GetDocHtml().contains(QStringLiteral("生成客户预收款单")));
}

TEST_F(PlanRequestTest, TheHostCheckPlanStartsAFeeAndAGeneralRequestFilledFromIt)
{
    auto plan = SavedHostCheck(sold);
    WhenModal<TFmFeesRequest>([this](TFmFeesRequest* form) {
        EXPECT_EQ(form->SalePlaceEdit()->GetElementIID(), beijing);
        EXPECT_EQ(U(form->EmployeeEdit()->text()), U(QStringLiteral("孙客服")));
        EXPECT_TRUE(form->DescBox()->toPlainText().isEmpty()) << "nothing but the plan's number, place and representative";
        ConfirmWithOneFeeLine(form);
    });
    ASSERT_EQ(plan->BuildFeesRequest(), S_OK) << conn->GetLastError().toStdString();
    // FeeLineCnt is 1 for the single row ConfirmWithOneFeeLine adds, whatever its quantity of
    // cells.
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'|'||EmployeeName||'|'||ifnull(FeeDesc,'')||'|'||FeeLineCnt from Req_Fees "
                                     "where SalePlace_IID=%1 and Employee_IID=%2").arg(G(beijing), G(service))).toString()),
              U(plan->GetSN() + QStringLiteral("|孙客服||1")));
    EXPECT_EQ(TiedBack(plan->GetIID(), QStringLiteral("Req_Fees"), QStringLiteral("生成费用报销申请")), 1);

    // At check 3 the general request is about the fourth check.
    auto at3 = TCRMHostCheckElement::TTrace();
    at3.bHostCheck = true;
    // The request names the check after the one recorded: CheckIndex 3 gives 4检 in both title and
    // description.
    at3.CheckIndex = 3;
    at3.UseHours = 30;
    at3.LinkMansCnt = 1;
    at3.ContactDate = QDate(2024, 5, 2).startOfDay();
    at3.UseAddress = QStringLiteral("矿区");
    // The trace must be saved before BuildCommRequest, since the description takes its address and
    // its date as the last check.
    ASSERT_EQ(plan->SaveTrace(at3), S_OK) << conn->GetLastError().toStdString();
    const QString title = QStringLiteral("主机(PC200 SOLD-1) 4检");
    WhenModal<TFmCommRequest>([&title](TFmCommRequest* form) {
        EXPECT_EQ(U(form->TitleBox()->text()), U(title));
        Confirm(form);
    });
    ASSERT_EQ(plan->BuildCommRequest(), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(U(Value(QStringLiteral("select Catalog||'|'||ReqTitle||'|'||ReqDesc from Req_Comm")).toString()),
              U(QStringLiteral("出差|") + title + QStringLiteral("|4检 点检地点:矿区 ,上次点检时间:") + ShortDateText(QDate(2024, 5, 2))));
    EXPECT_EQ(TiedBack(plan->GetIID(), QStringLiteral("Req_Comm"), QStringLiteral("生成一般事项申请")), 1);
}

TEST_F(PlanRequestTest, ACancelledRequestWritesNothingAndAFailedTieBackIsReportedWithTheRequestKept)
{
    auto debt = SavedDebt(custA);
    WhenModal<TFmCommRequest>([](TFmCommRequest* form) { form->reject(); });
    EXPECT_NE(debt->BuildCommRequest(), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("Req_Comm")), 0);
    EXPECT_EQ(Rows(QStringLiteral("LVReplyLog")), 0);

    // From here on each insert into RWorkFlowLog fails. SQLite's abort undoes only that insert, so
    // earlier writes of the same transaction stay until the caller rolls back.
    Exec(QStringLiteral("create trigger NoFlow before insert on RWorkFlowLog begin select raise(abort,'no links'); end;"));
    struct Case {
        const char* name;
        std::function<HResult()> build;
        bool fees;
        QString plan;
    };
    auto check = SavedHostCheck(sold);
    auto intention = SavedIntention(custA);
    // The lambdas hold the plans by reference and run only in the loop, after the form's answer is
    // set.
    const QList<Case> cases{{"debt", [&] { return debt->BuildCommRequest(); }, false, QStringLiteral("客户债权")},
                            {"host check", [&] { return check->BuildFeesRequest(); }, true, QStringLiteral("主机点检计划")},
                            {"intention", [&] { return intention->BuildCommRequest(); }, false, QStringLiteral("业务机会")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString table = c.fees ? QStringLiteral("Req_Fees") : QStringLiteral("Req_Comm");
        // Requests kept by earlier cases stay in the table: Req_Comm goes from 0 to 1 for the debt
        // and from 1 to 2 for the intention, so the count is compared with its own start.
        const int before = Rows(table);
        if (c.fees)
            WhenModal<TFmFeesRequest>([](TFmFeesRequest* form) { ConfirmWithOneFeeLine(form); });
        else
            WhenModal<TFmCommRequest>([](TFmCommRequest* form) { Confirm(form); });
        messages.clear();
        // A cancelled form also returns something other than S_OK; the added row is what tells the
        // two apart.
        EXPECT_NE(c.build(), S_OK);
        EXPECT_EQ(Rows(table), before + 1) << "the request is kept";
        // last() must not be called on an empty list, so this stops the test, including the
        // remaining cases.
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("没有能与") + c.plan)) << U(messages.last().text);
    }
    // No reply may remain without its link, even though the request saved before them does.
    EXPECT_EQ(Rows(QStringLiteral("LVReplyLog")), 0) << "the reply row goes with the link row";
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog")), 0);
}
