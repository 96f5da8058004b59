// The loan computations of the mortgage dialog and the mortgage-back row:
// payment and rate (both ways), the period split of both methods, due dates
// counted from the first date, the down-payment share in exact arithmetic,
// the texts, and the failures that name their computation.
#include <gtest/gtest.h>

#include "product/LoanComputations.h"

using namespace LoanComputations;

namespace {

Currency M(const char* text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(text), c)) << text;
    return c;
}

} // namespace

TEST(LoanComputations, PaymentAndRateGoBothWays)
{
    struct Case {
        const char *loan, *rate;
        int months;
        const char *payment, *rateBack;
    } cases[] = {
        {"100000", "4.575", 12, "8583.2195", "4.5750"},
        {"250000", "5", 36, "7605.4844", "5.0000"},
        {"120000", "0", 12, "10000", "0"},  // a zero rate: loan / months, and back to 0.0000
    };
    for (const auto& c : cases) {
        const Currency payment = MonthlyPayment(M(c.rate), c.months, M(c.loan));
        EXPECT_EQ(payment, M(c.payment)) << c.loan << " " << c.rate;
        EXPECT_EQ(MonthlyRate(c.months, payment, M(c.loan)), M(c.rateBack)) << c.loan << " " << c.rate;
    }
}

TEST(LoanComputations, FailuresNameTheirComputation)
{
    struct Case {
        std::function<void()> run;
        const char* name;
    } cases[] = {
        {[] { MonthlyPayment(M("4.575"), 0, M("100000")); }, "Payment"},
        {[] { MonthlyPayment(M("-1000"), 12, M("100000")); }, "Payment"},
        {[] { MonthlyRate(0, M("8583.2195"), M("100000")); }, "InterestRate"},
        {[] { MonthlyRate(12, M("0"), M("0")); }, "InterestRate"},
        {[] { PeriodPrincipal(M("120000"), 12, M("4.575"), 13, 0); }, "PeriodSplit"},
        {[] { PeriodInterest(M("120000"), 12, M("4.575"), 0, 0); }, "PeriodSplit"},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const TLoanError& e) {
            EXPECT_STREQ(e.what(), c.name);
        }
    }
}

TEST(LoanComputations, PeriodSplitOfBothMethods)
{
    struct Case {
        const char *loan, *rate;
        int months, period, method;
        const char *principal, *interest;
    } cases[] = {
        {"120000", "4.575", 12, 1, 0, "9750.8634", "549.0000"},
        {"120000", "4.575", 12, 2, 0, "9795.4736", "504.3898"},
        // The last period's principal is what the others leave: 120000 in all.
        {"120000", "4.575", 12, 12, 0, "10252.9562", "46.9073"},
        {"120000", "4.575", 12, 1, 1, "10000", "549.0000"},
        {"120000", "4.575", 12, 2, 1, "10000", "503.2500"},
        {"120000", "4.575", 12, 12, 1, "10000", "45.7500"},
        {"100000", "4.575", 3, 2, 1, "33333.3333", "305.0000"},
        {"120000", "0", 12, 5, 0, "10000", "0"},
        {"120000", "4.575", 12, 13, 1, "10000", "0"},  // equal principal past the end: no bound
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PeriodPrincipal(M(c.loan), c.months, M(c.rate), c.period, c.method), M(c.principal))
            << c.period << " method " << c.method;
        EXPECT_EQ(PeriodInterest(M(c.loan), c.months, M(c.rate), c.period, c.method), M(c.interest))
            << c.period << " method " << c.method;
    }
}

TEST(LoanComputations, DueDatesCountFromTheFirstDateEachTime)
{
    const QDateTime first(QDate(2024, 1, 31), QTime(0, 0));
    const QDate expected[] = {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31), QDate(2024, 4, 30)};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(AddMonths(first, k).date(), expected[k]) << k;
    EXPECT_EQ(AddMonths(QDateTime(QDate(2023, 1, 31), QTime(8, 30)), 1), QDateTime(QDate(2023, 2, 28), QTime(8, 30)));
}

TEST(LoanComputations, MonthsAreWholePeriodsOfThirtyAndAQuarterDays)
{
    const QDateTime due(QDate(2024, 4, 1), QTime(0, 0));
    EXPECT_EQ(MonthsBetween(due.addDays(60).addSecs(5 * 3600), due), 1);
    EXPECT_EQ(MonthsBetween(due.addDays(61).addSecs(5 * 3600), due), 2);
    EXPECT_EQ(MonthsBetween(due, due.addDays(30)), 0);
}

TEST(LoanComputations, DownPaymentShareIsExactAndTextsAreShort)
{
    struct Case {
        const char *price, *loan;
        bool known;
        qint64 share;
    } cases[] = {
        {"100000", "65000", true, 3}, {"100000", "75000", true, 2}, {"100000", "80000", true, 2},
        {"100000", "100000", true, 0}, {"0", "10000", false, 0},    {"100000", "120000", true, -2},
    };
    for (const auto& c : cases) {
        qint64 share = -99;
        EXPECT_EQ(DownPaymentShare(M(c.price), M(c.loan), share), c.known) << c.loan;
        if (c.known) {
            EXPECT_EQ(share, c.share) << c.loan;
        }
    }
    EXPECT_EQ(DownPaymentText(M("100000"), M("65000")), QStringLiteral("首付3.5万(约3成),贷款6.5万"));
    EXPECT_EQ(DownPaymentText(M("0"), M("0")), QStringLiteral("首付0,贷款0"));
    EXPECT_EQ(TermsText(12, M("4.575")), QStringLiteral("分12月(期)还款,月利率4.575‰"));
    EXPECT_EQ(TermsText(24, M("5")), QStringLiteral("分24月(期)还款,月利率5‰"));
}

// A result half way between two ten-thousandths goes to the even one, on
// both sides of 0; anything past half goes up.
TEST(LoanComputations, HalvesRoundToTheEvenTenThousandth)
{
    struct Case {
        long double value;
        const char* rounded;
    } const cases[] = {
        {0.00005L, "0"},         {0.00015L, "0.0002"},    {0.00025L, "0.0002"},   {-0.00025L, "-0.0002"},
        {-0.00015L, "-0.0002"},  {2.50035L, "2.5004"},    {0.000250001L, "0.0003"},
        {1234.56785L, "1234.5678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), M(c.rounded)) << static_cast<double>(c.value);
    // Through the split of equal principal: 0.0005 a month on 0.1 is a half.
    EXPECT_EQ(PeriodInterest(M("0.1"), 1, M("0.5"), 1, 1), M("0")) << "0.00005";
    EXPECT_EQ(PeriodInterest(M("0.3"), 1, M("0.5"), 1, 1), M("0.0002")) << "0.00015";
}
