// The mortgage dialog and the deduction form driven as a user would: the
// new agreement's terms, the loan buttons both ways (a failing computation
// names itself and changes nothing), the checks of OK, the warning before
// an edit that clears deducted periods, and the next deduction prepared from
// the mortgage-back row and confirmed in its form.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "financing/FmHostMortgageAgreement.h"
#include "financing/FmHostMortgageReceiveMoney.h"
#include "financing/HostMortgageReceiveMoneyElement.h"
#include "core/CellSetInterfaces.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "financing/HostMortgagePlan.h"
#include "product/TavVoucherKinds.h"
#include "financing/MortgageFixture.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"

namespace {

// Adds nothing to the mortgage fixture. The tests rely on its messages list, which records the
// message boxes, and on answer, the reply those boxes get.
class FmMortgageFormsTest : public MortgageFixture {};

// Works through loan, payment and rate in the order each needs the one before, then takes the
// months away to make the last two computations fail.
TEST_F(FmMortgageFormsTest, TheLoanButtonsComputeBothWaysAndAFailureChangesNothing)
{
    TFmHostMortgageAgreement form(nullptr);
    std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
    OpenNewAgreement(form, agreement);
    EXPECT_EQ(form.MonthBox()->Value(), Currency::FromInt(12));
    EXPECT_EQ(form.RateBox()->Value(), Currency::FromRaw(45750));
    // The agreement is dated 17 June 2024, so the first repayment falls on 17 July.
    EXPECT_EQ(form.RepaymentDateBox()->date(), QDate(2024, 7, 17)) << "the first repayment a month after the agreement date";
    Retype(form.PriceBox(), QStringLiteral("12"));        // in units of ten thousand
    Retype(form.InitPayMentBox(), QStringLiteral("2"));
    QTest::mouseClick(form.LoanButton(), Qt::LeftButton);
    // 12 and 2 were typed in units of ten thousand: 120000 - 20000 = 100000. Value() gives the
    // plain amount, not the number as typed.
    EXPECT_EQ(form.LoanBox()->Value(), Currency::FromInt(100000));
    QTest::mouseClick(form.PaymentButton(), Qt::LeftButton);
    // Equal instalments on 100000 over 12 months at 4.575 per thousand a month come to 8583.2195,
    // against 8333.33 without interest.
    EXPECT_EQ(form.PaymentBox()->Value(), Currency::FromRaw(85832195));
    // The rate is overwritten so that finding 4.575 again proves that it was computed from the
    // payment and not merely left standing.
    Retype(form.RateBox(), QStringLiteral("1"));
    QTest::mouseClick(form.RateButton(), Qt::LeftButton);
    EXPECT_EQ(form.RateBox()->Value(), Currency::FromRaw(45750));
    SaveScreenshot(form, QStringLiteral("FmHostMortgageAgreement.png"));
    // A payment that means no interest gives a rate of 0.
    Retype(form.PaymentBox(), QStringLiteral("8333.3333"));
    // 12 x 8333.3333 = 99999.9996, just under the loan of 100000. The rounded payment leaves no
    // interest to find, and the result is 0, not a negative rate or an error.
    QTest::mouseClick(form.RateButton(), Qt::LeftButton);
    EXPECT_EQ(form.RateBox()->Value(), Currency());
    // No months: each computation names itself and leaves the edits as they were.
    Retype(form.MonthBox(), QStringLiteral("0"));
    // Emptied so that the count below covers just the two failing clicks.
    messages.clear();
    QTest::mouseClick(form.PaymentButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastError(), QStringLiteral("Payment"));
    // Still the 8333.3333 typed above: a failed computation must not write a result into its box.
    EXPECT_EQ(form.PaymentBox()->Value(), Currency::FromRaw(83333333));
    QTest::mouseClick(form.RateButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastError(), QStringLiteral("InterestRate"));
    EXPECT_EQ(form.RateBox()->Value(), Currency());
    // Fatal, since the next line indexes the list.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Payment")));
}

// OK reports one check at a time, so each click shows the first one that fails and each step mends
// just that one. The order is document number, loan contract number, host already financed, price,
// and last the sum of the amounts.
TEST_F(FmMortgageFormsTest, TheChecksOfOkComeInOrderAndAFinancedHostIsRefused)
{
    // The id is not needed: the form finds the host by its model and serial number, as typed
    // below.
    const QUuid financed = Financed(QStringLiteral("F-1"));
    Q_UNUSED(financed);
    // Received but not financed, so this host gets past the check that refuses F-1.
    Receive(QStringLiteral("F-2"));
    TFmHostMortgageAgreement form(nullptr);
    std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
    OpenNewAgreement(form, agreement);
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("[单据编号]不能为空。"));
    Retype(form.NumberBox(), QStringLiteral("RZ-9"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("[贷款合同号]不能为空。"));
    Retype(form.LoanSNBox(), QStringLiteral("L-9"));
    form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
    Retype(form.SerialBox(), QStringLiteral("F-1"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckTitle(), QStringLiteral("数据无效"));
    // Only the start is compared because the message may go on after this sentence.
    EXPECT_TRUE(form.LastCheckText().startsWith(QStringLiteral("系统发现该主机SD16 F-1信息已经有融资合同。"))) << U(form.LastCheckText());
    Retype(form.SerialBox(), QStringLiteral("F-2"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("[主机价格]不能为空。"));
    Retype(form.PriceBox(), QStringLiteral("10"));
    // The down payment is still empty, so the amounts do not add up: 9 is not 10 - 0. Typing 1 as
    // the down payment below makes it 9 = 10 - 1.
    Retype(form.LoanBox(), QStringLiteral("9"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("贷款金额 <> 车价-首付款，请检查金额"));
    Retype(form.InitPayMentBox(), QStringLiteral("1"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Accepting the form does not fill the element in this test; the edits are carried over by
    // this call, and the document gets its id before it is saved.
    ASSERT_EQ(form.WriteToElement(agreement), S_OK);
    agreement->SetIID(NewGUID());
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    // The loan typed as 9 in units of ten thousand arrives in the mortgage-back row as 90000.
    EXPECT_EQ(Back(agreement->GetHostIID())->GetLoanAmount(), Currency::FromInt(90000));
}

// A loan of 0 or below is refused by the form with the message its save
// gives (the save holds the same limit for every caller).
TEST_F(FmMortgageFormsTest, ALoanNotAboveZeroIsRefusedByTheFormAsByTheSave)
{
    // Received once for both loans. Nothing is saved in the loop, so the host stays free of an
    // agreement on the second pass.
    Receive(QStringLiteral("F-3"));
    const char* loans[] = {"0", "-5"};
    for (const char* loan : loans) {
        SCOPED_TRACE(loan);
        // A new form for each loan, so the check text read below cannot be left over from the loan
        // before.
        TFmHostMortgageAgreement form(nullptr);
        std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
        OpenNewAgreement(form, agreement);
        Retype(form.NumberBox(), QStringLiteral("RZ-8"));
        Retype(form.LoanSNBox(), QStringLiteral("L-8"));
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        Retype(form.SerialBox(), QStringLiteral("F-3"));
        Retype(form.PriceBox(), QStringLiteral("10"));
        Retype(form.LoanBox(), QString::fromLatin1(loan));
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(U(form.LastCheckTitle()), U(QStringLiteral("必录项")));
        // With a price of 10 and no down payment, 0 and -5 would also fail the sum check. Getting
        // this message instead shows that the limit on the loan is checked before the sum.
        EXPECT_EQ(U(form.LastCheckText()), U(QStringLiteral("[贷款金额]不能为空。")));
    }
}

// Goes through the three outcomes of CheckEdit in turn: no loan term changed, so no question; a
// change answered with Cancel; the same change answered with OK.
TEST_F(FmMortgageFormsTest, AnEditThatClearsDeductedPeriodsAsksFirst)
{
    std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
    const QUuid host = Financed(QStringLiteral("F-3"), &agreement);
    // Each deduction is saved before the next is prepared, because the next one follows from how
    // far the loan has been paid back. Three rounds leave three deducted periods.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(NextDeduction(host)->GetSQLVoucherOP().Save(), S_OK);
    TFmHostMortgageAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(agreement), S_OK);
    form.show();
    messages.clear();
    Retype(form.AccountBox(), QStringLiteral("6222-0009"));
    EXPECT_TRUE(form.CheckEdit());
    EXPECT_TRUE(messages.isEmpty()) << "the comments and the account are no loan terms";
    Retype(form.RateBox(), QStringLiteral("5"));
    // The fraction is typed on purpose: the record below holds 12 whole months, so 12.7 is cut off
    // and not rounded to 13.
    Retype(form.MonthBox(), QStringLiteral("12.7"));
    // Cancel must make CheckEdit return false with the edits left in place, since the second call
    // below asks about the same ones.
    answer = MsgBox::IdCancel;
    EXPECT_FALSE(form.CheckEdit());
    ASSERT_EQ(messages.size(), 1);
    // The changed terms are named by their captions, the months before the rate although the rate
    // was typed first, and the 3 is the number of deductions saved above.
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("项目 [融资期限,月利率] 已改变\r\n该融资合同已经进行3 期扣款")))
        << U(messages[0].text);
    EXPECT_EQ(messages[0].caption, QStringLiteral("编辑确认"));
    answer = MsgBox::IdOK;
    EXPECT_TRUE(form.CheckEdit());
    ASSERT_EQ(form.WriteToElement(agreement), S_OK);
    EXPECT_EQ(agreement->Record().LoanMonth, 12);
    // Exactly these two flags: the account was changed as well but sets none, in keeping with the
    // question not being asked for it.
    EXPECT_EQ(agreement->GetModifyFlags(), THostMortgageAgreementElement::MonthChanged | THostMortgageAgreementElement::RateChanged);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    // Saving the new terms clears the three deducted periods, so the loan is back at its start.
    EXPECT_EQ(Back(host)->GetBackPeriodIndex(), 0);
}

// Confirming a plan item opens a modal form, so the test's dealings with the form sit in a
// callback queued beforehand. What the form showed is kept in seen and judged after it has closed.
TEST_F(FmMortgageFormsTest, TheNextDeductionIsConfirmedInItsFormFromThePlan)
{
    const QUuid host = Financed(QStringLiteral("F-4"));
    auto plan = std::dynamic_pointer_cast<THostMortgagePlan>(query<IAccountBookSyntax>(Back(host)->GetMortgagePlan()));
    ASSERT_TRUE(plan);
    // The plan is filled here; the item fetched next is its first period.
    ASSERT_EQ(plan->GetReadAbleCollectionOP().Synchronize(0, nullptr), S_OK);
    auto first = std::dynamic_pointer_cast<TMortgagePlanItem>(query<IPriorityListItem>(query<ICollection>(std::static_pointer_cast<IAccountBookSyntax>(plan))->GetItems()->Get(0)));
    ASSERT_TRUE(first);
    // Takes four texts in a fixed order: period, maturity, repayment method, and the title of the
    // refusal.
    QStringList seen;
    // Queued before SetBackProgress is called, because that call does not return until the form is
    // closed. The timer fires in the form's own event loop, while the locals captured by reference
    // are still alive.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TFmHostMortgageReceiveMoney*>(QApplication::activeModalWidget());
        // A fatal failure here leaves only the callback, not the test; the count of seen further
        // down is what stops the test itself.
        ASSERT_TRUE(form);
        seen << form->PeriodBox()->text() << form->MaturityBox()->text() << form->RepayMethodBox()->text();
        // A negative principal is refused; the company advances the whole instalment.
        const QString principal = form->PrincipayBox()->text();
        // The principal prepared from the plan was noted first and is put back after the refusal,
        // so the totals checked at the end can be compared with the plan item.
        Retype(form->PrincipayBox(), QStringLiteral("-1"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        seen << form->LastCheckTitle();
        Retype(form->PrincipayBox(), principal);
        // Moves the instalment to the company's money, which comes back as a MoneySource of 1 and
        // is counted in the leasing totals.
        form->CompanyMoneyButton()->click();
        Retype(form->ForfeitBox(), QStringLiteral("12.5"));
        // The document settings only check themselves: the edits stay as they are.
        const QString period = form->PeriodBox()->text();
        for (const char* name : {"acAutoSN", "acHoldVrDate", "acHoldHostModel"}) {
            auto* setting = form->findChild<QAction*>(QString::fromLatin1(name));
            ASSERT_TRUE(setting) << name;
            // Of the three settings only the one that holds the date starts out checked.
            EXPECT_EQ(setting->isChecked(), QByteArray(name) == "acHoldVrDate") << name;
            setting->trigger();
        }
        EXPECT_EQ(form->PeriodBox()->text(), period);
        EXPECT_EQ(form->ForfeitBox()->text(), QStringLiteral("12.5"));
        SaveScreenshot(*form, QStringLiteral("FmHostMortgageReceiveMoney.png"));
        // Closes the form and so lets the waiting SetBackProgress return.
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    EXPECT_EQ(first->SetBackProgress(), 0) << U(conn->GetLastError());
    // Fatal, both because the entries are indexed next and because a callback that stopped early
    // leaves fewer than four.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0], QStringLiteral("1"));
    EXPECT_TRUE(seen[1].endsWith(QStringLiteral("到期")));
    EXPECT_EQ(seen[2], QStringLiteral("等额本息还款法"));
    EXPECT_EQ(seen[3], QStringLiteral("本金 不是合法的数值。"));
    EXPECT_TRUE(first->IsDeducted());
    EXPECT_EQ(first->MoneySource, 1);
    auto back = Back(host);
    EXPECT_EQ(back->GetBackPeriodIndex(), 1);
    EXPECT_EQ(back->GetBackForfeitTotal(), Currency::FromRaw(125000));
    // The company advances the forfeit along with principal and interest, so the 12.5 typed in the
    // form (125000 raw) is part of the total.
    EXPECT_EQ(back->GetLeasingTotal(), first->Principay + first->Interest + Currency::FromRaw(125000));
    EXPECT_EQ(back->GetLeasingCnt(), 1);
    // The saved deduction's card.
    auto card = query<IDoc>(book->GetVoucher(TavKinds::HostMortgageReceiveMoney, first->VIID));
    // After the deduction the plan item's VIID leads to the saved voucher, which is fetched from
    // the book by it.
    ASSERT_TRUE(card);
    const QString html = card->GetDocHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("公司代垫:"))) << U(html);
    EXPECT_TRUE(html.contains(QStringLiteral("1期 "))) << U(html);
    QTextBrowser page;
    page.setHtml(html);
    page.resize(760, 360);
    SaveScreenshot(page, QStringLiteral("HostMortgageReceiveMoneyCard.png"));
}

TEST_F(FmMortgageFormsTest, TakingACustomerFillsHisPlansSalePlaceAndHisOnlyHostAndTheModelButtonOffersHisHosts)
{
    const QUuid bought = Receive(QStringLiteral("C-1"));
    // In the book but bought by nobody here, so an offer of all hosts can be told from an offer of
    // the customer's own.
    Receive(QStringLiteral("C-2"));
    // The row ties C-1 to the person with status 0 and is written straight into the table, without
    // going through a customer agreement form.
    Insert(QStringLiteral("V_HostCustAgreement"), {{"IID", conn->GuidToSql(NewGUID())},
                                                   {"Status", conn->IntToSql(0)},
                                                   {"SN", conn->QuotedStr(QStringLiteral("HT-1"))},
                                                   {"VrDate", conn->DateTimeToSql(QDateTime(QDate(2024, 6, 1), QTime(0, 0)))},
                                                   {"Host_IID", conn->GuidToSql(bought)},
                                                   {"Cust_IID", conn->GuidToSql(person)}});
    THostMortgageAgreementConvert convert(book);
    auto agreement = std::dynamic_pointer_cast<TAdvHostMortgageAgreementElement>(convert.CreateNew());
    TFmHostMortgageAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(agreement), S_OK);
    form.show();
    // The company's relationship plan gives the empty sale place; it bought nothing.
    form.CustomerBox()->SetElement(book->GetCust(company));
    EXPECT_EQ(form.SalePlaceBox()->GetElementIID(), salePlace2);
    EXPECT_TRUE(form.SerialBox()->text().isEmpty());
    // A chosen sale place stays.
    form.SalePlaceBox()->SetElement(book->GetSalePlace(salePlace));
    // The customer is emptied in between so that setting the company again is a real change and
    // the filling gets another chance to overwrite the chosen sale place.
    form.CustomerBox()->SetElement(nullptr);
    form.CustomerBox()->SetElement(book->GetCust(company));
    EXPECT_EQ(form.SalePlaceBox()->GetElementIID(), salePlace);
    // The person's only live agreement names the host.
    form.CustomerBox()->SetElement(book->GetCust(person));
    EXPECT_EQ(U(form.SerialBox()->text()), "C-1");
    EXPECT_EQ(form.ModelBox()->ChosenIID(), model);
    // "主机型号..." offers the customer's hosts; the one picked fills both boxes.
    QString offered;
    // -1 stands for a picker that was not called or a source that is no collection, and so differs
    // from an empty offer, which would be 0.
    int count = -1;
    // Takes the place of the select window: it notes the caption and the number of rows offered,
    // then picks the first row as a user would. It holds references to locals of this test and is
    // therefore taken out again right after the click.
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>& source, const QString&,
                                          const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) {
        offered = query<IElement>(source) ? query<IElement>(source)->GetCaption() : QString();
        auto items = query<ICollection>(source) ? query<ICollection>(source)->GetItems() : nullptr;
        count = items ? items->Count() : -1;
        elements = std::make_shared<TInterfaceList>();
        if (items && items->Count() > 0)
            elements->Add(items->Get(0));
        return HResult(S_OK);
    });
    // Model and serial number are both emptied, so the values found after the click can only come
    // from the row picked.
    form.ModelBox()->Choose(QUuid());
    form.SerialBox()->clear();
    QTest::mouseClick(form.ModelButton(), Qt::LeftButton);
    TTindarelProgam::SetElementPicker(nullptr);
    EXPECT_EQ(U(offered), U(QStringLiteral("张三 购车明细")));
    EXPECT_EQ(count, 1) << "the hosts he bought, not every host";
    EXPECT_EQ(U(form.SerialBox()->text()), "C-1");
    EXPECT_EQ(form.ModelBox()->ChosenIID(), model);
    EXPECT_EQ(form.VerifyButton()->objectName(), QStringLiteral("AcVerfyHost"));
}

// Runs the same document through the form with auto numbering off and on. Keeping the date is on
// from the start, so the two passes show that this setting alone is not enough.
TEST_F(FmMortgageFormsTest, ANewAgreementKeepsItsDateOnlyWithAutoNumberAndKeepDateBothOn)
{
    const QDateTime previous(QDate(2024, 1, 2), QTime(10, 30));
    for (bool autoSN : {false, true}) {
        SCOPED_TRACE(autoSN ? "自动编号 on" : "自动编号 off");
        THostMortgageAgreementConvert convert(book);
        auto agreement = std::dynamic_pointer_cast<TAdvHostMortgageAgreementElement>(convert.CreateNew());
        // Plays the part of the date remembered from the document before. It lies far enough back
        // not to be mistaken for the date of a new agreement.
        agreement->Prem().VrDate = previous;
        TFmHostMortgageAgreement form(nullptr);
        EXPECT_TRUE(form.HoldVrDateSetting()->isChecked()) << "保持上一次时间 is on at first";
        EXPECT_FALSE(form.AutoSNSetting()->isChecked());
        // Set before the document is read, so the setting is already in force when the form takes
        // over the date.
        form.AutoSNSetting()->setChecked(autoSN);
        ASSERT_EQ(form.ReadFromElement(agreement), S_OK);
        ASSERT_EQ(form.WriteToElement(agreement), S_OK);
        if (autoSN)
            EXPECT_EQ(agreement->GetVrDate(), previous);
        else
            EXPECT_NE(agreement->GetVrDate(), previous);
    }
}

// Follows the hold button from hidden to shown, compares its menu with the expected entries, and
// then checks that an entry switched there outlives the form's own state.
TEST_F(FmMortgageFormsTest, TheDeductionFormsHoldButtonShowsTheFiveHoldFlags)
{
    const QUuid host = Financed(QStringLiteral("F-5"));
    TFmHostMortgageReceiveMoney form(nullptr);
    ASSERT_EQ(form.ReadFromElement(NextDeduction(host)), S_OK);
    // Needed before the checks on the button, since isVisible is false for any child of a form not
    // shown.
    form.show();
    ASSERT_TRUE(form.findChild<QWidget*>(QStringLiteral("EMoneySource")));
    EXPECT_FALSE(form.HoldButton()->isVisible());
    form.ContinueBox()->setChecked(true);
    EXPECT_TRUE(form.HoldButton()->isVisible()) << "\">>\" shows while \"continue\" is checked";
    QTest::mouseClick(form.HoldButton(), Qt::LeftButton);
    QMenu* menu = form.HoldMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->objectName(), QStringLiteral("PpmHold"));
    QStringList captions, checked;
    // The captions are collected in menu order and the checked ones apart, so one pass gives both
    // the layout and the starting state.
    for (QAction* item : menu->actions()) {
        captions << item->text();
        if (item->isChecked())
            checked << item->text();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("自动编号"), QStringLiteral("保持付款单位"), QStringLiteral("保持收款时间"),
                                     QStringLiteral("保持收款用途"), QStringLiteral("保持付款方式")}));
    // Auto numbering and keeping the payer start unchecked; the other three are on.
    EXPECT_EQ(checked, (QStringList{QStringLiteral("保持收款时间"), QStringLiteral("保持收款用途"), QStringLiteral("保持付款方式")}));
    SaveScreenshot(form, QStringLiteral("FmHostMortgageReceiveMoney-hold.png"));
    // The first entry is auto numbering, which was off, so triggering it switches it on.
    menu->actions().first()->trigger();
    menu->close();
    // A second element that knows nothing of the form but shares its book: the flag it loads must
    // have been stored, not just kept in the menu. The lowest bit is the one for auto numbering.
    auto fresh = std::make_shared<THostMortgageReceiveMoneyElement>();
    fresh->SetAccountBook(book);
    EXPECT_TRUE(fresh->GetHoldMenuOP().LoadHoldFlags() & 1u) << "自动编号 is kept for the user";
    form.ContinueBox()->setChecked(false);
    EXPECT_FALSE(form.HoldButton()->isVisible());
}

} // namespace
