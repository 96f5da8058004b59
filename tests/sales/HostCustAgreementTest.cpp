// The customer agreement on a real book: its save batches keep the
// agreement, the host's loan-step row and the period rows together; the
// amounts and dates due of every pay style; the recheck against the charge
// agreement; its texts; and the related documents it prepares.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "grid/ElementEdit.h"
#include "hosts/FmHostToCust.h"

#include "hosts/HostElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/HostChargeAgreementConvert.h"
#include "sales/HostCustAgreementCollection.h"
#include "support/TestText.h"
#include "SaleFixture.h"
#include "support/FixtureWrites.h"

namespace {

// Adds nothing to the fixture; it gives these cases a suite name of their own. Helpers such as
// Receive, NewAgreement, Pay and ScheduleXml, and the shared conn, book, person, salePlace and
// dated, are used here but not defined here.
class HostCustAgreementTest : public SaleFixture {};

// One agreement passes through mortgage, lease, instalments, full payment, mortgage again and
// voiding. Each stage relies on the rows the stage before it left behind, so the blocks cannot be
// reordered or run alone.
TEST_F(HostCustAgreementTest, SavesKeepTheAgreementItsLoanStepAndItsPeriodRowsTogether)
{
    const QUuid host = Receive(QStringLiteral("A1"));
    auto agreement = NewAgreement(host, PayStyles::MortgageFull, 100000, 5000);
    agreement->Record().InitialPayment = Currency::FromInt(30000);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    const QUuid id = agreement->GetIID();
    EXPECT_EQ(LoanStepsOf(host), 1);
    // A period row reads as index:amount/running total@due date. The price is 100000 plus 5000
    // charges, yet only the 30000 down payment shows up.
    EXPECT_EQ(PeriodRows(id), QStringList{QStringLiteral("0:30000/30000@2024-06-10")}) << "the loan is never a row";
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select X_CustPrice From V_HostCustAgreement where IID=") + conn->GuidToSql(id))
                  .toDouble(),
              30000.0);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select SaleStyle From CHostObject_LoanStep where Host_IID=") + conn->GuidToSql(host))
                  .toString(),
              QStringLiteral("按揭.全首付[工行按揭],首付 3万 按揭 24 月"));

    // A financed update of a host with a row changes five columns; the work process stays.
    const QUuid process = NewGUID();
    // The id is written straight into the table, behind the agreement's back. A save that deleted
    // the loan-step row and inserted a new one would lose it, so finding it again below shows the
    // row was updated in place.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CHostObject_LoanStep set WorkProcessIID=%1 where Host_IID=%2;")
                                         .arg(conn->GuidToSql(process), conn->GuidToSql(host))),
              S_OK);
    auto edited = ReadAgreement(id);
    ASSERT_TRUE(edited);
    edited->Record().PayStyleEx = PayStyles::LeaseFull;
    ASSERT_EQ(edited->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(QUuid(conn->QueryValue(QStringLiteral("select WorkProcessIID From CHostObject_LoanStep where Host_IID=")
                                     + conn->GuidToSql(host))
                        .toString()),
              process);

    // Style 3 without "包干转按揭" leaves the row; its schedule gives the rows.
    edited = ReadAgreement(id);
    // This reference points into the object that edited holds now. It must not be used once edited
    // is assigned again below.
    auto& r = edited->Record();
    r.PayStyleEx = PayStyles::Instalments;
    // The four amounts add up to 105000, which is the 100000 host price plus the 5000 charges. The
    // running totals expected below are 10000, 40000, 70000 and 105000.
    r.Instalment_Xml = ScheduleXml({{At(2024, 6, 1), 10000}, {At(2024, 7, 1), 30000}, {At(2024, 8, 1), 30000},
                                    {At(2024, 9, 1), 35000}});
    ASSERT_EQ(edited->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(LoanStepsOf(host), 1);
    EXPECT_EQ(PeriodRows(id), (QStringList{QStringLiteral("0:10000/10000@2024-06-01"), QStringLiteral("1:30000/40000@2024-07-01"),
                                           QStringLiteral("2:30000/70000@2024-08-01"), QStringLiteral("3:35000/105000@2024-09-01")}));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select X_CustPrice From V_HostCustAgreement where IID=") + conn->GuidToSql(id))
                  .toDouble(),
              105000.0)
        << "an instalment sale's customer part is the whole price";

    // Into full payment: the loan-step row goes, one row on BeforeDate stays.
    edited = ReadAgreement(id);
    // Only the style changes; the instalment schedule is not cleared. The single row expected
    // below shows that the style, not a leftover schedule, decides which rows are written.
    edited->Record().PayStyleEx = PayStyles::Full;
    ASSERT_EQ(edited->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(LoanStepsOf(host), 0);
    EXPECT_EQ(PeriodRows(id), QStringList{QStringLiteral("0:105000/105000@2024-06-30")});

    // Back to a mortgage: no row to update, so one is inserted; voiding removes both.
    edited = ReadAgreement(id);
    edited->Record().PayStyleEx = PayStyles::MortgageLow;
    edited->Record().InitialPayment = Currency::FromInt(30000);
    // A low down payment takes its rows from this schedule and not from InitialPayment. With 30000
    // set and the schedule empty, no period row may appear.
    edited->Record().Initial_Instalment_XML.clear();
    ASSERT_EQ(edited->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(LoanStepsOf(host), 1);
    EXPECT_TRUE(PeriodRows(id).isEmpty()) << "an empty down-payment schedule writes no row";
    // Writing the period rows on their own, outside a full save, must also succeed with nothing to
    // write and must not bring back the row of the full payment.
    ASSERT_EQ(edited->SavePeriodPrice(), S_OK);
    EXPECT_TRUE(PeriodRows(id).isEmpty());
    // The void removes the row of the host the stored agreement names, not
    // of a host its copy names.
    const QUuid another = Receive(QStringLiteral("A1-2"));
    auto sold = NewAgreement(another, PayStyles::MortgageFull, 90000, 0);
    sold->Record().InitialPayment = Currency::FromInt(20000);
    ASSERT_EQ(sold->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    ASSERT_EQ(LoanStepsOf(another), 1);
    // The host is changed in memory only and never saved, so the stored agreement still names the
    // first host while this copy names the second, which has a loan-step row of its own.
    edited->Record().Host_IID = another;
    ASSERT_EQ(edited->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(LoanStepsOf(another), 1);
    EXPECT_EQ(LoanStepsOf(host), 0);
    EXPECT_TRUE(PeriodRows(id).isEmpty());
    // Voiding keeps the agreement and marks it with status -5. The count is 1 because the second
    // agreement was saved but not voided.
    EXPECT_EQ(CountRows(QStringLiteral("V_HostCustAgreement where Status=-5")), 1);
}

TEST_F(HostCustAgreementTest, AmountsAndDatesDueFollowThePayStyle)
{
    const QUuid host = Receive(QStringLiteral("A3"));
    const QString schedule = ScheduleXml({{At(2024, 6, 1), 10000}, {At(2024, 7, 1), 30000}, {At(2024, 8, 1), 30000},
                                          {At(2024, 9, 1), 30000}});
    // One row of the table: the style, the money already in, the moment asked about, and the
    // expected answers. In each row the receivable is custDue less received, but not below zero:
    // 30000 due with 10000 in gives 20000, and 100000 due with 120000 in gives 0.
    struct Case {
        const char* what;
        int style, payStyle;
        double received;      // host price received from the customer
        QDateTime at;         // asked by
        double custDue, contractDue, receivable;
        QDate current, last;
    };
    // An amount falls due only after its date: at 2024-06-30 00:00:00 nothing is due, one second
    // later the whole 100000 is. In the mortgage rows contractDue also counts the loan, so it is
    // 70000 before the down payment date and 100000 after it, while custDue goes from 0 to 30000.
    // With instalments, 45000 in covers the running total 40000 but not 70000, so the current date
    // is the third one, 2024-08-01. In a lease with the down payment in, the current date may lie
    // after the last one.
    const Case cases[] = {
        {"full, at the date itself", 0, 0, 0, At(2024, 6, 30), 0, 0, 0, {2024, 6, 30}, {2024, 6, 30}},
        {"full, a second later", 0, 0, 0, At(2024, 6, 30, 0, 0, 1), 100000, 100000, 100000, {2024, 6, 30}, {2024, 6, 30}},
        {"full, paid more than due", 0, 0, 120000, At(2024, 7, 1), 100000, 100000, 0, {2024, 6, 30}, {2024, 6, 30}},
        {"mortgage, before the down payment", 1, 0, 0, At(2024, 6, 9), 0, 70000, 0, {2024, 6, 10}, {2024, 6, 10}},
        {"mortgage, after it", 1, 0, 10000, At(2024, 6, 11), 30000, 100000, 20000, {2024, 6, 10}, {2024, 6, 10}},
        {"mortgage, down payment in", 1, 0, 30000, At(2024, 6, 11), 30000, 100000, 0, {2024, 8, 9}, {2024, 8, 9}},
        {"low down payment by schedule", 2, 0, 10000, At(2024, 7, 2), 40000, 100000, 30000, {2024, 7, 1}, {2024, 9, 1}},
        {"instalments, 45000 in", 3, 0, 45000, At(2024, 8, 2), 70000, 70000, 25000, {2024, 8, 1}, {2024, 9, 1}},
        {"instalments, all in", 3, 0, 100000, At(2024, 10, 1), 100000, 100000, 0, {2024, 9, 1}, {2024, 9, 1}},
        {"lease, down payment in", 4, 0, 30000, At(2024, 6, 11), 30000, 100000, 0, {2024, 7, 16}, {2024, 6, 26}},
        {"lease, before the date", 4, 0, 0, At(2024, 6, 1), 0, 70000, 0, {2024, 6, 10}, {2024, 6, 26}},
        {"lease by head money", 5, 1, 0, At(2024, 7, 2), 40000, 40000, 40000, {2024, 6, 1}, {2024, 6, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one host, so payments of the case before would otherwise be added to
        // those of this one.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete From V_HostReceiveMoney;")), S_OK);
        auto agreement = NewAgreement(host, c.style, 100000);
        auto& r = agreement->Record();
        r.PayStyle = c.payStyle;
        // For the two styles paid by schedule the down payment equals the sum of the schedule,
        // 10000 + 3 * 30000 = 100000. The other styles get 30000, which full payment and
        // instalments ignore in the expected amounts.
        r.InitialPayment = Currency::FromInt(c.style == 2 || c.style == 5 ? 100000 : 30000);
        if (c.style == 3)
            r.Instalment_Xml = schedule;
        if (c.style == 2 || c.style == 5)
            r.Initial_Instalment_XML = schedule;
        if (c.received != 0)
            Pay(host, c.received);
        EXPECT_EQ(agreement->GetCustDueBy(c.at), Currency::FromDouble(c.custDue)) << U(agreement->GetCustDueBy(c.at).ToPlainString());
        EXPECT_EQ(agreement->GetContractDueBy(c.at), Currency::FromDouble(c.contractDue))
            << U(agreement->GetContractDueBy(c.at).ToPlainString());
        EXPECT_EQ(agreement->GetReceiveAbleAt(c.at), Currency::FromDouble(c.receivable))
            << U(agreement->GetReceiveAbleAt(c.at).ToPlainString());
        EXPECT_EQ(agreement->GetCurrentDueDate().date(), c.current) << U(agreement->GetCurrentDueDate().toString());
        // Due dates carry no time of day. The one-second case above depends on that, because the
        // comparison starts from midnight.
        EXPECT_EQ(agreement->GetCurrentDueDate().time(), QTime(0, 0));
        EXPECT_EQ(agreement->GetLastDueDate().date(), c.last) << U(agreement->GetLastDueDate().toString());
        // Unlike GetReceiveAbleAt, this balance looks at no date and is not held at zero: with
        // 120000 in on a price of 100000 it is -20000.
        EXPECT_EQ(agreement->GetReceivable(), Currency::FromDouble(100000 - c.received));
    }
}

TEST_F(HostCustAgreementTest, TheCurrentDueDateAtADateCountsWhatCameInBeforeIt)
{
    const QUuid host = Receive(QStringLiteral("A4"));
    auto agreement = NewAgreement(host, PayStyles::Instalments, 100000);
    agreement->Record().Instalment_Xml = ScheduleXml({{At(2024, 6, 1), 10000}, {At(2024, 7, 1), 30000},
                                                      {At(2024, 8, 1), 30000}, {At(2024, 9, 1), 30000}});
    // Two payments of the host price and one of freight. The due dates are worked out from the
    // host price alone, 45000 in all, while the receivables further down count the freight too,
    // 45500 in all.
    Pay(host, 10000, QStringLiteral("主机款"), 0, At(2024, 6, 1));
    Pay(host, 35000, QStringLiteral("主机款"), 0, At(2024, 7, 20));
    Pay(host, 500, QStringLiteral("运费"), 0, At(2024, 6, 2));
    // On 2 July only the 10000 of 1 June is in. It covers the first instalment exactly, so the
    // second, of 1 July, is current even though its date has passed.
    EXPECT_EQ(agreement->GetCurrentDueDateAt(At(2024, 7, 2)).date(), QDate(2024, 7, 1));
    // The 35000 of 20 July now counts. 10000 + 35000 = 45000 covers the running total 40000, which
    // moves the current date on to the third instalment.
    EXPECT_EQ(agreement->GetCurrentDueDateAt(At(2024, 7, 21)).date(), QDate(2024, 8, 1));
    // Without a date every payment counts, including the one dated after the business date.
    EXPECT_EQ(agreement->GetCurrentDueDate().date(), QDate(2024, 8, 1)) << "45000 of the host price are in";
    // The business date is 2024-06-17: by it 10000 were due, and 10500 came in.
    EXPECT_EQ(agreement->GetReceiveAbleToday(), Currency());
    // By the end of June as well; a customer who paid less owes the rest.
    EXPECT_EQ(agreement->GetReceiveAbleThisMonth(), Currency());
    // Moving the business date to 3 August makes three instalments due, 70000 in all, so 24500 is
    // open. The figure for the month is the same, because the last instalment falls on 1
    // September.
    dated->SetOpNow(QDate(2024, 8, 3));
    EXPECT_EQ(agreement->GetReceiveAbleToday(), Currency::FromDouble(70000 - 45500));
    EXPECT_EQ(agreement->GetReceiveAbleThisMonth(), Currency::FromDouble(70000 - 45500));
    // On 1 September the month's figure looks ahead to the end of the month, so the instalment of
    // that very day is included: 100000 - 45500 = 54500.
    dated->SetOpNow(QDate(2024, 9, 1));
    EXPECT_EQ(agreement->GetReceiveAbleThisMonth(), Currency::FromDouble(100000 - 45500)) << "the end of September counts";
}

TEST_F(HostCustAgreementTest, TextsOfThePayStyles)
{
    const QUuid host = Receive(QStringLiteral("A5"));
    struct Case {
        int style, payStyle;
        QString text, caption, description;
    };
    // The second number matters in two styles only: with style 3 it changes the text but not the
    // caption, with style 5 the caption but not the text. The same two-row schedule reads as 2
    // periods for a low down payment mortgage and as 1 for instalments. An unknown style such as 7
    // has a text but an empty caption.
    const Case cases[] = {
        {0, 0, QStringLiteral("全款销售"), QStringLiteral("全款销售"), QStringLiteral("全款销售")},
        {1, 0, QStringLiteral("按揭.全首付[工行按揭]"), QStringLiteral("按揭融资"), QStringLiteral("按揭.全首付[工行按揭],首付 3万 按揭 24 月")},
        {2, 0, QStringLiteral("按揭.低首付[工行按揭]"), QStringLiteral("按揭融资"),
         QStringLiteral("按揭.低首付[工行按揭],首付 3万 分 2 期支付 按揭 24 月")},
        {3, 0, QStringLiteral("分期付款"), QStringLiteral("分期付款"), QStringLiteral("分期付款 1期")},
        {3, 1, QStringLiteral("分期包干转按"), QStringLiteral("分期付款"), QStringLiteral("分期包干转按 1期")},
        {4, 0, QStringLiteral("融资租赁.全首付[工行按揭]"), QStringLiteral("融资租赁"), QStringLiteral("融资租赁.全首付[工行按揭]")},
        {5, 0, QStringLiteral("融资租赁.低首付[工行按揭]"), QStringLiteral("其他"), QStringLiteral("融资租赁.低首付[工行按揭]")},
        {5, 1, QStringLiteral("融资租赁.低首付[工行按揭]"), QStringLiteral("融资租赁"), QStringLiteral("融资租赁.低首付[工行按揭]")},
        {7, 0, QStringLiteral("未知"), QString(), QStringLiteral("未知")},
    };
    const QString schedule = ScheduleXml({{At(2024, 6, 1), 10000}, {At(2024, 7, 1), 20000}});
    for (const Case& c : cases) {
        // The trace number joins both codes, so a failure under 51 means style 5 with pay style 1.
        SCOPED_TRACE(c.style * 10 + c.payStyle);
        auto agreement = NewAgreement(host, c.style, 100000);
        agreement->Record().PayStyle = c.payStyle;
        agreement->Record().InitialPayment = Currency::FromInt(30000);
        // Both schedules are filled in for every style. A text that mentions periods where it
        // should not, as for full payment, would show that the wrong one was read.
        agreement->Record().Instalment_Xml = schedule;
        agreement->Record().Initial_Instalment_XML = schedule;
        EXPECT_EQ(agreement->GetPayStyleText(), c.text) << U(agreement->GetPayStyleText());
        EXPECT_EQ(agreement->GetPayStyleCaption(), c.caption);
        EXPECT_EQ(agreement->GetPayDescription(), c.description) << U(agreement->GetPayDescription());
    }
    // First payments: style 3 its first row, 5 its head money, others by the Part's table.
    auto lease = NewAgreement(host, PayStyles::LeaseLow, 100000);
    lease->Record().PayStyle = PayStyles::ToMortgage;
    lease->Record().InitialPayment = Currency::FromInt(30000);
    lease->Record().Initial_Instalment_XML = schedule;
    // The down payment of 30000 is returned here, although the first row of its schedule is only
    // 10000. The 20000 of the second row is the deferred part, and 100000 - 30000 = 70000 is
    // financed.
    EXPECT_EQ(lease->GetFirstPayment(), Currency::FromInt(30000));
    EXPECT_EQ(lease->GetFirstPeriodAmount(), Currency::FromInt(100000));
    EXPECT_EQ(lease->GetDeferredDownPayment(), Currency::FromInt(20000));
    EXPECT_EQ(lease->GetFinancedAmount(), Currency::FromInt(70000));
    EXPECT_EQ(lease->GetFinancingName(), QStringLiteral("工行按揭"));
    auto instalments = NewAgreement(host, PayStyles::Instalments, 100000);
    instalments->Record().Instalment_Xml = schedule;
    // Here the first row of the schedule is the first payment, and nothing is financed, whatever
    // remains open after it.
    EXPECT_EQ(instalments->GetFirstPayment(), Currency::FromInt(10000));
    EXPECT_EQ(instalments->GetFinancedAmount(), Currency());
    // The hint: customer, price line, pay description.
    auto full = NewAgreement(host, PayStyles::Full, 95000, 5000);
    // The total is host price plus charges, 95000 + 5000. Amounts from ten thousand up appear in
    // units of 万, so 95000 becomes 9.5万, while 5,000 keeps its digits.
    EXPECT_EQ(full->GetHint(), QStringLiteral("张三\r\n价格 10万=主机 9.5万 + 费用 5,000\r\n全款销售"));
    // Without a customer the whole hint is empty; the price and the pay description are not shown
    // on their own.
    full->Record().Cust_IID = QUuid();
    EXPECT_TRUE(full->GetHint().isEmpty());
}

TEST_F(HostCustAgreementTest, RecheckNeedsAChargeAgreementOfTheSameAmount)
{
    const QUuid plain = Receive(QStringLiteral("C0")), host = Receive(QStringLiteral("C1"));
    auto noCharges = NewAgreement(plain, PayStyles::Full, 100000);
    ASSERT_EQ(noCharges->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(noCharges->GetSQLVoucherOP().Recheck(true), S_OK) << "no charges, no charge agreement needed";
    QVariant card;
    noCharges->GetViewData(card);
    EXPECT_TRUE(card.toString().contains(QStringLiteral("机价:10万"))) << U(card.toString());

    auto agreement = NewAgreement(host, PayStyles::Full, 100000, 1200);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    agreement->GetViewData(card);
    // With charges but no charge agreement, the card offers a link to create one. Its command is
    // the one that GetChild is asked for in a later case, there in mixed case.
    EXPECT_TRUE(card.toString().contains(QStringLiteral("建立明细..."))) << U(card.toString());
    EXPECT_TRUE(card.toString().contains(QStringLiteral("zuride:self.dochargeagreement")));
    QString why;
    EXPECT_FALSE(agreement->CanRecheck(why));
    EXPECT_EQ(why, QStringLiteral("该合同费用为 1,200 ,缺少费用明细单,\r\n请录入费用明细单"));

    // The charge agreement is tied to the sale through the same host, sale place and customer. The
    // number FY-1 is what the card shows in the end.
    THostChargeAgreementConvert convert(book);
    auto charges = std::dynamic_pointer_cast<TAdVHostChargeAgreementElement>(convert.CreateNew());
    charges->SetSN(QStringLiteral("FY-1"));
    charges->Record().Host_IID = host;
    charges->Record().SalePlace_IID = salePlace;
    charges->Record().Cust_IID = person;
    // One cent short of 1200, so that a comparison with rounding or a tolerance would let it
    // through.
    charges->Record().ChargeAmount = Currency::FromDouble(1199.99);
    ASSERT_EQ(charges->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    EXPECT_FALSE(agreement->CanRecheck(why));
    EXPECT_EQ(why, QStringLiteral("该合同费用金额 1,200 不等于 费用明细单金额为 1,199.99,\r\n请修改合同或费用单"));
    // The check works from both sides: the charge agreement is refused for the same difference,
    // with the same text.
    EXPECT_FALSE(charges->CanRecheck(why));
    EXPECT_EQ(why, QStringLiteral("该合同费用金额 1,200 不等于 费用明细单金额为 1,199.99,\r\n请修改合同或费用单"));
    charges->Record().ChargeAmount = Currency::FromInt(1200);
    ASSERT_EQ(charges->GetSQLVoucherOP().Save(), S_OK);
    // The agreement was neither read again nor saved since the refusal, so the check has to fetch
    // the stored charge amount each time it runs.
    EXPECT_TRUE(agreement->CanRecheck(why)) << U(why);
    EXPECT_EQ(agreement->GetSQLVoucherOP().Recheck(true), S_OK);
    agreement->GetViewData(card);
    EXPECT_TRUE(card.toString().contains(QStringLiteral(" 费用清单:FY-1"))) << U(card.toString());
}

TEST_F(HostCustAgreementTest, TheMortgageAgreementAndTheInvoiceAreNotThereYet)
{
    // Not in this program, whatever an earlier case of the process registered.
    for (const QUuid& kind : {TavKinds::HostInVocieOut, TavKinds::HostMortgageAgreement})
        TTavVoucherClasses::Register(kind, {});
    const QUuid host = Receive(QStringLiteral("N1"));
    auto agreement = NewAgreement(host, PayStyles::MortgageFull, 100000);
    agreement->Record().InitialPayment = Currency::FromInt(30000);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    // Messages from the setup and the save are dropped, so the two left are those of the calls
    // below, in call order.
    messages.clear();
    EXPECT_EQ(agreement->NewInVocieOut(), E_NOTIMPL);
    EXPECT_EQ(agreement->NewMortgageAgreement(), E_NOTIMPL);
    // This must be an ASSERT, because the lines after it index into the list.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("销项发票尚不能在本程序中建立"))) << U(messages[0].text);
    EXPECT_TRUE(messages[1].text.contains(QStringLiteral("融资合同尚不能在本程序中建立"))) << U(messages[1].text);
    // The card's command runs the charge agreement's preparation.
    EXPECT_TRUE(agreement->GetChild(QStringLiteral("DoChargeAgreement")));
    EXPECT_FALSE(agreement->GetChild(QStringLiteral("nothing")));
}

TEST_F(HostCustAgreementTest, TheAgreementPreparesTheDeliveryNoteOfItsHost)
{
    const QUuid host = Receive(QStringLiteral("N2"));
    auto agreement = NewAgreement(host, PayStyles::MortgageLow, 100000);
    agreement->Record().InitialPayment = Currency::FromInt(30000);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    QString style, customer, phone;
    // The handler has to be in place before NewHostToCust is called, since the form appears inside
    // that call. The values are copied out to be compared after the form is gone. They are read
    // before any input, so they show what the agreement itself filled in.
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        style = form->SaleStyleBox()->currentText();
        customer = form->CustomerBox()->text();
        phone = form->PhoneBox(0)->text();
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->TradeBox()->setCurrentIndex(form->TradeBox()->findText(QStringLiteral("矿山")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
        // If OK was refused the form is still open. Closing it lets NewHostToCust return, so the
        // test fails instead of hanging.
        if (form->isVisible())
            form->reject();
    });
    ASSERT_EQ(agreement->NewHostToCust(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(style, QStringLiteral("按揭.低首付"));
    EXPECT_EQ(customer, QStringLiteral("张三"));
    EXPECT_EQ(phone, QStringLiteral("0531-1"));
    EXPECT_EQ(LiveNotesOf(host), 1);
    // The employee is never entered in the form, so the name on the note was supplied by the
    // preparation.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select EmployeeName From V_HostToCust where Host_IID=") + conn->GuidToSql(host))
                  .toString(),
              QStringLiteral("王经理"));
}

TEST_F(HostCustAgreementTest, TheListsOfASalePlaceAndOfACustomer)
{
    const QUuid host = Receive(QStringLiteral("L1"));
    auto agreement = NewAgreement(host, PayStyles::Full, 88000);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    Pay(host, 8000);
    auto cust = book->GetCust(person);
    auto list = book->GetOrganHostCustAgreementCollection(cust);
    ASSERT_TRUE(list);
    auto sync = query<ISynchronizationAble>(list);
    // The collection is filled by Synchronize, so it has to run before the items are counted or
    // read.
    ASSERT_EQ(sync->Synchronize(0, nullptr), S_OK);
    auto items = query<ICollection>(list)->GetItems();
    ASSERT_EQ(items->Count(), 1);
    auto row = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(items->Get(0));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetOwnColumnCaption(8), QStringLiteral("应收款"));
    EXPECT_EQ(row->GetOwnColumnValue(7).value<Currency>(), Currency::FromInt(8000));
    // Column 7 holds what has been received and column 8 what is still open: 88000 - 8000 = 80000.
    EXPECT_EQ(row->GetOwnColumnValue(8).value<Currency>(), Currency::FromInt(80000));
    EXPECT_EQ(row->GetOwnColumnValue(9).toString(), QStringLiteral("全款销售"));
    EXPECT_EQ(row->GetOwnColumnValue(13).toDateTime().date(), QDate(2024, 6, 30));
    EXPECT_EQ(query<IElement>(list)->GetCaption(), QStringLiteral("张三 客户合同"));

    // The reports' list of a date range, and a sale place's list.
    auto range = std::make_shared<TDateRangeHostCustAgreement>(TDateRange{At(2024, 6, 1), At(2024, 6, 30, 23, 59, 59)},
                                                               QStringLiteral("六月"));
    // This list is constructed directly and not obtained from the book, so it is given its account
    // book before it is synchronized.
    range->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(range)->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(query<ICollection>(range)->GetItems()->Count(), 1);
    EXPECT_EQ(range->GetCaption(), QStringLiteral("六月主机客户合同"));
    auto place = book->GetOrganHostCustAgreementCollection(book->GetSalePlace(salePlace));
    ASSERT_TRUE(place);
    ASSERT_EQ(query<ISynchronizationAble>(place)->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(query<ICollection>(place)->GetItems()->Count(), 1);
    // The same agreement must not appear in the following month; an empty list still synchronizes
    // with S_OK.
    auto July = std::make_shared<TDateRangeHostCustAgreement>(TDateRange{At(2024, 7, 1), At(2024, 7, 31, 23, 59, 59)}, QString());
    July->SetAccountBook(book);
    ASSERT_EQ(query<ISynchronizationAble>(July)->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(query<ICollection>(July)->GetItems()->Count(), 0);
}

} // namespace
