// The intention plan through the real book and its real forms: made from
// the relationship plan and counted there, the form's checks, contact
// entries with the plan's state, count and date, the contact history in the
// grid and in HTML, the card, and the requests it starts.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QToolButton>

#include "core/CollectionOp.h"
#include "core/InterfaceList.h"
#include "crm/CrmBookFixture.h"
#include "crm/CustCRMIntention.h"
#include "crm/FmCRMIntention.h"
#include "crm/FmCRMIntentionTrace.h"
#include "crm/TraceLog.h"
#include "grid/ElmentListEdit.h"
#include "grid/MoneyEdit.h"
#include "support/FixtureWrites.h"

// Each case gets a plan through the fixture or a relationship plan, acts through the plan's own
// methods, and compares the outcome in Record() with direct queries on the views and log tables.
// Dialogs are driven by a handler handed to WhenDialogShown, which has to be set before the call
// that opens the form. A refused OK click leaves the form open, so one handler can provoke a
// check, read its message, and go on to a good save. Book, connection, captured messages and
// customer ids are inherited from the fixture.
class IntentionPlanTest : public CrmBookFixture {};

TEST_F(IntentionPlanTest, ANewIntentionFromTheRelationshipPlanIsSavedAndCountedThere)
{
    auto relationship = SavedRelationship(custA);
    // The form's expectations sit inside the handler and would be skipped silently if no dialog
    // opened; this flag proves that it ran.
    bool shown = false;
    WhenDialogShown<TFmCRMIntention>([&](TFmCRMIntention* form) {
        shown = true;
        EXPECT_FALSE(form->ContinueBox()->isVisible());
        EXPECT_EQ(U(form->CustEdit()->text()), U(QStringLiteral("张三工程公司")));
        EXPECT_EQ(U(form->SalePlaceEdit()->text()), U(QStringLiteral("北京总店")));
        EXPECT_EQ(U(form->EmployeeEdit()->text()), U(QStringLiteral("赵销售")));
        EXPECT_EQ(U(form->TradeBox()->currentText()), U(QStringLiteral("公路")));
        EXPECT_EQ(U(form->SourceBox()->currentText()), U(QStringLiteral("上门")));
        // Clicked while number, amount and text are still unfilled, so the save is refused and the
        // same form can be completed below.
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("必录项")));
        form->NumberBox()->setText(QStringLiteral("YX-1"));
        form->AmountBox()->SetValue(Currency::FromInt(125000));
        form->IntentionBox()->setPlainText(QStringLiteral("两台挖掘机"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCRMIntention.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(relationship->NewIntention(), S_OK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(relationship->Record().IntentionCnt, 1);
    EXPECT_EQ(Value(QStringLiteral("select IntentionCnt from V_CRMRelationship where IID=%1").arg(G(relationship->GetIID()))).toInt(), 1);
    // Joining the columns checks five values in one comparison. The closing 0/0 is the state and
    // contact count of a plan nobody has followed up yet; the amount 125000 reads back as
    // 125000.0.
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'/'||InTentionAmount||'/'||EmployeeName||'/'||TraceStatus||'/'||TraceCnt from "
                                     "V_CRMIntention where Cust_IID=%1").arg(G(custA))).toString()),
              U(QStringLiteral("YX-1/125000.0/赵销售/0/0")));
    EXPECT_EQ(relationship->GetIntentionCount(), 1);

    // Cancelled: nothing saved, nothing counted.
    WhenDialogShown<TFmCRMIntention>([](TFmCRMIntention* form) { form->reject(); });
    // The count must still be 1 afterwards, so it may be raised only once the form is accepted,
    // not when it opens.
    EXPECT_NE(relationship->NewIntention(), S_OK);
    EXPECT_EQ(relationship->Record().IntentionCnt, 1);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from V_CRMIntention")).toInt(), 1);
}

TEST_F(IntentionPlanTest, TheFormChecksNumberSalePlaceRangeCustomerAndTrade)
{
    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    auto plan = NewPlan<TAdvCRMIntentionElement>();
    // Reading this source into the form selects 上门 instead of leaving the unknown text in the box.
    plan->Record().InTentionSource = QStringLiteral("不知道");
    TFmCRMIntention form(nullptr);
    ASSERT_EQ(form.ReadFromElement(plan), S_OK);
    EXPECT_EQ(U(form.SourceBox()->currentText()), U(QStringLiteral("上门")));
    // Shown directly and without a handler: the form is a local object here, not one opened by a
    // plan method.
    form.show();
    ExpectNewPlanChecks(form, QStringLiteral("YX-2"));
}

TEST_F(IntentionPlanTest, ContactEntriesSetTheStateCountAndLastVisit)
{
    auto plan = SavedIntention(custA);
    // Kept from before the first contact, so the end of the case can show that the last visit
    // moved away from its value at creation.
    const QDateTime made = plan->Record().LastTraceVrDate;
    WhenDialogShown<TFmCRMIntentionTrace>([&](TFmCRMIntentionTrace* form) {
        EXPECT_EQ(form->LinkManList()->GetCount(), 1);
        EXPECT_EQ(U(form->RepresentativeButton()->text()), U(QStringLiteral("赵销售")));
        EXPECT_EQ(U(form->CustLinkManBox()->text()), U(QStringLiteral("张总")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckText()), U(QStringLiteral("[拜访方式]不能为空。")));
        form->TypeGroup()->button(1)->click();
        // The form opens with one link man already listed; this second one makes LinkMansCnt 2 in
        // the log.
        form->LinkManList()->AddElement(LinkMan(credit));
        // Button 0 stands for 成交, which is stored as TraceStatus 2: button ids and state numbers
        // are not the same, so neither may be used for the other.
        form->ResultGroup()->button(0)->click();
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("拜访说明不能为空。")));
        form->InfoBox()->setPlainText(QStringLiteral("<b>签约</b>"));
        // The chosen visit date, not the moment of entry, is what LastTraceVrDate must take over.
        form->ContactDateBox()->setDate(QDate(2024, 5, 2));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCRMIntentionTrace.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(plan->DoTrace(), S_OK);
    EXPECT_EQ(plan->Record().TraceStatus, 2);
    EXPECT_EQ(plan->Record().TraceCnt, 1);
    EXPECT_EQ(plan->Record().LastTraceVrDate.date(), QDate(2024, 5, 2));
    // substr cuts the stored date to its first ten characters, so the time of day plays no part.
    // The result reads as state 2, one contact, 2024-05-02.
    EXPECT_EQ(U(Value(QStringLiteral("select TraceStatus||'/'||TraceCnt||'/'||substr(LastTraceVrDate,1,10) from V_CRMIntention "
                                     "where IID=%1").arg(G(plan->GetIID()))).toString()),
              "2/1/2024-05-02");
    // No where clause is needed while the log holds a single row. LinkMan_Name carries the
    // representative 赵销售, not the customer's contact 张总.
    EXPECT_EQ(U(Value(QStringLiteral("select LinkMansCnt||'/'||LinkMan_Name||'/'||ContactType||'/'||ContactResult from LTraceLog"))
                    .toString()),
              U(QStringLiteral("2/赵销售/上门拜访/成交")));

    // The ending page: state 1, one more contact, the last visit stays.
    WhenDialogShown<TFmCRMIntentionTrace>([&](TFmCRMIntentionTrace* form) {
        // On this page OK succeeds without a visit type or a description, both of which the first
        // page insists on.
        QTest::mouseClick(form->EndPageButton(), Qt::LeftButton);
        form->ContactDateBox()->setDate(QDate(2024, 6, 1));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(plan->DoTrace(), S_OK);
    EXPECT_EQ(plan->Record().TraceStatus, 1);
    EXPECT_EQ(plan->Record().TraceCnt, 2);
    // The ending was dated 2024-06-01, yet the date of the real visit is kept.
    EXPECT_EQ(plan->Record().LastTraceVrDate.date(), QDate(2024, 5, 2));
    EXPECT_EQ(Value(QStringLiteral("select LinkMansCnt from LTraceLog where ContactResult='终止'")).toInt(), 0);
    EXPECT_NE(plan->Record().LastTraceVrDate, made);

    // Cancelled: nothing written.
    WhenDialogShown<TFmCRMIntentionTrace>([](TFmCRMIntentionTrace* form) { form->reject(); });
    // S_FALSE passes a SUCCEEDED test, so a caller that must tell a cancel from a save has to
    // compare with S_OK.
    EXPECT_EQ(plan->DoTrace(), S_FALSE);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from LTraceLog")).toInt(), 2);
}

TEST_F(IntentionPlanTest, TheHistoryListsNewestFirstAndItsHtmlOldestFirst)
{
    auto plan = SavedIntention(custA);
    struct Entry {
        int day, status;
        bool next;
    };
    // Saved in the day order 1, 3, 2, so that sorting by date gives a different result from the
    // order of saving, forwards or backwards.
    for (const Entry& e : {Entry{1, 0, true}, Entry{3, 2, false}, Entry{2, 1, false}}) {
        TCRMIntentionElement::TTrace entry;
        entry.ContactDate = QDate(2024, 5, e.day).startOfDay();
        entry.TraceStatus = e.status;
        entry.LinkMansCnt = 1;
        entry.LinkMansTxt = QStringLiteral("<i>人%1</i>").arg(e.day);
        entry.ContactType = QStringLiteral("电话拜访");
        entry.bNextTrace = e.next;
        // Set on all three entries although only day 1 has bNextTrace; the blank column 8 of the
        // others therefore depends on the flag, not on a missing date.
        entry.NextTraceDate = QDate(2024, 7, 1).startOfDay();
        entry.InfoTxt = QStringLiteral("第%1次").arg(e.day);
        ASSERT_EQ(plan->SaveTrace(entry), S_OK);
    }
    // The date follows the entry saved last, 2 May, not the newest one, 3 May. State 1 does not
    // hold it back when the entry goes straight through SaveTrace.
    EXPECT_EQ(plan->Record().LastTraceVrDate.date(), QDate(2024, 5, 2));
    auto list = std::dynamic_pointer_cast<TTraceList>(plan->GetChild(QStringLiteral("TraceList")));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    auto rows = list->GetReadOp().GetItems();
    ASSERT_EQ(rows->Count(), 3);
    QList<int> days;
    for (int i = 0; i < 3; ++i) {
        auto row = std::dynamic_pointer_cast<TTraceLog>(rows->Get(i));
        days << row->Record().ContactDate.date().day();
        const int status = row->Record().TraceStatus;
        // Grey marks an ended plan (1) and red a closed deal (2); any other state stays plain
        // text, here the 0 of day 1.
        EXPECT_EQ(row->GetColumnFlags(6), status == 1 ? (CellBit::Text | CellBit::Grey)
                                                      : status == 2 ? (CellBit::Text | CellBit::Red) : CellBit::Text);
        EXPECT_EQ(row->GetValue(8).toString().isEmpty(), !row->Record().bNextTrace);
    }
    EXPECT_EQ(days, QList<int>({3, 2, 1}));
    QString html;
    ASSERT_EQ(list->GetHtml(html), S_OK);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<br>")));
    EXPECT_LT(html.indexOf(QStringLiteral("第1次")), html.indexOf(QStringLiteral("第2次")));
    EXPECT_LT(html.indexOf(QStringLiteral("第2次")), html.indexOf(QStringLiteral("第3次")));
    EXPECT_FALSE(html.contains(QStringLiteral("<i>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;i&gt;人1")));
    EXPECT_TRUE(std::dynamic_pointer_cast<TTraceList>(book->GetIntentionTraceList(plan)));
}

TEST_F(IntentionPlanTest, TheCardAndTheGridRowShowStateAmountAndEscapedTexts)
{
    auto plan = SavedIntention(custA);
    // Markup is put into the record in memory only; the card has to show it as text and never as
    // live tags.
    plan->Record().Cust_LinkMan = QStringLiteral("<b>张总</b>");
    plan->Record().InTentionAmount = Currency::FromInt(125000);
    plan->Record().InTentionTxt = QStringLiteral("<script>x</script>");
    QString links = plan->GetActionLinks();
    EXPECT_TRUE(links.startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(links.contains(QStringLiteral("zuride:self.dotrace")));
    EXPECT_TRUE(links.contains(QStringLiteral("跟踪...")));
    // With contacts made and state 2 the links turn from an action into a summary: the visit count
    // and 成交, with no dotrace link. State 3 drops that link as well.
    plan->Record().TraceCnt = 2;
    plan->Record().TraceStatus = 2;
    links = plan->GetActionLinks();
    EXPECT_TRUE(links.contains(QStringLiteral("拜访 2次")));
    EXPECT_FALSE(links.contains(QStringLiteral("dotrace")));
    EXPECT_TRUE(links.contains(QStringLiteral("成交")));
    plan->Record().TraceStatus = 3;
    EXPECT_FALSE(plan->GetActionLinks().contains(QStringLiteral("dotrace")));
    const QString card = plan->GetDocHtml();
    // Amounts on the card are given in units of 万, ten thousand: 125000 / 10000 = 12.5.
    EXPECT_TRUE(card.contains(QStringLiteral("12.5万")));
    EXPECT_FALSE(card.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(card.contains(QStringLiteral("<b>张总")));
    EXPECT_TRUE(card.contains(QStringLiteral("&lt;b&gt;张总")));
    QTextBrowser view;
    view.resize(700, 500);
    view.setHtml(card);
    EXPECT_TRUE(SaveScreenshot(view, QStringLiteral("CRMIntentionCard.png")));

    ASSERT_EQ(plan->GetColumnCount(), 19);
    // The state is still 3 here, which has no caption in this column.
    EXPECT_EQ(U(plan->GetValue(1).toString()), "");
    plan->Record().TraceStatus = 1;
    EXPECT_EQ(U(plan->GetValue(1).toString()), U(QStringLiteral("终止")));
    EXPECT_EQ(plan->GetColumnFlags(1), CellBit::Text | CellBit::Grey);
    EXPECT_EQ(plan->GetColumnKind(3), -1);
    // Built directly and given no customer, so both the caption and column 5 fall back on the link
    // man's name.
    auto orphan = std::make_shared<TAdvCRMIntentionElement>();
    orphan->SetAccountBook(book);
    orphan->Record().Cust_LinkMan = QStringLiteral("路人");
    EXPECT_EQ(U(orphan->GetCaption()), U(QStringLiteral("路人")));
    EXPECT_EQ(U(orphan->GetValue(5).toString()), U(QStringLiteral("路人")));

    // The customer's list holds posted and rechecked plans, not drafts.
    auto draft = SavedIntention(custA);
    // Status is written straight to the row. custA now has two stored plans, and the count of 1
    // below shows that the one with -1 is left out.
    Exec(QStringLiteral("update V_CRMIntention set Status=-1 where IID=%1").arg(G(draft->GetIID())));
    auto list = std::make_shared<TCustCRMIntention>(query<ICustElement>(Cust(custA)));
    list->SetAccountBook(book);
    EXPECT_EQ(U(list->GetCaption()), U(QStringLiteral("张三工程公司 客户业务意向")));
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(list->GetReadOp().GetItems()->Count(), 1);
}

TEST_F(IntentionPlanTest, RequestsNotInTheProgramAnswerPlainlyAndTheTieBackWritesBothRows)
{
    // Not in this program, whatever an earlier case of the process registered.
    for (const QUuid& kind : {TavKinds::CommRequest, TavKinds::HostToCustRequest})
        TTavVoucherClasses::Register(kind, {});
    auto plan = SavedIntention(custA);
    EXPECT_EQ(plan->BuildCommRequest(), E_NOTIMPL);
    EXPECT_EQ(plan->BuildToCustRequest(), E_NOTIMPL);
    // Asserted, because the next lines index into messages: one message per refused request, in
    // the order of the calls.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("一般事项申请")));
    EXPECT_TRUE(messages[1].text.contains(QStringLiteral("主机交车申请")));
    // A refused request must stop before anything is logged, so both tables are still empty.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from LVReplyLog")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from RWorkFlowLog")).toInt(), 0);

    const QUuid request = NewGUID();
    // GetTieBackSql only supplies the statements; the rows exist once the batch has run. The
    // request is just a new id, so the tie-back can be checked without a request document.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(plan->GetTieBackSql(TavKinds::CommRequest, QStringLiteral("一般事项申请"), request,
                                                     QStringLiteral("SQ-<1>"))),
              S_OK);
    // The title is 生成 plus the kind's name, and the text adds two spaces and the number. InfoTxt
    // keeps SQ-<1> raw, while InfoHtml must hold it escaped.
    EXPECT_EQ(U(Value(QStringLiteral("select Title||'|'||InfoTxt||'|'||HandlingStatus from LVReplyLog where VIID=%1")
                          .arg(G(plan->GetIID()))).toString()),
              U(QStringLiteral("生成一般事项申请|生成一般事项申请  SQ-<1>|2")));
    EXPECT_TRUE(Value(QStringLiteral("select InfoHtml from LVReplyLog")).toString().contains(QStringLiteral("SQ-&lt;1&gt;")));
    // The join counts 1 only if the flow row leads from the plan to the request and also names the
    // reply row, which proves that the two rows are linked.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from RWorkFlowLog f join LVReplyLog r on r.IID=f.VReplyLogIID where "
                                   "f.VSourceIID=%1 and f.VDestIID=%2").arg(G(plan->GetIID()), G(request))).toInt(),
              1);
}
