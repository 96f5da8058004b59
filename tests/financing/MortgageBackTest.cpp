// The mortgage-back record's texts against the program's clock, the
// repayment plan over Fn_Host_MortgagePlan, the agreement's card, hint and
// grid row, and the host's advance account with its running total.
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "core/ActionEvent.h"
#include "core/ListItemInterfaces.h"
#include "core/ViewElement.h"
#include "core/SynchronizeRoutines.h"
#include "core/CellBits.h"
#include "financing/AdvHostMortgageBackElement.h"
#include "financing/HostMortgagePlan.h"
#include "financing/MortgageFixture.h"
#include "hosts/HostLeasingCACollection.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

// Checks what is derived from a host's repayment record: overdue texts, due dates, the repayment
// plan, the advance account, the agreement's card and the printed statement. A host is financed
// first, which gives it an agreement and a repayment record; a test then either rewrites that
// record to reach a wanted state or saves deductions one after the other. The results depend on
// the pinned clock as much as on the record, so both must be set before a text is read. Elements
// and collections are filled by Synchronize, and their rows are addressed by column number.
class MortgageBackTest : public MortgageFixture {
protected:
    // The record of a host whose row the test sets.
    std::shared_ptr<THostMortgageBackElement> RowAt(const QUuid& host, int deducted, const QDate& first, int months = 12)
    {
        // The row is changed directly, which reaches states such as ten deducted periods without
        // saving ten deductions. The update must run before the record is fetched below, or the
        // texts would be worked out from the old values.
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CHostObject_MortgageBack set BackPeriodIndex=%1, "
                                                        "RepaymentDate='%2 00:00:00.000', LoanMonth=%3 where Host_IID=%4")
                                             .arg(deducted)
                                             .arg(first.toString(Qt::ISODate))
                                             .arg(months)
                                             .arg(HostLit(host))),
                  S_OK);
        return Back(host);
    }
    std::shared_ptr<THostMortgagePlan> ReadPlan(const QUuid& host)
    {
        auto plan = std::dynamic_pointer_cast<THostMortgagePlan>(query<IAccountBookSyntax>(Back(host)->GetMortgagePlan()));
        EXPECT_TRUE(plan);
        // GoogleTest's ASSERT macros return without a value and cannot be used in a function that
        // returns one. The plain check lets the run go on, so the pointer is tested again before
        // use, and callers assert on the result.
        if (plan) {
            EXPECT_EQ(plan->GetReadAbleCollectionOP().Synchronize(0, nullptr), S_OK) << U(conn->GetLastError());
        }
        return plan;
    }
};

TEST_F(MortgageBackTest, StatusTextsCountOverduePeriodsByTheClock)
{
    const QUuid host = Financed(QStringLiteral("B-1"));
    // A period counts as overdue from its due day on. With the first due on 1 April, 31 May gives
    // 2 (1 April, 1 May) and 1 June gives 3; a first due date of 17 June already counts on 17
    // June.
    struct Case {
        int deducted;
        QDate first;
        QDateTime now;
        const char *back, *leasingStart;
    } cases[] = {
        {0, QDate(2024, 6, 16), QDateTime(QDate(2024, 6, 17), QTime(9, 0)), "1 期逾期,尚未扣款", "逾期 1 期"},
        {0, QDate(2024, 4, 1), QDateTime(QDate(2024, 5, 31), QTime(5, 0)), "2 期逾期,尚未扣款", "逾期 2 期"},
        {0, QDate(2024, 4, 1), QDateTime(QDate(2024, 6, 1), QTime(5, 0)), "3 期逾期,尚未扣款", "逾期 3 期"},
        {0, QDate(2024, 6, 17), QDateTime(QDate(2024, 6, 17), QTime(9, 0)), "1 期逾期,尚未扣款", "逾期 1 期"},
        {10, QDate(2023, 6, 8), QDateTime(QDate(2024, 7, 16), QTime(9, 0)), "2 期逾期,已扣 10 期", "逾期 4 期"},
        {12, QDate(2023, 6, 8), QDateTime(QDate(2024, 7, 16), QTime(9, 0)), "扣款完毕,已扣 12 期", "扣款完毕"},
    };
    for (const auto& c : cases) {
        // The clock is pinned before the record is fetched and its texts are made, since the same
        // row gives another count on another day.
        PinNow(c.now);
        auto back = RowAt(host, c.deducted, c.first);
        EXPECT_EQ(back->GetBackStatusText(), QString::fromUtf8(c.back)) << c.first.toString(Qt::ISODate).toStdString();
        // The two texts count differently once the term is over. With the first due on 8 June 2023
        // and 10 of 12 periods deducted, the back text on 16 July 2024 stops at the twelfth
        // period: 12 - 10 = 2. The leasing text goes on counting months to 8 July 2024: 14 - 10 =
        // 4.
        EXPECT_TRUE(back->GetLeasingStatusText().startsWith(QString::fromUtf8(c.leasingStart)))
            << U(back->GetLeasingStatusText());
    }
    PinNow(QDateTime(QDate(2024, 6, 17), QTime(9, 0)));
    // One period is deducted, so the next is the second, due on 20 July and thus still ahead of 17
    // June.
    auto ahead = RowAt(host, 1, QDate(2024, 6, 20));
    EXPECT_TRUE(ahead->GetBackStatusText().startsWith(QStringLiteral("无逾期,下期扣款日"))) << U(ahead->GetBackStatusText());
    EXPECT_TRUE(ahead->GetLeasingStatusText().contains(QStringLiteral("href=\"zuride:self.viewHostBackList\"")));
}

TEST_F(MortgageBackTest, ThePlanShowsDeductionsAndPlannedPeriods)
{
    const QUuid host = Financed(QStringLiteral("B-2"));
    auto first = NextDeduction(host, Currency::FromInt(20), Currency::FromInt(1000));
    ASSERT_EQ(first->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    auto plan = ReadPlan(host);
    ASSERT_TRUE(plan);
    auto rows = query<ICollection>(std::static_pointer_cast<IAccountBookSyntax>(plan))->GetItems();
    // The plan has one row for each of the 12 periods: the deduction just saved, then 11 planned
    // ones. Row index i therefore stands for period i + 1.
    ASSERT_EQ(rows->Count(), 12);
    auto row = [&](int i) { return std::dynamic_pointer_cast<TMortgagePlanItem>(query<IPriorityListItem>(rows->Get(i))); };
    auto deducted = row(0);
    ASSERT_TRUE(deducted);
    EXPECT_EQ(deducted->GetIID(), first->GetIID());
    EXPECT_EQ(deducted->GetValue(2).toString(), QStringLiteral("公司代垫"));
    // The total column adds the extra 20 to principal and interest. The 1000 advanced by the
    // company is not added; it shows in column 2 as 公司代垫.
    EXPECT_EQ(deducted->GetValue(4).value<Currency>(), first->GetPrincipay() + first->GetInterest() + Currency::FromInt(20));
    EXPECT_EQ(deducted->GetColumnFlags(1), 0x80100000u);
    auto next = row(1);
    EXPECT_EQ(next->GetColumnFlags(1), 0x80400001u);
    // Due dates fall on the last day of a shorter month: period 2 on 29 February, as 2024 is a
    // leap year, and period 4 below on 30 April.
    EXPECT_EQ(next->GetValue(1).toDateTime().date(), QDate(2024, 2, 29));
    EXPECT_EQ(next->GetValue(5).value<Currency>(), Back(host)->GetPeriodPrincipay(2, 0));
    EXPECT_EQ(next->GetColumnFlags(5), CellBit::Summed | 0x20000400u) << "principal and interest are totalled";
    EXPECT_EQ(next->GetValue(2).toString(), QString());
    // Due dates before the pinned day (17 June) are highlighted, later ones grey.
    EXPECT_EQ(row(3)->GetValue(1).toDateTime().date(), QDate(2024, 4, 30));
    EXPECT_EQ(row(3)->GetColumnFlags(1), 0x80000010u);
    EXPECT_EQ(row(8)->GetColumnFlags(1), 0x80000400u);
    EXPECT_EQ(plan->GetCaption(), QStringLiteral("融资扣款计划"));
}

TEST_F(MortgageBackTest, TheAgreementsCardEscapesItsTextsAndItsRowShowsTheRate)
{
    std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
    const QUuid host = Financed(QStringLiteral("B-3"), &agreement);
    // The changes are made in memory and not saved, so the card has to be built from the element
    // as it stands. The comment holds markup and an ampersand: unescaped, it would turn bold in
    // the card instead of showing as typed.
    agreement->Prem().Comments = QStringLiteral("<b>加急</b> & 复核");
    agreement->Record().LoanAmount = Currency::FromInt(65000);
    const QString card = agreement->GetDocHtml();
    EXPECT_TRUE(card.contains(QStringLiteral("&lt;b&gt;加急&lt;/b&gt; &amp; 复核"))) << U(card);
    EXPECT_FALSE(card.contains(QStringLiteral("<b>加急")));
    // The down payment is what the loan leaves of the price: 100000 - 65000 = 35000, shown as
    // 3.5万. That is 35 percent, which the card gives as about 3 tenths.
    EXPECT_TRUE(card.contains(QStringLiteral("首付3.5万(约3成),贷款6.5万"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("分12月(期)还款,月利率4.575‰"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("zuride:self.ViewLeasingReceivAlbe"))) << U(card);
    QTextBrowser page;
    page.setHtml(card);
    page.resize(760, 420);
    SaveScreenshot(page, QStringLiteral("HostMortgageAgreementCard.png"));
    // 4.575 ‰ is 0.004575. Currency keeps four decimals, so the value becomes 0.0046, which is 46
    // in raw units.
    EXPECT_EQ(agreement->GetOwnColumnValue(13).value<Currency>(), Currency::FromRaw(46)) << "4.575 ‰ as a fraction";
    EXPECT_EQ(agreement->GetOwnColumnValue(7).toString(), QStringLiteral("中国工商银行济南分行"));
    EXPECT_EQ(agreement->GetOwnColumnValue(17).toInt(), 31);
    const QString hint = agreement->GetHint();
    EXPECT_TRUE(hint.startsWith(QStringLiteral("中国工商银行济南分行\r\n首付3.5万(约3成)"))) << U(hint);
    EXPECT_TRUE(hint.contains(QStringLiteral("垫款余额"))) << U(hint);
    // The card's links lead to the plan and the advance account of its own host.
    EXPECT_FALSE(agreement->GetChild(QStringLiteral("other")));
    // The names asked for here differ in case from those in the links, so the lookup must not
    // depend on case. An unknown name gives null, as checked just before.
    auto plan = std::dynamic_pointer_cast<THostMortgagePlan>(query<IAccountBookSyntax>(agreement->GetChild(QStringLiteral("VIEWHOSTBACKLIST"))));
    ASSERT_TRUE(plan);
    ASSERT_TRUE(plan->GetMortgageBack());
    // The plan must belong to the agreement's own host, or a link on the card would open another
    // host's figures.
    EXPECT_EQ(plan->GetMortgageBack()->GetHostIID(), host);
    auto account = query<IElement>(agreement->GetChild(QStringLiteral("viewleasingreceivalbe")));
    ASSERT_TRUE(query<IViewElement2>(account));
    EXPECT_TRUE(account->GetCaption().endsWith(QStringLiteral("(B-3) 垫款往来对帐单"))) << U(account->GetCaption());
}

// Three deductions are saved, of which the first and the third carry an advance by the company,
// 3000 and 2000. The account has to leave out the middle one and so holds two lines.
TEST_F(MortgageBackTest, TheAdvanceAccountListsTheCompanysAdvancesInDateOrder)
{
    const QUuid host = Financed(QStringLiteral("B-4"));
    ASSERT_EQ(NextDeduction(host, Currency(), Currency::FromInt(3000))->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(NextDeduction(host)->GetSQLVoucherOP().Save(), S_OK) << "the customer's own money is not listed";
    ASSERT_EQ(NextDeduction(host, Currency(), Currency::FromInt(2000))->GetSQLVoucherOP().Save(), S_OK);
    auto account = std::make_shared<THostLeasingCACollection>(book->GetHost(host));
    EXPECT_EQ(account->Synchronize(0, nullptr), S_OK);
    auto items = account->GetItems();
    ASSERT_EQ(items->Count(), 2);
    Currency total;
    QDateTime last;
    for (int i = 0; i < items->Count(); ++i) {
        auto line = query<IPriorityListItem>(items->Get(i));
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->GetValue(1).toString().startsWith(QStringLiteral("公司垫 ")));
        const QDateTime date = line->GetValue(0).toDateTime();
        // Equal dates are accepted, and the first line has nothing to be compared with, since the
        // last date is still invalid then.
        EXPECT_TRUE(!last.isValid() || last <= date);
        last = date;
        total += query<ISumAble>(items->Get(i))->GetSum();
    }
    // Advances count as negative sums, money the company has paid out: -3000 - 2000 = -5000.
    EXPECT_EQ(total, Currency() - Currency::FromInt(5000));
    EXPECT_TRUE(account->GetCaption().endsWith(QStringLiteral("垫款往来对帐单")));
}

TEST_F(MortgageBackTest, TheKanbanLineShowsTheNextDueDatesAndItsAction)
{
    const QUuid host = Financed(QStringLiteral("B-7"));
    // Sets the host's row, then reads it back through a new kanban element. The element takes the
    // host's IID as its own, because that is the key its row is found by.
    auto line = [&](int deducted, const QDate& first) {
        RowAt(host, deducted, first);
        auto row = std::make_shared<TAdvHostMortgageBackElement>();
        row->SetAccountBook(book);
        row->SetIID(host);
        EXPECT_EQ(row->GetReadOp().Synchronize(0, nullptr), S_OK);
        return row;
    };
    // Ten months after 20 August 2024 is 20 June 2025, the due date of period 11. Columns 16 to 18
    // show the coming periods, here 11 and 12; the term ends there, so column 18 stays empty.
    auto ten = line(10, QDate(2024, 8, 20));  // the next due date 20 June 2025 lies ahead
    EXPECT_EQ(ten->GetValue(15).toString(), QStringLiteral("无逾期"));
    EXPECT_TRUE(ten->GetValue(16).toString().startsWith(QStringLiteral("11期 ")));
    EXPECT_TRUE(ten->GetValue(17).toString().startsWith(QStringLiteral("12期 ")));
    EXPECT_EQ(ten->GetValue(18).toString(), QString());
    EXPECT_EQ(ten->GetValue(11).toString(), QStringLiteral("10 期"));
    EXPECT_EQ(ten->GetValue(6).toString(), QStringLiteral("中国工商银行济南分行"));
    // The cell needs both parts to work as a link: the flag in its column flags and an action
    // event in its display value.
    EXPECT_EQ(ten->GetColumnFlags(16) & CellBit::CellLink, CellBit::CellLink);
    EXPECT_TRUE(query<IActionEvent>(VariantToInterface(ten->GetDisplayValue(16))));
    auto late = line(0, QDate(2024, 6, 16));  // due yesterday
    // Column 15 changes with the state: a number of overdue periods here, a text when nothing is
    // overdue or the loan is paid off.
    EXPECT_EQ(late->GetValue(15).toInt(), 1);
    EXPECT_EQ(late->GetColumnFlags(15) & CellBit::Red, CellBit::Red);
    EXPECT_EQ(late->GetColumnFlags(16) & CellBit::Red, CellBit::Red);
    auto done = line(12, QDate(2023, 1, 31));
    EXPECT_EQ(done->GetValue(15).toString(), QStringLiteral("还款完毕"));
    EXPECT_EQ(done->GetValue(16).toString(), QStringLiteral("还款完毕"));
    EXPECT_EQ(done->GetValue(17).toString(), QString());
    EXPECT_EQ(done->GetColumnKind(12), -1);
}

TEST_F(MortgageBackTest, NoDeductionPastTheLastPeriod)
{
    const QUuid host = Financed(QStringLiteral("B-5"));
    auto back = RowAt(host, 12, QDate(2023, 1, 31));
    // Earlier messages are dropped so that the one counted below can only come from NewBack.
    messages.clear();
    EXPECT_EQ(back->NewBack(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("已全部扣款")));
}

TEST_F(MortgageBackTest, TheStatementPrintsTheAccountAndThePlan)
{
    std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
    const QUuid host = Financed(QStringLiteral("B-6"), &agreement);
    ASSERT_EQ(NextDeduction(host, Currency(), Currency::FromInt(3000))->GetSQLVoucherOP().Save(), S_OK);
    const QString file = dir.filePath(QStringLiteral("statement.pdf"));
    ASSERT_EQ(PrintToPdf(std::static_pointer_cast<IPrintAble>(agreement), file), S_OK);
    KeepSamplePdf(file, QStringLiteral("HostMortgageStatement.pdf"));
    const QString text = Squeezed(PdfPageTexts(file).join(QLatin1Char(' ')));
    // Both the page text and the wanted parts go through Squeezed, so they are compared in the
    // same form. The figures come from the fixture's loan of 80000 over 12 periods and the single
    // advance of 3000 saved above.
    for (const QString& part : {QStringLiteral("融资对账单"), QStringLiteral("1.贷款金额:8万"), QStringLiteral("贷款期数:12期"),
                                QStringLiteral("2.垫款往来:发生垫款1期"), QStringLiteral("序号日期摘要收入支出"), QStringLiteral("3,000.00"), QStringLiteral("3.扣款计划:")})
        EXPECT_TRUE(text.contains(Squeezed(part))) << U(part) << "\n" << U(text);
    // Without a mortgage-back row (a voided agreement) sections 2 and 3 are left out.
    ASSERT_EQ(agreement->GetSQLVoucherOP().InValid(true), S_OK);
    // The second print goes to the same path, so the text read next is that of the voided
    // agreement.
    ASSERT_EQ(PrintToPdf(std::static_pointer_cast<IPrintAble>(agreement), file), S_OK);
    EXPECT_FALSE(Squeezed(PdfPageTexts(file).join(QLatin1Char(' '))).contains(Squeezed(QStringLiteral("2.垫款往来"))));
}

TEST_F(MortgageBackTest, TheStatementsFooterClosesEveryPage)
{
    const QUuid host = Receive(QStringLiteral("B-7"));
    auto agreement = NewAgreement(host);
    // The term is set before the save, because saving lays down the repayment record from which
    // the printed plan is drawn. The host is only received, not financed, so that the agreement
    // can still be made with its own term.
    agreement->Record().LoanMonth = 72;  // a plan longer than one page
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    const QString file = dir.filePath(QStringLiteral("long.pdf"));
    ASSERT_EQ(PrintToPdf(std::static_pointer_cast<IPrintAble>(agreement), file), S_OK);
    KeepSamplePdf(file, QStringLiteral("HostMortgageStatement-long.pdf"));
    const QStringList pages = PdfPageTexts(file);
    // With a single page the loop below would prove nothing about footers on later pages, so the
    // test stops here if the plan did not run over.
    ASSERT_GE(pages.size(), 2);
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(Squeezed(pages[i]).contains(Squeezed(QStringLiteral("打印:")))) << "page " << i + 1 << "\n" << U(pages[i]);
    EXPECT_TRUE(Squeezed(pages.join(QString())).contains(QStringLiteral("72"))) << "the plan goes on to its last period";
}

} // namespace
