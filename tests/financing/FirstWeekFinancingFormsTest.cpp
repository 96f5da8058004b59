// The financing forms as a dealer met them in a first week: the deduction
// form's "付款客户" showed the end of a long customer name (":海宏达…"), and
// "月均还款" stood in 元 without a word beside boxes in 万元.
#include <QLineEdit>
#include <QTest>

#include "financing/FmHostMortgageAgreement.h"
#include "financing/FmHostMortgageReceiveMoney.h"
#include "financing/MortgageFixture.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

// Adds nothing to the mortgage fixture; it gives these tests a group name of their own.
class FirstWeekFinancingFormsTest : public MortgageFixture {};

}  // namespace

TEST_F(FirstWeekFinancingFormsTest, TheDeductionFormShowsTheWholeCustomerName)
{
    const QString name = QStringLiteral("海宏达工程机械设备租赁有限公司北京第二分公司");
    // The customer is renamed before the host is financed and the deduction prepared, so both are
    // made with the long name already in the book.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update ECust set CustomerName=%1 where IID=%2")
                                         .arg(conn->QuotedStr(name), conn->GuidToSql(person))),
              S_OK);
    const QUuid host = Financed(QStringLiteral("F-31"));
    TFmHostMortgageReceiveMoney form(nullptr);
    ASSERT_EQ(form.ReadFromElement(NextDeduction(host)), S_OK);
    form.show();
    // Lets the pending show and layout events run, since the width measured below is only
    // meaningful once the form is laid out.
    QApplication::processEvents();
    QLineEdit* box = form.CustomerBox();
    // Fatal, because measuring the width of a box that lacks the name would prove nothing.
    ASSERT_TRUE(box->text().contains(name)) << U(box->text());
    // A line edit scrolls to keep its cursor in view, so a cursor at the end of a text that is too
    // long shows only the tail.
    EXPECT_EQ(box->cursorPosition(), 0) << "the name is read from its start";
    EXPECT_GE(box->contentsRect().width(), box->fontMetrics().horizontalAdvance(box->text())) << "and whole";
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("deduction-whole-customer.png")));
    form.done(QDialog::Rejected);
}

TEST_F(FirstWeekFinancingFormsTest, TheMonthlyPaymentShowsItsUnitBesideTheBoxesInTenThousands)
{
    THostMortgageAgreementConvert convert(book);
    TFmHostMortgageAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(convert.CreateNew()), S_OK);
    form.show();
    // The first three amounts are shown in units of ten thousand and the monthly payment in the
    // default unit; the difference is intended, so what is held here is that each box shows its
    // unit.
    const struct Case {
        const char* box;
        TMoneyEdit* edit;
        TMoneyUnit unit;
    } cases[] = {
        {"车价", form.PriceBox(), Mu_Ten_thousand},
        {"首付", form.InitPayMentBox(), Mu_Ten_thousand},
        {"贷款金额", form.LoanBox(), Mu_Ten_thousand},
        {"月均还款", form.PaymentBox(), Mu_Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_TRUE(c.edit->ShowMoneyUnit()) << "every amount says its unit";
        EXPECT_EQ(c.edit->MoneyUnit(), c.unit);
    }
    // 257496585 raw is 25749.6585, an amount with all four decimals used, which gives the
    // screenshot a long number next to the unit.
    form.PaymentBox()->SetValue(Currency::FromRaw(257496585));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("mortgage-payment-unit.png")));
    form.done(QDialog::Rejected);
}
