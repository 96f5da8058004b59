// The advance repayment form's verify button on a host with a mortgage
// agreement: the form takes the agreement's sale place, and its customer
// while none is chosen, and shows what the host's advances still owe. And
// the form takes amounts above zero only.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "sales/FmHostLeasingReceived.h"
#include "sales/HostLeasingReceivedConvert.h"
#include "sales/MoneyInRegistration.h"
#include "sales/SalesRegistration.h"
#include "support/FormChecks.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "MortgageFixture.h"

namespace {

// Drives the advance repayment form through its own widgets, with the outcome read from the
// message list, the pickers and the form's last check. A test first stores the host, with or
// without a mortgage agreement, then opens a form, fills it from a blank element, enters values
// and clicks verify or OK. Blank makes that element on the fixture's book without saving it. The
// serial typed into the form has to be the one the host was received under, since model and serial
// are how the form is told which host is meant.
class RepaymentVerifyTest : public MortgageMoneyFixture {
protected:
    Ref<IInterface> Blank()
    {
        THostLeasingReceivedConvert convert(book);
        return convert.CreateNew();
    }
};

TEST_F(RepaymentVerifyTest, VerifyTakesTheMortgageAgreementsSalePlaceAndItsCustomerWhileNoneIsChosen)
{
    const QUuid host = Receive(QStringLiteral("MV-1"));
    auto agreement = NewAgreement(host);
    // Differs from the salePlace picked in the form below, so finding salePlace2 there afterwards
    // proves that the verify replaced the choice.
    agreement->Record().SalePlace_IID = salePlace2;
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    struct Case {
        const char* what;
        QUuid chosenCust;  // the customer picked before the verify; null: none
        QUuid expectedCust;
    } cases[] = {
        {"no customer yet: the agreement's", QUuid(), person},
        {"a customer chosen stays", company, company},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case keeps a customer taken over in one case from counting as chosen
        // in the next.
        TFmHostLeasingReceived form(nullptr);
        ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
        form.show();
        form.SalePlaceBox()->Choose(salePlace);
        if (!c.chosenCust.isNull())
            form.CustomerBox()->SetElement(book->GetCust(c.chosenCust));
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        form.SerialBox()->setText(QStringLiteral("MV-1"));
        // Emptied just before the click, so the single message counted next can only come from the
        // verify.
        messages.clear();
        QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
        // Fatal on purpose: the next line reads messages[0].
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(U(messages[0].text), U(QStringLiteral("该主机信息正确")));
        EXPECT_EQ(form.SalePlaceBox()->ChosenIID(), salePlace2) << "the agreement's sale place";
        auto cust = query<IUniqueObject>(form.CustomerBox()->Element());
        ASSERT_TRUE(cust);
        // In the second case the form holds company while the agreement names person, so a verify
        // that overwrote the customer would show here.
        EXPECT_EQ(cust->GetIID(), c.expectedCust);
        // No deduction is saved for this host, so no advance has been made for it and nothing is
        // owed.
        EXPECT_EQ(U(form.AdvanceBox()->text()), "0");
        SaveScreenshot(form, QStringLiteral("FmHostLeasingReceived-verified.png"));
    }

    // A host without a mortgage agreement leaves the pickers as they are.
    Receive(QStringLiteral("MV-2"));
    TFmHostLeasingReceived form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    form.SalePlaceBox()->Choose(salePlace);
    form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
    form.SerialBox()->setText(QStringLiteral("MV-2"));
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    // Only the count is checked here; what matters for this host is that both pickers keep their
    // state.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(form.SalePlaceBox()->ChosenIID(), salePlace);
    EXPECT_FALSE(form.CustomerBox()->HasElement());
}

TEST_F(RepaymentVerifyTest, TheChecksOfOkComeInOrderTheSummaryBeforeTheAccount)
{
    Financed(QStringLiteral("MV-4"));
    TFmHostLeasingReceived form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    // The title shared by the number, sale place, customer and account checks; the summary and the
    // amount have titles of their own.
    const QString required = QStringLiteral("必录项");
    // The steps build on one form, so their order matters: each action supplies what the step
    // before complained about, and the next missing field is reported. After the customer is set
    // both summary and account are missing, and the summary's title is expected, which fixes the
    // order of those two.
    const TFormCheck cases[] = {
        {"no number", [&] { form.NumberBox()->clear(); }, required,
         QStringLiteral("[单据编号]不能为空。\r\n点击 单据编号>> 标签按钮可自动生成编号。")},
        {"no sale place", [&] { form.NumberBox()->setText(QStringLiteral("HK-9")); }, required,
         QStringLiteral("[销售网点]不能为空。\r\n点击 销售网点... 标签按钮可进行选择输入。")},
        {"no customer", [&] { form.SalePlaceBox()->Choose(salePlace); }, required, QStringLiteral("[客户]不能为空。")},
        {"no summary and no account", [&] { form.CustomerBox()->SetElement(book->GetCust(person)); },
         QStringLiteral("用途 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项")},
        {"no account", [&] { form.SummaryBox()->setText(QStringLiteral("还垫款")); }, required,
         QStringLiteral("[资金账户]不能为空。")},
        {"no amount", [&] { form.AccountBox()->Choose(account); }, QStringLiteral("金额 不是合法的数值。"),
         QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0")},
    };
    ExpectChecksInOrder(form, cases);
    SaveScreenshot(form, QStringLiteral("FmHostLeasingReceived-checks.png"));
}

TEST_F(RepaymentVerifyTest, TheRepaymentIsAboveZeroAndNotPastTenMillion)
{
    Financed(QStringLiteral("MV-3"));
    struct Case {
        // The typed texts probe the edges: zero, a negative, a number with a letter after it,
        // which must not be read as 5, and 10000000.0001, just past the limit.
        const char* typed;
        bool accepted;
        QString title;
    } cases[] = {
        {"0", false, QStringLiteral("金额 不是合法的数值。")},
        {"-5", false, QStringLiteral("金额 不是合法的数值。")},
        {"5a", false, QStringLiteral("金额 不是合法的数值。")},
        {"10000000.0001", false, QStringLiteral("为限制误录,金额 金额不能大于1000万。")},
        {"5", true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TFmHostLeasingReceived form(nullptr);
        ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
        form.show();
        // All the other fields get valid values, so the amount is the one thing OK can refuse.
        form.NumberBox()->setText(QStringLiteral("HK-1"));
        form.DateBox()->setDate(QDate(2024, 6, 17));
        form.SalePlaceBox()->Choose(salePlace);
        form.CustomerBox()->SetElement(book->GetCust(person));
        form.AccountBox()->Choose(account);
        form.SummaryBox()->setText(QStringLiteral("还垫款"));
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        form.SerialBox()->setText(QStringLiteral("MV-3"));
        form.AmountBox()->setText(QString::fromLatin1(c.typed));
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        // An accepted repayment closes the form and a refused one leaves it open, so visibility is
        // the opposite of accepted.
        EXPECT_EQ(form.isVisible(), !c.accepted) << U(form.LastCheckTitle()) << U(form.LastCheckText());
        // For the accepted amount the expected title is empty, meaning no check complained.
        EXPECT_EQ(U(form.LastCheckTitle()), U(c.title));
    }
}

} // namespace
