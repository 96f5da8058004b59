// The debt plan through the real book and its real forms: made from the
// relationship plan with the amount typed in ten thousands, the form's
// checks, the four pages of the collection form with the state and grade
// they give, the summaries, two users collecting on one plan, termination,
// the history, the card and grid row. The documents it starts are in
// PlanRequestTest.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include "core/InterfaceList.h"
#include "core/Program.h"
#include "crm/CrmBookFixture.h"
#include "crm/CustCRMDebt.h"
#include "crm/DebtTraceLog.h"
#include "crm/FmCRMDebt.h"
#include "crm/FmCRMDebtTrace.h"
#include "grid/ElmentListEdit.h"
#include "grid/MoneyEdit.h"

// Drives debt plans in the fixture's book and compares the plan's memory, its Record(), with what
// SQL reads back from V_CRMDebt and LDebtTraceLog. Entries reach a plan in two ways: Collect fills
// the real collection form opened by DoTrace, while Entry builds a record by hand for SaveTrace.
// Dialog handlers are registered before the call that opens the dialog. Several tests keep adding
// to one plan, so the expected count, state and grade depend on the entries made before.
class DebtPlanTest : public CrmBookFixture {
protected:
    // Runs one collection entry through the form, set up by `fill`.
    void Collect(const std::shared_ptr<TCRMDebtElement>& plan, const std::function<void(TFmCRMDebtTrace*)>& fill)
    {
        // Registered before DoTrace, because the form is filled and confirmed while that call is
        // still running. OK is pressed once after `fill`, so `fill` has to leave the form in a
        // state that passes its checks.
        WhenDialogShown<TFmCRMDebtTrace>([&](TFmCRMDebtTrace* form) {
            fill(form);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        });
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_EQ(plan->DoTrace(), S_OK);
    }
    TCRMDebtElement::TTrace Entry(int type, int status, const QDate& day)
    {
        // Amount and CreditRating are not set here; a test that needs them fills them in
        // afterwards.
        TCRMDebtElement::TTrace e;
        e.TraceType = type;
        e.TraceStatus = status;
        e.ContactDate = day.startOfDay();
        e.LinkMansCnt = 1;
        // The markup is deliberate input: the history's HTML is later checked for not containing
        // this tag.
        e.LinkMansTxt = QStringLiteral("<i>赵销售</i>");
        e.ContactType = QStringLiteral("电话提醒");
        // The day of the month marks the entry, so its place in the history can be found:
        // 2024-05-02 gives 第2天.
        e.InfoTxt = QStringLiteral("第%1天").arg(day.day());
        return e;
    }
};

TEST_F(DebtPlanTest, ANewDebtFromTheRelationshipPlanTakesItsAmountInTenThousands)
{
    auto relationship = SavedRelationship(custA);
    // The four texts are already there when the form opens, carried over from the relationship
    // plan.
    WhenDialogShown<TFmCRMDebt>([&](TFmCRMDebt* form) {
        EXPECT_EQ(U(form->CustEdit()->text()), U(QStringLiteral("张三工程公司")));
        EXPECT_EQ(U(form->EmployeeEdit()->text()), U(QStringLiteral("赵销售")));
        EXPECT_EQ(U(form->CreditEmployeeEdit()->text()), U(QStringLiteral("钱信管")));
        EXPECT_EQ(U(form->LinkManBox()->text()), U(QStringLiteral("张总")));
        // The first OK comes before the required fields are filled. The form refuses and stays
        // open, so the same handler can complete it and press OK again.
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("必录项")));
        form->NumberBox()->setText(QStringLiteral("ZQ-1"));
        // Emptied first, because keyClicks adds its keys to the text already in the box. The typed
        // 3 counts in ten thousands and is stored as 3 x 10,000 = 30,000.
        form->AmountBox()->clear();
        QTest::keyClicks(form->AmountBox(), QStringLiteral("3"));
        form->DebtBox()->setPlainText(QStringLiteral("<b>尾款</b>"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCRMDebt.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(relationship->NewDebt(), S_OK);
    // In SQL a NULL in a || chain makes the whole result NULL, so this one comparison also proves
    // that none of the seven columns is NULL.
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'|'||DebtAmount||'|'||CreditEmployeeName||'|'||TraceStatus||'|'||TraceCnt||'|'||"
                                     "CreditRating||'|'||Status from V_CRMDebt where Cust_IID=%1").arg(G(custA))).toString()),
              U(QStringLiteral("ZQ-1|30000.0|钱信管|0|0|0|0")));
    EXPECT_EQ(relationship->GetDebtCount(), 1);
}

TEST_F(DebtPlanTest, TheFormChecksNumberSalePlaceRangeCustomerAndTrade)
{
    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    auto plan = NewPlan<TAdvCRMDebtElement>();
    // Shown with show() and not run as a dialog, so the test keeps control and can work on the
    // same form step by step.
    TFmCRMDebt form(nullptr);
    ASSERT_EQ(form.ReadFromElement(plan), S_OK);
    form.show();
    ExpectNewPlanChecks(form, QStringLiteral("ZQ-2"));
}

TEST_F(DebtPlanTest, TheFourPagesMapToTheEntryAndMoveStateAndGrade)
{
    auto plan = SavedDebt(custA);
    // Page 0: the required fields first, then a collection with 2.5 (万) and the grade 次级.
    Collect(plan, [&](TFmCRMDebtTrace* form) {
        EXPECT_EQ(form->LinkManList(0)->GetCount(), 0);
        // Nothing is chosen yet, so the collection type is the first thing the form asks for. Each
        // later OK in this handler gets one check further.
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckText()), U(QStringLiteral("[催收方式]不能为空。")));
        // button() looks up the id within the group, not the position on screen.
        form->TypeGroup()->button(1)->click();
        QTest::mouseClick(form->RepresentativeButton(0), Qt::LeftButton);
        EXPECT_EQ(form->LinkManList(0)->GetCount(), 1);
        // The button fills only our own people's list; the customer's person stays empty, which
        // the next OK is refused for.
        EXPECT_TRUE(form->CustLinkManBox()->text().isEmpty());
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("客户人员不能为空。")));
        form->CustLinkManBox()->setText(QStringLiteral("张总"));
        form->ResultGroup()->button(0)->click();
        form->GradeGroup()->button(1)->click();
        // SetValue takes the full amount, unlike typing into the box: 25000 here is the 2.5 in ten
        // thousands.
        form->AmountBox(0)->SetValue(Currency::FromInt(25000));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("拜访说明不能为空。")));
        // The last missing field. The OK that saves the entry is pressed by Collect after this
        // handler returns.
        form->InfoBox(0)->setPlainText(QStringLiteral("<b>约定</b>"));
        form->ContactDateBox()->setDate(QDate(2024, 5, 2));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCRMDebtTrace.png")));
    });
    EXPECT_EQ(plan->Record().TraceStatus, 0);
    // The id of the chosen grade button becomes the plan's grade, while state 0 means collecting
    // goes on.
    EXPECT_EQ(plan->Record().CreditRating, 1);
    EXPECT_EQ(plan->Record().TraceCnt, 1);
    EXPECT_EQ(plan->Record().LastTraceVrDate.date(), QDate(2024, 5, 2));

    // One further entry on the same plan: `state` and `grade` are what the plan holds afterwards,
    // `stored` is the log row. The order of the cases matters, as grade 1 from the first entry is
    // carried along until the fourth case sets 3.
    struct Case {
        std::function<void(TFmCRMDebtTrace*)> fill;
        int state, grade;
        QString stored;
    };
    const QList<Case> cases{
        // Page 1: a repayment of 8,000 from the lawyer's mediation, money left.
        {[](TFmCRMDebtTrace* f) {
             f->ShowPage(1);
             f->AmountBox(1)->SetValue(Currency::FromInt(8000));
             // Id 1 is money left and keeps state 0; id 0, used in the third case, is 处理完毕 and
             // gives state 2. No payment tab is chosen here, so the stored 现金 is the form's
             // preset.
             f->SettledGroup()->button(1)->click();
             f->SourceGroup()->button(1)->click();
         },
         0, 1, QStringLiteral("1|0|现金|律师调解还款|还有余款")},
        // Page 2: a legal step keeps collecting.
        {[](TFmCRMDebtTrace* f) {
             f->ShowPage(2);
             f->LegalStepGroup()->button(1)->click();
             f->LawcourtBox()->setText(QStringLiteral("朝阳法院"));
         },
         0, 1, QStringLiteral("2|0|||起诉阶段")},
        // Page 1 settled: completed; the bill page gives its own form.
        {[](TFmCRMDebtTrace* f) {
             f->ShowPage(1);
             f->PayStyleTabs()->setCurrentIndex(1);
             f->SettledGroup()->button(0)->click();
         },
         2, 1, QStringLiteral("1|2|承兑汇票||处理完毕")},
        // Page 0 with the grade 终止: terminated, grade 3.
        {[](TFmCRMDebtTrace* f) {
             // The case before left the plan completed, state 2. It still accepts an entry, which
             // moves it to state 1.
             f->TypeGroup()->button(0)->click();
             QTest::mouseClick(f->RepresentativeButton(0), Qt::LeftButton);
             f->CustLinkManBox()->setText(QStringLiteral("张总"));
             f->ResultGroup()->button(2)->click();
             f->GradeGroup()->button(3)->click();
             f->InfoBox(0)->setPlainText(QStringLiteral("放弃"));
         },
         1, 3, QStringLiteral("0|1|||未达成还款计划短信提醒")},
        // Page 3 always terminates, whatever it shows; the grade stays.
        {[](TFmCRMDebtTrace* f) { f->ShowPage(3); }, 1, 3, QStringLiteral("3|1|||")}};
    // Starts at 1 because the page 0 entry above is already counted. Five cases bring it to 6, the
    // count in the final row.
    int n = 1;
    for (const Case& c : cases) {
        Collect(plan, c.fill);
        ++n;
        EXPECT_EQ(plan->Record().TraceStatus, c.state) << n;
        EXPECT_EQ(plan->Record().CreditRating, c.grade) << n;
        EXPECT_EQ(plan->Record().TraceCnt, n);
        // The highest rowid is the entry just saved. ifnull keeps one empty column from turning
        // the whole text into NULL. The last two columns are joined without a bar, so 未达成还款计划 and
        // 短信提醒 read as one word.
        EXPECT_EQ(U(Value(QStringLiteral("select TraceType||'|'||TraceStatus||'|'||ifnull(PayStyle,'')||'|'||ifnull(MoneySource,'')"
                                         "||'|'||ifnull(ContactResult,'')||ifnull(ContactType,'') from LDebtTraceLog order by rowid desc limit 1"))
                        .toString()),
                  U(c.stored))
            << n;
    }
    EXPECT_EQ(U(Value(QStringLiteral("select TraceStatus||'|'||TraceCnt||'|'||CreditRating from V_CRMDebt")).toString()), "1|6|3");
}

TEST_F(DebtPlanTest, AGeneralCollectionWithoutAGradeKeepsThePlansGrade)
{
    auto plan = SavedDebt(custA);
    // A negative grade leaves the grade group untouched, as a user would who gives no judgement.
    auto collect = [&](int grade) {
        Collect(plan, [&](TFmCRMDebtTrace* form) {
            form->TypeGroup()->button(1)->click();
            QTest::mouseClick(form->RepresentativeButton(0), Qt::LeftButton);
            form->CustLinkManBox()->setText(QStringLiteral("张总"));
            form->ResultGroup()->button(1)->click();
            if (grade >= 0)
                form->GradeGroup()->button(grade)->click();
            form->InfoBox(0)->setPlainText(QStringLiteral("电话催收"));
            if (grade < 0) {
                EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCRMDebtTrace-no-grade.png")));
            }
        });
    };
    // Grade 2 comes first so that a loss shows: a new plan has grade 0, and an entry without a
    // grade that wrote 0 over it would be noticed.
    collect(2);  // 坏账
    EXPECT_EQ(plan->Record().CreditRating, 2);
    collect(-1);  // no grade chosen this time
    EXPECT_EQ(plan->Record().CreditRating, 2) << "the plan keeps 坏账, not 正常";
    EXPECT_EQ(plan->Record().TraceCnt, 2);
    EXPECT_EQ(U(Value(QStringLiteral("select CreditRating||'|'||TraceCnt from V_CRMDebt")).toString()), "2|2");
    // The entry itself judged no grade: the history shows none for it.
    auto list = std::dynamic_pointer_cast<TDebtTraceList>(plan->GetTraceList());
    ASSERT_TRUE(list);
    // Synchronize loads the rows, so it has to run before GetItems is read.
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    auto rows = list->GetReadOp().GetItems();
    ASSERT_EQ(rows->Count(), 2);
    QStringList grades;
    for (int i = 0; i < rows->Count(); ++i)
        grades << query<IPriorityListItem>(rows->Get(i))->GetValue(3).toString();
    // Sorting makes the check independent of the order of the two entries; the empty text comes
    // first.
    grades.sort();
    EXPECT_EQ(grades, QStringList({QString(), QStringLiteral("坏账")}));
}

TEST_F(DebtPlanTest, SummariesTerminationAndTwoUsersKeepMemoryAndBookInStep)
{
    auto plan = SavedDebt(custA);
    // A second object for the same plan, made before any entry is saved, so its own memory still
    // has count 0.
    auto other = std::dynamic_pointer_cast<TCRMDebtElement>(TCRMDebtConvert(book).CreateVoucher(plan->GetIID()));
    ASSERT_TRUE(other);
    auto general = Entry(0, 0, QDate(2024, 5, 2));
    general.Amount = Currency::FromInt(25000);
    general.CreditRating = 1;
    ASSERT_EQ(plan->SaveTrace(general), S_OK);
    // The second user's copy is older; its entry is counted after the first.
    auto repaid = Entry(1, 0, QDate(2024, 5, 3));
    repaid.MoneySource = QStringLiteral("律师调解还款");
    repaid.Amount = Currency::FromInt(8000);
    ASSERT_EQ(other->SaveTrace(repaid), S_OK);
    // Counting from its own memory would give 0 + 1 = 1. The result 2 shows that the first user's
    // entry was taken in, and grade 1 came along with it.
    EXPECT_EQ(other->Record().TraceCnt, 2);
    EXPECT_EQ(other->Record().CreditRating, 1);
    EXPECT_EQ(Value(QStringLiteral("select TraceCnt from V_CRMDebt")).toInt(), 2);
    // A termination leaves the last date where the book keeps it.
    auto end = Entry(3, 1, QDate(2024, 6, 9));
    ASSERT_EQ(plan->SaveTrace(end), S_OK);
    // The same the other way round: this copy knew of one entry, the book held two, and the new
    // one makes three.
    EXPECT_EQ(plan->Record().TraceCnt, 3);
    EXPECT_EQ(plan->Record().TraceStatus, 1);
    // The termination's own date, 9 June, is not taken. This copy had 2 May in memory and now
    // holds 3 May, the date of the other user's entry.
    EXPECT_EQ(plan->Record().LastTraceVrDate.date(), QDate(2024, 5, 3));
    EXPECT_EQ(Value(QStringLiteral("select substr(LastTraceVrDate,1,10) from V_CRMDebt")).toString(), "2024-05-03");

    auto list = std::dynamic_pointer_cast<TDebtTraceList>(plan->GetChild(QStringLiteral("tracelist")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetIID(), TDebtTraceList::ListIID);
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    auto rows = list->GetReadOp().GetItems();
    ASSERT_EQ(rows->Count(), 3);
    // Rows come newest first: row 0 is the termination, row 2 the collection of 2 May.
    auto row = [&](int i) { return std::dynamic_pointer_cast<TDebtTraceLog>(rows->Get(i)); };
    // Column 2 is the entry's summary. 25000 is shortened to 2.5万, while 8000 is written out as
    // 8,000.
    EXPECT_EQ(U(row(2)->GetValue(2).toString()), U(QStringLiteral("本次收款 2.5万")));
    EXPECT_EQ(U(row(1)->GetValue(2).toString()), U(QStringLiteral("律师调解还款 8,000")));
    EXPECT_EQ(U(row(0)->GetValue(2).toString()), U(QStringLiteral("终止处理")));
    EXPECT_EQ(U(row(0)->GetValue(0).toString()), U(QStringLiteral("终止处理")));
    EXPECT_TRUE(row(0)->GetValue(9).toString().isEmpty());
    // Without an amount the summary falls back to the name of the grade, 次级 for 1.
    general.Amount = Currency();
    EXPECT_EQ(U(general.GetSummaryText()), U(QStringLiteral("次级")));
    QString html;
    ASSERT_EQ(list->GetHtml(html), S_OK);
    // The HTML runs from oldest to newest, the reverse of the rows above.
    EXPECT_LT(html.indexOf(QStringLiteral("第2天")), html.indexOf(QStringLiteral("第9天")));
    EXPECT_FALSE(html.contains(QStringLiteral("<i>")));
}

TEST_F(DebtPlanTest, TheCardAndGridRowShowTheAmountInTenThousandsAndEscapedTexts)
{
    auto plan = SavedDebt(custA);
    // Changed in memory only and not saved; the links, card and cells below are built from this
    // record.
    plan->Record().CreditRating = 1;
    plan->Record().DebtTxt = QStringLiteral("<script>x</script>");
    QString links = plan->GetActionLinks();
    EXPECT_TRUE(links.startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(links.contains(QStringLiteral("催收...")));
    EXPECT_TRUE(links.contains(QStringLiteral("zuride:self.buildPreReceivd")));
    // In state 3 the collection link is gone. The state is then set back to 0 before the card is
    // built.
    plan->Record().TraceStatus = 3;
    EXPECT_FALSE(plan->GetActionLinks().contains(QStringLiteral("dotrace")));
    plan->Record().TraceStatus = 0;
    const QString card = plan->GetDocHtml();
    // 125,000 is shown as 12.5万, followed by the name of grade 1.
    EXPECT_TRUE(card.contains(QStringLiteral("12.5万 次级")));
    EXPECT_FALSE(card.contains(QStringLiteral("<script>")));
    QTextBrowser view;
    view.resize(700, 500);
    view.setHtml(card);
    EXPECT_TRUE(SaveScreenshot(view, QStringLiteral("CRMDebtCard.png")));
    EXPECT_EQ(U(plan->GetValue(4).toString()), U(QStringLiteral("次级")));
    EXPECT_EQ(U(plan->GetValue(6).toString()), U(QStringLiteral("张三工程公司")));
    // A completed plan, state 2, has column 1 in red.
    plan->Record().TraceStatus = 2;
    EXPECT_EQ(plan->GetColumnFlags(1), CellBit::Text | CellBit::Red);
    // With no customer linked, column 6 shows the contact's name in place of the customer's.
    auto orphan = std::make_shared<TAdvCRMDebtElement>();
    orphan->SetAccountBook(book);
    orphan->Record().Cust_LinkMan = QStringLiteral("路人");
    EXPECT_EQ(U(orphan->GetValue(6).toString()), U(QStringLiteral("路人")));

    auto draft = SavedDebt(custA);
    // Set straight in the book. The customer now has two plans, but his list counts one, as the
    // row with Status -1 is left out.
    Exec(QStringLiteral("update V_CRMDebt set Status=-1 where IID=%1").arg(G(draft->GetIID())));
    auto list = std::make_shared<TCustCRMDebt>(query<ICustElement>(Cust(custA)));
    list->SetAccountBook(book);
    EXPECT_EQ(U(list->GetCaption()), U(QStringLiteral("张三工程公司 客户债权催收")));
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(list->GetReadOp().GetItems()->Count(), 1);
}

TEST_F(DebtPlanTest, PickingACustomerTakesItsPersonInChargeAndPhoneAndItsPlansPeople)
{
    // This plan is where the form later finds the customer's trade and, if none is chosen, the
    // sale place.
    SavedRelationship(custA, shanghai);
    auto plan = NewPlan<TAdvCRMDebtElement>();
    TFmCRMDebt form(nullptr);
    ASSERT_EQ(form.ReadFromElement(plan), S_OK);
    form.show();
    int asked = 0;
    // Stands in for the selection dialog, so a click on the button returns custA at once. The
    // picker is static and this lambda refers to the local `asked`, so it has to be reset to
    // nullptr before the test ends.
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>&, const QString&, const Ref<IInterfaceList>&,
                                          bool, Ref<IInterfaceList>& elements) {
        ++asked;
        elements = std::make_shared<TInterfaceList>();
        elements->Add(Cust(custA));
        return HResult(S_OK);
    });
    auto* pickCust = form.findChild<QPushButton*>(QStringLiteral("SpeedButton2"));
    ASSERT_TRUE(pickCust);
    struct Case {
        QUuid chosenPlace, place;
    };
    // A sale place already chosen stays; an empty one takes the relationship plan's.
    for (const Case& c : {Case{beijing, beijing}, Case{QUuid(), shanghai}}) {
        // Customer, contact, phone and trade are emptied in each round, so the second cannot pass
        // on values left by the first.
        form.CustEdit()->SetElement(nullptr);
        form.LinkManBox()->clear();
        form.PhoneBox()->clear();
        form.TradeBox()->setCurrentIndex(-1);
        // Beijing chosen stays Beijing although the relationship plan says Shanghai; a null id
        // empties the field, and Shanghai is filled in.
        form.SalePlaceEdit()->SetElement(c.chosenPlace.isNull() ? nullptr : SalePlace(c.chosenPlace));
        QTest::mouseClick(pickCust, Qt::LeftButton);
        // The customer's trade, as his relationship plan keeps it: 行业 is filled.
        EXPECT_EQ(U(form.TradeBox()->currentText()), U(QStringLiteral("公路")));
        EXPECT_EQ(U(form.CustEdit()->text()), U(QStringLiteral("张三工程公司")));
        EXPECT_EQ(U(form.LinkManBox()->text()), U(QStringLiteral("张总")));
        EXPECT_EQ(U(form.PhoneBox()->text()), "010-1234");
        EXPECT_EQ(form.SalePlaceEdit()->GetElementIID(), c.place);
        EXPECT_EQ(form.EmployeeEdit()->GetElementIID(), sales);
        EXPECT_EQ(form.CreditEmployeeEdit()->GetElementIID(), credit);
    }
    TTindarelProgam::SetElementPicker(nullptr);
    // One call for each click, so neither round was served without asking the picker.
    EXPECT_EQ(asked, 2);
    // A trade the user chose stays when the customer is picked again.
    form.TradeBox()->setCurrentIndex(form.TradeBox()->findText(QStringLiteral("矿山")));
    form.CustEdit()->SetElement(nullptr);
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>&, const QString&, const Ref<IInterfaceList>&,
                                          bool, Ref<IInterfaceList>& elements) {
        elements = std::make_shared<TInterfaceList>();
        elements->Add(Cust(custA));
        return HResult(S_OK);
    });
    QTest::mouseClick(pickCust, Qt::LeftButton);
    TTindarelProgam::SetElementPicker(nullptr);
    EXPECT_EQ(U(form.TradeBox()->currentText()), U(QStringLiteral("矿山")));
    SaveScreenshot(form, QStringLiteral("FmCRMDebt-trade.png"));

    // "单据编号>>" draws the kind's next number.
    EXPECT_EQ(form.NumberButton()->objectName(), QStringLiteral("LSN"));
    ExpectNumberButtonDrawsTheNextNumber<TAdvCRMDebtElement>(form);
}

// Needs no book, so it runs without the fixture.
TEST(DebtTraceLogColumns, TheListReadsTheColumnsItsEntryDeclares)
{
    // The stored statement keeps a blank in its field list; the names are the declared ones.
    QString list = TDebtTraceLog::FieldList();
    // Only blanks are dropped. The texts are then compared whole, so names and their order must
    // agree, and a column added on one side only fails here.
    list.remove(QLatin1Char(' '));
    EXPECT_EQ(list, TTavDataView::CRMDebt::Trace::Columns().FieldList());
}
