// The invoice issued on a real book and through its form: one live invoice
// per host (the form refuses a second one and the data base too), the red
// reversal once only and what its copy holds, a total that must be above 0,
// a tax not above the price without tax, and the buyer's name on the card.
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "sales/FmHostInVocieOut.h"
#include "sales/MoneyInFixture.h"
#include "support/Screenshot.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Amounts appear here in two scales. Money() takes the plain amount, while the price and tax boxes
// of the form work in 万, so "1" typed into a box stands for Money(10000).
class HostInVocieOutTest : public MoneyInFormFixture {
protected:
    // Status 0 and 1 count as live. A reversed invoice (-3) and its red copy (-4) both fall
    // outside, so the result drops to 0 once an invoice has been reversed.
    int LiveInvoicesOf(const QUuid& host)
    {
        return CountRows(QStringLiteral("V_HostInVocieOut where Status in (0,1) and Host_IID=") + conn->GuidToSql(host));
    }
    // What a user fills in for an invoice of the host at the first sale place.
    void FillIn(TFmHostInVocieOut& form, const QString& serial, const QString& price, const QString& tax)
    {
        // No host is passed to the form. The model and serial set below are what it has to find
        // the host by, so a test must receive a host with that serial first.
        form.NumberBox()->setText(QStringLiteral("FP-9"));
        form.SalePlaceBox()->Choose(salePlace);
        form.CustomerBox()->setFocus();
        TypeText(form.CustomerBox(), QStringLiteral("张三"));
        // Return takes the typed customer. Text set without this key would not exercise the step
        // that also fills the buyer boxes, which the second test checks right after this helper.
        QTest::keyClick(form.CustomerBox(), Qt::Key_Return);
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        form.SerialBox()->setText(serial);
        form.PriceBox()->setText(price);
        form.TaxBox()->setText(tax);
    }
};

// Follows one host through the whole cycle: a live invoice, a refused second one, the reversal, a
// repeated reversal without effect, and then a new invoice. The steps build on each other's stored
// rows, so their order matters.
TEST_F(HostInVocieOutTest, TheRedReversalRunsOnceAndFreesTheHostForANewInvoice)
{
    const QUuid host = Receive(QStringLiteral("FP-1"));
    // The operation time is fixed before the red copy is made, because the copy's date is compared
    // with this day below.
    dated->SetOpNow(QDate(2024, 7, 1));
    auto invoice = NewInvoice(host, Money(100000), Money(13000));
    ASSERT_EQ(invoice->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(invoice->GetTotal(), Money(113000));
    EXPECT_EQ(U(invoice->GetHint()), U(QStringLiteral("价税合计 11.3万 \r\n价 10万 + 税 1.3万")));
    // Price 1 with tax 0 keeps the price and tax rules, so the live invoice already stored for the
    // host is what makes this save fail.
    EXPECT_NE(NewInvoice(host, Money(1), Money(0))->GetSQLVoucherOP().Save(), S_OK) << "the data base keeps one live invoice";
    // The copy is a document of its own with a new IID. It keeps the serial number of the original
    // and negates both amounts, so the two cancel out: 100000 + 13000 against -100000 - 13000.
    auto copy = invoice->MakeRedCopy();
    EXPECT_NE(copy->GetIID(), invoice->GetIID());
    EXPECT_EQ(copy->GetStatus(), -4);
    EXPECT_EQ(copy->Record().PurePrice, -Money(100000));
    EXPECT_EQ(copy->Record().Tax, -Money(13000));
    EXPECT_EQ(copy->GetVrDate().date(), QDate(2024, 7, 1));
    EXPECT_EQ(U(copy->GetComments()), U(QStringLiteral("红字反冲")));
    EXPECT_EQ(U(copy->GetSN()), U(invoice->GetSN()));

    // The reversal runs on an element read back from the data base, not on the one that was just
    // saved.
    auto read = ReadInvoice(invoice->GetIID());
    ASSERT_EQ(read->GetSQLVoucherOP().Red(true), S_OK) << U(conn->GetLastError());
    // A reversal leaves two rows behind: the original turned to -3 and one new row at -4 with the
    // negated price.
    EXPECT_EQ(ReadInvoice(invoice->GetIID())->GetStatus(), -3);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostInVocieOut where Status=-4")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select PurePrice from V_HostInVocieOut where Status=-4")).toDouble(), -100000.0);
    // A stale copy of the invoice reversed a second time inserts nothing.
    read->Prem().Status = 0;
    auto conn2 = read->GetDataConn();
    // The element in memory claims status 0 again, so the guard against a second red row must sit
    // in the SQL batch itself. The batch still returns S_OK; the unchanged row count is what shows
    // that nothing was inserted.
    EXPECT_EQ(Fixture(conn2)->ExecuteBatch(read->GetRedSql()), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostInVocieOut where Status=-4")), 1) << "red reversal once only";
    EXPECT_EQ(LiveInvoicesOf(host), 0);
    ASSERT_EQ(NewInvoice(host, Money(90000), Money(11700))->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(LiveInvoicesOf(host), 1);
}

// Three forms are tried on one host. The first is corrected and saved, and the other two depend on
// the invoice it leaves behind.
TEST_F(HostInVocieOutTest, TheFormRefusesASecondInvoiceAZeroTotalAndASalePlaceOutsideTheRange)
{
    const QUuid host = Receive(QStringLiteral("FP-2"));
    THostInVocieOutConvert convert(book);
    TFmHostInVocieOut form(nullptr);
    auto blank = convert.CreateNew();
    ASSERT_EQ(form.ReadFromElement(blank), S_OK);
    form.show();
    // 0.01万 and -0.01万 are 100 and -100, which add up to 0. The total box then stays empty instead
    // of showing a zero.
    FillIn(form, QStringLiteral("FP-2"), QStringLiteral("0.01"), QStringLiteral("-0.01"));
    EXPECT_EQ(U(form.BuyerBox(0)->text()), U(QStringLiteral("张三"))) << "taking the customer fills the buyer";
    EXPECT_EQ(U(form.BuyerBox(2)->text()), U(QStringLiteral("济南市")));
    EXPECT_EQ(U(form.TotalBox()->text()), "");
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible()) << "price 100 with tax -100 is refused";
    EXPECT_EQ(U(form.LastCheckTitle()), U(QStringLiteral("不含税价 不是合法的数值。")));
    // The refused form stays open and is corrected in place: 1万 + 0.14万 gives 1.14万, which is the
    // Money(11400) checked after the form is written back.
    form.PriceBox()->setText(QStringLiteral("1"));
    form.TaxBox()->setText(QStringLiteral("0.14"));
    EXPECT_EQ(U(form.TotalBox()->text()), "1.14");
    SaveScreenshot(form, QStringLiteral("FmHostInVocieOut.png"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible()) << U(form.LastCheckTitle()) << U(form.LastCheckText());
    // Pressing OK only closes the form. The entries reach the element here, and the row is stored
    // by the separate Save below.
    ASSERT_EQ(form.WriteToElement(blank), S_OK);
    auto invoice = std::dynamic_pointer_cast<THostInVocieOutElement>(blank);
    // The form was never given this IID; it resolved the host from the model and serial typed in.
    EXPECT_EQ(invoice->Record().Host_IID, host);
    EXPECT_EQ(invoice->GetTotal(), Money(11400));
    ASSERT_EQ(invoice->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());

    TFmHostInVocieOut second(nullptr);
    ASSERT_EQ(second.ReadFromElement(convert.CreateNew()), S_OK);
    second.show();
    // The amounts are valid this time, so the refusal comes from the host's existing invoice. The
    // message names the host by model and serial.
    FillIn(second, QStringLiteral("FP-2"), QStringLiteral("1"), QStringLiteral("0"));
    QTest::mouseClick(second.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(U(second.LastCheckTitle()), U(QStringLiteral("确认主机信息")));
    EXPECT_EQ(U(second.LastCheckText()), U(QStringLiteral("系统发现该主机SD16 FP-2已开主机发票。\r\n\r\n")));

    // The new user has rights on this kind of document but only for the second sale place, while
    // FillIn chooses the first. The login has to come before the form is built and checked.
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("limited"), {{TavKinds::HostInVocieOut, 0xFF}}, {salePlace2}), S_OK);
    ASSERT_TRUE(LogIn(QStringLiteral("limited"), QStringLiteral("pw")));
    TFmHostInVocieOut outside(nullptr);
    ASSERT_EQ(outside.ReadFromElement(convert.CreateNew()), S_OK);
    outside.show();
    FillIn(outside, QStringLiteral("FP-2"), QStringLiteral("1"), QStringLiteral("0"));
    QTest::mouseClick(outside.OkButton(), Qt::LeftButton);
    // The host still has its live invoice, yet the sale place refusal is the one reported, so that
    // check takes precedence over the one for a second invoice.
    EXPECT_EQ(U(outside.LastCheckTitle()), U(QStringLiteral("权限不足")));
    EXPECT_EQ(U(outside.LastCheckText()), U(QStringLiteral("无权录入 '一号库' 的相关单据。")));
}

// The total is positive in both refused attempts, so a check of the total alone would let them
// through. The price without tax needs its own bound, in the form and in the save.
TEST_F(HostInVocieOutTest, APriceWithoutTaxBelowZeroIsRefusedByTheFormAndByTheSave)
{
    const QUuid host = Receive(QStringLiteral("FP-4"));
    THostInVocieOutConvert convert(book);
    TFmHostInVocieOut form(nullptr);
    auto blank = convert.CreateNew();
    ASSERT_EQ(form.ReadFromElement(blank), S_OK);
    form.show();
    // A tax of 40万 on a total of 30万.
    FillIn(form, QStringLiteral("FP-4"), QStringLiteral("-10"), QStringLiteral("40"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(U(form.LastCheckTitle()), U(QStringLiteral("不含税价 不是合法的数值。")));
    EXPECT_EQ(U(form.LastCheckText()), U(QStringLiteral("\r\n\r\n提示:在本系统中,不含税价>0,税金不能大于价税合计")));
    // 26万 + 4万 gives the same total of 30万 as the refused -10万 + 40万; only the split differs, and
    // it passes.
    form.PriceBox()->setText(QStringLiteral("26"));
    form.TaxBox()->setText(QStringLiteral("4"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible()) << U(form.LastCheckTitle());

    // This element bypasses the form. The accepted form above was never written back or saved, so
    // the count of live invoices at the end must still be 0.
    auto invoice = NewInvoice(host, -Money(100000), Money(400000));
    EXPECT_NE(invoice->GetSQLVoucherOP().Save(true), S_OK) << "the save holds the same bound";
    // The reason is fetched through a new GetSQLVoucherOP() call, so the refusal has to outlive
    // the Save call that produced it.
    EXPECT_EQ(U(invoice->GetSQLVoucherOP().RuleRefusal().Title), U(QStringLiteral("不含税价 不是合法的数值。")));
    EXPECT_EQ(LiveInvoicesOf(host), 0);
}

// "验证该主机的合法性" splits the agreement's 48万 into 42.477876万 and
// 5.522124万; a tax then typed above the price without tax (58万) is refused
// at the tax box, and a tax equal to the price passes. The save refuses such
// a tax from anywhere: the same bound is the kind's.
TEST_F(HostInVocieOutTest, ATaxAboveThePriceWithoutTaxIsRefusedByTheFormAndByTheSave)
{
    const QUuid host = Receive(QStringLiteral("FP-5"));
    // The agreement supplies the amount that the verify button splits later, so it must exist
    // before that click.
    Agree(host, Money(480000), Currency(), At(7, 1));
    THostInVocieOutConvert convert(book);
    TFmHostInVocieOut form(nullptr);
    auto blank = convert.CreateNew();
    ASSERT_EQ(form.ReadFromElement(blank), S_OK);
    form.show();
    form.activateWindow();
    // A widget reports keyboard focus only while its window is active. Without this wait the
    // hasFocus() check on the tax box could fail for reasons unrelated to the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.NumberBox()->setText(QStringLiteral("FP-50"));
    form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
    form.SerialBox()->setText(QStringLiteral("FP-5"));
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    // Raw values carry four decimals, so 4247787600 is 424778.76. With the tax of 55221.24 it adds
    // up to exactly 480000, leaving no rounding remainder.
    const Currency price = Currency::FromRaw(4247787600);
    ASSERT_EQ(form.PriceBox()->Value(), price);
    ASSERT_EQ(form.TaxBox()->Value(), Currency::FromRaw(552212400));
    form.TaxBox()->setFocus();
    // The verified tax is removed first, because typed keys would otherwise be added to the text
    // already in the box.
    form.TaxBox()->clear();
    TypeText(form.TaxBox(), QStringLiteral("58"));
    ASSERT_EQ(form.TaxBox()->Value(), Money(580000));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(U(form.LastCheckTitle()), U(QStringLiteral("税金 不是合法的数值。")));
    EXPECT_EQ(U(form.LastCheckText()), U(QStringLiteral("\r\n\r\n提示:在本系统中,税金不能大于不含税价")));
    EXPECT_TRUE(form.TaxBox()->hasFocus()) << "the balloon is at the tax";
    SaveScreenshot(form, QStringLiteral("FmHostInVocieOut-tax-above-price.png"));
    EXPECT_EQ(LiveInvoicesOf(host), 0);

    // Written past the form: refused by the save, nothing stored; a tax
    // equal to the price is not above it.
    const struct Case {
        Currency price, tax;
        bool saved;
    } cases[] = {{price, Money(580000), false}, {Money(100000), Money(100000) + Currency::FromRaw(1), false},
                 {Money(100000), Money(100000), true}};
    // The accepted case must stay last: once it is stored the host has a live invoice, and the
    // zero count expected of the refused cases would no longer hold. The middle case exceeds the
    // price by one raw unit, 0.0001, the smallest step a Currency can hold.
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.tax.ToPlainString()));
        auto invoice = NewInvoice(host, c.price, c.tax);
        // The result is kept so that the save runs once per case; the comparison and the refusal
        // checks below all refer to that single attempt.
        const HResult saved = invoice->GetSQLVoucherOP().Save(true);
        EXPECT_EQ(saved == S_OK, c.saved) << U(conn->GetLastError());
        EXPECT_EQ(LiveInvoicesOf(host), c.saved ? 1 : 0);
        if (!c.saved) {
            EXPECT_EQ(U(invoice->GetSQLVoucherOP().RuleRefusal().Title), U(QStringLiteral("税金 不是合法的数值。")));
            EXPECT_EQ(U(invoice->GetSQLVoucherOP().RuleRefusal().Text), U(QStringLiteral("\r\n\r\n提示:在本系统中,税金不能大于不含税价")));
        }
    }

    // The form lets the tax equal to the price through as well (another host).
    Receive(QStringLiteral("FP-6"));
    // FP-5 now has a live invoice and would be refused for that reason, hence the fresh host FP-6.
    TFmHostInVocieOut equal(nullptr);
    ASSERT_EQ(equal.ReadFromElement(convert.CreateNew()), S_OK);
    equal.show();
    FillIn(equal, QStringLiteral("FP-6"), QStringLiteral("10"), QStringLiteral("10"));
    QTest::mouseClick(equal.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(equal.isVisible()) << U(equal.LastCheckTitle()) << U(equal.LastCheckText());
}

TEST_F(HostInVocieOutTest, TheCardShowsABuyerNameThatDiffersFromTheCustomersBesideIt)
{
    const QUuid host = Receive(QStringLiteral("FP-3"));
    auto invoice = NewInvoice(host, Money(100), Money(17));
    // The angle brackets show that the card escapes the name as HTML: < and > must come out as
    // &lt; and &gt;. The name also differs from the customer's, which is why the card adds it in
    // brackets.
    invoice->Record().Cust_Name = QStringLiteral("张三<公司>");
    invoice->Record().InvoiceType = 2;
    ASSERT_EQ(invoice->GetSQLVoucherOP().Save(), S_OK);
    auto read = ReadInvoice(invoice->GetIID());
    const QStringList card = read->CardValues();
    ASSERT_EQ(card.size(), 14);
    EXPECT_TRUE(card[5].endsWith(QStringLiteral("(张三&lt;公司&gt;)"))) << U(card[5]);
    // The card puts the total first and its parts in brackets, 100 + 17 = 117. Small amounts are
    // shown plainly, without 万.
    EXPECT_EQ(U(card[11]), U(QStringLiteral("117(价 100 + 税 17)")));
    EXPECT_EQ(U(card[12]), U(QStringLiteral("机动车发票")));
    ASSERT_EQ(read->GetOwnColumnCount(), 15);
    EXPECT_EQ(U(read->GetOwnColumnValue(7).toString()), U(QStringLiteral("机动车发票")));
    EXPECT_EQ(read->GetOwnColumnValue(4).value<Currency>(), Money(117));
    EXPECT_TRUE(read->GetSelectSql().startsWith(QStringLiteral("select IID,"))) << "the SQLite text reads one row by its key";
    // The status is an argument, so the actions of both live statuses can be asked of one element,
    // whatever its own status is.
    EXPECT_EQ(read->GetActionsOfStatus(0), 42);
    EXPECT_EQ(read->GetActionsOfStatus(1), 48);
}

} // namespace
