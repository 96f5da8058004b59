// The provider agreement's terms on a real book: the due dates and the
// amounts due by a moment for the six pay styles, with and without a
// delivery note; the payables with the host's payments and price
// adjustments; what the card says is paid, payable and overdue, measured on
// the business date; the price breakdown and the total line.
#include <QRegularExpression>

#include "core/FormatRoutines.h"
#include "hosts/HostElement.h"
#include "hosts/HostProviderAgreementCard.h"
#include "hosts/ProviderFixture.h"
#include "support/TestText.h"

namespace {

// Saves provider agreements through the fixture, reads them back from the book and compares the
// figures worked out from them. A host is received first, then come the agreement and whatever
// payments, adjustments or delivery note the test needs, and the due dates, payables and card text
// are asked for last. Several tests loop over tables of cases. Some give each case its own host,
// while the business-date test piles payments up on one host, so its rows depend on their order.
class ProviderAgreementTermsTest : public ProviderFixture {
protected:
    // The agreement's card block of what is paid, payable and overdue.
    QString OverdueText(const QUuid& agreement)
    {
        auto read = ReadAgreement(agreement);
        return read ? THostProviderAgreementCard(*read).OverdueText() : QString();
    }
    // A saved agreement of the host in instalments: 1万 on 10 January 2024,
    // then 3万 on the 10th of each of the next three months.
    std::shared_ptr<TAdvHostProviderAgreementElement> SavedInstalments(const QUuid& host)
    {
        auto agreement = NewAgreement(host, Money(100000));
        agreement->Record().PayStyleEx = 3;
        agreement->Record().PayStyle = 3;
        agreement->Record().Instalment_XML =
            ScheduleXml({Money(10000), Money(30000), Money(30000), Money(30000)}, Day(2024, 1, 10));
        // EXPECT and not ASSERT, because an ASSERT macro returns without a value and cannot stand
        // in a function that returns the agreement.
        EXPECT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        return agreement;
    }
};

// Each case has its own host, so one case's delivery note cannot shift another's due date. With
// signing on 10 January 2024 and delivery on 1 February, 25 days end on 4 February or 26 February.
TEST_F(ProviderAgreementTermsTest, DueDatesAndAmountsDueFollowThePayStyle)
{
    const QDateTime delivered = Day(2024, 2, 1);
    // `due` is the date expected with nothing paid and `last` the date of the final payment; they
    // differ only for instalments, 10 January against 10 April.
    struct Case {
        const char* what;
        int style, payStyle, days, days2;
        qint64 financed;
        QList<qint64> instalments, remainder;
        bool delivery;
        QDateTime due, last;
        qint64 dueAtDue, dueAfter;
    };
    // Mortgages take their date from `days2`, not `days`: 60 days from signing is 10 March, from
    // delivery 1 April. In the low mortgage with a remainder, the January and February rows make
    // 20000 at midnight on 10 March; a second later the financed 70000 joins them for 90000, while
    // the 10 March row waits for its day to end.
    const Case cases[] = {
        {"one-off, days after signing", 0, 0, 25, 0, 0, {}, {}, true, Day(2024, 2, 4), Day(2024, 2, 4), 0, 100000},
        {"one-off, days after delivery, none yet", 0, 1, 25, 0, 0, {}, {}, false, Day(2024, 2, 4), Day(2024, 2, 4), 0, 100000},
        {"one-off, days after delivery", 0, 1, 25, 0, 0, {}, {}, true, Day(2024, 2, 26), Day(2024, 2, 26), 0, 100000},
        {"one-off, by a date", 0, 2, 25, 0, 0, {}, {}, true, Day(2024, 3, 15), Day(2024, 3, 15), 0, 100000},
        {"one-off, settled by goods", 0, 4, 25, 0, 0, {}, {}, true, Day(2024, 1, 10), Day(2024, 1, 10), 0, 100000},
        {"mortgage, full, no delivery", 1, 0, 7, 60, 0, {}, {}, false, Day(2024, 3, 10), Day(2024, 3, 10), 0, 100000},
        {"mortgage, full, delivered", 1, 0, 7, 60, 0, {}, {}, true, Day(2024, 4, 1), Day(2024, 4, 1), 0, 100000},
        {"mortgage, low, remainder partly due", 2, 0, 7, 60, 70000, {}, {10000, 10000, 10000}, false, Day(2024, 3, 10),
         Day(2024, 3, 10), 20000, 90000},
        {"mortgage, low, all financed", 2, 0, 7, 60, 100000, {}, {}, true, Day(2024, 4, 1), Day(2024, 4, 1), 0, 100000},
        {"instalments (a row falls due once its day has ended)", 3, 3, 0, 0, 0, {10000, 30000, 30000, 30000}, {}, true,
         Day(2024, 1, 10), Day(2024, 4, 10), 0, 0},
        {"leasing, full, days after delivery", 4, 0, 25, 0, 0, {}, {}, true, Day(2024, 2, 26), Day(2024, 2, 26), 0, 100000},
        {"leasing, full, days after delivery, none yet", 4, 0, 25, 0, 0, {}, {}, false, Day(2024, 2, 4), Day(2024, 2, 4), 0,
         100000},
        {"leasing, full, days after signing", 4, 1, 25, 0, 0, {}, {}, true, Day(2024, 2, 4), Day(2024, 2, 4), 0, 100000},
        {"leasing, full, by a date", 4, 2, 25, 0, 0, {}, {}, true, Day(2024, 3, 15), Day(2024, 3, 15), 0, 100000},
        {"leasing, low, remainder later", 5, 0, 25, 0, 60000, {}, {40000}, true, Day(2024, 2, 26), Day(2024, 2, 26), 0, 60000},
        {"leasing, low, all financed", 5, 0, 25, 0, 100000, {}, {}, false, Day(2024, 2, 4), Day(2024, 2, 4), 0, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QUuid host = Receive(QString::fromUtf8(c.what));
        // Without a note the delivery-based terms count from signing, hence 4 February or 10 March
        // in the undelivered rows.
        if (c.delivery)
            Deliver(host, delivered);
        auto agreement = NewAgreement(host, Money(100000));
        auto& r = agreement->Record();
        r.PayStyleEx = c.style;
        r.PayStyle = c.payStyle;
        r.DelayDateNum = c.days;
        r.DelayDateNum2 = c.days2;
        // Filled in for each case, though only the by-a-date rows expect 15 March; the others
        // check that the date has no effect on their terms.
        r.BeforeDate = Day(2024, 3, 15);
        r.FinancingPayment = Money(c.financed);
        QList<Currency> instalments, remainder;
        for (qint64 v : c.instalments)
            instalments << Money(v);
        for (qint64 v : c.remainder)
            remainder << Money(v);
        if (!instalments.isEmpty())
            r.Instalment_XML = ScheduleXml(instalments, Day(2024, 1, 10));
        // For style 5 the remainder starts on 10 May, after the due date, so only the financed
        // 60000 is due in February. For style 2 it starts on 10 January, so that some rows are
        // already due on 10 March.
        if (!remainder.isEmpty())
            r.Initial_Instalment_XML = ScheduleXml(remainder, Day(2024, c.style == 5 ? 5 : 1, 10),
                                                   TCommInstalmentSet::FactorInitalWithReceivedKind);
        ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        auto read = ReadAgreement(agreement->GetIID());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetCurrentDueDate(), c.due);
        EXPECT_EQ(read->PayDueDate(), c.last);
        EXPECT_EQ(read->GetAmountDueBy(c.due), Money(c.dueAtDue)) << "on the due date itself";
        // The due moment is the midnight that opens the due date and is itself not late, so one
        // second moves the sum. The instalment case stays at 0, because its first row needs the
        // whole of 10 January to pass.
        EXPECT_EQ(read->GetAmountDueBy(c.due.addSecs(1)), Money(c.dueAfter)) << "a second later";
    }
}

// Money is matched with the rows in date order: the running sums are 10000, 40000, 70000 and
// 100000, and an amount belongs to the first row whose sum reaches it.
TEST_F(ProviderAgreementTermsTest, InstalmentsFallDueRowByRowAsTheyArePaid)
{
    const QUuid host = Receive(QStringLiteral("FQ-1"));
    auto agreement = SavedInstalments(host);
    auto read = ReadAgreement(agreement->GetIID());
    // Four rows read as three periods, because the first is the down payment, as its caption below
    // shows.
    EXPECT_EQ(read->GetPayStyleText(), QStringLiteral("分期付款 3期"));
    EXPECT_EQ(read->GetDueDateForAmount(Money(45000)), Day(2024, 3, 10)) << "the third row covers 45000";
    EXPECT_EQ(read->GetDueDateOfAmount(Money(100000)), Day(2024, 4, 10)) << "paid in full: the last due date";
    Pay(host, Money(45000));
    EXPECT_EQ(ReadAgreement(agreement->GetIID())->GetCurrentDueDate(), Day(2024, 3, 10));
    EXPECT_EQ(read->GetAmountDueBy(Day(2024, 2, 11)), Money(40000));
    // The 5000 paid ahead does not make the payable negative; it stops at zero. `read` was loaded
    // before the payment and is still expected to count it.
    EXPECT_EQ(read->GetPayableBy(Day(2024, 2, 11)), Currency()) << "40000 due, 45000 paid";
    EXPECT_EQ(read->GetPayableBy(Day(2024, 3, 11)), Money(25000));
    auto plain = read->GetInstalmentSet();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetCount(), 4);
    EXPECT_EQ(plain->GetFirst()->GetCaption(), QStringLiteral("首付款"));
}

// Host price, earnest money and freight each have a payable of their own, reduced by the payments
// made for that purpose. Other costs enter none of the three: 45000 - 1000 + 10000 is 54000, and
// the 3000 raise brings the whole to 57000.
TEST_F(ProviderAgreementTermsTest, PayablesAddTheHostsAdjustmentsAndSubtractItsPayments)
{
    const QUuid host = Receive(QStringLiteral("YF-1"));
    auto agreement = NewAgreement(host, Money(95000));
    agreement->Record().Earnestmoney = Money(10000);
    agreement->Record().Freight = Money(2000);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    Pay(host, Money(50000));
    Pay(host, Money(1000), QStringLiteral("运费"));
    Pay(host, Money(9999), QStringLiteral("保证金"), Day(2024, 2, 1), -1);  // a draft counts nothing
    Adjust(host, Money(2000), false, 1);                                  // a freight price cut
    Adjust(host, Money(3000), true, 3);                                   // other costs
    auto read = ReadAgreement(agreement->GetIID());
    EXPECT_EQ(read->GetTotal(), Money(107000));
    EXPECT_EQ(read->GetSum(), Money(108000)) << "what the agreement comes to: its total netted with the adjustments";
    EXPECT_EQ(read->GetHostPricePayable(), Money(45000));
    EXPECT_EQ(read->GetFreightPayable(), Money(-1000)) << "2000 freight, 2000 cut, 1000 paid";
    EXPECT_EQ(read->GetEarnestPayable(), Money(10000));
    EXPECT_EQ(read->GetPayable(), Money(57000)) << "107000 + 1000 adjusted - 51000 paid";
    // The card nets the adjustments into one figure with its sign in front: 3000 - 2000 gives
    // +1,000 here, and the further cut of 3000 below turns it into -2,000.
    const QString total = THostProviderAgreementCard(*read).TotalLine();
    EXPECT_TRUE(total.endsWith(QStringLiteral("+调价合计(1,000)"))) << total.toStdString();
    Adjust(host, Money(3000), false, 0);
    auto again = ReadAgreement(agreement->GetIID());
    EXPECT_TRUE(THostProviderAgreementCard(*again).TotalLine().endsWith(QStringLiteral("-调价合计(2,000)")));
    // The last cut is of type 0, so the freight keeps its figure while the overall payable drops
    // by 3000.
    EXPECT_EQ(again->GetFreightPayable(), Money(-1000));
    EXPECT_EQ(again->GetPayable(), Money(54000));
}

TEST_F(ProviderAgreementTermsTest, AFreightPriceCutLowersTheFreightPayableByTheSameAmount)
{
    const QUuid host = Receive(QStringLiteral("YF-2"));
    auto agreement = NewAgreement(host, Money(95000));
    agreement->Record().Freight = Money(5000);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    auto before = ReadAgreement(agreement->GetIID());
    // Kept as plain values before the cut is saved, so the new adjustment cannot find its way into
    // the starting figures.
    const Currency freight = before->GetFreightPayable(), payable = before->GetPayable();
    Adjust(host, Money(2000), false, 1);
    auto after = ReadAgreement(agreement->GetIID());
    EXPECT_EQ(after->GetFreightPayable(), freight - Money(2000));
    EXPECT_EQ(after->GetPayable(), payable - Money(2000));
    const QString line = THostProviderAgreementCard(*after).TotalLine();
    EXPECT_EQ(U(line), U(QStringLiteral("9.8万=主机结算价(9.5万)+保证金(0)+运费(5,000)-调价合计(2,000)")));
}

// A payment at 23:59:59.997 counts towards its day and one at .999 does not, so the upper bound
// lies between the two.
TEST_F(ProviderAgreementTermsTest, PaidBeforeADateIncludesTheWholeOfThatDay)
{
    const QUuid host = Receive(QStringLiteral("BD-1"));
    Pay(host, Money(100), QStringLiteral("主机款"), QDateTime(QDate(2024, 2, 5), QTime(23, 59, 59, 997)));
    Pay(host, Money(10), QStringLiteral("主机款"), QDateTime(QDate(2024, 2, 5), QTime(23, 59, 59, 999)));
    Pay(host, Money(1), QStringLiteral("主机款"), Day(2024, 2, 6));
    auto found = std::dynamic_pointer_cast<THostElement>(book->GetHost(host));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetPaidAmountBefore(Day(2024, 2, 5)), Money(100));
    EXPECT_EQ(found->GetPaidAmountBefore(QDateTime(QDate(2024, 2, 5), QTime(12, 0))), Money(100));
    // This sum starts at the beginning of the given day, so the 100 is in both sums and the two do
    // not add up to the total paid.
    EXPECT_EQ(found->GetPaidAmountAfter(Day(2024, 2, 5)), Money(111));
    EXPECT_EQ(found->GetPaidAmount(), Money(111));
}

// The hosts' wall clock stays at 1 March while the business date moves, so a card measuring by the
// clock would miss the expected times.
TEST_F(ProviderAgreementTermsTest, TheCardSaysWhatIsOverdueOnTheBusinessDate)
{
    const QUuid host = Receive(QStringLiteral("YQ-1"));
    Deliver(host, Day(2024, 2, 1));
    auto agreement = NewAgreement(host, Money(100000));  // due 25 days after delivery: 2024-02-26
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    struct Case {
        QDate business;
        qint64 paid;
        QString text;
    };
    // `paid` is what a case adds, not the sum so far: 30000, then 70000 more makes 100000, then
    // 20000 more makes 120000. On 26 February itself nothing is overdue; 17 March is 20 days
    // later, and 6 April is 40 days later, shown as 1 month. Overpaying shows -2万 still to pay,
    // but the month-end sum stops at 0.
    const Case cases[] = {
        {{2024, 2, 26}, 0, QStringLiteral("<Br>已付金额0 待付金额合计 10万<Br>无逾期金额,截至本月底应付 10万")},
        {{2024, 3, 17}, 0, QStringLiteral("<Br>已付金额0 待付金额合计 10万<Br>逾期金额 10万 逾期 20 天,截至本月底应付 10万")},
        {{2024, 4, 6}, 0, QStringLiteral("<Br>已付金额0 待付金额合计 10万<Br>逾期金额 10万 逾期 1 月,截至本月底应付 10万")},
        {{2024, 3, 17}, 30000, QStringLiteral("<Br>已付金额3万 待付金额合计 7万<Br>逾期金额 7万 逾期 20 天,截至本月底应付 7万")},
        {{2024, 3, 17}, 70000, QStringLiteral("<Br>已付金额10万 待付金额合计 0<Br>无逾期金额,截至本月底应付 0")},
        {{2024, 3, 17}, 20000, QStringLiteral("<Br>已付金额12万 待付金额合计 -2万<Br>无逾期金额,截至本月底应付 0")},
    };
    qint64 paid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.business.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.paid));
        SetBusinessDate(c.business);
        if (c.paid)
            Pay(host, Money(c.paid));
        paid += c.paid;
        EXPECT_EQ(U(OverdueText(agreement->GetIID())), U(c.text));
        auto read = ReadAgreement(agreement->GetIID());
        EXPECT_EQ(read->GetPayable(), Money(100000 - paid));
        // The space at the end of the search text matters: 逾期金额 has none after 逾期, so only the
        // elapsed time matches.
        EXPECT_EQ(read->GetOverdueAmount() > Currency(),
                  c.text.contains(QStringLiteral("逾期 "))) << "an overdue time only beside an overdue amount";
        // Column 31 reads 否 while something is left to pay and 是 at zero or below, so an overpaid
        // agreement reads 是 too.
        EXPECT_EQ(read->GetOwnColumnValue(31).toString(), read->GetPayable() > Currency() ? QStringLiteral("否")
                                                                                            : QStringLiteral("是"));
    }
}

// An instalment counts as overdue from the first row the payments did not
// cover in full: a first row paid to the yuan is not overdue, the next row
// is; short of it and the first row is.
TEST_F(ProviderAgreementTermsTest, OverdueCountsFromTheFirstRowThePaymentsLeftShort)
{
    struct Case {
        const char* what;
        qint64 paid;
        QString text;
    };
    // On 15 March three rows are due, 70000 in all. With 10000 paid, 60000 is late since 10
    // February, 34 days, shown as 1 month. With 9000 paid, 61000 is late since 10 January, 65
    // days, shown as 2 months.
    const Case cases[] = {
        {"the first row paid exactly", 10000,
         QStringLiteral("<Br>已付金额1万 待付金额合计 9万<Br>逾期金额 6万 逾期 1 月,截至本月底应付 6万")},
        {"the first row short", 9000,
         QStringLiteral("<Br>已付金额9,000 待付金额合计 9.1万<Br>逾期金额 6.1万 逾期 2 月,截至本月底应付 6.1万")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QUuid host = Receive(QStringLiteral("YQ-F%1").arg(++n));
        auto agreement = SavedInstalments(host);
        Pay(host, Money(c.paid));
        SetBusinessDate({2024, 3, 15});
        EXPECT_EQ(U(OverdueText(agreement->GetIID())), U(c.text));
    }
}

TEST_F(ProviderAgreementTermsTest, NoOverdueTimeIsShownWhileNothingDueIsUnpaid)
{
    // Financed part paid, the remainder's rows not yet due: something is
    // payable and the financed part's due date has passed, but nothing that
    // is due is unpaid.
    const QUuid host = Receive(QStringLiteral("YQ-2"));
    auto agreement = NewAgreement(host, Money(100000));
    auto& r = agreement->Record();
    r.PayStyleEx = 2;
    r.PayStyle = 0;
    r.DelayDateNum = 7;
    // There is no delivery note, so the financed 70000 falls due 10 days after signing, on 20
    // January.
    r.DelayDateNum2 = 10;
    r.FinancingPayment = Money(70000);
    r.Initial_Instalment_XML = ScheduleXml({Money(30000)}, Day(2024, 6, 10), TCommInstalmentSet::FactorInitalWithReceivedKind);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    Pay(host, Money(70000));
    SetBusinessDate({2024, 3, 17});
    auto read = ReadAgreement(agreement->GetIID());
    EXPECT_EQ(read->GetPayable(), Money(30000));
    EXPECT_LT(read->GetCurrentDueDate(), Day(2024, 3, 17));
    EXPECT_EQ(read->GetOverdueAmount(), Currency());
    const QString text = OverdueText(agreement->GetIID());
    EXPECT_FALSE(text.contains(QStringLiteral("逾期 "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("无逾期金额"))) << text.toStdString();
    EXPECT_EQ(read->GetPayableByMonthEnd(), Currency());
    SetBusinessDate({2024, 6, 12});
    EXPECT_EQ(ReadAgreement(agreement->GetIID())->GetOverdueAmount(), Money(30000));
}

// The price is kept both as one amount and as a text of its parts, here 100000 - 5000 = 95000. The
// parts live in members of the element, so the test writes them to the text before saving and
// calls HostPriceFromXml after reading.
TEST_F(ProviderAgreementTermsTest, TheHostPriceIsBuiltFromItsPartsAndReadBackFromItsText)
{
    const QUuid host = Receive(QStringLiteral("JG-1"));
    auto agreement = NewAgreement(host, Money(95000));
    agreement->NativePrice = Money(100000);
    agreement->DiscountedPrice = Money(5000);
    agreement->Record().HostPriceXML = agreement->HostPriceToXml();
    EXPECT_EQ(agreement->Record().HostPriceXML,
              QStringLiteral("<HostPrice NativePrice=\"100000\" DiscountedPrice=\"5000\" Interest=\"0\"/>"));
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    auto read = ReadAgreement(agreement->GetIID());
    read->HostPriceFromXml();
    EXPECT_EQ(U(read->PriceBreakdown()), U(QStringLiteral("10万-折价5,000")));
    EXPECT_EQ(read->GetOwnColumnValue(7).value<Currency>(), Money(100000));
    EXPECT_EQ(read->GetOwnColumnValue(8).value<Currency>(), Money(5000));
    EXPECT_EQ(THostProviderAgreementCard(*read).TotalLine(), QStringLiteral("9.5万=主机结算价(10万-折价5,000)+保证金(0)+运费(0)"));
    struct Case {
        QString xml;
        Currency native, discount, interest;
    };
    // Text that cannot be parsed falls back to the agreement's 95000 as native price, without
    // discount or interest. A missing attribute counts as 0, and the element is also found under
    // another root. Amounts keep four decimals: 12.3456 is raw 123456.
    const Case cases[] = {
        {QString(), Money(95000), {}, {}},
        {QStringLiteral("<HostPrice"), Money(95000), {}, {}},
        {QStringLiteral("<HostPrice NativePrice=\"90000.5\" Interest=\"12.3456\"/>"), Currency::FromRaw(900005000), {},
         Currency::FromRaw(123456)},
        {QStringLiteral("<x><HostPrice NativePrice=\"93000\" DiscountedPrice=\"1000\" Interest=\"3000\"/></x>"),
         Money(93000), Money(1000), Money(3000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        read->Record().HostPriceXML = c.xml;
        // One element is parsed again for each case, so a pass must replace the parts left by the
        // one before: the first case expects the 5000 discount read above to be gone.
        read->HostPriceFromXml();
        EXPECT_EQ(read->NativePrice, c.native);
        EXPECT_EQ(read->DiscountedPrice, c.discount);
        EXPECT_EQ(read->Interest, c.interest);
    }
}

TEST_F(ProviderAgreementTermsTest, TheTermsSentenceFollowsThePayStyle)
{
    const QUuid host = Receive(QStringLiteral("TK-1"));
    auto agreement = NewAgreement(host, Money(100000));
    auto& r = agreement->Record();
    struct Case {
        int style, payStyle;
        qint64 financed;
        QString channel, sentence, styleText;
    };
    // The meaning of `payStyle` depends on `style`: for one-off, 0 counts from signing and 1 from
    // delivery, while for leasing 0 counts from delivery. The sentence escapes the channel's angle
    // brackets for HTML and the style text keeps them. The unknown style 7 gives 未知 in both texts.
    const Case cases[] = {
        {0, 1, 0, QString(), QStringLiteral("交车25 天内付款"), QStringLiteral("一次性结算")},
        {0, 0, 0, QString(), QStringLiteral("签订合同25 天内付款"), QStringLiteral("一次性结算")},
        {0, 4, 0, QString(), QStringLiteral("以货物抵账"), QStringLiteral("一次性结算")},
        {1, 0, 0, QStringLiteral("光大"),
         QStringLiteral("银行按揭放贷后 25 个工作日内付清全款,但最迟不超过向客户交车后 60 天。按揭渠道:光大"),
         QStringLiteral("按揭结算.全首付[光大]")},
        {2, 0, 100000, QStringLiteral("农科行"),
         QStringLiteral("按揭放款25 天内、交机后 60 天内(以先到日期为准)结清按揭渠道:农科行"), QStringLiteral("按揭结算.低首付[农科行]")},
        {4, 0, 0, QStringLiteral("<融世华>"), QStringLiteral("交车25 天内付款融资租赁:&lt;融世华&gt;"),
         QStringLiteral("融资租赁.全首付[<融世华>]")},
        {7, 0, 0, QString(), QStringLiteral("未知"), QStringLiteral("未知")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence.toStdString());
        r.PayStyleEx = c.style;
        r.PayStyle = c.payStyle;
        r.DelayDateNum = 25;
        r.DelayDateNum2 = 60;
        r.FinancingPayment = Money(c.financed);
        r.Financing_Channel = c.channel;
        EXPECT_EQ(U(agreement->PayTermsText()), U(c.sentence));
        EXPECT_EQ(U(agreement->GetPayStyleText()), U(c.styleText));
        EXPECT_EQ(agreement->GetHint(), c.styleText);
    }
}

} // namespace
