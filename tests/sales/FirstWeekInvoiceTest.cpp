// The invoice issued as a dealer met it in a first week: "验证该主机的合法性"
// put the agreement's price, which includes the tax, into "不含税价", and
// "价税合计" showed a number without its unit beside boxes in 万元.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "sales/FmHostInVocieOut.h"
#include "sales/HostInVocieOutConvert.h"
#include "sales/MoneyInFixture.h"
#include "support/Screenshot.h"

namespace {

class FirstWeekInvoiceTest : public MoneyInFixture {};

}  // namespace

TEST_F(FirstWeekInvoiceTest, VerifyingTheHostSplitsTheAgreementsPriceIntoPriceAndTaxWithTheUnitsShown)
{
    const struct Case {
        const char* serial;
        const char* typedTax;  // "" when the user typed none
        Currency price, tax;
    } cases[] = {
        // 300,000 with tax: 265,486.73 without it at 13%, the rest the tax.
        {"FP-31", "", Currency::FromRaw(2654867300), Currency::FromRaw(345132700)},
        // A tax the user typed first is kept; the price is the rest.
        {"FP-32", "3", Currency::FromInt(270000), Currency::FromInt(30000)},
        // A typed tax above the agreement's price would leave a price below
        // zero, and one above the price it leaves would be refused: the
        // value-added tax is proposed instead.
        {"FP-33", "40", Currency::FromRaw(2654867300), Currency::FromRaw(345132700)},
        {"FP-34", "20", Currency::FromRaw(2654867300), Currency::FromRaw(345132700)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        const QUuid host = Receive(QLatin1String(c.serial));
        Agree(host, Currency::FromInt(300000), Currency(), QDateTime(QDate(2024, 7, 1), QTime()));
        THostInVocieOutConvert convert(book);
        TFmHostInVocieOut form(nullptr);
        ASSERT_EQ(form.ReadFromElement(convert.CreateNew()), S_OK);
        form.show();
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        form.SerialBox()->setText(QLatin1String(c.serial));
        if (*c.typedTax)
            form.TaxBox()->setText(QLatin1String(c.typedTax));
        QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
        EXPECT_EQ(form.PriceBox()->Value(), c.price);
        EXPECT_EQ(form.TaxBox()->Value(), c.tax);
        EXPECT_EQ(form.TotalBox()->Value(), Currency::FromInt(300000)) << "the total is the agreement's price";
        EXPECT_TRUE(form.TotalBox()->ShowMoneyUnit()) << "价税合计 carries its unit like the boxes it adds";
        EXPECT_EQ(form.TotalBox()->MoneyUnit(), form.PriceBox()->MoneyUnit());
        if (!*c.typedTax) {
            EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("invoice-out-verified-split.png")));
        }
        form.done(QDialog::Rejected);
    }
}
