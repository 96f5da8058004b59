// The customer-agreement form driven as a user would: its checks in order
// (bad input included: charges below nothing, a host not received or
// already sold, a down payment equal to the total, a date before the
// agreement, a schedule that does not add up, a sale place outside the
// user's range), every page on screen, each schedule row opened by a
// click, a double click, F2 or the arrows, a schedule that follows the price
// until the dealer makes it his own (a head payment and dates of his own),
// a received, delivered host sold through the delivery note and the form in
// each pay style, with the customer's receivable after each sale, the
// next new agreement after "continue" starting without the last one's terms,
// pickers that offer the registers as stored when another desk changed
// them while the form was open, and another desk's writes while the form is
// open: a bank or customer deleted, the number taken or the host sold keep
// the form open with what the clerk typed until he chooses again; a copy
// another desk changed closes it on the message.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <utility>

#include "data/SqlCollectionOp.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/InstalmentTableBox.h"
#include "product/OrganInterfaces.h"
#include "product/TavRegisterFolders.h"
#include "sales/CustAgreementPayPages.h"
#include "sales/FmHostCustAgreement.h"
#include "shell/FmSelect.h"
#include "support/BeforeTheStore.h"
#include "support/FixtureWrites.h"
#include "support/ScheduleTableSteps.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "SaleFixture.h"
#include "support/SelectWindowSteps.h"
#include "support/WaitFor.h"

namespace {

class FmHostCustAgreementTest : public SaleFixture {
protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        RegisterSelectWindow();
    }
    static void ChooseCustomer(TFmHostCustAgreement& form, const QString& name)
    {
        form.CustomerBox()->setFocus();
        form.CustomerBox()->clear();
        TypeText(form.CustomerBox(), name);
        QTest::keyClick(form.CustomerBox(), Qt::Key_Return);
    }
    static void Retype(QLineEdit* box, const QString& text)
    {
        box->clear();
        TypeText(box, text);
    }
    static void ChooseData(QComboBox* box, const QUuid& id) { box->setCurrentIndex(box->findData(id)); }
    // The terms of a page as a user enters them: the bank, the down payment
    // in 万 and, where the page has one, a head-money schedule refilled.
    void FillPage(TFmHostCustAgreement& form, int page, const QString& downPayment)
    {
        auto* pages = form.Pages();
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
        ASSERT_EQ(pages->currentIndex(), page);
        if (page == 0 || page == 3)
            return;
        ChooseData(pages->Bank(page), bank);
        Retype(pages->InitialPayment(page), downPayment);
        QTest::keyClick(pages->InitialPayment(page), Qt::Key_Tab);
        pages->Months(page)->setValue(24);
        if (page == 2 || page == 5) {
            auto* table = page == 2 ? pages->DownPayments() : pages->LeasingDownPayments();
            table->CountBox()->stepUp();  // the arrow refills the table over the down payment
        }
    }
};

TEST_F(FmHostCustAgreementTest, TheHostSearchByNumberFillsTheModelOrOffersTheHostsToPickFrom)
{
    const QUuid one = Receive(QStringLiteral("QX-10"));
    Receive(QStringLiteral("QX-20"));
    TFmHostCustAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(BlankAgreement()), S_OK);
    form.show();
    // One host with the number: its model at once, no window.
    bool shown = false;
    auto host = form.FindHostBySerial(QStringLiteral("QX-10"));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetIID(), one);
    EXPECT_EQ(form.ModelBox()->currentData().toUuid(), model);

    // None with the number: the hosts containing it, to pick from.
    form.ModelBox()->setCurrentIndex(-1);
    QString caption;
    WhenSelectWindowShows([&](TFmSelect& f) {
        shown = true;
        caption = f.windowTitle();
        f.List()->setFocus();
        QTest::keyClick(f.List(), Qt::Key_Down);
        QTest::keyClick(f.List(), Qt::Key_Return);
    });
    host = form.FindHostBySerial(QStringLiteral("QX"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(caption.contains(QStringLiteral("车号 包含 QX 的主机明细"))) << U(caption);
    ASSERT_TRUE(host);
    EXPECT_TRUE(form.SerialBox()->text().startsWith(QStringLiteral("QX-"))) << U(form.SerialBox()->text());
    EXPECT_EQ(form.SerialBox()->text(), host->GetSerialNumber());
    EXPECT_EQ(form.ModelBox()->currentData().toUuid(), model);

    // Nothing at all: none, and the boxes as they were.
    form.ModelBox()->setCurrentIndex(-1);
    EXPECT_FALSE(form.FindHostBySerial(QStringLiteral("NOPE")));
    EXPECT_EQ(form.ModelBox()->currentIndex(), -1);
}

TEST_F(FmHostCustAgreementTest, TheChecksOfOkComeInOrderAndBadInputIsToldWhy)
{
    const QUuid sold = Receive(QStringLiteral("S1")), free = Receive(QStringLiteral("S2"));
    auto other = NewAgreement(sold, PayStyles::Full, 80000);
    ASSERT_EQ(other->GetSQLVoucherOP().Save(), S_OK);
    auto agreement = BlankAgreement();
    TFmHostCustAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(agreement), S_OK);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("主机客户合同"));
    EXPECT_EQ(form.DateBox()->date(), today);
    struct Case {
        const char* what;
        std::function<void()> step;
        QString title, text;
    };
    const QString required = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
    const QString notZero = QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0");
    auto* pages = form.Pages();
    const Case cases[] = {
        {"no number", [] {}, QStringLiteral("合同编号 不能为空。"), required},
        {"no sale place", [&] { TypeText(form.NumberBox(), QStringLiteral("HT-9")); },
         QStringLiteral("销售网点 不能为空,请点击销售网点按钮选择输入。"), required},
        {"no customer", [&] { ChooseData(form.SalePlaceBox(), salePlace); }, QStringLiteral("客户 不能为空,请点击客户按钮选择输入。"),
         required},
        {"no price", [&] { ChooseCustomer(form, QStringLiteral("张三")); }, QStringLiteral("价格 不是合法的数值。"), notZero},
        {"charges below nothing",
         [&] {
             TypeText(form.HostPriceBox(), QStringLiteral("10"));
             TypeText(form.ChargePriceBox(), QStringLiteral("-1"));
         },
         QStringLiteral("数据无效"), QStringLiteral("请确认 费用 大于或等于零")},
        {"no model", [&] { form.ChargePriceBox()->clear(); }, QStringLiteral("必录项"),
         QStringLiteral("[主机型号]不能为空。\r\n点击 主机型号... 标签按钮可进行选择输入。")},
        {"no serial", [&] { ChooseData(form.ModelBox(), model); }, QStringLiteral("必录项"), QStringLiteral("[主机号]不能为空。")},
        {"not received", [&] { TypeText(form.SerialBox(), QStringLiteral("NONE")); }, QStringLiteral("数据无效"),
         QStringLiteral("主机SD16 NONE  没有入库")},
        {"sold already", [&] { Retype(form.SerialBox(), QStringLiteral("S1")); }, QStringLiteral("确认主机信息"),
         QStringLiteral("系统发现该主机SD16 S1信息已经有客户合同。\r\n\r\n")},
        {"no bank",
         [&] {
             Retype(form.SerialBox(), QStringLiteral("S2"));
             QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
         },
         QStringLiteral("必录项"), QStringLiteral("请选择 [按揭银行]。 ")},
        {"no down payment", [&] { ChooseData(pages->Bank(1), bank); }, QStringLiteral("首付(含费用) 不是合法的数值。"), notZero},
        {"down payment as large as the total", [&] { TypeText(pages->InitialPayment(1), QStringLiteral("10")); },
         QStringLiteral("首付(含费用) 过大。"), QStringLiteral("首付(含费用) 不能大于 主机价+费用")},
        {"a date before the agreement",
         [&] {
             Retype(pages->InitialPayment(1), QStringLiteral("9.9999"));
             pages->InitialPayDate(1)->setDate(today.addDays(-1));
         },
         QStringLiteral("数据无效"), QStringLiteral("付款日期 2024-06-16 早于合同签订日期 2024-06-17,请修正")},
        {"instalments that do not add up",
         [&] {
             pages->InitialPayDate(1)->setDate(today);
             QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(3).center());
             // A row the user changed makes the schedule his: a new price leaves it as it is.
             OpenScheduleRow(pages->Instalments(), 1, TRowWay::Click);
             Retype(pages->Instalments()->RowAmount(), QStringLiteral("24999"));
             Retype(form.HostPriceBox(), QStringLiteral("12"));
         },
         QStringLiteral("数据无效"), QStringLiteral("分期付款条款总值和合同总值（机价+费用）不一致,请修正")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.step();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_EQ(form.LastCheckTitle(), c.title) << U(form.LastCheckTitle());
        EXPECT_EQ(form.LastCheckText(), c.text) << U(form.LastCheckText());
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("cust-agreement-form-checks.png")));
    // Raising the count refills the schedule exactly over the new total: it passes.
    pages->Instalments()->CountBox()->stepUp();
    auto sum = query<ISumAble>(pages->Instalments()->Schedule());
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->GetSum(), Currency::FromInt(120000));
    EXPECT_EQ(pages->Instalments()->Schedule()->GetCount(), 5);
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.LastCheckText().isEmpty()) << U(form.LastCheckTitle() + form.LastCheckText());
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(form.WriteToElement(agreement), S_OK);
    EXPECT_EQ(agreement->Record().Host_IID, free);
    EXPECT_EQ(agreement->Record().PayStyleEx, PayStyles::Instalments);
    EXPECT_EQ(agreement->Record().InitialPayment, Currency::FromInt(24000));
    EXPECT_EQ(CountRows(QStringLiteral("V_HostCustAgreement")), 1) << "the form saves nothing";
}

TEST_F(FmHostCustAgreementTest, EveryPageOnScreen)
{
    auto agreement = NewAgreement(QUuid(), PayStyles::Full, 100000, 2000);
    agreement->SetElementIID(NewGUID());  // an agreement another document prepared
    agreement->Prem().VrDate = today.startOfDay();
    TFmHostCustAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(agreement), S_OK);
    form.show();
    const char* const names[] = {"full", "mortgage-full", "mortgage-low", "instalments", "lease-full", "lease-low"};
    for (int page = 0; page < 6; ++page) {
        FillPage(form, page, QStringLiteral("3"));
        if (page == 3)
            form.Pages()->Instalments()->SelectRow(1);
        EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("cust-agreement-form-page%1-%2.png").arg(page).arg(QLatin1String(names[page]))));
    }
    // A new agreement's schedules start with four rows spread from their totals.
    EXPECT_EQ(form.Pages()->Instalments()->Schedule()->GetCount(), 4);
    EXPECT_EQ(form.Pages()->Instalments()->Schedule()->GetTotalAmount(), Currency::FromInt(102000));
    EXPECT_EQ(form.Pages()->LeasingDownPayments()->Schedule()->GetTotalAmount(), Currency::FromInt(30000));
    // "向下填充金额" gives the selected row and those after it the box's amount.
    auto* table = form.Pages()->Instalments();
    table->SelectRow(2);
    ASSERT_TRUE(table->FillAmountButton());
    EXPECT_EQ(table->FillAmountButton()->text(), QStringLiteral("向下填充金额"));
    table->RowAmount()->SetValue(Currency::FromInt(1000));
    QTest::mouseClick(table->FillAmountButton(), Qt::LeftButton);
    auto row = table->Schedule()->GetFirst()->GetNext()->GetNext();
    EXPECT_EQ(row->GetAmount(), Currency::FromInt(1000));
    EXPECT_EQ(row->GetNext()->GetAmount(), Currency::FromInt(1000));
}

TEST_F(FmHostCustAgreementTest, EveryScheduleRowOpensInItsBoxTheWaysAUserTries)
{
    TFmHostCustAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(BlankAgreement()), S_OK);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kAnswerWaitMs));
    TypeText(form.HostPriceBox(), QStringLiteral("10"));
    auto* pages = form.Pages();
    struct Case {
        int page;
        TInstalmentTableBox* table;
        QString caption;  // of the second row
    };
    const Case cases[] = {
        {3, pages->Instalments(), QStringLiteral("第1期")},
        {2, pages->DownPayments(), QStringLiteral("第1期")},
        {5, pages->LeasingDownPayments(), QStringLiteral("第1期")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(c.page).center());
        if (c.page != 3)
            TypeText(pages->InitialPayment(c.page), QStringLiteral("3"));
        for (TRowWay way : {TRowWay::Click, TRowWay::DoubleClick, TRowWay::F2, TRowWay::Down}) {
            SCOPED_TRACE(RowWayName(way));
            EXPECT_GT(ExpectSecondRowOpens(c.table, way, c.caption)->GetAmount(), Currency()) << "spread over what was typed";
        }
        EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("cust-agreement-form-row-page%1.png").arg(c.page)));
    }
}

TEST_F(FmHostCustAgreementTest, ADealerGivesTheScheduleAHeadPaymentAndDatesOfHisOwn)
{
    const QUuid host = Receive(QStringLiteral("HP-1"));
    auto agreement = BlankAgreement();
    TFmHostCustAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(agreement), S_OK);
    form.show();
    TypeText(form.NumberBox(), QStringLiteral("HT-HP"));
    ChooseData(form.SalePlaceBox(), salePlace);
    ChooseCustomer(form, QStringLiteral("张三"));
    ChooseData(form.ModelBox(), model);
    TypeText(form.SerialBox(), QStringLiteral("HP-1"));
    auto* pages = form.Pages();
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(3).center());
    auto* table = pages->Instalments();
    const auto amounts = [table] {
        QList<Currency> list;
        for (auto row = table->Schedule()->GetFirst(); row; row = row->GetNext())
            list << row->GetAmount();
        return list;
    };
    // The schedule spread when the form opened follows the price as it is typed.
    EXPECT_EQ(amounts(), (QList<Currency>{Currency(), Currency(), Currency(), Currency()}));
    TypeText(form.HostPriceBox(), QStringLiteral("10"));
    EXPECT_EQ(amounts(), (QList<Currency>(4, Currency::FromInt(25000))));
    // A head payment of 4万 three days on, then 2万 a month from a date of his own.
    OpenScheduleRow(table, 0, TRowWay::Click);
    EXPECT_EQ(U(table->RowBox()->title()), U(QStringLiteral("首付款")));
    table->RowDate()->setDate(today.addDays(3));
    Retype(table->RowAmount(), QStringLiteral("40000"));
    OpenScheduleRow(table, 1, TRowWay::DoubleClick);
    table->RowDate()->setDate(today.addDays(40));
    Retype(table->RowAmount(), QStringLiteral("20000"));
    QTest::mouseClick(table->FillAmountButton(), Qt::LeftButton);
    QTest::mouseClick(table->FillDateButton(), Qt::LeftButton);
    const QList<Currency> his{Currency::FromInt(40000), Currency::FromInt(20000), Currency::FromInt(20000), Currency::FromInt(20000)};
    EXPECT_EQ(amounts(), his);
    // Now the schedule is his: another price leaves it, and the check says why.
    Retype(form.HostPriceBox(), QStringLiteral("12"));
    EXPECT_EQ(amounts(), his);
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(U(form.LastCheckText()), U(QStringLiteral("分期付款条款总值和合同总值（机价+费用）不一致,请修正")));
    Retype(form.HostPriceBox(), QStringLiteral("10"));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("cust-agreement-form-own-schedule.png")));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    ASSERT_FALSE(form.isVisible()) << U(form.LastCheckTitle() + form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(agreement), S_OK);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(agreement->Record().Host_IID, host);
    EXPECT_EQ(agreement->Record().InitialPayment, Currency::FromInt(40000));
    const auto day = [](const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    EXPECT_EQ(U(PeriodRows(agreement->GetIID()).join(' ')),
              U(QStringLiteral("0:40000/40000@%1 1:20000/60000@%2 2:20000/80000@%3 3:20000/100000@%4")
                    .arg(day(today.addDays(3)), day(today.addDays(40)), day(today.addDays(40).addMonths(1)),
                         day(today.addDays(40).addMonths(2)))));
}

TEST_F(FmHostCustAgreementTest, AReceivedDeliveredHostIsSoldInEachPayStyle)
{
    struct Case {
        int style;
        QString serial, downPayment;
        double receivable;  // what the customer owes on this sale
    };
    const Case cases[] = {
        {0, QStringLiteral("P0"), QString(), 100000},    {1, QStringLiteral("P1"), QStringLiteral("3"), 30000},
        {2, QStringLiteral("P2"), QStringLiteral("3"), 30000}, {3, QStringLiteral("P3"), QString(), 100000},
        {4, QStringLiteral("P4"), QStringLiteral("2"), 20000}, {5, QStringLiteral("P5"), QStringLiteral("2"), 20000},
    };
    auto cust = query<ICustElement>(book->GetCust(person));
    ASSERT_TRUE(cust);
    double owed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const QUuid host = Receive(c.serial);
        auto note = NewNote(host);
        note->Record().SaleStyle = THostCustAgreementElement::SaleStyleOf(c.style);
        ASSERT_EQ(note->GetSQLVoucherOP().Save(), S_OK);
        bool shown = false;
        WhenDialogShown<TFmHostCustAgreement>([&](TFmHostCustAgreement* form) {
            shown = true;
            EXPECT_FALSE(form->ContinueBox()->isVisible()) << "a prepared agreement offers no continue";
            EXPECT_EQ(form->SerialBox()->text(), c.serial);
            EXPECT_EQ(form->Pages()->currentIndex(), c.style) << "the note's sale style";
            TypeText(form->NumberBox(), QStringLiteral("HT-") + c.serial);
            TypeText(form->HostPriceBox(), QStringLiteral("10"));
            FillPage(*form, c.style, c.downPayment);
            if (c.style == 3)
                form->Pages()->Instalments()->CountBox()->stepDown();
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
            if (form->isVisible())
                form->reject();
        });
        ASSERT_EQ(note->BuildCustAgreement(), S_OK) << U(conn->GetLastError());
        EXPECT_TRUE(shown);
        auto saved = query<IHostCustAgreementElement>(book->GetHost(host)->GetDocument(TavKinds::HostCustAgreement));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->GetPayStyleEx(), c.style);
        EXPECT_EQ(saved->GetTotalPrice(), Currency::FromInt(100000));
        EXPECT_EQ(saved->GetCustPrice(), Currency::FromDouble(c.receivable));
        EXPECT_EQ(LoanStepsOf(host), c.style == 0 || c.style == 3 ? 0 : 1);
        owed += 100000;
        EXPECT_EQ(cust->GetAgreementReceiveAble(), Currency::FromDouble(owed)) << U(cust->GetAgreementReceiveAble().ToPlainString());
        Pay(host, 5000);
        owed -= 5000;
        EXPECT_EQ(cust->GetAgreementReceiveAble(), Currency::FromDouble(owed));
        EXPECT_EQ(saved->GetReceivable(), Currency::FromInt(95000));
    }
    // The style-5 agreement's first payment is its head money.
    auto leased = book->FindHostByModelAndSerial(model, QStringLiteral("P5"));
    ASSERT_TRUE(leased);
    auto lease = query<IHostCustAgreementElement>(leased->GetDocument(TavKinds::HostCustAgreement));
    ASSERT_TRUE(lease);
    EXPECT_EQ(lease->GetFirstPayment(), Currency::FromInt(20000));
    EXPECT_EQ(lease->GetPayStyleCaption(), QStringLiteral("融资租赁"));
}

TEST_F(FmHostCustAgreementTest, ASalePlaceOutsideTheUsersRangeIsRefused)
{
    const QUuid host = Receive(QStringLiteral("R1"));
    // A seller who may see the customers, models and sale places he picks from.
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("seller"),
                             {{TavKinds::HostCustAgreement, 0xFF}, {TavRegisters::Customers, 1}, {TavRegisters::Models, 1},
                              {TavRegisters::SalePlaces, 1}},
                             {salePlace}),
              S_OK);
    ASSERT_TRUE(LogIn(QStringLiteral("seller"), QStringLiteral("pw")));
    dated->SetOpNow(today);
    auto agreement = BlankAgreement();
    TFmHostCustAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(agreement), S_OK);
    form.show();
    TypeText(form.NumberBox(), QStringLiteral("HT-R"));
    // The company's plan is at the second sale place, which the user may not enter for.
    ChooseCustomer(form, QStringLiteral("鲁路桥公司"));
    EXPECT_EQ(form.SalePlaceBox()->ChosenIID(), salePlace2) << "the plan's sale place fills the empty one";
    EXPECT_EQ(form.EmployeeBox()->currentText(), QStringLiteral("王经理"));
    ChooseData(form.ModelBox(), model);
    TypeText(form.SerialBox(), QStringLiteral("R1"));
    TypeText(form.HostPriceBox(), QStringLiteral("10"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckTitle(), QStringLiteral("权限不足"));
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("无权录入 '二号库' 的相关单据。"));
    ChooseData(form.SalePlaceBox(), salePlace);
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.LastCheckText().isEmpty()) << U(form.LastCheckTitle() + form.LastCheckText());
    (void)host;
}

TEST_F(FmHostCustAgreementTest, TwoProgramsSellingOneHostKeepOneAgreementAndTheSecondIsToldWhy)
{
    const QUuid host = Receive(QStringLiteral("RACE1"));
    auto other = OtherProgram();
    ASSERT_TRUE(other->book);
    auto mine = BlankAgreement();
    WhenDialogShown<TFmHostCustAgreement>([&](TFmHostCustAgreement* form) {
        TypeText(form->NumberBox(), QStringLiteral("HT-R1"));
        ChooseData(form->SalePlaceBox(), salePlace);
        ChooseCustomer(*form, QStringLiteral("张三"));
        TypeText(form->HostPriceBox(), QStringLiteral("10"));
        ChooseData(form->ModelBox(), model);
        TypeText(form->SerialBox(), QStringLiteral("RACE1"));
        // Between the form's look-up and the save the other program sells the host.
        BeforeTheStore(*form, [&] {
            auto theirs = NewAgreement(host, PayStyles::Full, 90000);
            theirs->SetAccountBook(other->book);
            EXPECT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK);
        });
        messages.clear();
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
        // He may choose another host: the form stays open until he gives up.
        EXPECT_TRUE(form->isVisible());
        form->done(QDialog::Rejected);
    });
    bool another = false;
    EXPECT_EQ(mine->EditAndSave(another, mine->GetEditor()), E_FAIL);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("确认主机信息\r\n系统发现该主机SD16 RACE1信息已经有客户合同。")));
    EXPECT_EQ(CountRows(QStringLiteral("V_HostCustAgreement where Status in (0,1) and Host_IID=") + conn->GuidToSql(host)), 1);
    EXPECT_EQ(LoanStepsOf(host), 0);
}

// A refusal the clerk can mend in the form keeps it open with what he typed.
// While his new agreement is open, another desk deletes the bank or the
// customer it names, or saves another agreement under its number; 确定 tells
// him why, the form stays with every box as he typed it, and once he chooses
// another bank or customer, or another number, 确定 stores and closes it.
TEST_F(FmHostCustAgreementTest, ARefusalTheClerkCanMendKeepsTheFormWithWhatHeTyped)
{
    auto other = OtherProgram();
    ASSERT_TRUE(other->book);
    const QUuid doomedBank = NewGUID();
    Insert(QStringLiteral("EBank"), {{"IID", conn->GuidToSql(doomedBank)},
                                     {"ShortName", conn->QuotedStr(QStringLiteral("农行"))},
                                     {"FullName", conn->QuotedStr(QStringLiteral("中国农业银行"))},
                                     {"Financing_Channe", conn->QuotedStr(QStringLiteral("农行按揭"))}});
    const QUuid doomed = AddCust(0, QStringLiteral("钱七"), QString(), QString(), QString(), QString());
    auto deleteThere = [&](const Ref<IInterface>& row) {
        auto able = query<IDelAble>(row);
        ASSERT_TRUE(able);
        ASSERT_EQ(able->Delete(true), S_OK) << U(other->conn->GetLastError());
    };
    const struct Case {
        const char* name;
        QString number, customer;  // what the clerk types first
        QUuid lender;
        // What the other desk does while the form is open: before 确定, or
        // between the form's own checks and its store.
        bool beforeTheStore;
        std::function<void()> meanwhile;
        QString caption, text;
        // What the clerk chooses again.
        std::function<void(TFmHostCustAgreement&)> mend;
    } cases[] = {
        {"customer", QStringLiteral("HT-MC"), QStringLiteral("钱七"), bank, false,
         [&] { deleteThere(other->book->GetCust(doomed)); }, QStringLiteral("数据无效"),
         QStringLiteral("该单据所选的客户已被删除,单据没有保存。\r\n\r\n请重新选择客户。"),
         [&](TFmHostCustAgreement& form) { ChooseCustomer(form, QStringLiteral("张三")); }},
        {"number", QStringLiteral("HT-MN"), QStringLiteral("张三"), bank, true,
         [&] {
             auto theirs = NewAgreement(Receive(QStringLiteral("M-THEIRS")), PayStyles::Full, 90000);
             theirs->SetSN(QStringLiteral("HT-MN"));
             theirs->SetAccountBook(other->book);
             EXPECT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK) << U(other->conn->GetLastError());
         },
         QStringLiteral("主机客户合同"), QStringLiteral("单据编号 HT-MN 已被其它主机客户合同使用,该单据没有保存。"),
         [&](TFmHostCustAgreement& form) { Retype(form.NumberBox(), QStringLiteral("HT-MN2")); }},
        {"bank", QStringLiteral("HT-MB"), QStringLiteral("张三"), doomedBank, false,
         [&] { deleteThere(other->book->GetBank(doomedBank)); }, QStringLiteral("数据无效"),
         QStringLiteral("该单据所选的金融机构已被删除,单据没有保存。\r\n\r\n请重新选择金融机构。"),
         [&](TFmHostCustAgreement& form) { ChooseData(form.Pages()->Bank(1), bank); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString serial = QStringLiteral("M%1").arg(++n);
        const QUuid host = Receive(serial);
        bool shown = false;
        WhenDialogShown<TFmHostCustAgreement>([&](TFmHostCustAgreement* form) {
            shown = true;
            TypeText(form->NumberBox(), c.number);
            ChooseData(form->SalePlaceBox(), salePlace);
            ChooseCustomer(*form, c.customer);
            TypeText(form->HostPriceBox(), QStringLiteral("10"));
            ChooseData(form->ModelBox(), model);
            TypeText(form->SerialBox(), serial);
            FillPage(*form, 1, QStringLiteral("3"));
            ChooseData(form->Pages()->Bank(1), c.lender);
            const QStringList typed = TEntryDialog::InputOf(form);
            bool done = false;
            if (c.beforeTheStore)
                BeforeTheStore(*form, [&] {
                    if (!std::exchange(done, true))
                        c.meanwhile();
                });
            else
                c.meanwhile();
            messages.clear();
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
            ASSERT_EQ(messages.size(), 1) << U(Texts().join('\n'));
            EXPECT_EQ(U(messages[0].text), U(c.text));
            EXPECT_EQ(U(messages[0].caption), U(c.caption));
            EXPECT_TRUE(form->isVisible()) << "the form stays open";
            EXPECT_EQ(U(TEntryDialog::InputOf(form).join('|')), U(typed.join('|'))) << "with what he typed";
            EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("cust-agreement-mend-%1.png").arg(QLatin1String(c.name))));
            // He chooses again; 确定 stores and closes the form.
            c.mend(*form);
            messages.clear();
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
            EXPECT_TRUE(messages.isEmpty()) << U(Texts().join('\n'));
            EXPECT_FALSE(form->isVisible());
            if (form->isVisible())
                form->done(QDialog::Rejected);
        });
        auto mine = BlankAgreement();
        bool another = false;
        EXPECT_EQ(mine->EditAndSave(another, mine->GetEditor()), S_OK);
        EXPECT_TRUE(shown);
        const QString where = QStringLiteral("V_HostCustAgreement where Host_IID=%1 and Bank_IID=%2 and Cust_IID=%3")
                                  .arg(conn->GuidToSql(host), conn->GuidToSql(bank), conn->GuidToSql(person));
        EXPECT_EQ(CountRows(where), 1);
    }
}

// A copy older than the stored row ends the edit: the message says the
// operation was stopped, and the form closes on it, the other desk's change
// kept.
TEST_F(FmHostCustAgreementTest, AnEditOfACopyAnotherDeskChangedClosesOnTheMessage)
{
    auto other = OtherProgram();
    ASSERT_TRUE(other->book);
    auto draft = NewAgreement(Receive(QStringLiteral("ST1")), PayStyles::Full, 80000);
    draft->SetStatus(VoucherStatus::Draft);
    ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK);
    auto mine = ReadAgreement(draft->GetIID());
    ASSERT_TRUE(mine);
    bool shown = false, closed = false;
    WhenDialogShown<TFmHostCustAgreement>([&](TFmHostCustAgreement* form) {
        shown = true;
        Retype(form->NumberBox(), QStringLiteral("HT-ST1B"));
        BeforeTheStore(*form, [&] {
            THostCustAgreementConvert convert(other->book);
            auto theirs = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateVoucher(draft->GetIID()));
            ASSERT_TRUE(theirs);
            theirs->Record().EmployeeName = QStringLiteral("李经理");
            EXPECT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK) << U(other->conn->GetLastError());
        });
        messages.clear();
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        closed = !form->isVisible();
        if (form->isVisible())
            form->done(QDialog::Rejected);
    });
    EXPECT_EQ(mine->GetSQLVoucherOP().Edit(), S_FALSE);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed) << "the stale copy's refusal ends the edit";
    ASSERT_EQ(messages.size(), 1) << U(Texts().join('\n'));
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!")));
    const QString id = conn->GuidToSql(draft->GetIID());
    EXPECT_EQ(CountRows(QStringLiteral("V_HostCustAgreement where IID=%1 and SN=%2 and EmployeeName='李经理'")
                            .arg(id, conn->QuotedStr(draft->GetSN()))),
              1);
}

} // namespace

TEST_F(FmHostCustAgreementTest, TheNextNewAgreementStartsWithoutTheLastOnesTerms)
{
    Receive(QStringLiteral("N1"));
    struct Next {
        bool shown = false;
        int page = -1;
        Currency downPayment, price;
        QString bank, customer, serial;
    } next;
    WhenDialogShown<TFmHostCustAgreement>([&](TFmHostCustAgreement* form) {
        TypeText(form->NumberBox(), QStringLiteral("HT-N1"));
        ChooseData(form->SalePlaceBox(), salePlace);
        ChooseCustomer(*form, QStringLiteral("张三"));
        TypeText(form->HostPriceBox(), QStringLiteral("10"));
        ChooseData(form->ModelBox(), model);
        TypeText(form->SerialBox(), QStringLiteral("N1"));
        FillPage(*form, 1, QStringLiteral("3"));
        QTest::mouseClick(form->ContinueBox(), Qt::LeftButton);
        ASSERT_TRUE(form->ContinueBox()->isChecked());
        WhenDialogShown<TFmHostCustAgreement>([&](TFmHostCustAgreement* again) {
            next.shown = true;
            auto* pages = again->Pages();
            next.page = pages->currentIndex();
            next.downPayment = pages->InitialPayment(1)->Value();
            next.bank = pages->Bank(1)->currentText();
            next.price = again->HostPriceBox()->Value();
            next.customer = again->CustomerBox()->text();
            next.serial = again->SerialBox()->text();
            // The page the last agreement was entered on, as the user would look at it.
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
            EXPECT_TRUE(SaveScreenshot(*again, QStringLiteral("cust-agreement-next-after-continue.png")));
            QTest::keyClick(again, Qt::Key_Escape);
        });
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
    });
    // The loop of the kind's "new" command.
    EnterNewElements(BlankAgreement(), [](const QUuid&) -> Ref<IInterface> { return nullptr; });
    EXPECT_EQ(CountRows(QStringLiteral("V_HostCustAgreement")), 1);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select InitialPayment from V_HostCustAgreement")).toDouble(), 30000.0);
    ASSERT_TRUE(next.shown);
    EXPECT_EQ(next.page, 0) << "a new agreement is paid in full until the user chooses otherwise";
    EXPECT_TRUE(next.downPayment.IsZero()) << U(next.downPayment.ToPlainString());
    EXPECT_TRUE(next.bank.isEmpty()) << U(next.bank);
    EXPECT_TRUE(next.price.IsZero());
    EXPECT_TRUE(next.customer.isEmpty()) << U(next.customer);
    EXPECT_TRUE(next.serial.isEmpty()) << U(next.serial);
}

namespace {

// The rows of the box's list, opened as a click on its arrow opens it, then closed.
QStringList DroppedDownRows(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    EXPECT_TRUE(box->view()->isVisible());
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    box->hidePopup();
    return rows;
}

// Every text the grid's rows show.
QStringList GridTexts(TCellView& view)
{
    QStringList texts;
    auto* model = view.Model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->data(model->index(row, column), Qt::DisplayRole).toString();
    return texts;
}

} // namespace

// A desk's pickers offer the registers as stored when they open, also after
// another desk deleted a bank, a customer and a sale place and added others
// while the form was open: the bank's and the sale place's lists, the
// customer button's select window and a typed customer name.
TEST_F(FmHostCustAgreementTest, PickersOfferTheRegistersAsStoredWhenTheyOpen)
{
    const QUuid oldBank = NewGUID(), oldCust = NewGUID(), oldPlace = NewGUID();
    Insert(QStringLiteral("EBank"), {{"IID", conn->GuidToSql(oldBank)},
                                     {"PathIID", conn->GuidToSql(TavRegisters::Banks)},
                                     {"ShortName", conn->QuotedStr(QStringLiteral("农行测试"))},
                                     {"FullName", conn->QuotedStr(QStringLiteral("中国农业银行测试"))}});
    Insert(QStringLiteral("ECust"), {{"IID", conn->GuidToSql(oldCust)},
                                     {"PathIID", conn->GuidToSql(TavRegisters::Customers)},
                                     {"SerialCode", conn->QuotedStr(QStringLiteral("C8"))},
                                     {"CustomerName", conn->QuotedStr(QStringLiteral("孙八"))}});
    Insert(QStringLiteral("ESalePlace"), {{"IID", conn->GuidToSql(oldPlace)},
                                          {"SalePlaceName", conn->QuotedStr(QStringLiteral("三号库"))}});
    TFmHostCustAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(BlankAgreement()), S_OK);
    form.show();
    auto* pages = form.Pages();
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    ASSERT_EQ(pages->currentIndex(), 1);
    QPushButton* customerButton = nullptr;
    for (auto* button : form.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("客户名称..."))
            customerButton = button;
    ASSERT_TRUE(customerButton);
    auto customersOffered = [&] {
        QStringList texts;
        bool shown = false;
        WhenSelectWindowShows([&](TFmSelect& f) {
            shown = true;
            texts = GridTexts(*f.List());
            f.reject();
        });
        QTest::mouseClick(customerButton, Qt::LeftButton);
        EXPECT_TRUE(shown);
        return texts;
    };

    // Each picker has read its register once.
    EXPECT_TRUE(DroppedDownRows(pages->Bank(1)).contains(QStringLiteral("农行测试")));
    EXPECT_TRUE(DroppedDownRows(form.SalePlaceBox()).contains(QStringLiteral("三号库")));
    EXPECT_TRUE(customersOffered().contains(QStringLiteral("孙八")));

    // Meanwhile the other desk deletes those rows and adds others.
    {
        auto other = OtherProgram();
        ASSERT_TRUE(other->book);
        for (const Ref<IInterface>& gone :
             {query<IInterface>(other->book->GetBank(oldBank)), other->book->GetCust(oldCust), other->book->GetSalePlace(oldPlace)}) {
            auto able = query<IDelAble>(gone);
            ASSERT_TRUE(able);
            EXPECT_EQ(able->Delete(true), S_OK);
        }
        auto& theirs = *other->conn;
        for (const QString& sql :
             {theirs.InsertSql(QStringLiteral("EBank"),
                               {QStringLiteral("PathIID"), QStringLiteral("ShortName"), QStringLiteral("FullName")},
                               {theirs.GuidToSql(TavRegisters::Banks), theirs.QuotedStr(QStringLiteral("中行测试")),
                                theirs.QuotedStr(QStringLiteral("中国银行测试"))}),
              theirs.InsertSql(QStringLiteral("ECust"),
                               {QStringLiteral("PathIID"), QStringLiteral("SerialCode"), QStringLiteral("CustomerName")},
                               {theirs.GuidToSql(TavRegisters::Customers), theirs.QuotedStr(QStringLiteral("C9")),
                                theirs.QuotedStr(QStringLiteral("周九"))}),
              theirs.InsertSql(QStringLiteral("ESalePlace"), {QStringLiteral("SalePlaceName")},
                               {theirs.QuotedStr(QStringLiteral("四号库"))})})
            ASSERT_EQ(Fixture(other->conn)->ExecuteNoRecords(sql), S_OK) << U(theirs.GetLastError());
    }

    // Opened again, each offers the register as stored now.
    const QStringList banks = DroppedDownRows(pages->Bank(1));
    EXPECT_TRUE(banks.contains(QStringLiteral("中行测试"))) << U(banks.join(' '));
    EXPECT_FALSE(banks.contains(QStringLiteral("农行测试"))) << U(banks.join(' '));
    const QStringList places = DroppedDownRows(form.SalePlaceBox());
    EXPECT_TRUE(places.contains(QStringLiteral("四号库"))) << U(places.join(' '));
    EXPECT_FALSE(places.contains(QStringLiteral("三号库"))) << U(places.join(' '));
    const QStringList customers = customersOffered();
    EXPECT_TRUE(customers.contains(QStringLiteral("周九"))) << U(customers.join(' '));
    EXPECT_FALSE(customers.contains(QStringLiteral("孙八"))) << U(customers.join(' '));
    {
        // The deleted customer's name finds nothing; the added one's is taken at once.
        TSelectWindowCloser closer;
        ChooseCustomer(form, QStringLiteral("孙八"));
        EXPECT_FALSE(form.CustomerBox()->HasElement());
        ChooseCustomer(form, QStringLiteral("周九"));
        ASSERT_TRUE(form.CustomerBox()->HasElement());
        EXPECT_EQ(form.CustomerBox()->Element()->GetCaption(), QStringLiteral("周九"));
    }
    pages->Bank(1)->setCurrentIndex(pages->Bank(1)->findText(QStringLiteral("中行测试")));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("cust-agreement-pickers-as-stored.png")));
}
