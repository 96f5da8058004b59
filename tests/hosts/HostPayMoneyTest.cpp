// The payment to the provider on a real book: what it stores and reads
// back, an edit that writes the four pay columns together, the status its
// invalidation gives, its card, list rows and search row, what "应付余额"
// says of the host's agreement, and its form driven as a user would.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/FormatRoutines.h"
#include "grid/MoneyEdit.h"
#include "hosts/Adv1HostPayMoneyElement.h"
#include "hosts/FmHostPayMoney.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostPayMoneyConvert.h"
#include "hosts/PayStylePages.h"
#include "hosts/ProviderFixture.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"

namespace {

// Drives the payment voucher through saving, editing, posting and voiding on a real book, then
// through its form. The tests take hosts, payments and agreements from the fixture, save through
// GetSQLVoucherOP and load the payment again with ReadPayment where they judge what the tables
// hold rather than what the saved object still carries. The form tests go the same way from the
// user's end: ReadFromElement fills the boxes, clicks and typing work on them, and WriteToElement
// has to run before Save, or the boxes' values never reach the table.
class HostPayMoneyTest : public ProviderFixture {
protected:
    // Loads the payment through a new converter on the same book, so the result shares nothing
    // with the object a test has just saved. The cast gives null when the voucher that comes back
    // is not of this class.
    std::shared_ptr<TAdvHostPayMoneyElement> ReadPayment(const QUuid& iid)
    {
        THostPayMoneyConvert convert(book);
        return std::dynamic_pointer_cast<TAdvHostPayMoneyElement>(convert.CreateVoucher(iid));
    }
};

// Runs two rounds of save and reload. The first shows that every given value survives, the second
// that the update writes the pay style, its index and both bill dates while leaving the amount
// alone.
TEST_F(HostPayMoneyTest, APaymentStoresWhatItWasGivenAndAnEditWritesTheFourPayColumnsTogether)
{
    const QUuid host = Receive(QStringLiteral("FK'1"));
    auto payment = NewPayment(host, Money(5000), QStringLiteral("运费"));
    payment->Prem().Status = -1;  // a draft, the only payment an edit reaches
    // The apostrophe would end the SQL string early if the save did not quote it, as would the one
    // in the host's number above.
    payment->Record().BankdraftSN = QStringLiteral("P'01");
    ASSERT_EQ(payment->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
    auto read = ReadPayment(payment->GetIID());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Record().Amount, Money(5000));
    EXPECT_EQ(U(read->Record().UseFor), U(QStringLiteral("运费")));
    EXPECT_EQ(U(read->Record().BankdraftSN), "P'01");
    EXPECT_EQ(read->Record().CapitalAccount_IID, account);
    EXPECT_EQ(U(read->GetHint()), U(QStringLiteral("金额:5,000")));
    EXPECT_EQ(read->GetSum(), Money(5000));
    EXPECT_EQ(read->GetActionsOfStatus(-1), 69);
    EXPECT_FALSE(read->Record().AcceptDateFrom.isValid()) << "a cash payment has no bill dates";
    // No where clause is needed, since this test saves a single payment. The column has to be null
    // in the table itself, not merely read back as an invalid date.
    EXPECT_TRUE(Scalar(QStringLiteral("select AcceptDateToo from V_HostPayMoney")).isNull());
    // All four pay columns change before one save. A bill style stored without its two dates would
    // leave PayStyleText below nothing to put between the brackets.
    read->Record().PayStyle = QStringLiteral("承兑汇票");
    read->Record().PayStyleEx = 1;
    read->Record().AcceptDateFrom = Day(2024, 2, 1);
    read->Record().AcceptDateToo = Day(2024, 8, 1);
    read->Record().Amount = Money(9);  // not among what an edit may change
    ASSERT_EQ(read->GetSQLVoucherOP().Save(), S_OK);
    // Loaded anew because the edited object still holds 9 as its amount. Only the stored row can
    // show that the update left 5000 in place.
    auto again = ReadPayment(payment->GetIID());
    EXPECT_EQ(again->Record().PayStyleEx, 1);
    EXPECT_EQ(again->Record().AcceptDateFrom, Day(2024, 2, 1));
    EXPECT_EQ(again->Record().AcceptDateToo, Day(2024, 8, 1));
    EXPECT_EQ(again->Record().Amount, Money(5000));
    EXPECT_EQ(U(again->PayStyleText()), U(QStringLiteral("承兑汇票(%1-%2)")
                                              .arg(ShortDateText(QDate(2024, 2, 1)), ShortDateText(QDate(2024, 8, 1)))));
}

// Follows one payment of 700 from draft to posted. The host's paid amount stays at zero through
// the edit and becomes 700 only when Post has moved the status from -1 to 0.
TEST_F(HostPayMoneyTest, AnEditedDraftIsPaidOnlyOncePosted)
{
    const QUuid host = Receive(QStringLiteral("FK-D"));
    const QUuid iid = Pay(host, Money(700), QStringLiteral("主机款"), Day(2024, 2, 1), -1);
    auto draft = ReadPayment(iid);
    ASSERT_TRUE(draft);
    draft->Record().PayStyle = QStringLiteral("电汇");
    ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK);
    auto edited = ReadPayment(iid);
    EXPECT_EQ(edited->GetStatus(), -1) << "an edit keeps the draft a draft";
    EXPECT_EQ(U(edited->Record().PayStyle), U(QStringLiteral("电汇")));
    // A draft is left out of what the host has paid, even after it has been saved twice.
    EXPECT_EQ(book->GetHost(host)->GetPaidAmount(), Currency());
    auto post = query<IPostAble>(std::static_pointer_cast<IHostVoucherElement>(edited));
    ASSERT_TRUE(post);
    ASSERT_EQ(post->Post(true), S_OK);
    EXPECT_EQ(ReadPayment(iid)->GetStatus(), 0);
    EXPECT_EQ(book->GetHost(host)->GetPaidAmount(), Money(700));
}

// The status written by a voiding depends on the one it replaces: a posted payment goes to -5, a
// draft from -1 to -2, and a rechecked one from 1 to -6. A payment already at -5 yields no
// statement at all, so voiding twice changes nothing.
TEST_F(HostPayMoneyTest, InvalidationGivesTheStatusOfWhatItVoids)
{
    const QUuid host = Receive(QStringLiteral("FK-2"));
    auto payment = NewPayment(host, Money(100));
    ASSERT_EQ(payment->GetSQLVoucherOP().Save(), S_OK);
    auto invalid = query<IInValidAble>(std::static_pointer_cast<IHostVoucherElement>(payment));
    ASSERT_TRUE(invalid);
    ASSERT_EQ(invalid->InValid(true), S_OK);
    EXPECT_EQ(Scalar(QStringLiteral("select Status from V_HostPayMoney where IID=") + conn->GuidToSql(payment->GetIID())).toInt(), -5);
    EXPECT_FALSE(payment->GetInValidSql().contains(QStringLiteral("V_Prepaid"))) << "a direct payment gives nothing back";
    // This payment is never saved. GetInValidSql works from the status held in memory, so changing
    // that field is enough to try each case without a row for it.
    auto rechecked = NewPayment(host, Money(100));
    rechecked->Prem().Status = -1;
    EXPECT_TRUE(rechecked->GetInValidSql().contains(QStringLiteral("Status=-2")));
    rechecked->Prem().Status = 1;
    EXPECT_TRUE(rechecked->GetInValidSql().contains(QStringLiteral("Status=-6")));
    rechecked->Prem().Status = -5;
    EXPECT_TRUE(rechecked->GetInValidSql().isEmpty()) << "nothing to void";
    // The only payment that was stored is void by now, so the host is back to having paid nothing.
    EXPECT_EQ(book->GetHost(host)->GetPaidAmount(), Currency());
}

TEST_F(HostPayMoneyTest, TheListRowsShowTheirColumnsAndTheCardItsArguments)
{
    const QUuid host = Receive(QStringLiteral("FK-3"));
    // This delivery supplies the date that column 14 of the payment's row shows further down; the
    // payment itself carries no delivery date.
    Deliver(host, Day(2024, 2, 20));
    auto payment = NewPayment(host, Money(5000), QStringLiteral("保证金"));
    payment->Record().PayStyle = QStringLiteral("支票");
    ASSERT_EQ(payment->GetSQLVoucherOP().Save(), S_OK);
    auto row = ReadPayment(payment->GetIID());
    // Twenty-two columns make 21 the last valid index, which is the one read at the end of this
    // group. The count is asserted first so that a shorter row stops the test here.
    ASSERT_EQ(row->GetOwnColumnCount(), 22);
    EXPECT_EQ(U(row->GetOwnColumnValue(3).toString()), U(QStringLiteral("山推厂")));
    EXPECT_EQ(U(row->GetOwnColumnValue(4).toString()), U(QStringLiteral("合同单位")));
    EXPECT_EQ(row->GetOwnColumnValue(5).value<Currency>(), Money(5000));
    EXPECT_EQ(U(row->GetOwnColumnValue(9).toString()), "") << "no bill";
    EXPECT_EQ(U(row->GetOwnColumnValue(11).toString()), U(QStringLiteral("基本户")));
    EXPECT_EQ(U(row->GetOwnColumnValue(14).toString()), U(ShortDateText(QDate(2024, 2, 20))));
    EXPECT_EQ(U(row->GetOwnColumnValue(21).toString()), U(QStringLiteral("主机付款单")));
    EXPECT_EQ(row->GetOwnColumnKind(21), -1);
    // The brief row has its own, shorter set of six columns, so its index 5 is the date, while
    // index 5 of the full row is the amount.
    TAdv1HostPayMoneyElement brief;
    EXPECT_EQ(brief.GetOwnColumnCount(), 6);
    EXPECT_EQ(U(brief.GetOwnColumnCaption(5)), U(QStringLiteral("日期")));
    const QStringList card = row->CardValues();
    ASSERT_EQ(card.size(), 11);
    EXPECT_EQ(U(card[6]), "5,000");
    EXPECT_EQ(U(card[7]), U(QStringLiteral("支票")));
    EXPECT_EQ(U(card[9]), U(QStringLiteral("保证金 / 基本户")));
    // The search row is filled by hand from the payment just read, without running a search. It
    // puts provider and amount at 6 and 7, where the full row has them at 3 and 5.
    auto search = std::make_shared<TSrchHostPayMoneyElement>();
    search->SetAccountBook(book);
    search->Record() = row->Record();
    EXPECT_EQ(U(search->GetValue(6).toString()), U(QStringLiteral("山推厂")));
    EXPECT_EQ(search->GetValue(7).value<Currency>(), Money(5000));
}

// Pays off an agreement of 95000 for the host, 2000 freight and 10000 deposit one part at a time,
// and reads the text after each payment. A part that is fully paid drops out of the text.
TEST_F(HostPayMoneyTest, WhatIsStillPayableIsToldPartByPart)
{
    // Without an agreement there is nothing to work out, and the text says so instead of showing a
    // zero that would read as fully paid.
    EXPECT_EQ(U(TFmHostPayMoney::PayableText(nullptr)), U(QStringLiteral("未知")));
    const QUuid host = Receive(QStringLiteral("FK-4"));
    auto agreement = NewAgreement(host, Money(95000));
    agreement->Record().Freight = Money(2000);
    agreement->Record().Earnestmoney = Money(10000);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    struct Case {
        qint64 pay;
        QString use, text;
    };
    // The rows build on each other, so their order matters. The total starts at 95000 + 2000 +
    // 10000 = 107000, shown as 10.7万. Paying 95000 leaves 12000, or 1.2万. Paying the deposit
    // leaves only the freight, and a single remaining part is shown without a total. The last 2000
    // brings the text to 0.
    const Case cases[] = {
        {0, QString(), QStringLiteral("共计:10.7万 其中:主机款 9.5万 运费 2,000 保证金 1万")},
        {95000, QStringLiteral("主机款"), QStringLiteral("共计:1.2万 其中: 运费 2,000 保证金 1万")},
        {10000, QStringLiteral("保证金"), QStringLiteral(" 运费 2,000")},
        {2000, QStringLiteral("运费"), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pay);
        // The first row looks at the agreement before anything is paid, so it must not create a
        // payment of zero.
        if (c.pay)
            Pay(host, Money(c.pay), c.use);
        // The agreement is read again for every row, because an agreement object keeps the paid
        // figures it has already read.
        EXPECT_EQ(U(TFmHostPayMoney::PayableText(std::static_pointer_cast<IHostVoucherElement>(ReadAgreement(agreement->GetIID())))),
                  U(c.text));
    }
}

// Walks the form from empty to accepted, one check at a time, saves the result as a draft, and
// opens that draft in a second form where only the pay style can be changed.
TEST_F(HostPayMoneyTest, ThePaymentFormChecksInOrderAndEditsOnlyThePayStyle)
{
    // Puts the host in stock, so that the last check of the form can pass once this number is
    // typed.
    Receive(QStringLiteral("FK-5"));
    THostPayMoneyConvert convert(book);
    auto payment = std::dynamic_pointer_cast<TAdvHostPayMoneyElement>(convert.CreateNew());
    TFmHostPayMoney form(nullptr);
    ASSERT_EQ(form.ReadFromElement(payment), S_OK);
    form.show();
    EXPECT_EQ(form.UseForItems()->checkedId(), 0) << "主机款";
    EXPECT_EQ(form.PayStyle()->CashItems()->checkedId(), 0);
    EXPECT_EQ(form.PayStyle()->AcceptDateToo()->date(), today.addMonths(6));
    const QString hint = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
    // Each entry repairs what the entry before it was refused for and expects the next refusal, by
    // title and text. The entries therefore depend on their order, and one placed elsewhere would
    // meet a different check first.
    const TFormCheck cases[] = {
        {"no number", [] {}, QStringLiteral("单据编号>> 不能为空。"), hint},
        {"no provider", [&] { QTest::mouseClick(form.NumberButton(), Qt::LeftButton); },
         QStringLiteral("供货商 不能为空,请点击供货商按钮选择输入。"), hint},
        {"no account", [&] { form.ProviderBox()->setCurrentIndex(form.ProviderBox()->findData(provider)); },
         QStringLiteral("必录项"), QStringLiteral("[资金账户]不能为空。\r\n点击 资金账户... 标签按钮可进行选择输入。")},
        {"letters", [&] {
             form.AccountBox()->setCurrentIndex(form.AccountBox()->findData(account));
             TypeText(form.AmountBox(), QStringLiteral("0.5x"));
         },
         QStringLiteral("金额 不是合法的数值。"), QStringLiteral("\r\n\r\n提示:请输入金额")},
        {"zero", [&] { form.AmountBox()->setText(QStringLiteral("0")); }, QStringLiteral("金额 不是合法的数值。"),
         QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0")},
        {"past the limit", [&] { form.AmountBox()->setText(QStringLiteral("-1000.0001")); }, QStringLiteral("数据无效"),
         QStringLiteral("为限制误录,金额不能小于-1000万。")},
        {"bill dates out of order",
         [&] {
             // The box counts in 万, so -0.5 means -5000 and lies within the limit of -1000 that
             // the entry before had just crossed. With the amount accepted, a start date one day
             // after the end date is the next thing to be refused.
             form.AmountBox()->setText(QStringLiteral("-0.5"));
             form.PayStyle()->setCurrentIndex(1);
             form.PayStyle()->AcceptDateFrom()->setDate(form.PayStyle()->AcceptDateToo()->date().addDays(1));
         },
         QStringLiteral("请输入正确的承兑日期。"), QStringLiteral("\r\n\r\n提示:承兑日期应大于出票日期")},
        {"no model",
         [&] { form.PayStyle()->AcceptDateFrom()->setDate(today); },
         QStringLiteral("请选择主机型号。"), QStringLiteral("请选择主机型号。")},
        {"no number of the host", [&] { form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model)); },
         QStringLiteral("请填写主机号。"), QStringLiteral("请填写主机号。")},
        {"not in stock", [&] { TypeText(form.SerialBox(), QStringLiteral("NONE")); }, QStringLiteral("确认主机入库"),
         QStringLiteral("系统发现该主机SD16 NONE信息没有入库。\r\n\r\n")},
    };
    ExpectChecksInOrder(form, cases);
    // Removes the number NONE, which the last check left in the box.
    form.SerialBox()->clear();
    TypeText(form.SerialBox(), QStringLiteral("FK-5"));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("FmHostPayMoney.png")));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(payment), S_OK);
    // The -0.5 typed during the checks arrives here as -0.5 × 10000.
    EXPECT_EQ(payment->Record().Amount, Money(-5000)) << "a negative payment passes the form";
    EXPECT_EQ(U(payment->Record().PayStyle), U(QStringLiteral("承兑汇票")));
    EXPECT_EQ(U(payment->Record().Provider_Name), U(QStringLiteral("山推厂")));
    // Saved as a draft, since a payment in any other status is out of an edit's reach and the
    // second form would have nothing to change.
    payment->Prem().Status = -1;
    ASSERT_EQ(payment->GetSQLVoucherOP().Save(), S_OK);

    // Editing the draft: only the pay style changes, "编辑" closes without checks.
    TFmHostPayMoney edit(nullptr);
    ASSERT_EQ(edit.ReadFromElement(payment), S_OK);
    // The handler has to be in place before EditModal is called, because that call returns only
    // after the dialog has been closed, and the click in here is what closes it.
    WhenDialogShown<TFmHostPayMoney>([&](TFmHostPayMoney* shown) {
        EXPECT_FALSE(shown->AmountBox()->isEnabled());
        EXPECT_FALSE(shown->VerifyButton()->isEnabled());
        EXPECT_FALSE(shown->ContinueBox()->isVisible());
        EXPECT_EQ(U(shown->OkButton()->text()), U(QStringLiteral("编辑")));
        EXPECT_EQ(shown->PayStyle()->currentIndex(), 1);
        // The stored style is at index 1, so moving to 2 makes a change that the two queries at
        // the end can tell from the old value.
        shown->PayStyle()->setCurrentIndex(2);
        QTest::mouseClick(shown->OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(edit.EditModal(), 2);
    // Closing the form changes neither the voucher nor the table: this call carries the new style
    // into the voucher, and the save after it writes the row.
    ASSERT_EQ(edit.WriteToElement(payment), S_OK);
    ASSERT_EQ(payment->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(U(Scalar(QStringLiteral("select PayStyle from V_HostPayMoney")).toString()), U(QStringLiteral("抵扣凭证")));
    EXPECT_EQ(Scalar(QStringLiteral("select PayStyleEx from V_HostPayMoney")).toInt(), 2);
}

// Checks the form's verify button on a host whose price of 95000 is fully paid, so that of its
// agreement only the 2000 freight is left to show.
TEST_F(HostPayMoneyTest, VerifyingTheHostShowsWhatItsAgreementStillWants)
{
    const QUuid host = Receive(QStringLiteral("FK-6"));
    auto agreement = NewAgreement(host, Money(95000));
    agreement->Record().Freight = Money(2000);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    Pay(host, Money(95000));
    THostPayMoneyConvert convert(book);
    TFmHostPayMoney form(nullptr);
    ASSERT_EQ(form.ReadFromElement(convert.CreateNew()), S_OK);
    form.show();
    // Model and number together identify the host, so both are entered before the button is
    // pressed.
    form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
    TypeText(form.SerialBox(), QStringLiteral("FK-6"));
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    EXPECT_EQ(U(form.PayableBox()->text()), U(QStringLiteral(" 运费 2,000")));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("该主机信息正确")));
}

// The agreement is found through the host the payment names. The payment is never saved here, and
// the agreement is made after it, so no stored link between the two can be what leads there.
TEST_F(HostPayMoneyTest, ThePaymentComesFromTheHostsAgreement)
{
    const QUuid host = Receive(QStringLiteral("FK-7"));
    auto payment = NewPayment(host, Money(100));
    Ref<IInterfaceList> sources;
    // Having no source is an ordinary answer: the call succeeds and hands back an empty list, not
    // a null one, so Count can be called on it.
    ASSERT_EQ(payment->GetSourceElements(nullptr, sources), S_OK);
    EXPECT_EQ(sources->Count(), 0) << "no agreement yet";
    auto agreement = NewAgreement(host, Money(95000));
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(payment->GetSourceElements(nullptr, sources), S_OK);
    ASSERT_EQ(sources->Count(), 1);
    auto source = query<IUniqueObject>(sources->Get(0));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetIID(), agreement->GetIID());
}

} // namespace
