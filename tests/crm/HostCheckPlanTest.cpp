// The host check plan through the real book and its real forms: the edit
// form's host checks (not in the book, not sold, already planned), its real
// automatic number and "单据编号>>", the customer's hosts and the model
// looked up on Enter, an existing plan edited (and a stale copy refused),
// checks recorded through the check form with the running-hours rule and
// the counters, ending the plan, the history, and the card and grid row.
// The requests it starts are in PlanRequestTest. The module tree holds the
// host-check plans before the debt plans.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QToolButton>

#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "crm/CrmBookFixture.h"
#include "data/RvFlowElementFactory.h"
#include "data/RvElementFactory.h"
#include "product/TavModuleTree.h"
#include "crm/CRMHostCheckManager.h"
#include "crm/CRMDebtManager.h"
#include "crm/CustCRMHostCheck.h"
#include "crm/FmCRMHostCheck.h"
#include "crm/FmCRMHostCheckTrace.h"
#include "crm/FmCRMRelationship.h"
#include "crm/HostCheckTraceLog.h"
#include "grid/ElmentListEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostFormBoxes.h"
#include "product/RegisterElementInterfaces.h"
#include "support/PopupDriver.h"

// Runs host check plans from the edit form to the stored rows and back. Most tests save a plan
// through the fixture, act on it through a form or SaveTrace, then compare the plan's own record
// with what SQL reads from the book, so both sides must agree. Dialogs and menus are served by
// handlers that are registered before the call that opens them. The helpers here either fill in
// and submit the check form, or build a log entry that goes to SaveTrace with no form at all.
class HostCheckPlanTest : public CrmBookFixture {
protected:
    // A check through the form: the item, the hours, a result and an explanation.
    void Check(TFmCRMHostCheckTrace* form, int item, int hours, const QString& info)
    {
        // The item is the place in the offered list, not the number of the check: on a new plan
        // item 0 is check 1, while after check 2 item 1 is check 4. It must be one of the offered
        // places, since button() gives null for an unknown id.
        form->CheckGroup()->button(item)->click();
        form->HoursBox()->setValue(hours);
        form->ResultGroup()->button(1)->click();
        form->InfoBox()->setPlainText(info);
        // The click does not promise that the form closes. When the hours are refused it stays
        // open with everything filled in, and the caller can correct it and press OK again.
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    }
    // Gives the captions in the order of the button group, so a test can compare the whole range
    // of offered checks at once.
    QStringList Items(TFmCRMHostCheckTrace* form)
    {
        QStringList texts;
        for (auto* b : form->CheckGroup()->buttons())
            texts << b->text();
        return texts;
    }
    // Builds a finished check for SaveTrace. Unlike the item in Check, the index here is the
    // check's own number, starting at 1.
    TCRMHostCheckElement::TTrace Entry(int index, int hours, const QDate& day)
    {
        TCRMHostCheckElement::TTrace e;
        e.bHostCheck = true;
        e.CheckIndex = index;
        e.UseHours = hours;
        e.LinkMansCnt = 1;
        // The markup is deliberate input: the history test looks for this tag and expects that it
        // does not come through in the HTML.
        e.LinkMansTxt = QStringLiteral("<i>孙客服</i>");
        // Only the day is kept, so two entries of one day carry the same contact date and cannot
        // be ordered by it.
        e.ContactDate = day.startOfDay();
        e.ContactType = QStringLiteral("%1 检").arg(index);
        // No listed way of settling; the history shows -1 as "其他结算".
        e.SettleBy = -1;
        e.InfoTxt = QStringLiteral("第%1次").arg(index);
        return e;
    }
};

TEST_F(HostCheckPlanTest, TheEditFormRefusesHostsNotInTheBookNotSoldOrPlannedAndNumbersForReal)
{
    auto draft = SavedHostCheck(sold2);
    // Status -1 makes this plan a draft. Its host, SOLD-2, must therefore still be free for a new
    // plan at the end of the test.
    Exec(QStringLiteral("update V_CRMHostCheck set Status=-1 where IID=%1").arg(G(draft->GetIID())));
    auto posted = SavedHostCheck(sold);
    // TraceStatus 1 is the state that ending a plan leaves behind, so the refusal of SOLD-1 below
    // shows that an ended plan still occupies its host.
    Exec(QStringLiteral("update V_CRMHostCheck set TraceStatus=1 where IID=%1").arg(G(posted->GetIID())));

    auto plan = std::make_shared<TAdvCRMHostCheckElement>();
    plan->SetAccountBook(book);
    {
        // "自动编号" is off at first; the hold menu, under ">>" beside the
        // continue box, turns it on for the plans that follow.
        TFmCRMHostCheck first(nullptr);
        ASSERT_EQ(first.ReadFromElement(plan), S_OK);
        EXPECT_TRUE(first.NumberBox()->text().isEmpty());
        first.show();
        QTest::mouseClick(first.ContinueBox(), Qt::LeftButton);
        QStringList items;
        bool keepDate = false;
        // Registered before the button is clicked, because the menu has to be handled while that
        // click is still being processed. The captured locals outlive the click.
        WhenMenuShows([&](QMenu* menu) {
            // Separators become "-", so one joined string checks the captions, their order and the
            // grouping.
            for (QAction* a : menu->actions())
                items << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (QAction* date = MenuAction(menu, QStringLiteral("保持上一次时间")))
                keepDate = date->isChecked();
            // trigger() runs the action but does not close the menu, which is why close() follows.
            if (QAction* autoNumber = MenuAction(menu, QStringLiteral("自动编号")))
                autoNumber->trigger();
            menu->close();
        });
        QTest::mouseClick(first.HoldButton(), Qt::LeftButton);
        EXPECT_EQ(U(items.join(QLatin1Char('|'))),
                  U(QStringLiteral("自动编号|-|保持上一次时间|保持上一次主机型号|保持上一次省区组")));
        EXPECT_TRUE(keepDate);
    }
    TFmCRMHostCheck form(nullptr);
    // The same plan is read into a second form. The first form is already gone, so the number that
    // appears now shows that the menu choice outlives the form it was made in.
    ASSERT_EQ(form.ReadFromElement(plan), S_OK);
    // "自动编号" gives the kind's next number, never a placeholder.
    EXPECT_FALSE(form.NumberBox()->text().isEmpty());
    EXPECT_NE(form.NumberBox()->text(), QStringLiteral("GetAutoSN"));
    // The plan itself carries the number as soon as the form has read it, before anything is
    // written back.
    EXPECT_EQ(form.NumberBox()->text(), plan->GetSN());
    form.show();
    form.SalePlaceEdit()->SetElement(SalePlace(beijing));
    // Choosing the customer fills the phone and address boxes; the test never types them.
    form.CustEdit()->SetElement(Cust(custA));
    EXPECT_EQ(U(form.PhoneBox(form.CustPage())->text()), "010-1234");
    EXPECT_EQ(U(form.AddressBox(form.CustPage())->text()), U(QStringLiteral("北京路1号")));
    form.TradeBox()->setCurrentIndex(2);
    // The model is chosen once and stays for all the cases; only the serial number changes. A host
    // is found by the two together, as the messages show, for example "PC200 STOCK-1".
    ChooseRowIID(form.ModelBox(), model);
    struct Case {
        QString serial, title, text;
    };
    const QList<Case> cases{
        {QStringLiteral("NONE-9"), QStringLiteral("数据无效"), QStringLiteral("主机PC200 NONE-9  没有入库")},
        {QStringLiteral("STOCK-1"), QStringLiteral("数据无效"), QStringLiteral("主机PC200 STOCK-1 尚未销售,不能建立点检计划。")},
        {QStringLiteral("SOLD-1"), QStringLiteral("确认主机信息"), QStringLiteral("PC200 SOLD-1 已经有点检计划。\r\n\r\n")}};
    // Each refusal keeps the form open, so the next case can go on with the same form. The serials
    // stand for a host the book does not know, one in stock but unsold, and one that already has a
    // plan.
    for (const Case& c : cases) {
        form.SerialBox()->setText(c.serial);
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible()) << U(c.serial);
        EXPECT_EQ(U(form.LastCheckTitle()), U(c.title));
        EXPECT_EQ(U(form.LastCheckText()), U(c.text));
    }
    // A host whose only plan is a draft passes.
    form.SerialBox()->setText(QStringLiteral("SOLD-2"));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("FmCRMHostCheck.png")));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // Closing the form does not fill the plan; this call does. It also turns the model and serial
    // number into the host's id.
    ASSERT_EQ(form.WriteToElement(plan), S_OK);
    EXPECT_EQ(plan->Record().Host_IID, sold2);
    // The new plan gets its id before the save, and the query below finds the row by it.
    plan->SetIID(NewGUID());
    ASSERT_EQ(plan->GetSQLVoucherOP().Save(true), S_OK) << conn->GetLastError().toStdString();
    // A new plan starts with all counters and hours at 0. The trade is stored as its text, not as
    // the index 2 picked in the box.
    EXPECT_EQ(U(Value(QStringLiteral("select SN||'|'||CheckCnt||'|'||CheckIndex||'|'||TraceStatus||'|'||LastUseHours||'|'||"
                                     "Cust_LinkMan_Phone||'|'||WhatTrade from V_CRMHostCheck where IID=%1")
                          .arg(G(plan->GetIID()))).toString()),
              U(plan->GetSN() + QStringLiteral("|0|0|0|0|010-1234|") + TFmCRMRelationship::Trades[2]));
}

// Follows one plan through checks 1, 2 and 4 with 1, 10 and 25 hours. CheckCnt counts the checks
// done and CheckIndex holds the number of the last one, so skipping check 3 leaves them at 3 and
// 4.
TEST_F(HostCheckPlanTest, ChecksMoveTheCountersAndTheRunningHoursMustGrow)
{
    auto plan = SavedHostCheck(sold);
    WhenDialogShown<TFmCRMHostCheckTrace>([&](TFmCRMHostCheckTrace* form) {
        // The form offers the five checks after the last one done. With CheckIndex 0 these are 1
        // to 5, and the first has its own name instead of a number.
        EXPECT_EQ(Items(form), QStringList({QStringLiteral("首检"), QStringLiteral("2 检"), QStringLiteral("3 检"),
                                            QStringLiteral("4 检"), QStringLiteral("5 检")}));
        // With no earlier check there are no earlier hours to show.
        EXPECT_FALSE(form->PriorHoursLabel()->isVisibleTo(form));
        EXPECT_EQ(form->LinkManList()->GetCount(), 1);
        // Zero hours are refused because the hours must be greater than the last ones, which are 0
        // on a new plan; equal is not enough. One hour, set below, is the smallest value that
        // passes.
        Check(form, 0, 0, QStringLiteral("首保"));
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("使用小时过小。")));
        EXPECT_TRUE(form->isVisible());
        form->AddressBox()->setText(QStringLiteral("<b>矿区</b>"));
        form->ContactDateBox()->setDate(QDate(2024, 5, 2));
        form->HoursBox()->setValue(1);
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCRMHostCheckTrace.png")));
        // The item, result and explanation are still those set by Check; the refusal did not clear
        // them.
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(plan->DoTrace(), S_OK);
    // A reference to the plan's live record, so the later expectations see each new state without
    // fetching it again.
    const auto& r = plan->Record();
    EXPECT_EQ(r.CheckCnt, 1);
    EXPECT_EQ(r.CheckIndex, 1);
    EXPECT_EQ(r.LastUseHours, 1);
    EXPECT_EQ(r.LastCheckVrDate.date(), QDate(2024, 5, 2));
    // The text names the check that comes next, not the last one done: CheckIndex 1 gives "2检".
    EXPECT_EQ(U(r.GetCheckText()), U(QStringLiteral("2检")));
    // Item 0 is logged as check 1. SettleBy is -1 because no way of settling was chosen in the
    // form. The log holds one row here, so the query needs no condition.
    EXPECT_EQ(U(Value(QStringLiteral("select ContactType||'|'||CheckIndex||'|'||UseHours||'|'||SettleBy||'|'||bHostCheck from "
                                     "LHostCheckTraceLog")).toString()),
              U(QStringLiteral("首检|1|1|-1|1")));
    // The address is stored exactly as typed, markup included.
    EXPECT_EQ(U(Value(QStringLiteral("select CheckCnt||'|'||LastUseHours||'|'||LastUseAddress from V_CRMHostCheck where IID=%1")
                          .arg(G(plan->GetIID()))).toString()),
              U(QStringLiteral("1|1|<b>矿区</b>")));

    // At check 2 the form offers checks 3 to 7; the second item is check 4.
    auto second = Entry(2, 10, QDate(2024, 6, 1));
    // Recorded without the form, this moves the plan to check 2 and 10 hours, which the next form
    // then starts from.
    ASSERT_EQ(plan->SaveTrace(second), S_OK);
    WhenDialogShown<TFmCRMHostCheckTrace>([&](TFmCRMHostCheckTrace* form) {
        EXPECT_EQ(Items(form), QStringList({QStringLiteral("3 检"), QStringLiteral("4 检"), QStringLiteral("5 检"),
                                            QStringLiteral("6 检"), QStringLiteral("7 检")}));
        EXPECT_TRUE(form->PriorHoursLabel()->isVisibleTo(form));
        EXPECT_EQ(U(form->PriorHoursLabel()->text()), U(QStringLiteral("上期点检 10")));
        // 25 hours pass because they exceed the 10 of check 2.
        Check(form, 1, 25, QStringLiteral("四保"));
    });
    ASSERT_EQ(plan->DoTrace(), S_OK);
    EXPECT_EQ(r.CheckIndex, 4);
    EXPECT_EQ(r.CheckCnt, 3);
    EXPECT_EQ(r.LastUseHours, 25);

    // Ending: the state 1, the counters, date, place and hours stay.
    const QDateTime last = r.LastCheckVrDate;
    WhenDialogShown<TFmCRMHostCheckTrace>([&](TFmCRMHostCheckTrace* form) {
        // Ending has its own page, which asks for an explanation only; no hours are entered, and
        // the rule of growing hours does not stop it.
        QTest::mouseClick(form->EndPageButton(), Qt::LeftButton);
        form->EndInfoBox()->setPlainText(QStringLiteral("客户转卖"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(plan->DoTrace(), S_OK);
    EXPECT_EQ(r.TraceStatus, 1);
    EXPECT_EQ(r.CheckIndex, 4);
    EXPECT_EQ(r.CheckCnt, 3);
    EXPECT_EQ(r.LastUseHours, 25);
    // Compared with a copy taken before the dialog, since r itself changes along with the plan.
    EXPECT_EQ(r.LastCheckVrDate, last);
    // The ending gets its own log row. It keeps check number 4 but has 0 hours and is not marked
    // as a host check, so it must not be read as a check with falling hours.
    EXPECT_EQ(U(Value(QStringLiteral("select CheckIndex||'|'||UseHours||'|'||bHostCheck||'|'||ContactResult from LHostCheckTraceLog "
                                     "where TraceStatus=1")).toString()),
              U(QStringLiteral("4|0|0|终止")));
    EXPECT_EQ(U(Value(QStringLiteral("select TraceStatus||'|'||CheckCnt||'|'||CheckIndex||'|'||LastUseHours from V_CRMHostCheck"))
                    .toString()),
              "1|3|4|25");

    // Cancelled: nothing written.
    WhenDialogShown<TFmCRMHostCheckTrace>([](TFmCRMHostCheckTrace* form) { form->reject(); });
    // Cancelling gives S_FALSE, which counts as a success code under SUCCEEDED, so a caller who
    // needs to know whether something was written must compare with S_OK.
    EXPECT_EQ(plan->DoTrace(), S_FALSE);
    // Three checks and the ending make four rows; neither the refused attempt with 0 hours nor the
    // cancelled dialog added one.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from LHostCheckTraceLog")).toInt(), 4);
}

// Two copies of one plan are held side by side, and the second is read before the first records
// its check. The rule must therefore hold against the stored row, not just against the copy in
// memory.
TEST_F(HostCheckPlanTest, HoursGoingBackwardsAreRefusedAlsoFromAnOlderCopy)
{
    auto plan = SavedHostCheck(sold);
    auto stale = std::dynamic_pointer_cast<TCRMHostCheckElement>(
        TCrmHostCheckConvert(book).CreateVoucher(plan->GetIID()));
    ASSERT_TRUE(stale);
    auto first = Entry(1, 100, QDate(2024, 5, 1));
    ASSERT_EQ(plan->SaveTrace(first), S_OK);
    // The other copy still thinks no check was done; the book refuses.
    EXPECT_EQ(stale->Record().LastUseHours, 0);
    // 50 is more than the 0 hours this copy knows, but less than the 100 in the book. Only a
    // comparison with the stored hours can refuse it.
    auto backwards = Entry(1, 50, QDate(2024, 5, 2));
    EXPECT_NE(stale->SaveTrace(backwards), S_OK);
    EXPECT_TRUE(conn->GetLastError().contains(QStringLiteral("使用小时过小"))) << U(conn->GetLastError());
    // A refused save changes neither the copy's counters nor the log or the stored plan.
    EXPECT_EQ(stale->Record().CheckCnt, 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from LHostCheckTraceLog")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("select CheckCnt||'|'||LastUseHours from V_CRMHostCheck")).toString(), "1|100");
    // A later check from that copy is counted after the first one.
    auto later = Entry(2, 150, QDate(2024, 6, 1));
    // 150 exceeds the stored 100. The count becomes 2, the stored 1 plus this check; adding to the
    // copy's own 0 would have given 1.
    ASSERT_EQ(stale->SaveTrace(later), S_OK);
    EXPECT_EQ(stale->Record().CheckCnt, 2);
    EXPECT_EQ(stale->Record().LastUseHours, 150);
}

TEST_F(HostCheckPlanTest, TheHistoryListsTwoChecksOfOneDayNewestFirstAndItsHtmlOldestFirst)
{
    auto plan = SavedHostCheck(sold);
    for (int i = 1; i <= 3; ++i) {
        // Check 1 falls on the first day, and checks 2 and 3 share a later one. The hours are 10,
        // 20 and 30, so each save passes the rule.
        auto e = Entry(i, i * 10, i == 1 ? QDate(2024, 5, 1) : QDate(2024, 5, 3));
        ASSERT_EQ(plan->SaveTrace(e), S_OK);
        // The contact date cannot tell checks 2 and 3 apart, so the pause keeps their saves a few
        // milliseconds apart.
        QTest::qWait(5);
    }
    auto list = std::dynamic_pointer_cast<THostCheckTraceList>(plan->GetChild(QStringLiteral("TraceList")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetIID(), QUuid(QStringLiteral("{69ED870B-DE83-4689-A482-1A8BFFD78FE0}")));
    // Loads the rows from the book; GetItems is asked for them only afterwards.
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    auto rows = list->GetReadOp().GetItems();
    ASSERT_EQ(rows->Count(), 3);
    QList<int> order;
    for (int i = 0; i < 3; ++i)
        order << std::dynamic_pointer_cast<THostCheckTraceLog>(rows->Get(i))->Record().CheckIndex;
    EXPECT_EQ(order, QList<int>({3, 2, 1}));
    auto second = std::dynamic_pointer_cast<THostCheckTraceLog>(rows->Get(1));
    // This column is made from the check number and has no space, whereas the stored contact type
    // "2 检", expected in the HTML below, has one.
    EXPECT_EQ(U(second->GetValue(0).toString()), U(QStringLiteral("2检")));
    EXPECT_EQ(U(second->GetValue(4).toString()), U(QStringLiteral("其他结算")));
    EXPECT_EQ(second->GetValue(2).toInt(), 20);
    QString html;
    ASSERT_EQ(list->GetHtml(html), S_OK);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<br>")));
    // The HTML runs the other way round from the rows: it reads as a story from the first check to
    // the last.
    EXPECT_LT(html.indexOf(QStringLiteral("第1次")), html.indexOf(QStringLiteral("第2次")));
    EXPECT_LT(html.indexOf(QStringLiteral("第2次")), html.indexOf(QStringLiteral("第3次")));
    EXPECT_TRUE(html.contains(QStringLiteral("2 检")));
    EXPECT_FALSE(html.contains(QStringLiteral("<i>")));
}

TEST_F(HostCheckPlanTest, TheCardGridRowAndListsShowTheNextCheckAndEscapedTexts)
{
    auto plan = SavedHostCheck(sold);
    ASSERT_EQ(plan->GetColumnCount() >= 19, true);
    EXPECT_EQ(U(plan->GetValue(1).toString()), U(QStringLiteral("首检")));
    EXPECT_EQ(U(plan->GetValue(6).toString()), "PC200");
    EXPECT_EQ(U(plan->GetValue(7).toString()), "SOLD-1");
    QString links = plan->GetActionLinks();
    EXPECT_TRUE(links.startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(links.contains(QStringLiteral("首检...")));
    EXPECT_TRUE(plan->GetHint().contains(QStringLiteral("客服:孙客服")));
    // These changes are made in memory only and are never saved; they show how the display follows
    // the record.
    plan->Record().CheckIndex = 3;
    plan->Record().CheckCnt = 3;
    plan->Record().Cust_Linkman = QStringLiteral("<script>x</script>");
    EXPECT_EQ(U(plan->Record().GetCheckText()), U(QStringLiteral("4检")));
    links = plan->GetActionLinks();
    EXPECT_TRUE(links.contains(QStringLiteral("点检 3 次")));
    plan->Record().TraceStatus = 1;
    // An ended plan offers no link for recording a check, and its column for the next check turns
    // grey.
    EXPECT_FALSE(plan->GetActionLinks().contains(QStringLiteral("dotrace")));
    EXPECT_EQ(plan->GetColumnFlags(1), CellBit::Text | CellBit::Grey);
    // Back to a running plan before the card is drawn.
    plan->Record().TraceStatus = 0;
    const QString card = plan->GetDocHtml();
    EXPECT_TRUE(card.contains(QStringLiteral("PC200")));
    EXPECT_FALSE(card.contains(QStringLiteral("<script>")));
    // The contact's name must appear as readable text, with its angle brackets escaped, and not
    // act as markup.
    EXPECT_TRUE(card.contains(QStringLiteral("&lt;script&gt;")));
    QTextBrowser view;
    view.resize(700, 500);
    view.setHtml(card);
    EXPECT_TRUE(SaveScreenshot(view, QStringLiteral("CRMHostCheckCard.png")));

    // A plan that has only its account book and no host must give empty texts instead of failing.
    auto orphan = std::make_shared<TAdvCRMHostCheckElement>();
    orphan->SetAccountBook(book);
    EXPECT_TRUE(orphan->GetHint().isEmpty());
    EXPECT_TRUE(orphan->GetValue(6).toString().isEmpty());

    // The customer's list: posted plans, not drafts; reached from the relationship plan.
    auto draft = SavedHostCheck(sold2);
    Exec(QStringLiteral("update V_CRMHostCheck set Status=-1 where IID=%1").arg(G(draft->GetIID())));
    auto relationship = SavedRelationship(custA);
    auto list = std::dynamic_pointer_cast<TCustCRMHostcheck>(relationship->GetChild(QStringLiteral("hostcheck")));
    ASSERT_TRUE(list);
    EXPECT_EQ(U(list->GetCaption()), U(QStringLiteral("张三工程公司 主机点检计划")));
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(list->GetReadOp().GetItems()->Count(), 1);
}

TEST_F(HostCheckPlanTest, TheModelButtonOffersTheCustomersHostsAndEnterLooksATypedModelUp)
{
    auto plan = std::make_shared<TAdvCRMHostCheckElement>();
    plan->SetAccountBook(book);
    TFmCRMHostCheck form(nullptr);
    ASSERT_EQ(form.ReadFromElement(plan), S_OK);
    form.show();
    // Keyboard focus needs an active window, and the steps below depend on which box holds the
    // focus.
    QApplication::setActiveWindow(&form);
    // The user's picks: in the customer's hosts SOLD-2, in the model register PC200.
    QStringList offered, words;
    // Takes the place of the selection window and notes what was offered and which word was
    // searched for. It is set on the class and captures locals by reference, so it has to be taken
    // out again before this test ends.
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>& source, const QString& word,
                                          const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) {
        auto element = query<IElement>(source);
        offered << (element ? element->GetCaption() : QString());
        words << word;
        elements = std::make_shared<TInterfaceList>();
        // A source that is not a collection leaves this null, and the count below then becomes -1,
        // which fails the comparison instead of crashing.
        auto items = query<ICollection>(source) ? query<ICollection>(source)->GetItems() : nullptr;
        // The caption tells the two sources apart: the customer's delivered hosts end in "购车明细",
        // and anything else is treated as the model register.
        if (offered.last().endsWith(QStringLiteral("购车明细"))) {
            EXPECT_EQ(items ? items->Count() : -1, 2) << "the hosts delivered to the customer";
            for (int i = 0; items && i < items->Count(); ++i)
                if (auto host = query<IHostElement>(items->Get(i)); host && host->GetSerialNumber() == QStringLiteral("SOLD-2"))
                    elements->Add(items->Get(i));
        } else {
            elements->Add(book->GetModel(model));
        }
        return HResult(S_OK);
    });

    // No customer yet: a model typed into the box is looked up on Enter.
    EXPECT_EQ(form.ModelButton()->objectName(), QStringLiteral("BHost_model_IID"));
    form.ModelBox()->setFocus();
    QTest::keyClicks(form.ModelBox(), QStringLiteral("PC"));
    QTest::keyClick(form.ModelBox(), Qt::Key_Return);
    ASSERT_EQ(words.size(), 1);
    EXPECT_EQ(U(words[0]), "PC");
    // The typed "PC" was only the search word; the box ends up on the row of the picked model.
    EXPECT_EQ(ChosenRowIID(form.ModelBox()), model);
    EXPECT_EQ(U(form.ModelBox()->currentText()), "PC200");
    EXPECT_NE(form.focusWidget(), form.ModelBox()) << "the focus moves on";
    // Nothing typed since: Enter only moves on.
    form.ModelBox()->setFocus();
    QTest::keyClick(form.ModelBox(), Qt::Key_Return);
    EXPECT_EQ(words.size(), 1);
    EXPECT_NE(form.focusWidget(), form.ModelBox());
    // Down moves on only from a control that Tab reaches.
    QLineEdit* phone = form.PhoneBox(form.CustPage());
    // ClickFocus lacks the Tab part that StrongFocus includes, so the same key first stays in the
    // box and then leaves it.
    phone->setFocusPolicy(Qt::ClickFocus);
    phone->setFocus();
    QTest::keyClick(phone, Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), phone);
    phone->setFocusPolicy(Qt::StrongFocus);
    QTest::keyClick(phone, Qt::Key_Down);
    EXPECT_NE(form.focusWidget(), phone);

    // With a customer, "主机型号..." offers the hosts the customer bought.
    form.CustEdit()->SetElement(Cust(custA));
    // Emptied so that the model found afterwards can only have come from the picked host, which
    // supplies both serial number and model.
    form.ModelBox()->setCurrentIndex(-1);
    QTest::mouseClick(form.ModelButton(), Qt::LeftButton);
    TTindarelProgam::SetElementPicker(nullptr);
    // One offer from Enter and one from the button; the second Enter, with nothing typed, added
    // none.
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(U(offered[1]), U(QStringLiteral("张三工程公司 购车明细")));
    EXPECT_EQ(U(form.SerialBox()->text()), "SOLD-2");
    EXPECT_EQ(ChosenRowIID(form.ModelBox()), model);
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1) << U(form.LastCheckTitle()) << U(form.LastCheckText());
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("该主机信息正确")));

    // "单据编号>>" draws the kind's next number into the number box.
    EXPECT_EQ(form.NumberButton()->objectName(), QStringLiteral("lSn"));
    EXPECT_EQ(form.NumberButton()->text(), QStringLiteral("单据编号>>"));
    ExpectNumberButtonDrawsTheNextNumber<TAdvCRMHostCheckElement>(form);
}

TEST_F(HostCheckPlanTest, AnEditedPlanKeepsItsHostChecksItsFieldsAndAStaleCopyIsRefused)
{
    auto saved = SavedHostCheck(sold);
    // A draft at 上海分店, which the clerk may edit.
    Exec(QStringLiteral("update V_CRMHostCheck set Status=-1,SalePlace_IID=%1 where IID=%2").arg(G(shanghai), G(saved->GetIID())));
    // From here on the clerk of the Shanghai branch acts. The plan was moved to that branch first,
    // so the clerk may edit it, and a Beijing branch can serve as the forbidden choice below.
    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    // Each call builds a separate object from the stored row, so plan and stale start out equal
    // but do not share later changes.
    const auto read = [&] {
        return std::dynamic_pointer_cast<TCRMHostCheckElement>(TCrmHostCheckConvert(book).CreateVoucher(saved->GetIID()));
    };
    auto plan = read(), stale = read();
    ASSERT_TRUE(plan && stale);
    bool shown = false;
    WhenDialogShown<TFmCRMHostCheck>([&](TFmCRMHostCheck* form) {
        shown = true;
        EXPECT_EQ(form->OkButton()->text(), QStringLiteral("修改"));
        // The host and the number are fixed once a plan exists; an edit reaches only the other
        // fields.
        for (QWidget* locked : std::initializer_list<QWidget*>{form->ModelBox(), form->ModelButton(), form->SerialBox(),
                                                               form->SerialLabel(), form->NumberBox(), form->NumberButton(),
                                                               form->VerifyButton()})
            EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
        EXPECT_FALSE(form->ContinueBox()->isVisible());
        EXPECT_EQ(U(form->SerialBox()->text()), "SOLD-1");
        EXPECT_EQ(U(form->ModelBox()->currentText()), "PC200");
        EXPECT_EQ(U(form->NumberBox()->text()), U(saved->GetSN()));
        // The order matters: each step first repairs what the one before it broke, then breaks the
        // next field, so exactly one refusal is due at a time. The number box is disabled for the
        // user, but code can still change it.
        ExpectRefusals(*form, {{[&] { form->NumberBox()->clear(); }, QStringLiteral("单据编号>> 不能为空。"), RequiredHint()},
                               {[&] {
                                    form->NumberBox()->setText(saved->GetSN());
                                    form->SalePlaceEdit()->SetElement(nullptr);
                                },
                                PickTitle(QStringLiteral("销售网点")), RequiredHint()},
                               {[&] { form->SalePlaceEdit()->SetElement(SalePlace(beijing)); }, QStringLiteral("权限不足"),
                                QStringLiteral("无权录入 '网点' 的相关单据。")},
                               {[&] {
                                    form->SalePlaceEdit()->SetElement(SalePlace(shanghai));
                                    form->PhoneBox(form->CustPage())->clear();
                                },
                                QStringLiteral("联系电话不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项")}});
        // The last refusal left the phone box empty, so the typed text is the whole new number.
        form->PhoneBox(form->CustPage())->setFocus();
        QTest::keyClicks(form->PhoneBox(form->CustPage()), QStringLiteral("021-999"));
        form->TradeBox()->setCurrentIndex(4);
        SaveScreenshot(*form, QStringLiteral("FmCRMHostCheck-edit.png"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_FALSE(form->isVisible()) << U(form->LastCheckTitle()) << U(form->LastCheckText());
    });
    ASSERT_EQ(plan->GetSQLVoucherOP().Edit(), S_OK) << U(conn->GetLastError());
    // Without this, an Edit that never opened the form could pass unnoticed.
    ASSERT_TRUE(shown);
    const QString where = QStringLiteral(" from V_CRMHostCheck where IID=%1").arg(G(saved->GetIID()));
    // Phone and trade are the new ones, while the host, the check count and the address stay as
    // they were.
    EXPECT_EQ(U(Value(QStringLiteral("select Cust_LinkMan_Phone||'|'||WhatTrade||'|'||Host_IID||'|'||CheckCnt||'|'||Cust_Address") + where)
                    .toString()),
              U(QStringLiteral("021-999|") + TFmCRMRelationship::Trades[4] + QLatin1Char('|') + GUIDToString(sold)
                + QStringLiteral("|0|北京路1号")));

    // The other copy was read before that edit: its save is refused and the stored row stays.
    WhenDialogShown<TFmCRMHostCheck>([&](TFmCRMHostCheck* form) {
        form->PhoneBox(form->CustPage())->setText(QStringLiteral("000"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    // Cleared so that the last message can only come from the refused save.
    messages.clear();
    EXPECT_NE(stale->GetSQLVoucherOP().Edit(), S_OK);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("该单据已被其它操作员更改"))) << U(messages.last().text);
    EXPECT_EQ(U(Value(QStringLiteral("select Cust_LinkMan_Phone") + where).toString()), "021-999");
}

// The module tree registers the host-check plans at place 32 and the debt
// plans at 33, in that order: the quick search by number asks them so, and
// a number that a host-check plan and a debt plan both carry lists the
// host-check plan first.
TEST_F(HostCheckPlanTest, TheModuleTreeHoldsTheHostCheckPlansBeforeTheDebtPlans)
{
    QMap<QString, int> places;
    for (const TModuleEntry& entry : TTavModuleTree::Entries())
        places.insert(entry.Name, entry.Order);
    // value() gives 0 for a name that is not in the map, so a missing module fails here as well.
    EXPECT_EQ(places.value(QStringLiteral("TCRMHostCheckManager")), 32);
    EXPECT_EQ(places.value(QStringLiteral("TCRMDebtManager")), 33);

    auto modules = book->GetSyntaxList();
    ASSERT_TRUE(modules);
    int hostChecks = -1, debts = -1;
    for (int i = 0; i < modules->Count(); ++i) {
        if (std::dynamic_pointer_cast<TCRMHostCheckManager>(modules->Get(i)))
            hostChecks = i;
        if (std::dynamic_pointer_cast<TCRMDebtManager>(modules->Get(i)))
            debts = i;
    }
    ASSERT_GE(hostChecks, 0);
    // The two must be direct neighbours in the list the book really uses, not merely in the right
    // order.
    EXPECT_EQ(debts, hostChecks + 1);

    RegisterApprovalFlow();
    // The debt plan is saved first and still has to be found second, so the result follows the
    // order of the modules and not the order of saving.
    auto debt = SavedDebt(custA);
    auto check = SavedHostCheck(sold);
    Exec(QStringLiteral("update V_CRMDebt set SN='JH-7' where IID=%1").arg(G(debt->GetIID())));
    Exec(QStringLiteral("update V_CRMHostCheck set SN='JH-7' where IID=%1").arg(G(check->GetIID())));
    auto found = book->SmartSearch(QStringLiteral("JH-7"), nullptr);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->Count(), 2);
    EXPECT_EQ(query<IUniqueObject>(found->Get(0))->GetIID(), check->GetIID());
    EXPECT_EQ(query<IUniqueObject>(found->Get(1))->GetIID(), debt->GetIID());
    // The factory registration is global, so it is cleared for the tests that run after this one.
    RegisterRvElementFactory(nullptr);
}
