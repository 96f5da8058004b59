// The loan terms of a mortgage as a dealer enters them: a term the
// repayment plan cannot lay out is refused at once in the form and in the
// save, a draft is posted from its row's menu, the first instalment falls
// due a month after signing, the customer agreement's bank comes with the
// host check (one click checks a host named by its number alone), a typed
// monthly payment is what the plan deducts, the plan's principal adds up to
// the loan, and the deduction form shows amounts as the plan does. Picking
// a customer while editing leaves the locked host, and a user without the
// deduction right learns nothing of the loan.
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "core/CellSetInterfaces.h"
#include "core/FormatRoutines.h"
#include "core/ViewElement.h"
#include "financing/FmHostMortgageAgreement.h"
#include "financing/FmHostMortgageReceiveMoney.h"
#include "financing/HostMortgagePlan.h"
#include "financing/MortgageFixture.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/LoanComputations.h"
#include "sales/SalesRegistration.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Drives the mortgage agreement form by typing and clicking, then follows the agreement through
// the save to the mortgage-back row and the repayment plan read from it. The helpers bring a form
// to a valid state, type a loan into it, write a customer agreement straight to the database and
// turn the plan into typed rows. A host is received before its serial is typed, and an accepted
// form is written to its element before that element is saved. Cases that need a customer
// agreement register the sales part first. Dialogs that block are handled by a callback queued
// before the call that opens them.
class MortgageTermsTest : public MortgageFixture {
protected:
    // The form on a new agreement of the manager, with the parties chosen
    // and the host of `serial` typed.
    std::shared_ptr<TAdvHostMortgageAgreementElement> Open(TFmHostMortgageAgreement& form, const QString& serial)
    {
        std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
        OpenNewAgreement(form, agreement);
        // Both numbers come from the serial, so T-1 gives RZ-T-1 and L-T-1 and the agreements of
        // two hosts do not share a number.
        Retype(form.NumberBox(), QStringLiteral("RZ-%1").arg(serial));
        Retype(form.LoanSNBox(), QStringLiteral("L-%1").arg(serial));
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        Retype(form.SerialBox(), serial);
        // The element is handed back because the form's values reach it later, through
        // WriteToElement.
        return agreement;
    }
    // Price and loan of 300,000 over `months` months.
    static void TypeLoan(TFmHostMortgageAgreement& form, const QString& months)
    {
        Retype(form.PriceBox(), QStringLiteral("30"));  // in units of ten thousand
        Retype(form.InitPayMentBox(), QStringLiteral("0"));
        // The loan is worked out from the price and the down payment, so the click has to follow
        // both: 300,000 - 0 = 300,000.
        QTest::mouseClick(form.LoanButton(), Qt::LeftButton);
        Retype(form.MonthBox(), months);
    }
    // Needs a host whose agreement is already saved, since the plan is reached through its
    // mortgage-back row. The plan is synchronized here, so its rows can be read straight away; a
    // failure is reported and the plan is still returned.
    std::shared_ptr<THostMortgagePlan> ReadPlan(const QUuid& host)
    {
        auto plan = std::dynamic_pointer_cast<THostMortgagePlan>(query<IAccountBookSyntax>(Back(host)->GetMortgagePlan()));
        EXPECT_TRUE(plan);
        if (plan) {
            EXPECT_EQ(plan->GetReadAbleCollectionOP().Synchronize(0, nullptr), S_OK) << U(conn->GetLastError());
        }
        return plan;
    }
    // Without a collection the list is empty, so a caller should check its size before it indexes
    // the rows.
    static QList<std::shared_ptr<TMortgagePlanItem>> Rows(const std::shared_ptr<THostMortgagePlan>& plan)
    {
        QList<std::shared_ptr<TMortgagePlanItem>> rows;
        auto items = query<ICollection>(std::static_pointer_cast<IAccountBookSyntax>(plan))->GetItems();
        for (int i = 0; items && i < items->Count(); ++i)
            rows << std::dynamic_pointer_cast<TMortgagePlanItem>(query<IPriorityListItem>(items->Get(i)));
        return rows;
    }
    // A variant that can't be converted to Currency gives a default value and no error, so a wrong
    // column shows up as a wrong amount.
    static Currency Money(const QVariant& v) { return v.value<Currency>(); }
    // A posted mortgage sale of the host to the person, signed on 10 June
    // with the fixture's bank: 300,000 with 60,000 down over 24 months.
    QUuid MortgageSale(const QUuid& host)
    {
        const QUuid id = NewGUID();
        // The number takes four characters of the id after its opening brace, so an id starting
        // "{3f2a" gives HT-3f2a. Price less down payment, 300,000 - 60,000, is the loan of 240,000
        // that the form is later expected to show.
        Insert(QStringLiteral("V_HostCustAgreement"), {{"IID", conn->GuidToSql(id)},
                                                       {"Status", conn->IntToSql(0)},
                                                       {"SN", conn->QuotedStr(QStringLiteral("HT-") + id.toString().mid(1, 4))},
                                                       {"VrDate", conn->DateTimeToSql(QDateTime(QDate(2024, 6, 10), QTime(0, 0)))},
                                                       {"Host_IID", conn->GuidToSql(host)},
                                                       {"Cust_IID", conn->GuidToSql(person)},
                                                       {"SalePlace_IID", conn->GuidToSql(salePlace)},
                                                       {"HostPrice", conn->CurrencyToSql(Currency::FromInt(300000))},
                                                       {"PayStyleEx", conn->IntToSql(PayStyles::MortgageFull)},
                                                       {"InitialPayment", conn->CurrencyToSql(Currency::FromInt(60000))},
                                                       {"leaseMonth", conn->IntToSql(24)},
                                                       {"Bank_IID", conn->GuidToSql(bank)},
                                                       {"BankName", conn->QuotedStr(QStringLiteral("工行"))}});
        return id;
    }
};

TEST_F(MortgageTermsTest, ATermBeyondThePlansReachIsRefusedAtOnceInTheFormAndInTheSave)
{
    Receive(QStringLiteral("T-1"));
    TFmHostMortgageAgreement form(nullptr);
    auto agreement = Open(form, QStringLiteral("T-1"));
    // 2147483660 is above the largest 32-bit int, 2147483647, and would wrap to -2147483636 if it
    // were cut to 32 bits. 50000000 fits but is far too long, and 1001 and 1000 stand on either
    // side of the limit.
    struct Case {
        const char* months;
        bool refused;
    } cases[] = {{"2147483660", true}, {"50000000", true}, {"1001", true}, {"1000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        TypeLoan(form, QString::fromLatin1(c.months));
        Retype(form.PaymentBox(), QStringLiteral("1500"));
        // A known rate is typed anew for each term, so the checks below can tell a rate left alone
        // from a computed one.
        Retype(form.RateBox(), QStringLiteral("4.575"));
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(form.RateButton(), Qt::LeftButton);
        // Catches a computation that starts working through a huge term before refusing it.
        EXPECT_LT(clock.elapsed(), 1000) << "the rate comes back at once";
        if (c.refused) {
            EXPECT_EQ(U(form.LastCheckText()), U(LoanComputations::LoanTermRefusal()));
            EXPECT_EQ(form.RateBox()->Value(), Currency::FromRaw(45750)) << "the rate is left as it was";
            if (QByteArray(c.months) == "2147483660")
                SaveScreenshot(form, QStringLiteral("FmHostMortgageAgreement-term.png"));
            // Confirming must refuse the term by itself, and the dialog has to stay unaccepted so
            // that nothing is passed on.
            QTest::mouseClick(form.OkButton(), Qt::LeftButton);
            EXPECT_EQ(U(form.LastCheckText()), U(LoanComputations::LoanTermRefusal()));
            EXPECT_NE(form.result(), QDialog::Accepted);
        } else {
            // 1500 a month on 300,000 over so long a term is a rate near 5 per mille, so a
            // computed rate can't equal the typed 4.575.
            EXPECT_NE(form.RateBox()->Value(), Currency::FromRaw(45750)) << "a term of 1000 months is computed";
        }
    }
    // Whatever fills the agreement, the save refuses such a term and tells why.
    for (int months : {1001, -2147483636}) {
        SCOPED_TRACE(months);
        auto stored = NewAgreement(Receive(QStringLiteral("T-%1").arg(months)));
        // Set on the record directly, so the form's own check plays no part and the save has to
        // refuse the term.
        stored->Record().LoanMonth = months;
        messages.clear();
        // The refusal is S_FALSE with a single message, not an error code.
        EXPECT_EQ(stored->GetSQLVoucherOP().Save(), S_FALSE);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(U(messages[0].text), U(LoanComputations::LoanTermRefusal()));
        // The counts cover the whole tables. That works because no agreement was saved earlier in
        // this case, and it shows that a refused save leaves neither an agreement nor a
        // mortgage-back row.
        EXPECT_EQ(Value(QStringLiteral("select count(*) from V_HostMortgageAgreement")).toInt(), 0);
        EXPECT_EQ(Value(QStringLiteral("select count(*) from CHostObject_MortgageBack")).toInt(), 0);
    }
}

TEST_F(MortgageTermsTest, ADraftIsPostedFromItsRowsMenu)
{
    const QUuid host = Receive(QStringLiteral("D-1"));
    auto agreement = NewAgreement(host);
    agreement->SetStatus(VoucherStatus::Draft);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    // Kept as text because the same query is run before and after posting.
    const QString stored = QStringLiteral("select Status from V_HostMortgageAgreement where IID=%1").arg(conn->GuidToSql(agreement->GetIID()));
    ASSERT_EQ(Value(stored).toInt(), VoucherStatus::Draft);
    QMenu menu;
    // The menu is requested for the element as a list row, which is where Post is offered.
    ASSERT_EQ(agreement->AddMenuItems(menu, InterfaceId::Of<IPriorityListItem>(), 0, 0), S_OK);
    QAction* post = nullptr;
    for (QAction* action : menu.actions())
        if (action->text() == QStringLiteral("过账(&P)"))
            post = action;
    ASSERT_TRUE(post);
    ASSERT_TRUE(post->isEnabled()) << "a draft offers Post";
    // Cleared here so that the count below covers the posting alone.
    messages.clear();
    // Must be set before the trigger, because the question is asked and answered while trigger()
    // is still running.
    answer = MsgBox::IdYes;  // "确认要过账…"
    post->trigger();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("确认要过账"))) << U(messages[0].text);
    EXPECT_EQ(messages.size(), 1) << "nothing but the question: " << U(messages.last().text);
    // The stored row and the element in memory are checked separately, since either could keep the
    // draft status on its own.
    EXPECT_EQ(Value(stored).toInt(), VoucherStatus::Posted);
    EXPECT_EQ(agreement->GetStatus(), VoucherStatus::Posted);
    EXPECT_TRUE(Back(host)) << "the mortgage-back row stays";
}

TEST_F(MortgageTermsTest, ANewLoanFallsDueAMonthAfterSigningAndIsNotOverdueThatDay)
{
    const QUuid host = Receive(QStringLiteral("N-1"));
    TFmHostMortgageAgreement form(nullptr);
    auto agreement = Open(form, QStringLiteral("N-1"));
    // Read before anything touches the date, so this is the date the form proposes by itself.
    EXPECT_EQ(form.RepaymentDateBox()->date(), QDate(2024, 7, 17)) << "signed on 17 June";
    TypeLoan(form, QStringLiteral("12"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(agreement), S_OK);
    // The new element gets its id here, before its first save.
    agreement->SetIID(NewGUID());
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    auto back = Back(host);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetRepaymentDate().date(), QDate(2024, 7, 17));
    // The whole text is compared: nothing overdue, the next deduction on 17 July and none made so
    // far.
    EXPECT_EQ(U(back->GetBackStatusText()), U(QStringLiteral("无逾期,下期扣款日%1,尚未扣款").arg(ShortDateText(QDate(2024, 7, 17)))));
}

TEST_F(MortgageTermsTest, TheHostCheckTakesTheCustomerAgreementsBank)
{
    RegisterSales();
    MortgageSale(Receive(QStringLiteral("V-1")));
    TFmHostMortgageAgreement form(nullptr);
    Open(form, QStringLiteral("V-1"));
    // The box is emptied first, so a bank found in it afterwards must have come from the check.
    form.BankBox()->SetElement(nullptr);
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("该主机信息正确")));
    EXPECT_EQ(form.BankBox()->GetElementIID(), bank) << "the bank chosen on the customer agreement";
    // The customer agreement's price less its down payment, 300,000 - 60,000. The case types
    // neither the loan nor the 24 months.
    EXPECT_EQ(form.LoanBox()->Value(), Currency::FromInt(240000));
    EXPECT_EQ(form.MonthBox()->Value(), Currency::FromInt(24));
    SaveScreenshot(form, QStringLiteral("FmHostMortgageAgreement-verified.png"));
}

// A host number typed into its box, then one click on "验证该主机的合法性":
// the click leaves the box, finds the host by its number and checks it; the
// customer agreement gives the sale place, the customer, the bank and the
// loan, and "确定" then goes on without asking for the sale place.
TEST_F(MortgageTermsTest, OneClickOnVerifyAfterATypedHostNumberChecksTheHost)
{
    RegisterSales();
    const QUuid host = Receive(QStringLiteral("V-2"));
    MortgageSale(host);
    // The element is made without the Open helper, which would choose the parties and the model.
    // Here the check has to find them from the number alone.
    THostMortgageAgreementConvert convert(book);
    auto agreement = std::dynamic_pointer_cast<TAdvHostMortgageAgreementElement>(convert.CreateNew());
    TFmHostMortgageAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(agreement), S_OK);
    form.show();
    form.activateWindow();
    // A widget has keyboard focus only in an active window, so the focus checks below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Retype(form.NumberBox(), QStringLiteral("RZ-V2"));
    Retype(form.LoanSNBox(), QStringLiteral("L-V2"));
    ASSERT_FALSE(form.SalePlaceBox()->HasElement());
    ASSERT_TRUE(form.ModelBox()->ChosenIID().isNull());
    form.SerialBox()->setFocus();
    TypeText(form.SerialBox(), QStringLiteral("V-2"));
    // The typed number must still be in a focused box, otherwise the click below would not also be
    // the step that leaves it.
    ASSERT_TRUE(form.SerialBox()->hasFocus());
    messages.clear();
    QTest::mouseClick(form.VerifyButton(), Qt::LeftButton);
    EXPECT_FALSE(form.SerialBox()->hasFocus()) << "the click left the box";
    ASSERT_EQ(messages.size(), 1) << U(form.LastCheckTitle()) << U(form.LastCheckText());
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("该主机信息正确")));
    // The model was empty before the click, so it was found from the host's number.
    EXPECT_EQ(form.ModelBox()->ChosenIID(), model);
    EXPECT_EQ(form.SalePlaceBox()->GetElementIID(), salePlace) << "the agreement's sale place";
    EXPECT_EQ(form.CustomerBox()->GetElementIID(), person);
    EXPECT_EQ(form.BankBox()->GetElementIID(), bank);
    EXPECT_EQ(form.LoanBox()->Value(), Currency::FromInt(240000));
    SaveScreenshot(form, QStringLiteral("FmHostMortgageAgreement-verified-by-number.png"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    // Checked apart from the result, so that a failure tells whether the missing sale place was
    // the cause.
    EXPECT_FALSE(form.LastCheckText().contains(QStringLiteral("[销售网点]不能为空"))) << U(form.LastCheckText());
    EXPECT_EQ(form.result(), QDialog::Accepted) << U(form.LastCheckTitle()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(agreement), S_OK);
    // The host found by its number must also reach the element, not just the form's boxes.
    EXPECT_EQ(agreement->GetHostIID(), host);
}

TEST_F(MortgageTermsTest, AMortgageMadeFromTheCustomerAgreementTakesItsBankAndFallsDueAMonthLater)
{
    RegisterSales();
    auto sale = query<IHostCustAgreementElement>(book->GetHostCustAgreement(MortgageSale(Receive(QStringLiteral("C-1")))));
    ASSERT_TRUE(sale);
    QDate due;
    QUuid shownBank;
    Currency loan;
    // Queued before the call below, which shows the form. The values are copied out for checking
    // afterwards, and Escape closes the form so that the call can return. If no form appeared, the
    // date would stay invalid and fail the check.
    WhenDialogShown<TFmHostMortgageAgreement>([&](TFmHostMortgageAgreement* form) {
        due = form->RepaymentDateBox()->date();
        shownBank = form->BankBox()->GetElementIID();
        loan = form->LoanBox()->Value();
        SaveScreenshot(*form, QStringLiteral("FmHostMortgageAgreement-from-sale.png"));
        QTest::keyClick(form, Qt::Key_Escape);
    });
    sale->NewMortgageAgreement();
    // The sale was signed on the 10th and the fixture's new agreements on the 17th, so 10 July
    // shows that the date comes from the sale.
    EXPECT_EQ(due, QDate(2024, 7, 10)) << "signed on 10 June";
    EXPECT_EQ(shownBank, bank);
    EXPECT_EQ(loan, Currency::FromInt(240000));
}

TEST_F(MortgageTermsTest, ATypedPaymentIsWhatThePlanDeductsAndThePrincipalAddsUpToTheLoan)
{
    const QUuid host = Receive(QStringLiteral("P-1"));
    TFmHostMortgageAgreement form(nullptr);
    auto agreement = Open(form, QStringLiteral("P-1"));
    TypeLoan(form, QStringLiteral("12"));
    // The payment is typed in full, unlike the price, which is in units of ten thousand. Twelve
    // payments of 26,000 make 312,000, which is 12,000 of interest on the loan.
    Retype(form.PaymentBox(), QStringLiteral("26000"));
    QTest::mouseClick(form.RateButton(), Qt::LeftButton);
    EXPECT_EQ(form.RateBox()->Value(), Currency::FromRaw(60861));  // 6.0861 ‰
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(agreement), S_OK);
    agreement->SetIID(NewGUID());
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());

    // The plan is read after the save because it comes from the stored mortgage-back row.
    auto rows = Rows(ReadPlan(host));
    ASSERT_EQ(rows.size(), 12);
    Currency principal;
    for (int i = 0; i < rows.size(); ++i) {
        // Column 5 is the principal of the period and column 6 its interest.
        const Currency p = Money(rows[i]->GetValue(5)), interest = Money(rows[i]->GetValue(6));
        principal += p;
        // The first eleven periods must match the payment exactly. The last one takes up the
        // rounding left by the others, so it may differ by less than 100 raw units; a raw unit is
        // a ten-thousandth, which makes that 0.01.
        if (i < 11)
            EXPECT_EQ(p + interest, Currency::FromInt(26000)) << "period " << i + 1;
        else
            EXPECT_LT(qAbs((p + interest - Currency::FromInt(26000)).Raw()), 100) << "the last period within a fen";
    }
    EXPECT_EQ(principal, Currency::FromInt(300000));

    // The deduction of period 1 shows its amounts as the plan shows them.
    QString shown, rate, planned = FormatMoney(Money(rows[0]->GetValue(5)), 2, 2);
    // The deduction form is modal and blocks SetBackProgress below. The timer is queued beforehand
    // and fires inside the form's own event loop.
    QTimer::singleShot(0, [&] {
        auto* deduction = qobject_cast<TFmHostMortgageReceiveMoney*>(QApplication::activeModalWidget());
        ASSERT_TRUE(deduction);
        // Focus moves to the button so that no money box is being edited when its text is read.
        deduction->OkButton()->setFocus();
        shown = deduction->PrincipayBox()->DisplayText();
        // The rate box is found by its object name; renaming it in the form would make this lookup
        // return null.
        rate = deduction->findChild<TMoneyEdit*>(QStringLiteral("ELoanMonthRate"))->DisplayText();
        SaveScreenshot(*deduction, QStringLiteral("FmHostMortgageReceiveMoney-plan.png"));
        QTest::mouseClick(deduction->OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(rows[0]->SetBackProgress(), 0) << U(conn->GetLastError());
    EXPECT_EQ(U(shown), U(planned));
    EXPECT_EQ(U(rate), "6.0861") << "the rate keeps its four decimals";
    // The row itself must carry the recorded amounts once the form has closed, without the plan
    // being read again.
    EXPECT_EQ(rows[0]->Principay + rows[0]->Interest, Currency::FromInt(26000));

    // Reopened for editing, the form shows the payment kept.
    TFmHostMortgageAgreement edit(nullptr);
    ASSERT_EQ(edit.ReadFromElement(agreement), S_OK);
    EXPECT_EQ(edit.PaymentBox()->Value(), Currency::FromInt(26000));
    // Opening a saved agreement must not count as a change of its terms, even though the form
    // fills its boxes.
    EXPECT_EQ(edit.ChangedTerms(), 0);
}

TEST_F(MortgageTermsTest, WithoutATypedPaymentTheLastPeriodTakesWhatTheOthersLeave)
{
    const QUuid host = Receive(QStringLiteral("R-1"));
    auto agreement = NewAgreement(host, Currency::FromInt(300000));
    agreement->Record().HostPrice = Currency::FromInt(300000);
    agreement->Record().InitPayMent = Currency();
    // A rate and no monthly payment are set here, so the payment has to be computed, and rounding
    // each period to four decimals could leave the total slightly off the loan.
    agreement->Record().LoanMonthRate = Currency::FromRaw(60861);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    Currency principal;
    for (const auto& row : Rows(ReadPlan(host)))
        principal += Money(row->GetValue(5));
    EXPECT_EQ(principal, Currency::FromInt(300000)) << "not 299,999.9999";
}

TEST_F(MortgageTermsTest, PickingACustomerWhileEditingLeavesTheLockedHost)
{
    std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
    // The second argument receives the saved element, which the form below opens for editing.
    Financed(QStringLiteral("E-1"), &agreement);
    // The person bought one other host, which a new agreement would take.
    const QUuid bought = Receive(QStringLiteral("E-2"));
    Insert(QStringLiteral("V_HostCustAgreement"), {{"IID", conn->GuidToSql(NewGUID())},
                                                   {"Status", conn->IntToSql(0)},
                                                   {"SN", conn->QuotedStr(QStringLiteral("HT-E2"))},
                                                   {"VrDate", conn->DateTimeToSql(QDateTime(QDate(2024, 6, 1), QTime(0, 0)))},
                                                   {"Host_IID", conn->GuidToSql(bought)},
                                                   {"Cust_IID", conn->GuidToSql(person)}});
    TFmHostMortgageAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(agreement), S_OK);
    QString serial;
    bool locked = false;
    QTimer::singleShot(0, [&] {
        // The agreement already belongs to the person, so choosing him directly might change
        // nothing. Going through the company first makes the second choice a real change of
        // customer.
        form.CustomerBox()->SetElement(book->GetCust(company));
        form.CustomerBox()->SetElement(book->GetCust(person));
        serial = form.SerialBox()->text();
        locked = !form.SerialBox()->isEnabled() && !form.ModelBox()->isEnabled();
        SaveScreenshot(form, QStringLiteral("FmHostMortgageAgreement-edit.png"));
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    // Escape in the callback ends the modal loop, and a cancelled edit returns 0.
    EXPECT_EQ(form.EditModal(), 0);
    EXPECT_TRUE(locked);
    EXPECT_EQ(U(serial), "E-1");
}

TEST_F(MortgageTermsTest, AUserWithoutTheDeductionRightLearnsNothingOfAFullyDeductedLoan)
{
    const QUuid host = Financed(QStringLiteral("U-1"));
    // The loan has 12 periods, so this leaves nothing to deduct.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CHostObject_MortgageBack set BackPeriodIndex=12 where Host_IID=%1")
                                         .arg(HostLit(host))),
              S_OK);
    // The rights are granted for the agreement kind; none are given for deductions.
    AddUser(QStringLiteral("zhao"), TavKinds::HostMortgageAgreement, 0xFF);
    ASSERT_TRUE(LogIn(QStringLiteral("zhao"), QStringLiteral("pw")));
    messages.clear();
    // The result is 1 for both users, so the message is what tells the two refusals apart.
    EXPECT_EQ(Back(host)->NewBack(), 1);
    // value(0) gives a default entry when the list is empty, where messages[0] would be out of
    // range.
    EXPECT_TRUE(messages.isEmpty()) << U(messages.value(0).text);
    ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
    EXPECT_EQ(Back(host)->NewBack(), 1);
    ASSERT_EQ(messages.size(), 1) << "a user who may deduct is told";
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("已全部扣款")));
}

} // namespace

TEST_F(MortgageTermsTest, TheSalesCardShowsTheMortgageStateWithItsLinksNotTheirMarkup)
{
    RegisterSales();
    const QUuid host = Receive(QStringLiteral("K-1"));
    const QUuid sale = MortgageSale(host);
    // The loan is saved first and one deduction after it, which is the single period the card has
    // to report.
    ASSERT_EQ(NewAgreement(host)->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    ASSERT_EQ(NextDeduction(host)->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    auto card = query<IViewElement>(book->GetHostCustAgreement(sale));
    ASSERT_TRUE(card);
    QVariant html;
    card->GetViewData(html);
    // In the HTML the period must be a real link, with its tag unescaped.
    EXPECT_TRUE(html.toString().contains(QStringLiteral("href=\"zuride:self.viewHostBackList\">1 期</a>"))) << U(html.toString());
    // The card as the window's page shows it.
    QTextBrowser page;
    page.setOpenLinks(false);
    page.resize(700, 500);
    page.setHtml(html.toString());
    page.show();
    // The plain text drops tags that were rendered. Markup that had been escaped would survive as
    // visible "<a" or "zuride:", which the checks below rule out.
    const QString shown = page.toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("融资情况:"))) << U(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("已扣 1 期"))) << U(shown);
    EXPECT_FALSE(shown.contains(QStringLiteral("<a"))) << U(shown);
    EXPECT_FALSE(shown.contains(QStringLiteral("zuride:"))) << U(shown);
    EXPECT_TRUE(SaveScreenshot(page, QStringLiteral("cust-agreement-card-mortgage-state.png")));
}
