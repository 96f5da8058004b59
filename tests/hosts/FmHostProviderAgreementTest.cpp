// The provider agreement form driven as a user would: a new agreement's
// defaults, the running total, the ordered checks, the three schedule
// tables (filled exactly from the total, refused when they do not add up,
// each row opened by a click, a double click, F2 or the arrows and typed
// over), a financed part no larger than the contract, the host check, what
// each page writes, the edit mode, and a picture of every page.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include "grid/CellView.h"
#include "grid/MoneyEdit.h"
#include "hosts/FmHostProviderAgreement.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/InstalmentTableBox.h"
#include "hosts/ProviderFixture.h"
#include "hosts/ProviderPayStylePages.h"
#include "product/TavVoucherKinds.h"
#include "shell/FmSelect.h"
#include "support/ScheduleTableSteps.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"

namespace {

// Fills in the provider agreement form through its own widgets and reads the outcome from three
// places: the text of the last check, the element that WriteToElement fills, and the data base
// where a test saves. A test usually reads a blank agreement into the form, completes the head
// with FillHead, turns to a page of payment terms and presses OK. The terms checked are those of
// the page on show, and the host check comes after them, so a complaint about the host also proves
// that the page passed. The head's prices are typed in units of 10000 yuan, while schedule rows
// take plain yuan.
class FmHostProviderAgreementTest : public ProviderFixture {
protected:
    std::shared_ptr<TAdvHostProviderAgreementElement> Blank()
    {
        THostProviderAgreementConvert convert(book);
        return std::dynamic_pointer_cast<TAdvHostProviderAgreementElement>(convert.CreateNew());
    }
    static void ShowPage(TFmHostProviderAgreement& form, int page)
    {
        // Clicks the page's tab as a user would. The page left showing decides which terms OK
        // checks and WriteToElement writes, so tests end on the page they mean.
        QTabBar* bar = form.Pages()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    }
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // One press of Up raises the count by one and spreads the total afresh. The tests follow it
    // with Down, which brings the count back and leaves a freshly filled table.
    static void StepUp(QSpinBox* box) { QTest::keyClick(box, Qt::Key_Up); }
    // Sums the amounts the schedule holds, not the text in its cells, so rounding on the screen
    // cannot hide a difference.
    static Currency TableSum(TInstalmentTableBox* table) { return query<ISumAble>(table->Schedule())->GetSum(); }
    // The form filled as far as the pages: number, provider, representative, prices.
    void FillHead(TFmHostProviderAgreement& form, qint64 native = 100000)
    {
        // Sets what the checks before the pages ask for, and leaves the host open so that the host
        // check can serve as the sign that a page passed.
        Click(form.NumberButton());
        form.ProviderBox()->setCurrentIndex(form.ProviderBox()->findData(provider));
        form.EmployeeBox()->setCurrentText(QStringLiteral("王代表"));
        form.NativePriceBox()->SetValue(Money(native));
    }
    void NameHost(TFmHostProviderAgreement& form, const QString& serial)
    {
        // Choosing the model does not touch the serial number, which is emptied first because
        // typing adds to what is there.
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        form.SerialBox()->clear();
        TypeText(form.SerialBox(), serial);
    }
};

TEST_F(FmHostProviderAgreementTest, ANewAgreementOpensOnItsDefaults)
{
    TFmHostProviderAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    TProviderPayStylePages* pages = form.Pages();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(pages->OneOffItems()->checkedId(), 1) << "客户交车";
    EXPECT_EQ(pages->ToCustomerDays()->value(), 25);
    EXPECT_TRUE(pages->ToCustomerDays()->isVisible());
    EXPECT_FALSE(pages->AgreementDays()->isVisible()) << "only the chosen item's days show";
    EXPECT_EQ(pages->MortgagePart()->checkedId(), 0) << "全款";
    EXPECT_EQ(pages->LeasingPart()->checkedId(), 0);
    EXPECT_EQ(pages->MortgageRemainder()->Schedule()->GetCount(), 3);
    EXPECT_EQ(pages->LeasingRemainder()->Schedule()->GetCount(), 3);
    EXPECT_EQ(pages->Instalments()->Schedule()->GetCount(), 4);
    // The schedule has four rows but counts three instalments: the first row is the down payment
    // and stands outside the count.
    EXPECT_EQ(pages->Instalments()->Count(), 3);
    // A QButtonGroup answers -1 when nothing is checked. The form does not choose a channel for
    // the user, and OK refuses a financing page until one is picked.
    EXPECT_EQ(pages->FinancingChannel()->checkedId(), -1) << "no channel chosen";
    EXPECT_EQ(form.DateBox()->date(), today);
    EXPECT_TRUE(form.ContinueBox()->isVisible() || !form.isVisible());
    EXPECT_FALSE(form.DiscountPriceBox()->isVisible());
}

TEST_F(FmHostProviderAgreementTest, TheTotalRunsAsThePricesAreTyped)
{
    TFmHostProviderAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    // The box reads units of 10000 yuan, so "10" is 100000 yuan.
    TypeText(form.NativePriceBox(), QStringLiteral("10"));
    Click(form.DiscountBox());
    EXPECT_TRUE(form.DiscountPriceBox()->isVisible());
    TypeText(form.DiscountPriceBox(), QStringLiteral("0.5"));
    TypeText(form.EarnestBox(), QStringLiteral("1"));
    TypeText(form.FreightBox(), QStringLiteral("0.2"));
    // 10 less 0.5 gives 9.5 for the host, and 9.5 + 1 + 0.2 makes 10.7. The freight of 0.2 lies
    // below one 万 and is shown in yuan as 2,000.
    EXPECT_EQ(U(form.SumLabel()->text()), U(QStringLiteral("10.7万=主:9.5万+保:1万+运:2,000")));
    auto agreement = Blank();
    ASSERT_EQ(form.WriteToElement(agreement), S_OK);
    // The record keeps the net price, 100000 - 5000 = 95000, and the XML keeps the parts it was
    // made from.
    EXPECT_EQ(agreement->Record().HostPrice, Money(95000));
    EXPECT_EQ(U(agreement->Record().HostPriceXML),
              U(QStringLiteral("<HostPrice NativePrice=\"100000\" DiscountedPrice=\"5000\" Interest=\"0\"/>")));
    Click(form.DiscountBox());
    EXPECT_FALSE(form.DiscountPriceBox()->isVisible());
    // With the discount switched off the typed 0.5 no longer counts: 10 + 1 + 0.2 = 11.2.
    EXPECT_EQ(U(form.SumLabel()->text()), U(QStringLiteral("11.2万=主:10万+保:1万+运:2,000")));
    // Written to the same element a second time on purpose: the discount of the first writing must
    // be set back to zero, not merely left out.
    ASSERT_EQ(form.WriteToElement(agreement), S_OK);
    EXPECT_EQ(agreement->DiscountedPrice, Currency());
    EXPECT_EQ(agreement->Record().HostPrice, Money(100000));
}

TEST_F(FmHostProviderAgreementTest, TheChecksOfOkComeInOrderAndKeepTheFormOpen)
{
    const QUuid host = Receive(QStringLiteral("CK-1"));
    const QUuid taken = Receive(QStringLiteral("CK-2"));
    // CK-2 gets an agreement of its own, which sets up the last refusal. CK-1 stays free and is
    // the host that finally passes.
    ASSERT_EQ(NewAgreement(taken, Money(1000))->GetSQLVoucherOP().Save(), S_OK);
    Q_UNUSED(host);
    TFmHostProviderAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    const QString required = QStringLiteral("必录项"), invalid = QStringLiteral("数据无效");
    // The steps build on one another on the same form, so each case removes the reason for the
    // complaint before it and meets the next check.
    const TFormCheck cases[] = {
        {"no number", [] {}, required, QStringLiteral("[单据编号]不能为空。\r\n点击 单据编号>> 标签按钮可自动生成编号。")},
        {"no provider", [&] { Click(form.NumberButton()); }, QStringLiteral("供货商 不能为空,请点击供货商按钮选择输入。"),
         QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项")},
        {"no price", [&] { form.ProviderBox()->setCurrentIndex(form.ProviderBox()->findData(provider)); }, invalid,
         QStringLiteral("请确认 主机结算价 大于零")},
        {"letters in the price", [&] { TypeText(form.NativePriceBox(), QStringLiteral("1a")); },
         QStringLiteral("主机结算价 不是合法的数值。"), QStringLiteral("\r\n\r\n提示:请输入金额")},
        {"past the limit", [&] { form.NativePriceBox()->setText(QStringLiteral("1000.0001")); }, invalid,
         QStringLiteral("为限制误录,主机结算价 金额不能大于1000万。")},
        {"no discount",
         [&] {
             // Takes back the price of the case before, which was 1000.0001 万, or 10000001 yuan:
             // one yuan above the limit.
             form.NativePriceBox()->setText(QStringLiteral("10"));
             Click(form.DiscountBox());
         },
         invalid, QStringLiteral("请确认 折扣金额 大于零")},
        {"no interest",
         [&] {
             form.DiscountPriceBox()->setText(QStringLiteral("0.5"));
             Click(form.InterestBox());
         },
         invalid, QStringLiteral("请确认 利息 大于零")},
        {"negative earnest money",
         [&] {
             // Unticking the interest takes its check away, so it can stay empty, and the next
             // complaint is about the earnest money.
             Click(form.InterestBox());
             form.EarnestBox()->setText(QStringLiteral("-1"));
         },
         invalid, QStringLiteral("请确认 保证金 大于或等于零")},
        {"negative freight",
         [&] {
             // An empty earnest box passes as zero, since the check refuses only amounts below
             // zero. The same holds for the freight in the next step.
             form.EarnestBox()->clear();
             form.FreightBox()->setText(QStringLiteral("-0.1"));
         },
         invalid, QStringLiteral("请确认 运费 大于或等于零")},
        {"no representative", [&] { form.FreightBox()->clear(); }, required, QStringLiteral("[厂方代表]不能为空。\r\n")},
        {"no mortgage channel",
         [&] {
             // The blanks around the name are deliberate: the record read at the end must hold it
             // without them.
             form.EmployeeBox()->setCurrentText(QStringLiteral(" 王代表 "));
             // Only the page on show is checked. The channel missing here is never chosen, yet the
             // following cases get past it by turning to another page.
             ShowPage(form, 1);
         },
         required, QStringLiteral("请选择 [按揭渠道]。 ")},
        {"no leasing channel", [&] { ShowPage(form, 4); }, required, QStringLiteral("请选择 [融资渠道]。 ")},
        {"no model, no number", [&] { ShowPage(form, 0); }, required,
         QStringLiteral("[主机型号]不能为空。\r\n点击 主机型号... 标签按钮可进行选择输入。")},
        {"not in stock", [&] { NameHost(form, QStringLiteral("NONE'%")); }, invalid, QStringLiteral("主机SD16 NONE'%  没有入库")},
        {"already has an agreement", [&] { NameHost(form, QStringLiteral("CK-2")); }, QStringLiteral("确认主机信息"),
         QStringLiteral("系统发现该主机SD16 CK-2信息已经有结算合同。\r\n\r\n")},
    };
    ExpectChecksInOrder(form, cases);
    NameHost(form, QStringLiteral("CK-1"));
    Click(form.OkButton());
    EXPECT_FALSE(form.isVisible()) << U(form.LastCheckText());
    auto agreement = Blank();
    ASSERT_EQ(form.WriteToElement(agreement), S_OK);
    EXPECT_EQ(agreement->Record().Host_IID, host);
    EXPECT_EQ(U(agreement->Record().EmployeeName), U(QStringLiteral("王代表")));
    // The discount ticked along the way is still in force, so 100000 - 5000 is stored. The
    // interest was unticked and adds nothing.
    EXPECT_EQ(agreement->Record().HostPrice, Money(95000));
}

TEST_F(FmHostProviderAgreementTest, SchedulesFilledFromTheTotalAreExactAndEditedOnesMustAddUp)
{
    TFmHostProviderAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    FillHead(form);
    TProviderPayStylePages* pages = form.Pages();
    // Instalments: three after the down payment, spread from 100000 on the signing date.
    ShowPage(form, 3);
    // Up and then Down leaves three instalments, as before, but makes the table spread the
    // contract's total anew.
    StepUp(pages->Instalments()->CountBox());
    QTest::keyClick(pages->Instalments()->CountBox(), Qt::Key_Down);
    ASSERT_EQ(pages->Instalments()->Schedule()->GetCount(), 4);
    EXPECT_EQ(TableSum(pages->Instalments()), Money(100000));
    auto row = pages->Instalments()->Schedule()->GetFirst();
    // The down payment takes an equal share: 100000 over four rows is 25000 each.
    EXPECT_EQ(row->GetAmount(), Money(25000));
    EXPECT_EQ(row->GetNext()->GetDueDate(), QDateTime(today.addMonths(1), QTime(0, 0)));
    // A row made one yuan short through the row box: refused.
    pages->Instalments()->SelectRow(1);
    EXPECT_TRUE(pages->Instalments()->RowBox()->isVisible());
    EXPECT_EQ(U(pages->Instalments()->RowBox()->title()), U(QStringLiteral("第1期")));
    // setText alone does not count as typing in a QLineEdit. The Backspace and the 9 that follow
    // turn 24999 into 2499 and back, so that the row takes the amount as a user's entry.
    pages->Instalments()->RowAmount()->setText(QStringLiteral("24999"));
    QTest::keyClick(pages->Instalments()->RowAmount(), Qt::Key_Backspace);
    TypeText(pages->Instalments()->RowAmount(), QStringLiteral("9"));
    EXPECT_EQ(TableSum(pages->Instalments()), Money(99999));
    Click(form.OkButton());
    EXPECT_EQ(U(form.LastCheckText()), U(QStringLiteral("分期付款条款总值和合同价格总值不一致,请修正")));

    // Mortgage with a low down payment: 100000 less 10000 financed over three rows
    // is spread exactly (the last row takes what the rounded share leaves).
    ShowPage(form, 2);
    pages->InitialFinancingChannel()->button(0)->click();
    pages->MortgagePart()->button(1)->click();
    EXPECT_TRUE(pages->MortgageRemainder()->isVisible());
    // What is entered here is the part not spread over the table, so 100000 - 10000 = 90000 is
    // left for the three rows.
    pages->MortgageAmount()->SetValue(Money(10000));
    StepUp(pages->MortgageRemainder()->CountBox());
    QTest::keyClick(pages->MortgageRemainder()->CountBox(), Qt::Key_Down);
    EXPECT_EQ(TableSum(pages->MortgageRemainder()), Money(90000));
    // The raw value counts ten-thousandths of a yuan: 300000000 is 30000.0000, a third of 90000.
    EXPECT_EQ(pages->MortgageRemainder()->Schedule()->GetFirst()->GetAmount(), Currency::FromRaw(300000000));
    Click(form.OkButton());
    EXPECT_EQ(U(form.LastCheckTitle()), U(QStringLiteral("必录项"))) << "the pages pass; the host check fails";
    // The amount changes but the table is not refilled: its rows still make 90000 where 100000 -
    // 20000 = 80000 is now due, so OK must refuse.
    pages->MortgageAmount()->SetValue(Money(20000));
    Click(form.OkButton());
    EXPECT_EQ(U(form.LastCheckText()), U(QStringLiteral("分期付款条款总值和垫款额度不一致,请修正")));
    // On this page an empty amount is refused once the part payment is chosen; it has to be above
    // zero.
    pages->MortgageAmount()->clear();
    Click(form.OkButton());
    EXPECT_EQ(U(form.LastCheckText()), U(QStringLiteral("请确认 金额 大于零")));

    // 100000 over three remainder rows of the leasing page: 33333.3333,
    // 33333.3333 and 33333.3334, which add up to the total.
    ShowPage(form, 5);
    pages->InitialLeasingChannel()->button(1)->click();
    pages->LeasingPart()->button(1)->click();
    StepUp(pages->LeasingRemainder()->CountBox());
    QTest::keyClick(pages->LeasingRemainder()->CountBox(), Qt::Key_Down);
    EXPECT_EQ(TableSum(pages->LeasingRemainder()), Money(100000));
    auto last = pages->LeasingRemainder()->Schedule()->GetFirst()->GetNext()->GetNext();
    // Two rows of 33333.3333 make 66666.6666, so the last one must take 33333.3334 to reach 100000
    // exactly. An equal rounded share would leave the table one ten-thousandth short.
    EXPECT_EQ(last->GetAmount(), Currency::FromRaw(333333334));
    Click(form.OkButton());
    EXPECT_EQ(U(form.LastCheckTitle()), U(QStringLiteral("必录项"))) << "the leasing page passes";
}

TEST_F(FmHostProviderAgreementTest, EveryScheduleRowOpensInItsBoxTheWaysAUserTriesAndTakesADateAndAmountOfHisOwn)
{
    TFmHostProviderAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.resize(820, 720);
    form.show();
    form.activateWindow();
    // Keyboard focus needs an active window, and the ways tried below include F2 and the arrow
    // keys, so the test does not start before the form has it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kAnswerWaitMs));
    FillHead(form);
    TProviderPayStylePages* pages = form.Pages();
    // One entry for each page that has a schedule. part is null for the instalment page, whose
    // table shows without a choice being made first.
    struct Case {
        int page;
        TInstalmentTableBox* table;
        QButtonGroup* part;  // "部分款" shows the table
        QString caption;     // of the second row
    };
    const Case cases[] = {
        {3, pages->Instalments(), nullptr, QStringLiteral("第1期")},
        {2, pages->MortgageRemainder(), pages->MortgagePart(), QStringLiteral("2期付款约定")},
        {5, pages->LeasingRemainder(), pages->LeasingPart(), QStringLiteral("2期付款约定")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ShowPage(form, c.page);
        if (c.part)
            c.part->button(1)->click();
        StepUp(c.table->CountBox());
        QTest::keyClick(c.table->CountBox(), Qt::Key_Down);
        for (TRowWay way : {TRowWay::Click, TRowWay::DoubleClick, TRowWay::F2, TRowWay::Down}) {
            SCOPED_TRACE(RowWayName(way));
            // Opens the second row in the given way and returns that row of the schedule, so the
            // values typed into the box can be read back from the data itself.
            auto row = ExpectSecondRowOpens(c.table, way, c.caption);
            // Taken from the way, so that each way enters a date and an amount of its own and what
            // the last one left cannot pass for the new entry. With n = 1 the row must hold 1001
            // yuan, due 41 days from today.
            const int n = static_cast<int>(way);
            c.table->RowDate()->setDate(today.addDays(40 + n));
            c.table->RowAmount()->clear();
            TypeText(c.table->RowAmount(), QString::number(1000 + n));
            // The box gives a bare date, and the row stores it as the start of that day.
            EXPECT_EQ(row->GetDueDate(), today.addDays(40 + n).startOfDay());
            EXPECT_EQ(row->GetAmount(), Money(1000 + n));
        }
        EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("FmHostProviderAgreement-row-page%1.png").arg(c.page)));
    }
}

TEST_F(FmHostProviderAgreementTest, APartAboveTheContractOrBelowNothingIsRefused)
{
    // The last two cases are the borders that must still pass: the whole contract on page 2 and
    // nothing at all on page 5. They show it by reaching the host check, which fails because no
    // model is chosen.
    struct Case {
        int page;
        const char* amount;  // in 万, on a contract of 10万
        QString title, text;
    };
    const QString invalid = QStringLiteral("数据无效"), aboveTotal = QStringLiteral("请确认 金额 不大于合同总值");
    const Case cases[] = {
        {2, "15", invalid, aboveTotal},
        {5, "15", invalid, aboveTotal},
        {5, "-1", invalid, QStringLiteral("请确认 金额 大于或等于零")},
        // The pages pass; the host check comes next.
        {2, "10", QStringLiteral("必录项"), QStringLiteral("[主机型号]不能为空。\r\n点击 主机型号... 标签按钮可进行选择输入。")},
        {5, "0", QStringLiteral("必录项"), QStringLiteral("[主机型号]不能为空。\r\n点击 主机型号... 标签按钮可进行选择输入。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.amount);
        // A new form for each case, so that no channel, amount or table is carried over from the
        // one before.
        TFmHostProviderAgreement form(nullptr);
        ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
        form.show();
        FillHead(form);
        ShowPage(form, c.page);
        TProviderPayStylePages* pages = form.Pages();
        (c.page == 2 ? pages->InitialFinancingChannel() : pages->InitialLeasingChannel())->button(0)->click();
        (c.page == 2 ? pages->MortgagePart() : pages->LeasingPart())->button(1)->click();
        TMoneyEdit* amount = c.page == 2 ? pages->MortgageAmount() : pages->LeasingAmount();
        // Typed in 万 like the head's prices: "15" is 150000 yuan against a contract of 100000.
        TypeText(amount, QString::fromLatin1(c.amount));
        // The arrows spread what is left over the table, as the user refills it.
        TInstalmentTableBox* table = c.page == 2 ? pages->MortgageRemainder() : pages->LeasingRemainder();
        // Refilled after the amount is typed, so that the rows fit it and the check on the table's
        // sum does not get in the way. With "10" nothing is left to spread, with "0" the full
        // 100000.
        StepUp(table->CountBox());
        QTest::keyClick(table->CountBox(), Qt::Key_Down);
        Click(form.OkButton());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(U(form.LastCheckTitle()), U(c.title));
        EXPECT_EQ(U(form.LastCheckText()), U(c.text));
    }
}

TEST_F(FmHostProviderAgreementTest, EachPageWritesItsOwnTerms)
{
    const QUuid host = Receive(QStringLiteral("PG-1"));
    // The values expected in the record after the page's choice is made. days and days2 are the
    // two delay fields; a page with a single term leaves the second at 0.
    struct Case {
        int page;
        std::function<void(TProviderPayStylePages*)> choose;
        int payStyle;
        QString channel, ware;
        qint64 financed;
        int days, days2;
    };
    // A button's place is not the stored value: the fourth one-off item is kept as pay style 4,
    // the first as 0. Page 2 finances all 100000 because full payment is the choice it opens with.
    const Case cases[] = {
        {0, [](TProviderPayStylePages* p) { p->OneOffItems()->button(3)->click(); }, 4, QString(), QStringLiteral("抵账"), 0, 25, 0},
        {0,
         [](TProviderPayStylePages* p) {
             p->OneOffItems()->button(0)->click();
             // Replaces the default, so the 30 in the record must come from this box and not from
             // the 25 days of the other item.
             p->AgreementDays()->setValue(30);
         },
         0, QString(), QString(), 0, 30, 0},
        {1, [](TProviderPayStylePages* p) { p->FinancingChannel()->button(1)->click(); }, 0, QStringLiteral("农科行"), QString(),
         0, 7, 60},
        {2, [](TProviderPayStylePages* p) { p->InitialFinancingChannel()->button(2)->click(); }, 0, QStringLiteral("其他"),
         QString(), 100000, 7, 60},
        {4,
         [](TProviderPayStylePages* p) {
             p->LeasingChannel()->button(0)->click();
             p->LeasingItems()->button(1)->click();
         },
         1, QStringLiteral("融世华"), QString(), 0, 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        TFmHostProviderAgreement form(nullptr);
        ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
        form.show();
        FillHead(form);
        NameHost(form, QStringLiteral("PG-1"));
        ShowPage(form, c.page);
        c.choose(form.Pages());
        Click(form.OkButton());
        ASSERT_FALSE(form.isVisible()) << U(form.LastCheckText());
        // Written to an element but not saved. PG-1 therefore stays without an agreement and can
        // be named again in the next case.
        auto agreement = Blank();
        ASSERT_EQ(form.WriteToElement(agreement), S_OK);
        const auto& r = agreement->Record();
        EXPECT_EQ(r.Host_IID, host);
        // The extended style is simply the index of the page on show when the form was written.
        EXPECT_EQ(r.PayStyleEx, c.page);
        EXPECT_EQ(r.PayStyle, c.payStyle);
        EXPECT_EQ(U(r.Financing_Channel), U(c.channel));
        EXPECT_EQ(U(r.WareDetail), U(c.ware));
        EXPECT_EQ(r.FinancingPayment, Money(c.financed));
        EXPECT_EQ(r.DelayDateNum, c.days);
        EXPECT_EQ(r.DelayDateNum2, c.days2);
    }
}

TEST_F(FmHostProviderAgreementTest, ASavedAgreementReadsBackOnItsPageAndEditsWithoutTheHostCheck)
{
    const QUuid host = Receive(QStringLiteral("ED-1"));
    auto agreement = NewAgreement(host, Money(100000));
    auto& r = agreement->Record();
    // The terms fit together: 100000 less 40000 leaves 60000, which the two rows of 30000 make up.
    // Otherwise the OK further down would be refused by the table's check.
    r.PayStyleEx = 5;
    r.PayStyle = 0;
    r.DelayDateNum = 40;
    r.Financing_Channel = QStringLiteral("融世华");
    r.FinancingPayment = Money(40000);
    r.Initial_Instalment_XML = ScheduleXml({Money(30000), Money(30000)}, Day(2024, 3, 1));
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    auto read = ReadAgreement(agreement->GetIID());
    TFmHostProviderAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(read), S_OK);
    bool checked = false;
    // Registered before EditModal, which does not come back until the form is closed; the handler
    // does that with its click on OK.
    WhenDialogShown<TFmHostProviderAgreement>([&](TFmHostProviderAgreement* shown) {
        // An existing agreement keeps its host. The host check has to be left out too, since it
        // would find that this host already has an agreement, namely this one.
        EXPECT_FALSE(shown->ModelBox()->isEnabled());
        EXPECT_FALSE(shown->SerialBox()->isEnabled());
        EXPECT_FALSE(shown->VerifyButton()->isEnabled());
        EXPECT_FALSE(shown->ContinueBox()->isVisible());
        EXPECT_EQ(shown->Pages()->currentIndex(), 5);
        EXPECT_EQ(shown->Pages()->LeasingPart()->checkedId(), 1);
        EXPECT_EQ(shown->Pages()->LeasingAmount()->Value(), Money(40000));
        EXPECT_EQ(shown->Pages()->LeasingRemainder()->Count(), 2);
        EXPECT_EQ(shown->Pages()->InitialLeasingChannel()->checkedId(), 0);
        shown->EmployeeBox()->setCurrentText(QStringLiteral("新代表"));
        Click(shown->OkButton());
        // Remembers whether OK was accepted, because a closed form is the sign of passing. It is
        // judged after the modal call has returned.
        checked = !shown->isVisible();
    });
    EXPECT_EQ(form.EditModal(), 2);
    EXPECT_TRUE(checked) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(read), S_OK);
    ASSERT_EQ(read->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(U(Scalar(QStringLiteral("select EmployeeName from V_HostProviderAgreement")).toString()), U(QStringLiteral("新代表")));
    // Only the representative was changed, so the schedule must come back from the form and the
    // data base character for character.
    EXPECT_EQ(Scalar(QStringLiteral("select Initial_Instalment_XML from V_HostProviderAgreement")).toString(), r.Initial_Instalment_XML);
}

TEST_F(FmHostProviderAgreementTest, TheHostIsFoundByItsNumberAloneAndVerifiedWithItsProvider)
{
    RegisterSelectWindow();
    const QUuid host = Receive(QStringLiteral("SN-77"));
    Q_UNUSED(host);
    TFmHostProviderAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.show();
    TypeText(form.SerialBox(), QStringLiteral("SN-77"));
    Click(form.VerifyButton());
    // The first Verify had only the serial number and used it to find the model.
    EXPECT_EQ(ChosenRowIID(form.ModelBox()), model) << "the one host of that number gives its model";
    messages.clear();
    // The second Verify runs with the model known. It checks the host and fills in the provider,
    // which the test has not chosen.
    Click(form.VerifyButton());
    EXPECT_EQ(ChosenRowIID(form.ProviderBox()), provider) << "the host's provider when none was chosen";
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("该主机信息正确")));
}

TEST_F(FmHostProviderAgreementTest, EveryPageIsPictured)
{
    TFmHostProviderAgreement form(nullptr);
    ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
    form.resize(820, 720);
    form.show();
    FillHead(form, 95000);
    for (int page = 0; page < 6; ++page) {
        ShowPage(form, page);
        // The two pages with a part payment open on the full one, which hides the table, so the
        // part is chosen before the picture is taken.
        if (page == 2)
            form.Pages()->MortgagePart()->button(1)->click();
        if (page == 5)
            form.Pages()->LeasingPart()->button(1)->click();
        EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("FmHostProviderAgreement-page%1.png").arg(page)));
    }
}

} // namespace
