// The payables on a real book of provider agreements, payments and price
// adjustments saved as their documents save them: this month's plan under an
// agreement's instalments (new, overdue, payable), the freight cut by an
// adjustment, the age of what the payments do not cover (whatever columns
// were asked before), a host without agreement never aged "2年以上", and the
// detail list totalling its payables.
#include <gtest/gtest.h>

#include "grid/CellsetOp.h"
#include "reports/PayAbleCollection.h"
#include "support/TestText.h"

#include "ReportBookFixture.h"

namespace {

class PayAblesTest : public ReportBookFixture {
protected:
    QUuid host;

    // An instalment agreement: 10000 due on 10 February, 5000 on 10 March.
    void SetUp() override
    {
        ReportBookFixture::SetUp();
        if (HasFatalFailure())
            return;
        host = ReceiveAt(QStringLiteral("PA-1"), beijing);
        auto agreement = NewAgreement(host, Money(15000));
        agreement->Record().PayStyleEx = 3;
        agreement->Record().PayStyle = 3;
        agreement->Record().Freight = Money(800);
        agreement->Record().Instalment_XML = ScheduleXml({Money(10000), Money(5000)}, Day(2024, 2, 10));
        ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        Pay(host, Money(8000), QStringLiteral("主机款"), Day(2024, 2, 1));
        Pay(host, Money(1000), QStringLiteral("主机款"), Day(2024, 3, 5));
        Adjust(host, Money(200), false, 1, Day(2024, 2, 20));  // the freight cut by 200
    }
    std::shared_ptr<TCreditPayAbleValueElement> PlanRow()
    {
        auto list = Read<TCompanyCreditPayAbleList>();
        EXPECT_EQ(Rows(list), 1);
        return Rows(list) ? std::dynamic_pointer_cast<TCreditPayAbleValueElement>(Items(list)->Get(0)) : nullptr;
    }
};

} // namespace

TEST_F(PayAblesTest, ThisMonthsPlanUnderTheAgreementsInstalmentsAndTheFreightCut)
{
    auto row = PlanRow();
    ASSERT_TRUE(row);
    const QStringList expected{"山推厂", "", "HT-1", "分期付款", "SD16", "PA-1",
                               // new, overdue, new + adjustments + overdue, paid this month, adjusted this month, payable
                               "5000.0000", "2000.0000", "7000.0000", "1000.0000", "0.0000", "6000.0000",
                               // total payable, host price, freight, deposit, adjustments, paid
                               "6600.0000", "15000.0000", "800.0000", "0.0000", "-200.0000", "9000.0000",
                               "9000.0000", "0.0000", "0.0000", "6000.0000", "600.0000", "0.0000",
                               "34", "1", "0", "6月内", "2024-02-10", "2024-01-10"};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(U(Text(row->GetValue(c))), U(expected[c])) << "column " << c << " " << U(row->GetColumnCaption(c));
    EXPECT_EQ(row->GetColumnCount(), 30);
    EXPECT_EQ(row->GetColumnKind(30), -1);
    EXPECT_EQ(row->GetColumnFlags(12), CellBit::Money) << "the plan's total is not marked for totals";
}

TEST_F(PayAblesTest, TheAgeDoesNotDependOnWhatWasAskedBefore)
{
    auto fresh = PlanRow();
    auto planned = PlanRow();
    for (int c : {6, 7, 8, 11, 28})
        planned->GetValue(c);
    for (int c = 24; c <= 27; ++c)
        EXPECT_EQ(fresh->GetValue(c), planned->GetValue(c)) << c;
}

TEST_F(PayAblesTest, TheDueDateAgesTheRowAtItsBoundaries)
{
    struct Case {
        QDate business;
        const char* text;
        int days;
    } cases[] = {{{2024, 2, 10}, "期内", 0}, {{2024, 2, 11}, "1月内", 1}, {{2024, 3, 10}, "6月内", 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.business.toString(Qt::ISODate)));
        today = c.business;
        SetBusinessDate(c.business);
        auto row = PlanRow();
        EXPECT_EQ(U(row->GetValue(27).toString()), U(QString::fromUtf8(c.text)));
        EXPECT_EQ(row->GetValue(24), QVariant(c.days));
    }
}

TEST_F(PayAblesTest, AHostWithoutAgreementIsNeverAgedTwoYears)
{
    Exec(QStringLiteral("update V_HostProviderAgreement set Host_IID=%1").arg(G(NewGUID())));
    auto list = Read<TCompanyCreditPayAbleList>();
    ASSERT_EQ(Rows(list), 1);
    auto row = std::dynamic_pointer_cast<TCreditPayAbleValueElement>(Items(list)->Get(0));
    for (int c : {24, 25, 26, 27, 28})
        EXPECT_EQ(U(Text(row->GetValue(c))), "") << c;
    EXPECT_EQ(U(Text(row->GetValue(6))), "0.0000") << "no plan: its amounts are 0";
    EXPECT_FALSE(row->GetTarget()) << "no host, nothing to open";
}

TEST_F(PayAblesTest, TheDetailTotalsItsPayables)
{
    const QUuid other = ReceiveAt(QStringLiteral("PA-2"), shanghai);
    auto agreement = NewAgreement(other, Currency::FromRaw(123456789));
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    auto list = Read<TCompanyHostPayAbleList>();
    ASSERT_EQ(Rows(list), 2);
    EXPECT_EQ(query<ISumAble>(list)->GetSum(), Money(6600) + Currency::FromRaw(123456789));
    auto row = std::dynamic_pointer_cast<THostPayAbleValueElement>(Items(list)->Get(0));
    EXPECT_EQ(row->GetColumnCount(), 19);
    EXPECT_EQ(row->GetColumnFlags(6), CellBit::Money | CellBit::Summed);
    EXPECT_EQ(row->GetColumnKind(19), 0) << "past the last column: the default layout";
    EXPECT_EQ(U(CaptionOf(list)), U(QStringLiteral("本公司主机应付账款明细表")));
    const QString csv = CellsetText(list->GetCellSet(), QLatin1Char(','));
    EXPECT_TRUE(csv.contains(QStringLiteral("PA-1")) && csv.contains(QStringLiteral("PA-2")));
}
