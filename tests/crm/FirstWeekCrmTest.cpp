// What the CRM forms and cards of a first week left the dealer stuck with:
// the debt log's "我方人员" that took no typing and whose message named a
// "[拜访人]", the host-check plan's "验证" that found the sold host and
// filled nothing, the relationship card's 联系人 row showing the scale, and
// the next contact person starting with the last one's duty.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "core/InterfaceList.h"
#include "core/Program.h"
#include "crm/CrmBookFixture.h"
#include "crm/FmCRMDebtTrace.h"
#include "crm/FmCRMHostCheck.h"
#include "crm/FmCRMRelationShipLinkMan.h"
#include "grid/ElmentListEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "support/TypeText.h"

namespace {

// Opens CRM forms on records of a test book, fills them by clicks and typed text, and checks the
// widgets, the messages and what was stored. A step given to WhenDialogShown is set up before the
// call that opens the form, because that call does not return until the form closes. What such a
// step reads is kept in locals and checked after the call. The element picker is static state of
// the program, so tear-down clears it for the next test.
class FirstWeekCrmTest : public CrmBookFixture {
protected:
    void TearDown() override
    {
        // The picker set below captures a test's locals by reference; left in place, it would
        // outlive them.
        TTindarelProgam::SetElementPicker(nullptr);
        CrmBookFixture::TearDown();
    }
};

}  // namespace

TEST_F(FirstWeekCrmTest, TheDebtLogsOurPeopleAreNamedAndFoundByTyping)
{
    auto plan = SavedDebt(custA);
    QString searched;
    // Answers one link man for whatever word comes, so the count of 1 shows that the answer
    // reached the list, and the recorded word shows what was looked up.
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>&, const QString& word,
                                          const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) -> HResult {
        searched = word;
        elements = std::make_shared<TInterfaceList>();
        elements->Add(book->GetLinkMan(sales));
        return S_OK;
    });
    QString refusal, placeholder;
    int people = 0;
    WhenDialogShown<TFmCRMDebtTrace>([&](TFmCRMDebtTrace* form) {
        form->TypeGroup()->button(1)->click();
        placeholder = form->LinkManList(0)->placeholderText();
        // The list is still empty here, so this click is refused and the form stays open for the
        // typing that follows.
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        refusal = form->LastCheckText();
        // Typing a name into the list looks the link men up with it.
        form->LinkManList(0)->setFocus();
        TypeText(form->LinkManList(0), QStringLiteral("赵"));
        people = form->LinkManList(0)->GetCount();
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("debt-log-our-people.png")));
        form->done(QDialog::Rejected);
    });
    plan->DoTrace();
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("[我方人员]不能为空。"))) << U(refusal);
    EXPECT_TRUE(refusal.contains(QStringLiteral("我方人员+"))) << U(refusal);
    EXPECT_FALSE(refusal.contains(QStringLiteral("拜访人"))) << U(refusal);
    EXPECT_TRUE(placeholder.contains(QStringLiteral("输入姓名"))) << U(placeholder);
    EXPECT_EQ(U(searched), U(QStringLiteral("赵")));
    EXPECT_EQ(people, 1);
}

TEST_F(FirstWeekCrmTest, VerifyingASoldHostFillsItsCustomerAndSalePlace)
{
    auto plan = std::make_shared<TAdvCRMHostCheckElement>();
    plan->SetAccountBook(book);
    TFmCRMHostCheck form(nullptr);
    ASSERT_EQ(form.ReadFromElement(plan), S_OK);
    form.show();
    // Both fields start empty, so what they hold after the click was put there by the
    // verification.
    EXPECT_FALSE(form.SalePlaceEdit()->HasElement());
    EXPECT_FALSE(form.CustEdit()->HasElement());
    ChooseRowIID(form.ModelBox(), model);
    form.SerialBox()->setText(QStringLiteral("SOLD-1"));
    // Cleared so that the last message is the click's own; last() needs a list that is not empty,
    // hence the ASSERT.
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("该主机信息正确")));
    EXPECT_EQ(form.SalePlaceEdit()->GetElementIID(), beijing);
    EXPECT_EQ(form.CustEdit()->GetElementIID(), custA);
    EXPECT_EQ(U(form.PhoneBox(form.CustPage())->text()), "010-1234");
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("host-check-verified.png")));
    form.done(QDialog::Rejected);
}

TEST_F(FirstWeekCrmTest, TheRelationshipCardCountsItsContactPersonsAndTheNextOneStartsWithoutTheLastOnesDuty)
{
    auto plan = SavedRelationship(custA);
    QString secondDuty, secondName;
    WhenDialogShown<TFmCRMRelationShipLinkMan>([&](TFmCRMRelationShipLinkMan* form) {
        // The step for the second form is set up while the first is still open: with the continue
        // box checked, the OK click below opens the next form before it returns.
        WhenDialogShown<TFmCRMRelationShipLinkMan>([&](TFmCRMRelationShipLinkMan* second) {
            secondDuty = second->DutiesBox()->currentText();
            secondName = second->NameBox()->text();
            second->done(QDialog::Rejected);
        });
        form->NameBox()->setText(QStringLiteral("甲"));
        form->DutiesBox()->setCurrentText(QStringLiteral("总经理"));
        form->ContinueBox()->setChecked(true);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(plan->AddLinkMan(), S_OK);
    EXPECT_TRUE(secondName.isEmpty());
    EXPECT_TRUE(secondDuty.isEmpty()) << "the duty is the last person's own: " << U(secondDuty);
    // The query needs no condition, as the second form was rejected and the first person is the
    // one stored.
    EXPECT_EQ(U(Value(QStringLiteral("select Duties from LCustLinkManLog")).toString()), U(QStringLiteral("总经理")));

    QVariant card;
    plan->GetViewData(card);
    QTextDocument shown;
    // The card is HTML; as plain text, the words are found even where tags stand between them.
    shown.setHtml(card.toString());
    const QString text = shown.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("1 人"))) << U(text);
    EXPECT_TRUE(text.contains(QStringLiteral("公路 个体企业 土方"))) << U(text);
}
