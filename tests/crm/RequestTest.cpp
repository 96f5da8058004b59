// General and fee requests on a real book with two users: made through the
// request centre and their forms, sent through a two-step flow whose steps
// the two users answer in the real dialogs, and carried out once approved (a
// fee request from the general request, fund vouchers from the fee request),
// each written with its reply and link in one batch; a request voided
// meanwhile writes nothing, a second payout asks first, an edit moves the
// change time, the fee lines are checked, and stored markup stays text.
#include "crm/RequestFixture.h"

#include "core/History.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "product/TavReqManager.h"
#include "sales/FmCommJournalAccount.h"
#include "sales/FmHostJournalAccount.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

// The fixture supplies the book, the two users and the form handlers; this class adds only two
// helpers. The tests share one pattern: set a handler with WhenModal, call the command that opens
// the form, then judge the outcome by its return code, the rows stored and the messages shown.
class RequestTest : public RequestFixture {
protected:
    // The tests look for command texts in this caption to learn what a request offers at the
    // moment. It is fetched anew at each call, so one and the same object can answer differently
    // before and after a step of its flow.
    QString Caption(TRaveltoRequest& request) { return request.GetApprovalCaption(); }
    // Fills the open general fund voucher form as a user would and confirms it.
    void FillCommVoucher(TFmCommJournalAccount* form, const QUuid& account, const QString& amount)
    {
        // The form is still open when this returns: the callers press Confirm themselves, which
        // lets the payout test take its screenshot of the filled form in between.
        form->HeadingBox()->SetElement(book->GetAccountHeading(kRepairHeadingIID));
        form->AccountBox()->SetElement(book->GetCapitalAccount(account));
        QTest::mouseClick(form->SummaryButton(), Qt::LeftButton);
        // Cleared first, so that the typed digits replace what the box holds instead of being
        // added to it.
        form->AmountBox()->clear();
        TypeText(form->AmountBox(), amount);
    }
};

} // namespace

// The request's progress is read from three relations. Its row counts in R_ToSetFlowCommRequest
// until a flow is designed, in R_OnHandingCommRequest while a step is open, and in
// R_AgreeNeedCommRequest once both steps are approved; it leaves the last one when the fee request
// has been made from it. The fee request then starts the same course in relations of its own.
TEST_F(RequestTest, AGeneralRequestPassesATwoStepFlowOfTwoUsersAndBecomesAFeeRequest)
{
    // The administrator starts a general request from the request centre.
    auto centre = std::make_shared<TTavReqManager>();
    centre->SetAccountBook(book);
    // The handler has to be set before NewCommRequest is called, because that call returns only
    // after the form has been dealt with.
    WhenModal<TFmCommRequest>([this](TFmCommRequest* form) {
        EXPECT_EQ(U(form->CatalogBox()->currentText()), U(QStringLiteral("出差"))) << "the centre's default catalogue";
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->SalePlaceEdit()->SetElement(SalePlace(beijing));
        form->EmployeeEdit()->SetElement(LinkMan(sales));
        // The markup in the title is deliberate: the card is checked further down for showing it
        // as escaped text.
        TypeText(form->TitleBox(), QStringLiteral("去上海 <b>拜访</b>"));
        form->DescBox()->setPlainText(QStringLiteral("拜访客户三天"));
        SaveScreenshot(*form, QStringLiteral("FmCommRequest.png"));
        Confirm(form);
    });
    ASSERT_EQ(centre->NewCommRequest(), S_OK) << conn->GetLastError().toStdString();
    ASSERT_EQ(Rows(QStringLiteral("Req_Comm")), 1);
    EXPECT_EQ(Value(QStringLiteral("select Status from Req_Comm")).toInt(), 0) << "a new row is posted by the table's default";
    EXPECT_EQ(Rows(QStringLiteral("LReqLog")), 1);
    // The form made the row, so its id is taken from the table. The select needs no condition
    // because the count above has just shown that there is a single row.
    const QUuid id(Value(QStringLiteral("select IID from Req_Comm")).toString());
    auto request = ReadAs<TCommRequestConvert, TAdvCommRequestElement>(id, book);
    ASSERT_TRUE(request);
    EXPECT_TRUE(Caption(*request).contains(QStringLiteral("设立审批流程..."))) << U(Caption(*request));
    EXPECT_EQ(Rows(QStringLiteral("R_ToSetFlowCommRequest")), 1);

    // A flow of two steps: li first, then the administrator.
    ASSERT_EQ(SubmitThroughDialog(*request, {credit, sales}), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("R_ToSetFlowCommRequest")), 0);
    EXPECT_EQ(Rows(QStringLiteral("R_OnHandingCommRequest")), 1);
    EXPECT_FALSE(Caption(*request).contains(QStringLiteral("费用报销申请..."))) << "not before the flow is approved";

    // li works on a copy read through his own book, so his answer is given as li and not as the
    // administrator logged in to the other book.
    auto liRequest = ReadAs<TCommRequestConvert, TAdvCommRequestElement>(id, liBook);
    ASSERT_TRUE(liRequest);
    ASSERT_EQ(AgreeThroughDialog(*liRequest, QStringLiteral("同意")), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("R_AgreeNeedCommRequest")), 0) << "one step is still open";
    // The administrator answers on the copy he has held since before li's step, with no new read
    // in between: a step approved from another book must not block the next handler.
    ASSERT_EQ(AgreeThroughDialog(*request, QStringLiteral("批准")), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("R_OnHandingCommRequest")), 0);
    EXPECT_EQ(Rows(QStringLiteral("R_AgreeNeedCommRequest")), 1);
    EXPECT_TRUE(Caption(*request).contains(QStringLiteral("费用报销申请..."))) << U(Caption(*request));
    QVariant card;
    request->GetViewData(card);
    EXPECT_FALSE(card.toString().contains(QStringLiteral("<b>拜访"))) << "stored markup is never markup of the card";
    EXPECT_TRUE(card.toString().contains(QStringLiteral("去上海 &lt;b&gt;拜访&lt;/b&gt;"))) << "it is shown as the text typed";

    // The fee request from it, through its form: lines checked first.
    WhenModal<TFmFeesRequest>([](TFmFeesRequest* form) {
        EXPECT_EQ(U(form->DescBox()->toPlainText()), U(QStringLiteral("拜访客户三天")));
        // Index -1 is Qt's value for a combo box with nothing selected. The user has to choose the
        // fee type; the general request's catalogue is not carried over as one.
        EXPECT_EQ(form->CatalogBox()->currentIndex(), -1) << "no fee type chosen";
        // The OK button is clicked directly here because the form is expected to refuse and stay
        // open; Confirm is kept for the last press, when the lines are in order.
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible()) << "no line with a heading";
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("该数据数据无效。")));
        auto rows = query<IRowSet>(form->FeeSet());
        auto line = rows->AddRow();
        // Column 0 takes the heading, column 1 the number of receipts and column 2 the amount.
        // With the values 3 and 300 set by the end, this single line gives FeeCount 3, FeeLineCnt
        // 1 and FeeAmount 300 in the stored row.
        line->SetValue(0, QStringLiteral("主机维修费"));
        line->SetValue(1, 0);
        line->SetValue(2, QStringLiteral("300"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible()) << "a receipt count of 0";
        line->SetValue(1, 3);
        form->CatalogBox()->setCurrentIndex(0);
        SaveScreenshot(*form, QStringLiteral("FmFeesRequest.png"));
        Confirm(form);
    });
    ASSERT_EQ(request->CreateFeesRequest(), S_OK) << conn->GetLastError().toStdString();
    ASSERT_EQ(Rows(QStringLiteral("Req_Fees")), 1);
    // Joining the columns into one text also catches an unset one, since || in SQLite gives null
    // as soon as one part is null. The number appears twice in the expected text: the fee request
    // takes over the general request's SN and names it again in its comment.
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'|'||FeeDesc||'|'||Catalog||'|'||FeeCount||'|'||FeeLineCnt||'|'||Comments from Req_Fees"))
                    .toString()),
              U(QStringLiteral("%1|拜访客户三天|差旅费|3|1|该报销由申请 %1 而来").arg(request->GetSN())));
    EXPECT_EQ(Value(QStringLiteral("select FeeAmount from Req_Fees")).toDouble(), 300.0);
    EXPECT_EQ(Rows(QStringLiteral("Req_Fees"), QStringLiteral("SalePlace_IID=%1 and Employee_IID=%2").arg(G(beijing), G(sales))), 1);
    // The link row holds the chain together: VSourceIID is the general request, VReplyLogIID the
    // reply written on that same request, and VDestIID the new fee request. As these are inner
    // joins, a missing reply or fee request would bring the count to 0.
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog f join LVReplyLog r on r.IID=f.VReplyLogIID join Req_Fees q on q.IID=f.VDestIID"),
                   QStringLiteral("f.VSourceIID=%1 and r.VIID=%1 and r.Title='生成费用报销申请' and f.Title='生成单据'").arg(G(id))),
              1);
    EXPECT_EQ(Rows(QStringLiteral("R_AgreeNeedCommRequest")), 0) << "carried out";
    EXPECT_EQ(Rows(QStringLiteral("R_ToSetFlowFeesRequest")), 1);

    // The fee request goes through its own two steps and is paid out.
    const QUuid feesId(Value(QStringLiteral("select IID from Req_Fees")).toString());
    auto fees = ReadAs<TFeesRequestConvert, TAdvFeesRequestElement>(feesId, book);
    ASSERT_TRUE(fees);
    // The space after 报销支付 matters: before a flow exists the caption has the words followed by a
    // space, whereas after approval they are followed directly by the voucher kind in brackets.
    EXPECT_TRUE(Caption(*fees).contains(QStringLiteral("设立审批流程...")) && Caption(*fees).contains(QStringLiteral("报销支付 ")))
        << U(Caption(*fees));
    ASSERT_EQ(SubmitThroughDialog(*fees, {credit, sales}), S_OK);
    // Searched without the space or the bracket, so that neither form of the payout command can
    // slip through while the flow runs.
    EXPECT_FALSE(Caption(*fees).contains(QStringLiteral("报销支付"))) << "only the approval state while the flow runs";
    EXPECT_EQ(Rows(QStringLiteral("R_OnHandingFeesRequest")), 1);
    auto liFees = ReadAs<TFeesRequestConvert, TAdvFeesRequestElement>(feesId, liBook);
    ASSERT_TRUE(liFees);
    ASSERT_EQ(AgreeThroughDialog(*liFees, QStringLiteral("同意")), S_OK);
    EXPECT_FALSE(Caption(*fees).contains(QStringLiteral("报销支付[一般凭证]..."))) << "one step is still open";
    ASSERT_EQ(AgreeThroughDialog(*fees, QStringLiteral("批准")), S_OK);
    EXPECT_TRUE(Caption(*fees).contains(QStringLiteral("报销支付[一般凭证]..."))) << U(Caption(*fees));
    WhenModal<TFmCommJournalAccount>([this](TFmCommJournalAccount* form) {
        FillCommVoucher(form, account, QStringLiteral("300"));
        Confirm(form);
    });
    ASSERT_EQ(fees->CreateCommJournalAccount(), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(Rows(QStringLiteral("V_CommJournalAccount"), QStringLiteral("SN=%1 and Amount=300 and OrganType=107").arg(T(fees->GetSN()))), 1);
    // The link to a general fund voucher is titled 报销支出, unlike the 生成单据 used for the fee request
    // made from a general request.
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog"), QStringLiteral("VSourceIID=%1 and Title='报销支出'").arg(G(feesId))), 1);
}

TEST_F(RequestTest, AFeeRequestIsPaidOutIntoAnExpenseVoucherOfItsApplicantAndASecondPayoutAsksFirst)
{
    auto fees = Saved(NewFees());
    Approve(*fees);
    EXPECT_TRUE(fees->GetApprovalCaption().contains(QStringLiteral("报销支付[一般凭证]...")));
    // A date set by hand lets the check on the voucher's VrDate tell the request's own date from
    // the current day. It must be saved before the payout starts.
    fees->Prem().VrDate = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    ASSERT_EQ(fees->GetSQLVoucherOP().Save(), S_OK);
    WhenModal<TFmCommJournalAccount>([this](TFmCommJournalAccount* form) {
        EXPECT_TRUE(form->ExpenseHeadingsOnly()) << "only the expense headings";
        // Nobody has typed a number yet, so this shows that the form opens with the fee request's
        // number already in it.
        EXPECT_EQ(form->NumberBox()->text(), QStringLiteral("BX-1"));
        FillCommVoucher(form, account, QStringLiteral("120"));
        SaveScreenshot(*form, QStringLiteral("FeesRequestPayOut.png"));
        Confirm(form);
    });
    ASSERT_EQ(fees->CreateCommJournalAccount(), S_OK) << conn->GetLastError().toStdString();
    // The voucher keeps the fee request's number and date, whatever the voucher form's own "自动编号" says.
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'|'||OrganType||'|'||Organ_IID||'|'||Direction||'|'||Comments from V_CommJournalAccount"))
                    .toString()),
              U(QStringLiteral("BX-1|107|%1|0|该支付由报销申请 BX-1 而来").arg(GUIDToString(sales))));
    EXPECT_EQ(Rows(QStringLiteral("V_CommJournalAccount"), QStringLiteral("date(VrDate)=%1").arg(T(fees->GetVrDate().date().toString(Qt::ISODate)))), 1);
    // QString::arg has no escape for a percent sign, so both signs reach SQLite, where two
    // wildcards in a row match the same as one. The pattern accepts a reply text that begins with
    // 报销支出 120, the amount typed into the form.
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog f join LVReplyLog r on r.IID=f.VReplyLogIID"),
                   QStringLiteral("f.VSourceIID=%1 and r.VIID=%1 and f.Title='报销支出' and r.Title='报销支出生成一般资金凭证' "
                                  "and r.InfoTxt like '报销支出 120%%'").arg(G(fees->GetIID()))),
              1);

    // Paying out again asks; "no" writes nothing.
    answer = MsgBox::IdNo;
    // Emptied so that the last message can only come from this second call.
    messages.clear();
    // No handler is set for a voucher form, since the question has to come before one opens. The
    // user's "no" is reported as S_FALSE, which is distinct from the S_OK of a payout done.
    EXPECT_EQ(fees->CreateCommJournalAccount(), S_FALSE);
    ASSERT_FALSE(messages.isEmpty());
    // The 1 in the text is the count of earlier payouts, here the single voucher made above.
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("已经支付过 1 次"))) << U(messages.last().text);
    EXPECT_EQ(Rows(QStringLiteral("V_CommJournalAccount")), 1);
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog")), 1);
}

TEST_F(RequestTest, AFeeRequestIsPaidOutAsAHostVoucherUnderItsNumber)
{
    // The host must exist before the form opens. The form is given only a model and the serial
    // H-9, while the voucher is later looked up by this id, so the check fails unless the serial
    // was resolved to this host.
    const QUuid host = Receive(QStringLiteral("H-9"));
    auto fees = Saved(NewFees(QStringLiteral("BX-9")));
    Approve(*fees);
    EXPECT_TRUE(fees->GetApprovalCaption().contains(QStringLiteral("报销支付[主机凭证]...")));
    WhenModal<TFmHostJournalAccount>([this](TFmHostJournalAccount* form) {
        EXPECT_EQ(form->NumberBox()->text(), QStringLiteral("BX-9"));
        form->HeadingBox()->SetElement(book->GetAccountHeading(kRepairHeadingIID));
        form->AccountBox()->SetElement(book->GetCapitalAccount(account));
        // findData gives -1 when the model is not in the list, and setting that index leaves the
        // box without a choice rather than raising an error here.
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        form->SerialBox()->setText(QStringLiteral("H-9"));
        QTest::mouseClick(form->SummaryButton(), Qt::LeftButton);
        form->AmountBox()->clear();
        TypeText(form->AmountBox(), QStringLiteral("80"));
        SaveScreenshot(*form, QStringLiteral("FeesRequestHostPayOut.png"));
        Confirm(form);
    });
    ASSERT_EQ(fees->CreateHostJournalAccount(), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'|'||OrganType||'|'||Organ_IID||'|'||Direction||'|'||Comments from V_HostJournalAccount "
                                     "where Host_IID=%1").arg(G(host)))
                    .toString()),
              U(QStringLiteral("BX-9|107|%1|0|该支付由报销申请 BX-9 而来").arg(GUIDToString(sales))));
    // A payout as a host voucher is linked under the title 生成单据; only the general fund voucher
    // uses 报销支出. The join to V_HostJournalAccount proves that the link leads to a stored host
    // voucher.
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog f join LVReplyLog r on r.IID=f.VReplyLogIID join V_HostJournalAccount v on v.IID=f.VDestIID"),
                   QStringLiteral("f.VSourceIID=%1 and f.Title='生成单据' and r.Title='报销生成主机资金凭证'").arg(G(fees->GetIID()))),
              1);
}

TEST_F(RequestTest, ARequestVoidedMeanwhileWritesNothing)
{
    // make is a function so that a request is created only when its round begins. table is where
    // the request's row is voided, and derived is where the command would have written its result.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<TRaveltoRequest>()> make;
        std::function<int(TRaveltoRequest&)> run;
        const char* table;
        const char* derived;
    };
    // The order of the cases matters. The second one saves a fee request into Req_Fees, the very
    // table the first one expects to be empty, so swapping them would fail the first.
    const Case cases[] = {
        {"fee request from a general request", [this] { return std::static_pointer_cast<TRaveltoRequest>(Saved(NewComm())); },
         [](TRaveltoRequest& r) { return dynamic_cast<TCommRequestElement&>(r).CreateFeesRequest(); }, "Req_Comm", "Req_Fees"},
        {"voucher from a fee request", [this] { return std::static_pointer_cast<TRaveltoRequest>(Saved(NewFees())); },
         [](TRaveltoRequest& r) { return dynamic_cast<TFeesRequestElement&>(r).CreateCommJournalAccount(); }, "Req_Fees",
         "V_CommJournalAccount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = c.make();
        Approve(*request);
        // A connection of its own to the same file plays the other program, so the change reaches
        // the request only through the data base and the copy in memory still looks valid.
        auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("registers.tav"))));
        // The statement names only Status and sets no ModifiedTime, so the command has to notice
        // the void status itself.
        const QString voidIt = QStringLiteral("update %1 set Status=-5 where IID=%2").arg(QLatin1String(c.table), G(request->GetIID()));
        // Another program voids the request while the form is open.
        WhenModal<QDialog>([&](QDialog* form) {
            // The void comes after the form has opened and before it is confirmed, so a check made
            // only when the command starts would miss it. A failing ASSERT here leaves just this
            // handler, not the test.
            ASSERT_EQ(Fixture(other)->ExecuteNoRecords(voidIt), S_OK);
            // The handler is set for QDialog because the two cases open different forms; the cast
            // finds out which one is open and fills it accordingly.
            if (auto* fees = qobject_cast<TFmFeesRequest*>(form)) {
                auto line = query<IRowSet>(fees->FeeSet())->AddRow();
                line->SetValue(0, QStringLiteral("主机维修费"));
                line->SetValue(2, QStringLiteral("80"));
                Confirm(fees);
            } else if (auto* voucher = qobject_cast<TFmCommJournalAccount*>(form)) {
                FillCommVoucher(voucher, account, QStringLiteral("50"));
                Confirm(voucher);
            }
        });
        messages.clear();
        EXPECT_EQ(c.run(*request), S_FALSE);
        // These three counts carry no condition. Together they show that result, reply and link
        // are all left out, and not merely the last of them.
        EXPECT_EQ(Rows(QLatin1String(c.derived)), 0);
        EXPECT_EQ(Rows(QStringLiteral("LVReplyLog")), 0);
        EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog")), 0);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("已作废或已删除"))) << U(messages.last().text);
        other->Disconnect();
    }
}

TEST_F(RequestTest, AnEditMovesTheChangeTimeSoAStaleCopyIsRefused)
{
    // In each round two copies are read with the same change time and the first is saved, which
    // moves the time in the table. The second still carries the old time, and its save must be
    // refused.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<TRaveltoRequest>()> make;
        const char* table;
    };
    const Case cases[] = {
        {"general request", [this] { return std::static_pointer_cast<TRaveltoRequest>(Saved(NewComm())); }, "Req_Comm"},
        {"fee request", [this] { return std::static_pointer_cast<TRaveltoRequest>(Saved(NewFees())); }, "Req_Fees"},
        {"delivery request",
         [this] {
             // The values are set after InitNew, so its starting values cannot replace them.
             // Status 0 is the posted state.
             auto delivery = std::make_shared<TAdvHostToCustRequestElement>();
             delivery->SetAccountBook(book);
             delivery->InitNew();
             delivery->SetIID(NewGUID());
             delivery->SetSN(QStringLiteral("JS-1"));
             delivery->SetStatus(0);
             delivery->Record().SalePlace_IID = beijing;
             delivery->Record().HostPrice = Currency::FromInt(200000);
             return std::static_pointer_cast<TRaveltoRequest>(Saved(delivery));
         },
         "Req_HostToCust"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = c.make();
        const QString where = QStringLiteral(" from %1 where IID=%2").arg(QLatin1String(c.table), G(request->GetIID()));
        // The time is pushed far back before either copy is read. Otherwise an edit saved right
        // after the request was created might get the same stamp, and the comparison below would
        // prove nothing.
        Exec(QStringLiteral("update %1 set ModifiedTime='2000-01-01 00:00:00.000' where IID=%2").arg(QLatin1String(c.table), G(request->GetIID())));
        // A copy read now, then an edit saved by the first copy.
        auto stale = std::dynamic_pointer_cast<TRaveltoRequest>(TTavVoucherClasses::NewConverter(request->GetTypeIID(), book)->CreateVoucher(request->GetIID()));
        ASSERT_TRUE(stale);
        // A second read gives an object independent of the stale one. Going through the type id
        // lets the same lines serve all three kinds.
        auto fresh = std::dynamic_pointer_cast<TRaveltoRequest>(TTavVoucherClasses::NewConverter(request->GetTypeIID(), book)->CreateVoucher(request->GetIID()));
        fresh->Prem().Comments = QStringLiteral("改过");
        ASSERT_EQ(fresh->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        EXPECT_NE(Value(QStringLiteral("select ModifiedTime") + where).toString(), QStringLiteral("2000-01-01 00:00:00.000"));
        stale->Prem().Comments = QStringLiteral("旧的");
        EXPECT_NE(stale->GetSQLVoucherOP().Save(), S_OK) << "the stale copy does not overwrite the edit";
        // The return code alone would not show that nothing was written, so the stored comment is
        // read back: it must still be the first edit's.
        EXPECT_EQ(U(Value(QStringLiteral("select Comments") + where).toString()), U(QStringLiteral("改过")));
    }
}

TEST_F(RequestTest, ACatalogueOutsideTheListIsShownUnchosenAndMarkupStaysText)
{
    auto request = NewComm();
    request->Record().Catalog = QStringLiteral("<i>旅游</i>");
    request->Record().ReqDesc = QStringLiteral("<script>x</script>");
    Saved(request);
    // The form is never shown; its reading and writing are called directly, so no handler is
    // needed.
    TFmCommRequest form(nullptr);
    ASSERT_EQ(form.ReadFromElement(request), S_OK);
    EXPECT_EQ(form.CatalogBox()->currentIndex(), -1);
    EXPECT_EQ(U(form.DescBox()->toPlainText()), U(QStringLiteral("<script>x</script>")));
    QVariant card;
    request->GetViewData(card);
    EXPECT_FALSE(card.toString().contains(QStringLiteral("<script>")));
    EXPECT_FALSE(card.toString().contains(QStringLiteral("<i>旅游")));
    EXPECT_TRUE(card.toString().contains(QStringLiteral("&lt;i&gt;旅游")));
    EXPECT_TRUE(card.toString().contains(QStringLiteral("&lt;script&gt;x")));
    EXPECT_EQ(U(request->GetOwnColumnValue(1).toString()), U(QStringLiteral("未处理")));
    // Saved without choosing an entry, the catalogue is the empty text; the other texts stay as typed.
    ASSERT_EQ(form.WriteToElement(request), S_OK);
    // Reading and writing back without a choice therefore replaces the foreign catalogue in the
    // element. The stored row keeps it, as the test does not save again.
    EXPECT_EQ(request->Record().Catalog, QString());
    EXPECT_EQ(U(request->Record().ReqDesc), U(QStringLiteral("<script>x</script>")));
}

TEST_F(RequestTest, TheFlowOperationsFollowTheKindsFlowRight)
{
    // "wu" holds only operation 1 ("退回申请") of each kind's flow right.
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("wu"),
                             {{TavKinds::CommRequest, 0xFF}, {TavKinds::FeesRequest, 0xFF}, {TavKinds::HostToCustRequest, 0xFF},
                              {TCommRequestElement::FlowRightIID, 2}, {TFeesRequestElement::FlowRightIID, 2},
                              {THostToCustRequestElement::FlowRightIID, 2}},
                             {beijing}),
              S_OK);
    // wu needs a book and connection of his own, because the rights asked for below are those of
    // the user logged in to the element's book.
    auto wuBook = std::make_shared<TTavAccountBookElement>();
    wuBook->SetDataConn(TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("registers.tav")))));
    Ref<IAccountElement> wu;
    ASSERT_EQ(wuBook->LoginUser(QStringLiteral("wu"), QStringLiteral("pw"), wu), S_OK);
    wuBook->Login(wu, nullptr);
    // The three requests are neither initialised nor saved: the answers about rights depend on the
    // kind and the book, not on a row.
    auto comm = std::make_shared<TAdvCommRequestElement>();
    auto fees = std::make_shared<TAdvFeesRequestElement>();
    auto delivery = std::make_shared<TAdvHostToCustRequestElement>();
    // CanUseFlow is called on the concrete class, the other questions through the base pointer.
    // The lambdas hold the same objects as the tuples, so a book set through request also changes
    // what canUse answers.
    const std::tuple<const char*, std::shared_ptr<TRaveltoRequest>, std::function<bool()>> kinds[] = {
        {"general", comm, [comm] { return comm->CanUseFlow(); }},
        {"fee", fees, [fees] { return fees->CanUseFlow(); }},
        {"delivery", delivery, [delivery] { return delivery->CanUseFlow(); }},
    };
    for (const auto& [name, request, canUse] : kinds) {
        SCOPED_TRACE(name);
        request->SetAccountBook(wuBook);
        // Operation n is bit n of the right, so wu's value 2 is operation 1 alone (1 << 1). That
        // allows using and handling a flow but neither designing nor withdrawing one. His 0xFF on
        // the kinds themselves does not help, which shows that the flow right decides.
        EXPECT_FALSE(request->CanDesignFlow());
        EXPECT_TRUE(canUse());
        EXPECT_TRUE(request->CanHandleFlow());
        EXPECT_FALSE(request->CanWithdrawFlow());
        // The same object is moved to li's book and must answer for li at once, so a right found
        // earlier for wu may not be kept in the request.
        request->SetAccountBook(liBook);
        EXPECT_TRUE(request->CanDesignFlow() && canUse() && request->CanWithdrawFlow()) << "li holds the whole flow right";
        // The requests outlive the loop, so they are detached from the book before wuBook is
        // unloaded.
        request->SetAccountBook(nullptr);
    }
    wuBook->UnLoad();
}
