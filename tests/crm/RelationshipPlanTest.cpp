// The relationship plan through the real book and its real forms: made
// from a customer once, the form's checks in their order, the card and its
// texts, grades, contact persons and their numbers, counters, rights,
// navigation bars and the lists.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBrowser>

#include "basic/CustElement.h"
#include "basic/CustLinkClasses.h"
#include "core/ActionEvent.h"
#include "core/CollectionOp.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "core/ShortCutElement.h"
#include "core/TextElement.h"
#include "crm/CRMRelationshipClueCard.h"
#include "crm/CRMRelationshipCollection.h"
#include "crm/CrmBookFixture.h"
#include "crm/CustCRMDebt.h"
#include "crm/CustCRMHostCheck.h"
#include "crm/FmCRMHostCheck.h"
#include "crm/FmCRMRelationShipLinkMan.h"
#include "crm/FmCRMRelationship.h"
#include "crm/FmCRMRelationshipLeval.h"
#include "crm/LevalLog.h"
#include "crm/LinkManLog.h"
#include "data/NowPowserViewElement.h"
#include "grid/ElmentListEdit.h"
#include "support/FormChecks.h"
#include "support/Screenshot.h"
#include "support/TypeText.h"

namespace {

// Starts with a blank line because the form appends it to a sentence that names the missing field.
// The pick-style checks below expect it in this form. The checks for 规模, 行业 and 业务描述 carry the
// hint as a plain text of their own, so this constant does not fit them.
const QString kRequired = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");

// Walks the list by index and takes the caption of each entry that answers as IElement. A null
// list gives an empty result, since the loop condition tests it first. Entries of another type are
// passed over without a trace, so the result can be shorter than the list's Count().
QStringList Captions(const Ref<IInterfaceList>& list)
{
    QStringList captions;
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto e = query<IElement>(list->Get(i)))
            captions << e->GetCaption();
    return captions;
}

} // namespace

// Adds nothing to CrmBookFixture and exists to give the cases below their suite name. GoogleTest
// builds a fresh fixture object for each case, so the customers, places and staff a case uses are
// set up anew for it.
class RelationshipPlanTest : public CrmBookFixture {};

// Runs the customer's command twice. The first run opens the form and must store one plan and one
// log row; the second must stop at a message. The form handler has to be armed before the command,
// because the form is filled in and closed while the command is still running.
TEST_F(RelationshipPlanTest, ACustomerGetsOnePlanFromItsCommandAndASecondIsRefused)
{
    auto cust = std::dynamic_pointer_cast<TCustElement>(Cust(custA));
    ASSERT_TRUE(cust);
    // Set inside the handler. Without it a command that never opened its form would skip every
    // expectation in the lambda unnoticed.
    bool shown = false;
    WhenDialogShown<TFmCRMRelationship>([&](TFmCRMRelationship* form) {
        shown = true;
        // A plan started from a customer is bound to that customer: the box is filled but locked.
        // The box for carrying on with another plan is hidden too.
        EXPECT_FALSE(form->CustEdit()->isEnabled());
        EXPECT_FALSE(form->ContinueBox()->isVisible());
        EXPECT_EQ(U(form->CustEdit()->text()), U(QStringLiteral("张三工程公司")));
        form->NumberBox()->setText(QStringLiteral("GX-001"));
        form->SalePlaceEdit()->SetElement(SalePlace(beijing));
        form->ScaleBox()->setCurrentIndex(1);
        form->TradeBox()->setCurrentIndex(2);
        form->BusinessDescBox()->setPlainText(QStringLiteral("挖掘机租赁"));
        form->BusinessEdit()->SetElement(LinkMan(sales));
        form->CreditEdit()->SetElement(LinkMan(credit));
        form->ServiceEdit()->SetElement(LinkMan(service));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCRMRelationship.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    cust->NewCRMRelationship(nullptr);
    EXPECT_TRUE(shown);
    // Status>=0 leaves drafts and invalid plans out, so this proves that the plan was stored as a
    // live one.
    ASSERT_EQ(Value(QStringLiteral("select count(*) from V_CRMRelationship where Cust_IID=%1 and Status>=0").arg(G(custA))).toInt(), 1);
    // Reads the stored texts, not the box positions: scale index 1 must arrive as 中小型企业 and trade
    // index 2 as 矿山. Joining with || yields null as soon as one part is null, so a representative
    // whose name was not stored fails the whole comparison.
    EXPECT_EQ(U(Value(QStringLiteral("select Scale||'/'||WhatTrade||'/'||Business_Name||'/'||Service_Name from V_CRMRelationship "
                                     "where Cust_IID=%1").arg(G(custA))).toString()),
              U(QStringLiteral("中小型企业/矿山/赵销售/孙客服")));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from LNewLog where VIID=(select IID from V_CRMRelationship where Cust_IID=%1)")
                        .arg(G(custA))).toInt(),
              1);

    // Emptied so that the size check below counts what the second command alone reports.
    messages.clear();
    cust->NewCRMRelationship(nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("该客户已建立客户关系管理")));
    // Counts without the status filter used above, so a draft or an invalid plan left behind by
    // the refused command would show up here as a second row.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from V_CRMRelationship where Cust_IID=%1").arg(G(custA))).toInt(), 1);
}

// Prepares one customer with a valid plan and one whose plan was made invalid, then lets the
// limited clerk fill in a new form. The plans are saved before the clerk logs in, and the form is
// tested under his rights, which is what makes 北京总店 a refused place.
TEST_F(RelationshipPlanTest, TheFormChecksInItsOrderAndTheRangeComesBeforeTheCustomer)
{
    SavedRelationship(custB, shanghai);
    auto voided = SavedRelationship(custMarkup, shanghai);
    // Status is written directly to the table, so the test does not depend on the program's own
    // way of invalidating a plan.
    Exec(QStringLiteral("update V_CRMRelationship set Status=-5 where IID=%1").arg(G(voided->GetIID())));
    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    auto plan = std::make_shared<TAdvCRMRelationshipElement>();
    plan->SetAccountBook(book);
    plan->InitNew();
    TFmCRMRelationship form(nullptr);
    ASSERT_EQ(form.ReadFromElement(plan), S_OK);
    form.show();
    const QString pick = QStringLiteral("%1 不能为空,请点击%1按钮选择输入。");
    // Each entry has a label, a step, and the title and text expected from the next check. A step
    // fills in what the entry before it was refused for, so the entries build on each other and
    // cannot be reordered or dropped alone. For example, the number GX-9 set in the second entry
    // is what lets the form get as far as complaining about the sale place.
    ExpectChecksInOrder(form,
                 {{"no number", [] {}, QStringLiteral("必录项"),
                   QStringLiteral("[单据编号]不能为空。\r\n点击 单据编号>> 标签按钮可自动生成编号。")},
                  {"no sale place", [&] { form.NumberBox()->setText(QStringLiteral("GX-9")); }, pick.arg(QStringLiteral("销售网点")), kRequired},
                  {"a sale place out of range, before the customer", [&] { form.SalePlaceEdit()->SetElement(SalePlace(beijing)); },
                   QStringLiteral("权限不足"), QStringLiteral("无权录入 '北京总店' 的相关单据。")},
                  {"no customer", [&] { form.SalePlaceEdit()->SetElement(SalePlace(shanghai)); }, pick.arg(QStringLiteral("客户")), kRequired},
                  {"a customer with a valid plan", [&] { form.CustEdit()->SetElement(Cust(custB)); },
                   QStringLiteral("李四 已建立相关客户关系记录"), QStringLiteral("\r\n\r\n提示:不能重复建立同一客户的相关记录")},
                  {"an invalidated plan does not block", [&] { form.CustEdit()->SetElement(Cust(custMarkup)); },
                   QStringLiteral("规模不能为空。"), QStringLiteral("提示:在本系统中,该项为必填项")},
                  {"no trade", [&] { form.ScaleBox()->setCurrentIndex(0); }, QStringLiteral("行业不能为空。"),
                   QStringLiteral("提示:在本系统中,该项为必填项")},
                  {"no description", [&] { form.TradeBox()->setCurrentIndex(0); }, QStringLiteral("业务描述不能为空。"),
                   QStringLiteral("提示:在本系统中,该项为必填项")},
                  {"no business representative", [&] { form.BusinessDescBox()->setPlainText(QStringLiteral("x")); },
                   pick.arg(QStringLiteral("业务代表")), kRequired},
                  {"no credit representative", [&] { form.BusinessEdit()->SetElement(LinkMan(sales)); },
                   pick.arg(QStringLiteral("信管代表")), kRequired}});
    // The credit representative is still empty and was the last thing refused. Ticking this box is
    // the one change before the next click, so it alone explains why the form now closes.
    form.MayBlankBox()->setChecked(true);
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    // The plan takes the form's values in this call. The customer must be custMarkup, the last one
    // chosen, and not the refused custB. The credit representative stays a null id and is not
    // replaced by some default.
    ASSERT_EQ(form.WriteToElement(plan), S_OK);
    EXPECT_EQ(plan->Record().Cust_IID, custMarkup);
    EXPECT_TRUE(plan->Record().Credit_IID.isNull());
    // An element of another kind is answered with E_FAIL, so the caller learns that nothing
    // suitable was there to write to.
    EXPECT_EQ(form.WriteToElement(std::make_shared<TAdvCRMIntentionElement>()), E_FAIL);
}

// Puts markup into each text a user can type and checks the card in both directions. That the raw
// tags are absent proves little alone, since a card that dropped the text would pass too; the
// escaped forms must therefore be present.
TEST_F(RelationshipPlanTest, TheCardShowsTheHostCountAndGradeAndEscapesWhatUsersTyped)
{
    Sell(custMarkup, 0);
    Sell(custMarkup, 3);
    Sell(custMarkup, 1);
    // This sale has status -5 and must not count. Of four sales three remain, one of each kind,
    // giving 3 台=全款1+融资1+分期1. Were it counted, the text would start with 4 台=全款2.
    Sell(custMarkup, 0, -5);
    auto plan = NewRelationship(custMarkup);
    plan->Prem().Comments = QStringLiteral("<script>alert(1)</script>");
    plan->Record().BusinessDesc = QStringLiteral("<i>租赁</i>");
    plan->Record().Scale = QStringLiteral("<u>个体企业</u>");
    ASSERT_EQ(plan->GetSQLVoucherOP().Save(true), S_OK);
    auto read = ReadRelationship(plan->GetIID());
    ASSERT_TRUE(read);
    EXPECT_EQ(U(read->GetHostCountText()), U(QStringLiteral("3 台=全款1+融资1+分期1")));
    const QString card = read->GetDocHtml();
    for (const char* raw : {"<script>", "<i>租赁", "<b>王五", "<u>个体"})
        EXPECT_FALSE(card.contains(QString::fromUtf8(raw))) << raw;
    // Besides the escaped texts this looks for the card's links. What follows "self." is a child
    // name of the plan, the same names that GetChild answers, so renaming a child there breaks the
    // link on the card.
    for (const char* escaped : {"&lt;script&gt;", "&lt;i&gt;租赁", "&lt;b&gt;王五", "&lt;u&gt;个体企业", "3 台=全款1+融资1+分期1",
                                "未评级", "zuride:self.newleval", "zuride:self.linkmanlist", "0条"})
        EXPECT_TRUE(card.contains(QString::fromUtf8(escaped))) << escaped;
    QTextBrowser view;
    view.resize(700, 600);
    view.setHtml(card);
    EXPECT_TRUE(SaveScreenshot(view, QStringLiteral("CRMRelationshipCard.png")));

    // 0 stands for a plan not yet graded, and the named grades start at 1. A number outside the
    // known grades, here 7, gives 未知 and not an empty text.
    for (auto [grade, text] : {std::pair{0, "未评级"}, {1, "AAA级"}, {5, "C级"}, {7, "未知"}}) {
        read->Record().Leval = grade;
        EXPECT_EQ(U(read->GetLevalText()), text);
    }
    // The customer id belongs to no stored customer. The plan must then answer with empty texts
    // and a null child, so that a list or card can still show it.
    auto orphan = NewRelationship(NewGUID());
    EXPECT_EQ(U(orphan->GetHostCountText()), "");
    EXPECT_EQ(orphan->GetOwnColumnValue(2).toString(), QString());
    EXPECT_EQ(orphan->GetChild(QStringLiteral("linkmanlist")), nullptr);
}

// Follows one grade from the form into the plan rows, the log table and the log's list. The form
// is refused three times on the way, and each refusal leaves it open for the next entry.
TEST_F(RelationshipPlanTest, ANewGradeGoesToThePlanRowsOfTheCustomerTheUserMayWriteAndIntoTheGradeLog)
{
    // A draft and an invalid plan of the customer beside the live one (a
    // customer has one live plan); the invalid one keeps its grade.
    auto draft = SavedRelationship(custA);
    // Each earlier plan is taken out of the live state before the next one is saved, so the
    // customer does not hold two live plans at any moment.
    Exec(QStringLiteral("update V_CRMRelationship set Status=-1 where IID=%1").arg(G(draft->GetIID())));
    auto old = SavedRelationship(custA);
    Exec(QStringLiteral("update V_CRMRelationship set Status=-5 where IID=%1").arg(G(old->GetIID())));
    auto plan = SavedRelationship(custA);
    WhenDialogShown<TFmCRMRelationshipLeval>([&](TFmCRMRelationshipLeval* form) {
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckText()), U(QStringLiteral("[客户评级]不能为空。")));
        // Button ids start at 0 while stored grades start at 1, because 0 means ungraded. Button 1
        // is therefore saved as 2, which reads as AA级.
        form->GradeGroup()->button(1)->click();
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckText()), U(QStringLiteral("[评级人]不能为空。")));
        form->GraderList()->AddElement(LinkMan(sales));
        form->GraderList()->AddElement(LinkMan(credit));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("评定说明不能为空。")));
        form->InfoBox()->setPlainText(QStringLiteral("<b>信用好</b>"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCRMRelationshipLeval.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(plan->AddGrade(), S_OK);
    EXPECT_EQ(plan->Record().Leval, 2);
    EXPECT_EQ(U(plan->GetLevalText()), U(QStringLiteral("AA级")));
    // The two rows are the live plan and the draft with status -1. The plan with status -5 is
    // skipped, and the next line finds its grade still at 0.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from V_CRMRelationship where Cust_IID=%1 and Leval=2").arg(G(custA))).toInt(), 2);
    EXPECT_EQ(Value(QStringLiteral("select Leval from V_CRMRelationship where IID=%1").arg(G(old->GetIID()))).toInt(), 0);
    // One row is kept for the grading even though two plans changed. It holds the first grader's
    // name and the number of graders, here 2. The trailing 0 is the next-trace flag, which is off;
    // the date beside it is filled all the same.
    EXPECT_EQ(U(Value(QStringLiteral("select LinkMan_Name||'/'||LinkMansCnt||'/'||bNextTrace from LCustLevalLog where Cust_IID=%1")
                          .arg(G(custA))).toString()),
              U(QStringLiteral("赵销售/2/0")));
    EXPECT_FALSE(Value(QStringLiteral("select NextTraceDate from LCustLevalLog")).isNull());

    auto list = std::dynamic_pointer_cast<TLevalList>(plan->GetChild(QStringLiteral("Leval")));
    ASSERT_TRUE(list);
    // The list is read from the data base here; GetItems below hands out what this call loaded.
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    auto rows = list->GetReadOp().GetItems();
    ASSERT_EQ(rows->Count(), 1);
    auto row = query<IPriorityListItem>(rows->Get(0));
    EXPECT_EQ(U(row->GetValue(1).toString()), U(QStringLiteral("AA级")));
    // 钱信管 was added as the second grader. The name column of the table showed the first one alone,
    // so the row has to get the others from somewhere other than that column.
    EXPECT_TRUE(row->GetValue(2).toString().contains(QStringLiteral("钱信管")));
    QString html;
    list->GetHtml(html);
    EXPECT_EQ(html, QStringLiteral("<br>"));
}

TEST_F(RelationshipPlanTest, ContactNumbersFollowTheLargestNumberAndCountersMove)
{
    auto plan = SavedRelationship(custA);
    // Answers one contact form. The mobile number is expected to be there already, before anything
    // is typed. `more` ticks the box that makes "确定" lead to another form, so the caller must have
    // armed a handler for that form before calling this with true.
    auto fill = [&](TFmCRMRelationShipLinkMan* form, const QString& name, bool more) {
        EXPECT_EQ(U(form->MobileBox()->text()), "010-1234");
        form->NameBox()->setText(name);
        form->DepartmentBox()->setCurrentText(QStringLiteral("财务部"));
        form->ContinueBox()->setChecked(more);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    };
    WhenDialogShown<TFmCRMRelationShipLinkMan>([&](TFmCRMRelationShipLinkMan* form) {
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("FmCRMRelationShipLinkMan.png")));
        // Armed inside the first handler and before fill presses "确定", since that click brings up
        // the second form. Its name box must be empty, so the name of the person just saved is not
        // carried over.
        WhenDialogShown<TFmCRMRelationShipLinkMan>([&](TFmCRMRelationShipLinkMan* second) {
            EXPECT_TRUE(second->NameBox()->text().isEmpty());
            fill(second, QStringLiteral("<b>乙</b>"), false);
        });
        fill(form, QStringLiteral("甲"), true);
    });
    ASSERT_EQ(plan->AddLinkMan(), S_OK);
    // One AddLinkMan call stored two people, so the counter has to move once for each person and
    // not once for each call. The copy in memory and the stored row must agree.
    EXPECT_EQ(plan->Record().TraceCnt, 2);
    EXPECT_EQ(Value(QStringLiteral("select TraceCnt from V_CRMRelationship where IID=%1").arg(G(plan->GetIID()))).toInt(), 2);
    QStringList numbers;
    ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select SN from LCustLinkManLog order by SN"), numbers), S_OK);
    // The number is the first three characters of the customer's name, a dash and three digits.
    // The leading zeros are what make "order by SN" sort by count.
    EXPECT_EQ(numbers, QStringList({QStringLiteral("张三工-001"), QStringLiteral("张三工-002")}));

    // A deleted person never frees its number.
    auto list = std::dynamic_pointer_cast<TLinkManList>(plan->GetLinkManList());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    auto rows = list->GetReadOp().GetItems();
    ASSERT_EQ(rows->Count(), 2);
    for (int i = 0; i < rows->Count(); ++i) {
        auto row = std::dynamic_pointer_cast<TLinkManLog>(rows->Get(i));
        EXPECT_EQ(row->GetValue(3).toString(), QString());  // the department is never stored
        if (row->GetLinkName() == QStringLiteral("甲")) {
            ASSERT_EQ(row->Remove(), S_OK);
        }
    }
    // 甲 held 001 and is gone, while 乙 still holds 002. Counting the remaining people and adding
    // one would give 002 a second time; going on from the largest number gives 003.
    EXPECT_EQ(U(TLinkManLog::NextNumber(*conn, custA, QStringLiteral("张三工"))), U(QStringLiteral("张三工-003")));
    // Removing a person leaves the plan's counter at 2 although one person remains. UpdateCounters
    // is what recounts it.
    EXPECT_EQ(Value(QStringLiteral("select TraceCnt from V_CRMRelationship where IID=%1").arg(G(plan->GetIID()))).toInt(), 2);

    // Two users whose forms proposed the same number get two numbers.
    const QString proposed = TLinkManLog::NextNumber(*conn, custA, QStringLiteral("张三工"));
    TLinkManLog::TRecord first, second;
    first.Organ_IID = second.Organ_IID = custA;
    first.SN = second.SN = proposed;
    first.LinkName = QStringLiteral("丙");
    second.LinkName = QStringLiteral("丁");
    // Read before the first save, so this copy knows nothing of it, like a second user's plan that
    // was opened earlier.
    auto secondCopy = ReadRelationship(plan->GetIID());
    ASSERT_TRUE(secondCopy);
    ASSERT_EQ(plan->SaveLinkMan(first, QStringLiteral("张三工"), proposed), S_OK);
    // The proposed 003 is taken by now. SaveLinkMan writes the number it really used back into the
    // record, so the caller must read SN after the call and not rely on its proposal.
    ASSERT_EQ(secondCopy->SaveLinkMan(second, QStringLiteral("张三工"), proposed), S_OK);
    EXPECT_EQ(U(first.SN), U(QStringLiteral("张三工-003")));
    EXPECT_EQ(U(second.SN), U(QStringLiteral("张三工-004")));
    // Three rows are left: 002 of 乙, 003 and 004. The row with 001 was removed earlier.
    EXPECT_EQ(Value(QStringLiteral("select count(distinct SN) from LCustLinkManLog")).toInt(), 3);
}

TEST_F(RelationshipPlanTest, DeletingThePersonWithTheLargestNumberDoesNotFreeIt)
{
    auto plan = SavedRelationship(custA);
    // The form proposes the next number; the user only types the name.
    auto add = [&](const QString& name) {
        WhenDialogShown<TFmCRMRelationShipLinkMan>([&](TFmCRMRelationShipLinkMan* form) {
            form->NameBox()->setText(name);
            SaveScreenshot(*form, QStringLiteral("FmCRMRelationShipLinkMan-number.png"));
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        });
        EXPECT_EQ(plan->AddLinkMan(), S_OK);
        return Value(QStringLiteral("select SN from LCustLinkManLog where LinkName=%1").arg(conn->QuotedStr(name))).toString();
    };
    EXPECT_EQ(U(add(QStringLiteral("甲"))), U(QStringLiteral("张三工-001")));
    EXPECT_EQ(U(add(QStringLiteral("乙"))), U(QStringLiteral("张三工-002")));
    // 乙, the largest number, is deleted from its row's menu.
    auto list = std::dynamic_pointer_cast<TLinkManList>(plan->GetLinkManList());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    auto rows = list->GetReadOp().GetItems();
    for (int i = 0; i < rows->Count(); ++i) {
        auto row = std::dynamic_pointer_cast<TLinkManLog>(rows->Get(i));
        if (row->GetLinkName() != QStringLiteral("乙"))
            continue;
        // Goes through the row's own menu, so the entry and the action behind it are both
        // exercised. If the entry were missing the loop would simply do nothing; the count of rows
        // with 002 afterwards is what catches that.
        QMenu menu;
        ASSERT_EQ(row->AddMenuItems(menu, InterfaceId::Of<IPriorityListItem>(), 0, 0), S_OK);
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("删除(&D)"))
                action->trigger();
    }
    EXPECT_EQ(Value(QStringLiteral("select count(*) from LCustLinkManLog where SN=%1").arg(conn->QuotedStr(QStringLiteral("张三工-002"))))
                  .toInt(),
              0);
    // After the deletion 001 is the largest number left in the table, so looking at the remaining
    // rows alone would give 002 again. 003 shows that the highest number handed out is remembered
    // beyond the life of its row.
    EXPECT_EQ(U(add(QStringLiteral("丙"))), U(QStringLiteral("张三工-003"))) << "张三工-002 is never handed out again";
    QStringList numbers;
    ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select SN from LCustLinkManLog order by SN"), numbers), S_OK);
    EXPECT_EQ(numbers, QStringList({QStringLiteral("张三工-001"), QStringLiteral("张三工-003")}));
    // Another customer's numbers start on their own.
    EXPECT_EQ(U(TLinkManLog::NextNumber(*conn, custB, QStringLiteral("张三工"))), U(QStringLiteral("张三工-001")));
}

// Edits the same row object twice, first with the data base refusing the update and then with it
// allowed. The failed attempt must leave the row as it was and still usable.
TEST_F(RelationshipPlanTest, AnEditedContactIsRestoredWhenItsStatementFails)
{
    auto plan = SavedRelationship(custA);
    TLinkManLog::TRecord person;
    person.Organ_IID = custA;
    person.SN = QStringLiteral("张三工-001");
    person.LinkName = QStringLiteral("甲");
    ASSERT_EQ(plan->SaveLinkMan(person, QStringLiteral("张三工"), QString()), S_OK);
    auto list = std::dynamic_pointer_cast<TLinkManList>(plan->GetLinkManList());
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK);
    auto row = std::dynamic_pointer_cast<TLinkManLog>(list->GetReadOp().GetItems()->Get(0));
    ASSERT_TRUE(row);
    // Created after the person was saved. It stops each update of this table with the text
    // "locked", while inserting and deleting still work, so it hits the edit and nothing else.
    Exec(QStringLiteral("create trigger NoEdit before update on LCustLinkManLog begin select raise(abort,'locked'); end;"));
    WhenDialogShown<TFmCRMRelationShipLinkMan>([&](TFmCRMRelationShipLinkMan* form) {
        form->NameBox()->setText(QStringLiteral("乙"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // The form stays open with the data base's reason; the user gives up.
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(Texts().join(QLatin1Char('|')).contains(QStringLiteral("locked"))) << U(Texts().join(QLatin1Char('|')));
        // A failed save keeps the form open, so the handler has to close it itself for Edit to
        // return.
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EXPECT_NE(row->Edit(), S_OK);
    // The new name must not stay in memory when the table still holds the old one, or the list
    // would show a change that was not stored.
    EXPECT_EQ(U(row->GetLinkName()), U(QStringLiteral("甲")));
    Exec(QStringLiteral("drop trigger NoEdit"));
    WhenDialogShown<TFmCRMRelationShipLinkMan>([&](TFmCRMRelationShipLinkMan* form) {
        form->NameBox()->setText(QStringLiteral("乙"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(row->Edit(), S_OK);
    EXPECT_EQ(U(Value(QStringLiteral("select LinkName from LCustLinkManLog")).toString()), U(QStringLiteral("乙")));
}

// Sets wrong counters on purpose and lets the refresh correct them from the real rows, then asks
// the context menu for the command under four statuses.
TEST_F(RelationshipPlanTest, TheCounterRefreshRecountsAndIsOfferedForPostedPlansOnly)
{
    auto plan = SavedRelationship(custA);
    Sell(custA, 0);
    Sell(custA, 1, -5);
    SavedIntention(custA);
    auto voided = SavedIntention(custA);
    Exec(QStringLiteral("update V_CRMIntention set Status=-5 where IID=%1").arg(G(voided->GetIID())));
    // Written straight to the table, past SaveLinkMan, so no counter moves and the recount has to
    // find the person by itself.
    Insert("LCustLinkManLog", {{"IID", G(NewGUID())}, {"Organ_IID", G(custA)}, {"SN", T("x")}});
    Exec(QStringLiteral("update V_CRMRelationship set TraceCnt=9,IntentionCnt=9,HostCnt=9"));
    ASSERT_EQ(plan->UpdateCounters(), S_OK);
    // The order is contacts, intentions, debts, host checks, hosts. Two intentions and two sales
    // exist, but one of each has status -5, so both come out as 1. All three nines must be gone.
    EXPECT_EQ(U(Value(QStringLiteral("select TraceCnt||'/'||IntentionCnt||'/'||DebtCnt||'/'||HostCheckCnt||'/'||HostCnt from "
                                     "V_CRMRelationship where IID=%1").arg(G(plan->GetIID()))).toString()),
              "1/1/0/0/1");
    // Sets the status in memory and builds a new menu on each call. A menu kept between calls
    // would still hold the command from an earlier status and make the last two checks fail.
    auto offered = [&](int status) {
        plan->SetStatus(status);
        QMenu menu;
        plan->GetContextMenu(menu, nullptr);
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("更新客户关联信息(&E)"))
                return true;
        return false;
    };
    EXPECT_TRUE(offered(0));
    EXPECT_TRUE(offered(1));
    EXPECT_FALSE(offered(-1));
    EXPECT_FALSE(offered(-5));
}

// Asks the plan for its children by name, first as the user who may do everything and at the end
// as the clerk. The plan is saved at 上海分店 so that the clerk can read it at all.
TEST_F(RelationshipPlanTest, PathChildrenFollowTheRightsOfTheirKinds)
{
    auto plan = SavedRelationship(custA, shanghai);
    // The names are matched without regard to case: NEWLEVAL here and LinkManList below are
    // written in lower case in the card's links.
    for (const char* name : {"newlinkman", "NEWLEVAL", "newintention", "newdebt", "newhostcheck"})
        EXPECT_TRUE(query<IActionEvent>(plan->GetChild(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(std::dynamic_pointer_cast<TLinkManList>(plan->GetChild(QStringLiteral("LinkManList"))));
    EXPECT_EQ(plan->GetChild(QStringLiteral("nothing")), nullptr);
    // The customer's debt and host check plans.
    EXPECT_TRUE(std::dynamic_pointer_cast<TCustCRMDebt>(plan->GetChild(QStringLiteral("debt"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<TCustCRMHostcheck>(plan->GetChild(QStringLiteral("hostcheck"))));

    // A plan whose form is cancelled is neither saved nor counted.
    WhenDialogShown<TFmCRMHostCheck>([](TFmCRMHostCheck* form) { form->reject(); });
    EXPECT_NE(plan->NewHostCheck(), S_OK);
    EXPECT_EQ(plan->Record().HostCheckCnt, 0);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from V_CRMHostCheck")).toInt(), 0);

    // The relation-diagram card: its hot areas lead to the customer's lists
    // (the pre-received money's not in this program, whatever an earlier
    // case of the process registered).
    TCustLinkClasses::RegisterSplitAblePreReceived(nullptr);
    QImage canvas(300, 400, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    auto card = std::dynamic_pointer_cast<TCRMRelationshipElement::TClueCard>(plan->GetClueCard());
    ASSERT_TRUE(card);
    card->Draw(painter, QRect(0, 0, 300, 400));
    EXPECT_TRUE(card->ContainsPoint(QPoint(10, 10)));
    const QPoint preReceived = card->PreReceivedArea().center();
    // Kind 2 is the cursor over a hot area and 0 the one elsewhere. A point can lie on the card
    // and still lead nowhere, in which case GetElementAt answers null.
    EXPECT_EQ(card->GetCursorKind(preReceived), 2);
    EXPECT_EQ(card->GetCursorKind(QPoint(1, 1)), 0);
    EXPECT_EQ(card->GetElementAt(QPoint(1, 1)), nullptr);
    // With nothing registered for pre-received money the area still answers an element, one whose
    // type name says 尚未提供, so a click there has something to show.
    auto notThere = query<IElement>(card->GetElementAt(preReceived));
    ASSERT_TRUE(notThere);
    EXPECT_EQ(U(notThere->GetTypeName()), U(QStringLiteral("尚未提供")));
    EXPECT_EQ(card->ReceivableArea().height(), 3 * card->HostCountArea().height());

    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    // Read again under the clerk's login, so the children below are judged by his rights.
    auto mine = ReadRelationship(plan->GetIID());
    ASSERT_TRUE(mine);
    auto page = std::dynamic_pointer_cast<TNowPowserViewElement>(mine->GetChild(QStringLiteral("hostlist")));
    // A kind the user may not see is answered with a page that carries the refusal, not with null.
    // The intention child must not be such a page, which shows that the rights are looked up for
    // each kind separately.
    ASSERT_TRUE(page);
    EXPECT_EQ(U(page->GetMessage()), U(QStringLiteral("无权查看 主机客户合同 类型单据")));
    EXPECT_FALSE(std::dynamic_pointer_cast<TNowPowserViewElement>(mine->GetChild(QStringLiteral("intention"))));
}

// The user gets the same rights on all the kinds involved but is limited to 上海分店. The place of the
// plan is thus what separates the two results: one bar for 北京总店, four for 上海分店.
TEST_F(RelationshipPlanTest, APlanOutsideTheUsersRangeShowsOnlyTheCustomerText)
{
    const QList<std::pair<QUuid, int>> money{{TavKinds::CRMRelationship, 0xFF}, {TavKinds::HostCustAgreement, 0xFF},
                                             {TavKinds::PreReceived, 0xFF},     {TavKinds::HostReceiveMoney, 0xFF},
                                             {TavKinds::HostMortgageAgreement, 0xFF}};
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("money"), money, {shanghai}), S_OK);
    // The plans as they were opened before the user changed.
    auto far = SavedRelationship(custA, beijing);
    auto near = SavedRelationship(custB, shanghai);
    ASSERT_TRUE(LogIn(QStringLiteral("money"), QStringLiteral("pw")));
    // Collects the bars into a new list for each plan. The rights are judged at this call, by the
    // user logged in now, although the plans were loaded by someone else.
    auto bars = [&](const std::shared_ptr<TAdvCRMRelationshipElement>& plan) {
        auto list = std::make_shared<TInterfaceList>();
        plan->GetNavBars(list);
        return Captions(list);
    };
    EXPECT_EQ(bars(far), QStringList{QStringLiteral("客户维护")});
    EXPECT_EQ(bars(near),
              QStringList({QStringLiteral("客户维护"), QStringLiteral("预收余额"), QStringLiteral("总账"), QStringLiteral("应收明细")}));
}

// custA has a valid sale and custB one with status -5. An invalid sale does not count as buying,
// so custB's plan is the one row expected.
TEST_F(RelationshipPlanTest, TheListWithoutAgreementHoldsThePlansOfCustomersWhoBoughtNothing)
{
    Sell(custA, 0);
    Sell(custB, 0, -5);
    auto old = SavedRelationship(custA);
    auto open = SavedRelationship(custB);
    auto manager = Top<IInterface>(TavKinds::CRMRelationship);
    ASSERT_TRUE(manager);
    Ref<IInterface> byPath;
    // Reaches the list by its text path, the kind's id followed by the folder's id in brackets, to
    // show that the list is registered under its kind. The object used further down is made
    // directly.
    ASSERT_EQ(book->GetSyntax(QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::CRMRelationship), GUIDToString(TNoAgreementCRMRelationship::ListIID)), byPath), S_OK);
    EXPECT_TRUE(std::dynamic_pointer_cast<TNoAgreementCRMRelationship>(byPath));
    auto list = std::make_shared<TNoAgreementCRMRelationship>();
    list->SetAccountBook(book);
    EXPECT_EQ(U(list->GetCaption()), U(QStringLiteral("未成交客户关系维护")));
    EXPECT_EQ(list->GetListItemOP().GetSortColumn(), 15);
    EXPECT_EQ(list->GetListItemOP().GetSortOrder(), 2);
    ASSERT_EQ(list->GetReadOp().Synchronize(0, nullptr), S_OK) << conn->GetLastError().toStdString();
    auto rows = list->GetReadOp().GetItems();
    ASSERT_EQ(rows->Count(), 1);
    auto row = std::dynamic_pointer_cast<TAdvCRMRelationshipElement>(rows->Get(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetIID(), open->GetIID());
    ASSERT_EQ(row->GetColumnCount(), 18);
    EXPECT_EQ(U(row->GetColumnCaption(15)), U(QStringLiteral("制单人")));
    for (int c = 0; c < 18; ++c) {
        // Columns 0 to 12 have kind 0 and columns 13 to 17 kind -1. The flags are checked for the
        // first group alone, where column 11 is the one holding a date and time.
        EXPECT_EQ(row->GetColumnKind(c), c < 13 ? 0 : -1) << c;
        if (c < 13) {
            EXPECT_EQ(row->GetColumnFlags(c), c == 11 ? CellBit::DateTime : CellBit::Text) << c;
        }
    }
    EXPECT_EQ(U(row->GetValue(1).toString()), U(QStringLiteral("北京总店")));
    EXPECT_EQ(U(row->GetValue(2).toString()), U(QStringLiteral("李四")));
    // The host column agrees with the filter: the invalid sale leaves all the counts at zero.
    EXPECT_EQ(U(row->GetValue(7).toString()), U(QStringLiteral("0 台=全款0+融资0+分期0")));
    // A search element has no customer behind it. It still shows the scale typed as a condition,
    // while the host count stays empty and does not read as zero.
    TSrchCRMRelationshipElement search;
    search.Record().Scale = QStringLiteral("大中型企业");
    EXPECT_EQ(U(search.GetValue(6).toString()), U(QStringLiteral("大中型企业")));
    EXPECT_EQ(search.GetValue(7).toString(), QString());

    // The kind's list answers a plan it has not loaded, read now.
    Ref<IInterface> found;
    // This plan belongs to custA and is not among the loaded rows, so the answer cannot come from
    // them. The representative's name shows that a full record was read.
    ASSERT_EQ(list->GetElementByIID(old->GetIID(), found), S_OK);
    auto read = std::dynamic_pointer_cast<TCRMRelationshipElement>(found);
    ASSERT_TRUE(read);
    EXPECT_EQ(U(read->Record().Business_Name), U(QStringLiteral("赵销售")));
}

// A picker's typed word shows as the element it found, whether Enter takes
// it or the focus leaves the box.
TEST_F(RelationshipPlanTest, AWordTypedIntoAPickerShowsAsTheElementItFound)
{
    PickTheRowOfTheWord({{QStringLiteral("上海分店"), SalePlace(shanghai)}, {QStringLiteral("李四"), Cust(custB)}});
    auto plan = NewPlan<TAdvCRMRelationshipElement>();
    TFmCRMRelationship form(nullptr);
    ASSERT_EQ(form.ReadFromElement(plan), S_OK);
    form.show();
    // Qt gives the keyboard focus to a box in the active window, and activation arrives as an
    // event. Without these two lines setFocus might not take effect and leaving a box by Tab would
    // not be noticed.
    form.activateWindow();
    QApplication::processEvents();
    // One picker with the word typed, the text expected afterwards and the key that ends the
    // typing: Return takes the word in place, Tab moves the focus away.
    struct Case {
        TElementEdit* box;
        QString typed, shown;
        Qt::Key leave;
    };
    const Case cases[] = {
        {form.SalePlaceEdit(), QStringLiteral("上海"), QStringLiteral("上海分店"), Qt::Key_Return},
        {form.CustEdit(), QStringLiteral("李"), QStringLiteral("李四"), Qt::Key_Tab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.typed));
        c.box->setFocus();
        TypeText(c.box, c.typed);
        QTest::keyClick(c.box, c.leave);
        EXPECT_EQ(U(c.box->text()), U(c.shown));
        // The right text alone could be mere typing; the box must also hold the element, since its
        // id is what the plan stores.
        EXPECT_TRUE(c.box->HasElement());
    }
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("relationship-pickers-typed.png")));
    // "确定" is not pressed, so the form's checks do not run and the empty fields do not matter
    // here. This tests that the picked elements reach the plan as ids.
    ASSERT_EQ(form.WriteToElement(plan), S_OK);
    EXPECT_EQ(plan->Record().SalePlace_IID, shanghai);
    EXPECT_EQ(plan->Record().Cust_IID, custB);
    form.done(QDialog::Rejected);
}
