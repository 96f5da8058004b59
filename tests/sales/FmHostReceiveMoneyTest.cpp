// The money received form driven as a user would: the amount's limits and
// bad input, the question before a second receipt of the same host, day and
// amount, a sale place outside the user's range refused also in edit mode,
// what an edit may and may not change, the money source fixed in derived
// mode, two programs saving on one book, and the model picker's list of
// the hosts the customer bought.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/FormatRoutines.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/PayStylePages.h"
#include "sales/FmHostReceiveMoney.h"
#include "sales/MoneyInFixture.h"
#include "data/SqliteDataConn.h"
#include "product/HostCustAgreementInterfaces.h"
#include "sales/HostCustAgreementElement.h"
#include "shell/FmSelect.h"
#include "support/SelectWindowSteps.h"
#include "support/Screenshot.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Fixture for driving the form. Tests fill the widgets, click the form's own buttons and then look
// at messages, the boxes shown so far, and at LastCheckTitle and LastCheckText, the form's last
// refusal. Set answer before the click that raises a question, and clear messages before a click
// whose boxes are counted.
class FmHostReceiveMoneyTest : public MoneyInFormFixture {
protected:
    std::shared_ptr<THostReceiveMoneyElement> Blank()
    {
        // The converter works on the fixture's book, so the element belongs to the current login.
        // Nothing is stored yet. A test that later reads the values must keep the returned
        // pointer, because the form writes into it when WriteToElement is called.
        THostReceiveMoneyConvert convert(book);
        return std::dynamic_pointer_cast<THostReceiveMoneyElement>(convert.CreateNew());
    }
    // What a user fills in for a receipt of the host from the person at the first sale place.
    void FillIn(TFmHostReceiveMoney& form, const QString& serial, const QString& amount)
    {
        // The order matters where a customer has agreements: taking a customer with a single one
        // fills the host number by itself, as the sold-host test shows. Number and amount are
        // therefore set after the customer, so that the values passed in are the ones that stay.
        form.NumberBox()->setText(QStringLiteral("SK-9"));
        form.DateBox()->setDate(QDate(2024, 6, 17));
        form.SalePlaceBox()->Choose(salePlace);
        form.CustomerBox()->setFocus();
        // The customer is found as a user finds one, by typing the name and pressing Return. The
        // other boxes are set directly.
        TypeText(form.CustomerBox(), QStringLiteral("张三"));
        QTest::keyClick(form.CustomerBox(), Qt::Key_Return);
        form.AccountBox()->Choose(account);
        // findData gives -1 for a model that is not in the list, and that would leave the box
        // without a choice.
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        form.SerialBox()->setText(serial);
        form.AmountBox()->setText(amount);
    }
};

TEST_F(FmHostReceiveMoneyTest, TheAmountIsNotZeroNotPastTenMillionEitherWayAndANumber)
{
    // The host has to be in the book before its number is typed, so that in the cases below the
    // amount alone decides between acceptance and refusal.
    Receive(QStringLiteral("FS-1"));
    struct Case {
        // "1000" stands for 10,000,000 and is still accepted; "1000.00000001" is 10,000,000.0001,
        // just past the limit. "-0.0005" is -5, so small negative amounts are allowed.
        const char* typed;  // in units of ten thousand
        bool accepted;
        QString title;
    } cases[] = {
        {"1000", true, QString()},
        {"1000.00000001", false, QStringLiteral("为限制误录,金额 金额不能大于1000万。")},
        {"-0.0005", true, QString()},
        {"-1000", true, QString()},
        // A large negative amount is the same slip of the keyboard (the save refuses it too),
        // and the message names the lower bound.
        {"-1000.00000001", false, QStringLiteral("为限制误录,金额不能小于-1000万。")},
        {"0", false, QStringLiteral("金额 不是合法的数值。")},
        {"12a", false, QStringLiteral("金额 不是合法的数值。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new form for every case, so a title left by an earlier refusal cannot be read as the
        // result of this one.
        TFmHostReceiveMoney form(nullptr);
        ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
        form.show();
        FillIn(form, QStringLiteral("FS-1"), QString::fromLatin1(c.typed));
        messages.clear();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        // An accepted amount closes the form and a refused one leaves it open; the check texts are
        // printed on failure to show which rule stopped it.
        EXPECT_EQ(form.isVisible(), !c.accepted) << U(form.LastCheckTitle()) << U(form.LastCheckText());
        EXPECT_EQ(U(form.LastCheckTitle()), U(c.title));
        // Accepted cases are not written to an element or saved, so no case leaves a receipt
        // behind that would make the next one ask.
        EXPECT_TRUE(messages.isEmpty()) << "no receipt of the host yet: no question";
    }
}

TEST_F(FmHostReceiveMoneyTest, ASecondReceiptOfTheSameHostDayAndAmountAsksAndAnEditDoesNot)
{
    const QUuid host = Receive(QStringLiteral("FS-2"));
    // Stored at 10 o'clock on 17 June for 30,000. The form below gives the same date without that
    // hour and "3" for the amount, and it still counts as the same receipt: the comparison is by
    // day.
    auto first = NewReceipt(host, Money(30000), At(6, 17, 10));
    const QUuid firstIID = SaveReceipt(first);
    TFmHostReceiveMoney form(nullptr);
    auto blank = Blank();
    ASSERT_EQ(form.ReadFromElement(blank), S_OK);
    form.show();
    FillIn(form, QStringLiteral("FS-2"), QStringLiteral("3"));
    // The same click is made twice with different answers: Cancel must leave everything as typed,
    // so that the second click needs no new input.
    answer = MsgBox::IdCancel;
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("确认 主机、日期、金额 正确，避免重复录入")));
    EXPECT_EQ(U(messages[0].caption), U(QStringLiteral("单据确认")));
    EXPECT_TRUE(form.isVisible()) << "Cancel keeps the form open, silently";
    // Cancelling the question is the user's choice and not a failed check, so no refusal title may
    // be left.
    EXPECT_TRUE(form.LastCheckTitle().isEmpty());
    answer = MsgBox::IdOK;
    // Taken here because the accepted click that follows hides the form.
    SaveScreenshot(form, QStringLiteral("FmHostReceiveMoney.png"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // The values reach the element through this call, so the record is read after it.
    ASSERT_EQ(form.WriteToElement(blank), S_OK);
    EXPECT_EQ(blank->Record().Host_IID, host);
    EXPECT_EQ(blank->Record().Amount, Money(30000));
    // FillIn touches neither the use, the bank name nor the pay style; these three are what the
    // form gives a new receipt by default.
    EXPECT_EQ(U(blank->Record().UseFor), U(QStringLiteral("主机款")));
    EXPECT_EQ(U(blank->Record().BankName), U(QStringLiteral("提机款")));
    EXPECT_EQ(U(blank->Record().PayStyle), U(QStringLiteral("现金")));

    // The saved receipt opened for an edit: host, number and amount stay, no question.
    auto saved = ReadReceipt(firstIID);
    // A second form on the stored receipt. EditModal does not return until the dialog closes, so
    // the steps are handed to WhenDialogShown before it is called.
    TFmHostReceiveMoney edit(nullptr);
    ASSERT_EQ(edit.ReadFromElement(saved), S_OK);
    messages.clear();
    WhenDialogShown<TFmHostReceiveMoney>([](TFmHostReceiveMoney* f) {
        EXPECT_FALSE(f->AmountBox()->isEnabled());
        EXPECT_FALSE(f->SerialBox()->isEnabled());
        EXPECT_FALSE(f->ContinueBox()->isVisible());
        f->CommentsBox()->setPlainText(QStringLiteral("补记"));
        // Index 2 is the pay style read back below as 抵扣凭证; a change in the order of the list
        // breaks that expectation.
        f->PayStyle()->setCurrentIndex(2);
        QTest::mouseClick(f->OkButton(), Qt::LeftButton);
    });
    // 2 is the result of an edit closed with OK; a rejected one gives 0, as the next test shows.
    EXPECT_EQ(edit.EditModal(), 2);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(edit.WriteToElement(saved), S_OK);
    ASSERT_EQ(saved->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    // Read again from the book rather than from the edited element, so the comparison covers what
    // was stored.
    auto again = ReadReceipt(firstIID);
    EXPECT_EQ(U(again->GetComments()), U(QStringLiteral("补记")));
    EXPECT_EQ(U(again->Record().PayStyle), U(QStringLiteral("抵扣凭证")));
    EXPECT_EQ(again->Record().Amount, Money(30000));
}

TEST_F(FmHostReceiveMoneyTest, ASalePlaceOutsideTheUsersRangeCannotBeSavedNotEvenByAnEdit)
{
    // The receipt is stored at the second sale place before the switch of user, and that is the
    // one place the limited user is given. The user may open it for an edit but may not move it to
    // the first place.
    const QUuid host = Receive(QStringLiteral("FS-3"));
    auto stored = NewReceipt(host, Money(100));
    stored->Record().SalePlace_IID = salePlace2;
    const QUuid iid = SaveReceipt(stored);
    // The user gets the mask 0xFF for money received documents and a range of salePlace2 alone, so
    // the refusals below turn on the place.
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("limited"), {{TavKinds::HostReceiveMoney, 0xFF}}, {salePlace2}), S_OK);
    ASSERT_TRUE(LogIn(QStringLiteral("limited"), QStringLiteral("pw")));
    dated->SetOpNow(today);

    TFmHostReceiveMoney form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    // FillIn chooses salePlace, the place named '一号库' in the refusal and outside this user's
    // range.
    FillIn(form, QStringLiteral("FS-3"), QStringLiteral("1"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(U(form.LastCheckTitle()), U(QStringLiteral("权限不足")));
    EXPECT_EQ(U(form.LastCheckText()), U(QStringLiteral("无权录入 '一号库' 的相关单据。")));
    // Closed first, so the edit form is the one form of this type on screen when its steps run.
    form.close();

    TFmHostReceiveMoney edit(nullptr);
    ASSERT_EQ(edit.ReadFromElement(ReadReceipt(iid)), S_OK);
    // Two refusals in one dialog: first the place is moved out of the range, then the place is put
    // back and the number emptied. The second text shows that an edit also runs the ordinary check
    // for a missing number.
    WhenDialogShown<TFmHostReceiveMoney>([this](TFmHostReceiveMoney* f) {
        f->SalePlaceBox()->Choose(salePlace);
        QTest::mouseClick(f->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(f->isVisible()) << "the edit runs the checks that keep the sale place valid";
        EXPECT_EQ(U(f->LastCheckTitle()), U(QStringLiteral("权限不足")));
        f->NumberBox()->clear();
        f->SalePlaceBox()->Choose(salePlace2);
        QTest::mouseClick(f->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(f->LastCheckText()), U(QStringLiteral("[单据编号]不能为空。")));
        // The dialog is still open after both refusals; without this EditModal would not return.
        f->reject();
    });
    EXPECT_EQ(edit.EditModal(), 0);
}

TEST_F(FmHostReceiveMoneyTest, InDerivedModeTheMoneySourceIsFixedAndTheKeptFieldsFollowTheHoldFlags)
{
    Receive(QStringLiteral("FS-4"));
    auto loan = Blank();
    // Source 1 is the bank's money. The form therefore shows the bank box and hides the own-kind
    // box, and the bank name on the element is the one selected.
    loan->Record().MoneySource = 1;
    loan->Record().BankName = QStringLiteral("建行");
    TFmHostReceiveMoney form(nullptr);
    ASSERT_EQ(form.ReadFromElement(loan), S_OK);
    EXPECT_EQ(U(form.BankBox()->currentText()), U(QStringLiteral("建行")));
    // An exact count: a bank added to or removed from the fixture's register changes it.
    EXPECT_EQ(form.BankBox()->count(), 2) << "the institutions come from the bank register";
    WhenDialogShown<TFmHostReceiveMoney>([](TFmHostReceiveMoney* f) {
        // In derived mode the source comes from the element, so the user cannot switch it, and the
        // offer to go on with another receipt is hidden.
        EXPECT_FALSE(f->SourceGroup()->isEnabled());
        EXPECT_FALSE(f->ContinueBox()->isVisible());
        EXPECT_TRUE(f->BankBox()->isVisible());
        EXPECT_FALSE(f->OwnKindBox()->isVisible());
        f->reject();
    });
    EXPECT_EQ(form.DerivedModal(), 0);

    // A null host is enough, since this receipt is not saved; it is just a record with values to
    // keep or drop.
    auto kept = NewReceipt(QUuid(), Money(5));
    kept->Record().UseFor = QStringLiteral("费用");
    kept->Prem().VrDate = At(6, 3);
    // The three flags together keep the customer, the date and the use. The amount is covered by
    // none of them and goes back to zero, so a following receipt cannot take over the last sum by
    // accident.
    kept->ApplyHoldFlags(2u | 4u | 8u);
    EXPECT_EQ(U(kept->Record().Cust_Name), U(QStringLiteral("张三")));
    EXPECT_EQ(kept->GetVrDate(), At(6, 3));
    EXPECT_EQ(U(kept->Record().UseFor), U(QStringLiteral("费用")));
    EXPECT_EQ(kept->Record().Amount, Currency());
    // With no flag set the customer is emptied, while the use returns to its default 主机款 and not
    // to an empty text.
    kept->ApplyHoldFlags(0);
    EXPECT_TRUE(kept->Record().Cust_Name.isEmpty());
    EXPECT_EQ(U(kept->Record().UseFor), U(QStringLiteral("主机款")));
}

TEST_F(FmHostReceiveMoneyTest, TwoProgramsReceivingTheSameMoneyAreAskedAndAStaleCopyOverwritesNothing)
{
    const QUuid host = Receive(QStringLiteral("FS-5"));
    // A second connection to the same file with its own book and login, so the two sides share
    // what is stored and not the elements in memory.
    auto otherConn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("registers.tav"))));
    ASSERT_TRUE(otherConn);
    auto other = std::make_shared<TTavAccountBookElement>();
    other->SetDataConn(otherConn);
    Ref<IAccountElement> user;
    ASSERT_EQ(other->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), user), S_OK);
    other->Login(user, nullptr);
    // The other program has received the money meanwhile.
    THostReceiveMoneyConvert theirConvert(other);
    auto theirs = std::dynamic_pointer_cast<THostReceiveMoneyElement>(theirConvert.CreateNew());
    // Not saved itself: it serves as a pattern whose record and head are copied, so both programs
    // describe the same money.
    auto mineFirst = NewReceipt(host, Money(8000));
    const QUuid theirIID = theirs->GetIID();
    theirs->Record() = mineFirst->Record();
    theirs->Prem() = mineFirst->Prem();
    // The copies above may have brought along the identity of the pattern, so the receipt gets
    // back the IID it was created with, or a new one if it had none.
    theirs->SetIID(theirIID.isNull() ? NewGUID() : theirIID);
    ASSERT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK) << U(otherConn->GetLastError());

    TFmHostReceiveMoney form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    // "0.8" is 8,000, the amount the other program has just stored for this host. The question
    // must come from the stored rows, since this book did not make that receipt.
    FillIn(form, QStringLiteral("FS-5"), QStringLiteral("0.8"));
    answer = MsgBox::IdCancel;
    messages.clear();
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(messages.size(), 1) << "this program asks before it records the same money again";
    EXPECT_TRUE(form.isVisible());

    // A copy read before the other program changed the receipt overwrites nothing.
    auto stale = ReadReceipt(theirs->GetIID());
    ASSERT_TRUE(stale);
    // The stored time is set to a fixed past one and both copies are read after that. They start
    // from the same state, and the other program's save is the one change between them.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostReceiveMoney set ModifiedTime='2024-01-01 00:00:00.000'")), S_OK);
    stale = ReadReceipt(theirs->GetIID());
    theirs = std::dynamic_pointer_cast<THostReceiveMoneyElement>(theirConvert.CreateVoucher(theirs->GetIID()));
    theirs->Prem().Comments = QStringLiteral("THEIRS");
    // The other program must save first; that is what makes the copy in stale out of date.
    ASSERT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK);
    stale->Prem().Comments = QStringLiteral("MINE");
    // Any question would now be agreed to, so the refused save cannot come from the Cancel set
    // further up.
    answer = MsgBox::IdOK;
    EXPECT_NE(stale->GetSQLVoucherOP().Save(false), S_OK);
    EXPECT_EQ(U(Scalar(QStringLiteral("select Comments from V_HostReceiveMoney")).toString()), "THEIRS");
    // One row proves two things: the cancelled form stored no second receipt, and the refused save
    // did not add its copy as a new one.
    EXPECT_EQ(CountRows(QStringLiteral("V_HostReceiveMoney")), 1);
    // The second book is unloaded while its connection still exists.
    other->UnLoad();
}

TEST_F(FmHostReceiveMoneyTest, MoneyReceivedForASoldHostThroughTheFormLowersTheReceivableAndShowsTheOverdue)
{
    const QUuid host = Receive(QStringLiteral("FS-6"));
    // A price of 100,000 and charges of 5,000, due on 10 June: the receivable starts at 105,000.
    Agree(host, Money(100000), Money(5000), At(6, 10));
    auto hostElement = book->GetHost(host);
    auto agreement = query<IHostCustAgreementElement>(hostElement->GetCustAgreement());
    ASSERT_TRUE(agreement);
    EXPECT_EQ(agreement->GetReceivable(), Money(105000));
    // The same object seen as its class, because the link text is not reached through the
    // interface here.
    auto card = std::dynamic_pointer_cast<THostCustAgreementElement>(agreement);
    ASSERT_TRUE(card);
    EXPECT_EQ(U(card->GetReceivedLink()), "0") << "nothing received yet";

    TFmHostReceiveMoney form(nullptr);
    auto blank = Blank();
    ASSERT_EQ(form.ReadFromElement(blank), S_OK);
    form.show();
    // FillIn is not used: the point is what the form fills in by itself once the customer is
    // taken.
    form.CustomerBox()->setFocus();
    TypeText(form.CustomerBox(), QStringLiteral("张三"));
    QTest::keyClick(form.CustomerBox(), Qt::Key_Return);
    EXPECT_EQ(U(form.SerialBox()->text()), "FS-6") << "the customer's only agreement names the host";
    EXPECT_EQ(form.ModelBox()->currentData().toUuid(), model);
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("该主机信息正确")));
    // Round ten-thousands are shortened to 万, other sums get a thousands separator, and each part
    // ends with a space, the last one too.
    EXPECT_EQ(U(form.ReceivableBox()->text()), U(QStringLiteral("主:10万 费:5,000 ")));
    EXPECT_EQ(form.SalePlaceBox()->ChosenIID(), salePlace) << "the agreement's sale place";
    // What the agreement cannot supply: number, date, account and amount.
    form.NumberBox()->setText(QStringLiteral("SK-30"));
    form.DateBox()->setDate(QDate(2024, 6, 17));
    form.AccountBox()->Choose(account);
    form.AmountBox()->setText(QStringLiteral("3"));
    SaveScreenshot(form, QStringLiteral("FmHostReceiveMoney-sold.png"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    ASSERT_FALSE(form.isVisible()) << U(form.LastCheckTitle()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(blank), S_OK);
    ASSERT_EQ(blank->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());

    // The agreement was fetched before the receipt was saved and still gives the new figure:
    // 105,000 - 30,000 = 75,000.
    EXPECT_EQ(agreement->GetReceivable(), Money(75000));
    EXPECT_EQ(U(card->GetReceivedLink()),
              U(QStringLiteral("<a title=\"\" href=\"zuride:self.viewReceiveMoney\">3万</a>")));
    // The receipt is for the host's price, so 100,000 - 30,000 leaves 7万 there and the charges
    // stay at 5,000.
    EXPECT_EQ(U(TFmHostReceiveMoney::ReceivableText(book->GetHost(host))), U(QStringLiteral("主:7万 费:5,000 ")));
    auto row = ReadReceipt(blank->GetIID());
    ASSERT_TRUE(row);
    EXPECT_EQ(U(row->GetOwnColumnValue(16).toString()), U(ShortDateText(QDate(2024, 6, 10)))) << "合同到期";
    // Received on 17 June against a due date of 10 June: seven days.
    EXPECT_EQ(U(row->GetOwnColumnValue(18).toString()), "7") << "逾期(日)";
    EXPECT_EQ(row->GetOwnColumnValue(19).toInt(), 0);
    // The agreed total of price and charges, not what is left after this receipt.
    EXPECT_EQ(row->GetOwnColumnValue(21).value<Currency>(), Money(105000));
    EXPECT_EQ(U(row->GetOwnColumnValue(24).toString()), U(QStringLiteral("王经理")));
    EXPECT_EQ(U(row->GetOwnColumnValue(3).toString()), U(QStringLiteral("张三")));
    EXPECT_FALSE(row->SalePlaceDiffers());
    EXPECT_TRUE(row->CardValues()[12].contains(QStringLiteral("查询客户合同")));
}

// "主机型号...": the hosts the chosen customer bought ("<customer> 购车明细");
// the one taken gives its model and number; without a customer the model
// register.
TEST_F(FmHostReceiveMoneyTest, TheModelPickerOffersTheHostsTheCustomerBought)
{
    const QUuid first = Receive(QStringLiteral("FS-7")), second = Receive(QStringLiteral("FS-8"));
    Receive(QStringLiteral("FS-9"));  // nobody's
    // Both hosts go to the same customer and FS-9 gets no agreement; the picker must therefore
    // list two of the three.
    Agree(first, Money(50000), Currency(), At(6, 10));
    Agree(second, Money(60000), Currency(), At(6, 10));
    TFmHostReceiveMoney form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    form.CustomerBox()->setFocus();
    TypeText(form.CustomerBox(), QStringLiteral("张三"));
    QTest::keyClick(form.CustomerBox(), Qt::Key_Return);
    EXPECT_TRUE(form.SerialBox()->text().isEmpty()) << "two agreements: no host is taken by itself";
    QString caption;
    // Starting values no successful run can leave: if the window does not open, or shows something
    // that is not a collection, the checks below fail.
    int rows = -1;
    bool selectShown = false;
    // Registered before the click that opens the window, because that click comes back after the
    // window has closed. The captured locals carry its findings out.
    WhenSelectWindowShows([&](TFmSelect& f) {
        selectShown = true;
        caption = f.windowTitle();
        if (auto list = query<ICollection>(f.CurrentElement()))
            rows = list->GetItems()->Count();
        SaveScreenshot(f, QStringLiteral("FmHostReceiveMoney-cust-hosts.png"));
        auto* list = f.List();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->Model()->index(0, 0)).center());
        QTest::keyClick(list, Qt::Key_Return);
    });
    // "主机型号..." itself offers them; the form has no button of its own for it.
    for (QPushButton* button : form.findChildren<QPushButton*>())
        EXPECT_NE(button->text(), QStringLiteral("购车明细..."));
    ASSERT_TRUE(form.ModelButton());
    EXPECT_EQ(form.ModelButton()->text(), QStringLiteral("主机型号..."));
    QTest::mouseClick(form.ModelButton(), Qt::LeftButton);
    ASSERT_TRUE(selectShown);
    EXPECT_TRUE(caption.contains(QStringLiteral("张三 购车明细"))) << U(caption);
    EXPECT_EQ(rows, 2) << "the hosts of the customer's agreements only";
    const QString serial = form.SerialBox()->text();
    // The order of the list is not laid down, so the first row may be either host.
    EXPECT_TRUE(serial == QStringLiteral("FS-7") || serial == QStringLiteral("FS-8")) << U(serial);
    EXPECT_EQ(form.ModelBox()->currentData().toUuid(), model);
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1) << U(form.LastCheckTitle()) << U(form.LastCheckText());
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("该主机信息正确"))) << "the host taken passes the check";

    // Without a customer "主机型号..." opens the model register.
    form.CustomerBox()->SetElement(nullptr);
    // Reset, or the value left by the first window would let the second check pass without a
    // window.
    selectShown = false;
    WhenSelectWindowShows([&](TFmSelect& f) {
        selectShown = true;
        caption = f.windowTitle();
        // Closing without a choice is enough; the caption tells which list was opened.
        f.reject();
    });
    QTest::mouseClick(form.ModelButton(), Qt::LeftButton);
    ASSERT_TRUE(selectShown);
    EXPECT_FALSE(caption.contains(QStringLiteral("购车明细"))) << U(caption);
}


// A host number typed into its box, then one click on "验证该主机的合法性":
// the click leaves the box and checks the host, whether its model was chosen
// first or is found by the number; the host's agreement gives the sale place
// and the customer, and "确定" then saves without asking for them.
TEST_F(FmHostReceiveMoneyTest, OneClickOnVerifyAfterATypedHostNumberChecksTheHost)
{
    const struct Case {
        const char* serial;
        bool modelChosen;
    } cases[] = {{"FS-11", false}, {"FS-12", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        // Each round has a host and an agreement of its own. In the second round the customer
        // already has two agreements, so the host can be settled by the typed number alone.
        const QUuid host = Receive(QLatin1String(c.serial));
        Agree(host, Money(100000), Currency(), At(6, 10));
        TFmHostReceiveMoney form(nullptr);
        auto blank = Blank();
        ASSERT_EQ(form.ReadFromElement(blank), S_OK);
        form.show();
        form.activateWindow();
        // A widget has the keyboard focus only in an active window, and the test depends on the
        // number box having it and then losing it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.NumberBox()->setText(QStringLiteral("SK-4%1").arg(int(c.modelChosen)));
        form.DateBox()->setDate(QDate(2024, 6, 17));
        form.AccountBox()->Choose(account);
        form.AmountBox()->setText(QStringLiteral("2"));
        if (c.modelChosen)
            form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        // The number is typed with the focus in the box and left there, so the one click on the
        // button has to do both: end the input and check the host.
        form.SerialBox()->setFocus();
        TypeText(form.SerialBox(), QLatin1String(c.serial));
        ASSERT_TRUE(form.SerialBox()->hasFocus());
        // Sale place and customer are still empty here, which proves that the values found after
        // the click came from it.
        ASSERT_TRUE(form.SalePlaceBox()->ChosenIID().isNull());
        ASSERT_FALSE(form.CustomerBox()->HasElement());
        messages.clear();
        QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
        EXPECT_FALSE(form.SerialBox()->hasFocus()) << "the click left the box";
        ASSERT_EQ(messages.size(), 1) << U(form.LastCheckTitle()) << U(form.LastCheckText());
        EXPECT_EQ(U(messages[0].text), U(QStringLiteral("该主机信息正确")));
        // In the first round no model was chosen, so this one was found by the number.
        EXPECT_EQ(form.ModelBox()->currentData().toUuid(), model);
        EXPECT_EQ(form.SalePlaceBox()->ChosenIID(), salePlace) << "the agreement's sale place";
        EXPECT_EQ(form.CustomerBox()->GetElementIID(), person) << "the agreement's customer";
        // The agreement has no charges, so the 费 part is left out instead of being shown as zero.
        EXPECT_EQ(U(form.ReceivableBox()->text()), U(QStringLiteral("主:10万 ")));
        if (!c.modelChosen)
            SaveScreenshot(form, QStringLiteral("FmHostReceiveMoney-verified-by-number.png"));
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        // Checked apart from the form's closing, so a sale place that did not arrive is named as
        // the cause.
        EXPECT_FALSE(form.LastCheckText().contains(QStringLiteral("[销售网点]不能为空"))) << U(form.LastCheckText());
        ASSERT_FALSE(form.isVisible()) << U(form.LastCheckTitle()) << U(form.LastCheckText());
        ASSERT_EQ(form.WriteToElement(blank), S_OK);
        EXPECT_EQ(blank->Record().Host_IID, host);
        EXPECT_EQ(blank->Record().SalePlace_IID, salePlace);
    }
}

} // namespace
