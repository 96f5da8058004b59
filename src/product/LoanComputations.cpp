/*
 * Turns money and per-mille rates into long doubles, does the loan arithmetic there and brings
 * money results back to four decimals through RoundHalfEven. Payments and annuity splits go
 * forward from the rate through Factors, while RateFraction goes backward from a payment to its
 * rate by iteration. Schedule joins both directions: it asks PaymentAgrees whether the given
 * payment belongs to the rate, then either runs a balance down with it or splits each period by
 * formula. The functions share no state.
 */
#include "product/LoanComputations.h"

#include <cmath>

#include <QTimeZone>

#include "core/FormatRoutines.h"
#include "platform/ProgramClock.h"

namespace LoanComputations {

namespace {

long double Yuan(Currency amount)
{
    // Currency counts in ten-thousandths, so a raw 45750 is 4.575.
    return static_cast<long double>(amount.Raw()) / 10000.0L;
}

long double Power(long double base, int exponent)
{
    long double result = 1.0L;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

// The growth factor C(n) and the annuity factor A of rate r over n periods.
void Factors(long double r, int n, long double& c, long double& a)
{
    // Near a zero rate (c - 1) / r divides two vanishing numbers, so a zero rate gets the limit n
    // and a tiny one the first two terms of the series: r = 0.00005 and n = 12 give a = 12 * (1 +
    // 11 * 0.00005 / 2) = 12.0033.
    if (r == 0.0L) {
        c = 1.0L;
        a = n;
    } else if (std::fabs(r) < 6.1e-5L) {
        c = std::exp(n * std::log1p(r));
        a = n * (1.0L + (n - 1) * r / 2.0L);
    } else {
        c = Power(1.0L + r, n);
        a = (c - 1.0L) / r;
    }
}

} // namespace

bool IsLoanTermInReach(qint64 months)
{
    return months >= 0 && months <= kMaxLoanMonths;
}

QString LoanTermRefusal()
{
    // A single arg call fills both %1 places.
    return QStringLiteral("融资期限不能超过 %1 个月(扣款计划最多 %1 期),请检查融资期限。").arg(kMaxLoanMonths);
}

Currency RoundHalfEven(long double value)
{
    const long double scaled = value * 10000.0L;
    // The bound lies just under the int64 maximum of about 9.22e18; the cast below is undefined
    // beyond it, and for NaN or infinity.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.2e18L)
        throw TLoanError("Currency");
    long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    // floor leaves a fraction of at least 0 for negative values too, so one test serves both
    // signs: 2.5 gives 2, 3.5 gives 4, and -2.5 floors to the odd -3 and moves up to -2.
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0.0L))
        whole += 1.0L;
    return Currency::FromRaw(static_cast<std::int64_t>(whole));
}

Currency MonthlyPayment(Currency ratePerMille, int months, Currency pv)
{
    const long double r = Yuan(ratePerMille) / 1000.0L;
    if (r <= -1.0L || months <= 0)
        throw TLoanError("Payment");
    long double c = 0, a = 0;
    Factors(r, months, c, a);
    // Since a = (c - 1) / r, c / a is practically r once c passes 1e16, and the short form gives
    // the same payment. 12000 over 12 months at 10 ‰ has c = 1.126825 and a = 12.682503, hence
    // 1066.1855.
    const long double present = Yuan(pv);
    // Payment(r, n, pv, 0, end) is negative for a loan; the dialog shows it positive.
    const long double payment = c > 1e16L ? -present * r : (-present * c) / a;
    return RoundHalfEven(-payment);
}

namespace {

// The monthly rate (a fraction) that makes `payment` repay `pv`, unrounded.
long double RateFraction(int months, Currency payment, Currency pv);

} // namespace

Currency MonthlyRate(int months, Currency payment, Currency pv)
{
    return RoundHalfEven(RateFraction(months, payment, pv) * 1000.0L);
}

namespace {

// Newton's method on the logarithm of the payments' present value over the loan. The unknown y is
// the logarithm of one period's discount factor, so the rate is e^(-y) - 1.
long double RateFraction(int months, Currency payment, Currency pv)
{
    if (months <= 0)
        throw TLoanError("InterestRate");
    const long double n = months;
    const long double pay = -Yuan(payment);
    long double first = Yuan(pv), last = pay, p = pay;
    bool reversed = false;
    if (first * pay > 0) {
        reversed = true;
        std::swap(first, last);
    }
    // Signs are normalised so that the flow at time 0 is negative and the later ones positive. A
    // zero loan, or a loan and payment of opposite signs, fails the check after this.
    if (first > 0) {
        first = -first;
        p = -p;
        last = -last;
    }
    if (first == 0 || last < 0)
        throw TLoanError("InterestRate");
    long double y = 0;
    for (int step = 0; step < 15; ++step) {
        const long double en = std::exp(n * y);
        if (en + 1.0L == en) {
            long double rate = -p / first;
            if (reversed)
                rate = std::exp(-std::log1p(rate)) - 1.0L;
            return rate;
        }
        // T = e^y + … + e^((n-1)y) and Z = dT/dy, summed term by term: the
        // closed forms (E^n - …)/(E - 1) lose every digit near a zero rate
        // (a payment that means no interest would then never settle).
        long double t = 0, z = 0;
        // Period n is left out because its flow is `last`, which enters through en below.
        for (int k = 1; k < months; ++k) {
            const long double term = std::exp(k * y);
            t += term;
            z += k * term;
        }
        const long double w = p * t + last * en;
        // The logarithm below needs a positive ratio; the negated test also catches NaN, and a
        // zero payment ends here with w = 0.
        if (!(w / -first > 0))
            throw TLoanError("InterestRate");
        const long double s = std::log(w / -first) / ((p * z + n * last * en) / w);
        y -= s;
        if (!std::isfinite(y))
            throw TLoanError("InterestRate");
        // The absolute 1e-15 lets a zero rate settle, where the relative part vanishes: 12
        // payments of 1000 on 12000 give w = 12000, s = 0 and y = 0, so the first step returns 0.
        if (std::fabs(s) < std::fabs(y) * 1e-12L + 1e-15L)
            return reversed ? std::exp(y) - 1.0L : std::exp(-y) - 1.0L;
    }
    throw TLoanError("InterestRate");
}

} // namespace

namespace {

void AnnuitySplit(Currency loan, int n, Currency ratePerMille, int k, long double& principal, long double& interest)
{
    const long double r = Yuan(ratePerMille) / 1000.0L;
    if (k < 1 || k > n || r <= -1.0L)
        throw TLoanError("PeriodSplit");
    long double c = 0, a = 0;
    Factors(r, n, c, a);
    // Growth over the k - 1 earlier periods, by the same choice of formula as in Factors, so that
    // c and before stay comparable.
    const long double before = r == 0.0L ? 1.0L : (std::fabs(r) < 6.1e-5L ? std::exp((k - 1) * std::log1p(r)) : Power(1.0L + r, k - 1));
    const long double l = Yuan(loan);
    // Both parts add up to l * c / a, the level payment: 12000 over 12 months at 10 ‰ starts with
    // 946.1855 principal and 120 interest.
    principal = l * before / a;
    interest = l * (c - before) / a;
}

} // namespace

Currency PeriodPrincipal(Currency loan, int months, Currency ratePerMille, int period, int method)
{
    if (method == 1) {
        if (months <= 0)
            throw TLoanError("PeriodSplit");
        const Currency each = RoundHalfEven(Yuan(loan) / months);
        // 100 over 3 months gives 33.3333 twice and 33.3334 at the end.
        return period == months ? loan - Currency::FromRaw(each.Raw() * (months - 1)) : each;
    }
    // A one-month loan goes to the split instead, which still checks the rate. The calls below
    // have k under months, so the recursion is one level deep.
    if (period == months && period > 1) {
        // The last period takes what the others leave.
        Currency paid;
        for (int k = 1; k < months; ++k)
            paid = paid + PeriodPrincipal(loan, months, ratePerMille, k, method);
        return loan - paid;
    }
    long double principal = 0, interest = 0;
    AnnuitySplit(loan, months, ratePerMille, period, principal, interest);
    return RoundHalfEven(principal);
}

Currency PeriodInterest(Currency loan, int months, Currency ratePerMille, int period, int method)
{
    if (method == 1) {
        if (months <= 0)
            throw TLoanError("PeriodSplit");
        const long double r = Yuan(ratePerMille) / 1000.0L;
        // Interest on what is still owed: 12000 over 12 months at 10 ‰ owes 0.75 of the loan in
        // period 4, so 90.
        return RoundHalfEven((1.0L - static_cast<long double>(period - 1) / months) * Yuan(loan) * r);
    }
    long double principal = 0, interest = 0;
    AnnuitySplit(loan, months, ratePerMille, period, principal, interest);
    return RoundHalfEven(interest);
}

bool PaymentAgrees(Currency payment, int months, Currency pv, Currency ratePerMille)
{
    // A zero payment, the default in Schedule, means none was given.
    if (payment <= Currency() || !IsLoanTermInReach(months) || months <= 0)
        return false;
    // The comparison is made on the rate rounded to 0.0001 ‰, and a payment that has no rate
    // counts as a mismatch, not an error.
    try {
        return MonthlyRate(months, payment, pv) == ratePerMille;
    } catch (const std::exception&) {
        return false;
    }
}

QVector<TLoanPeriod> Schedule(Currency loan, int months, Currency ratePerMille, int method, Currency payment)
{
    if (months > kMaxLoanMonths)
        throw TLoanError("PeriodSplit");
    QVector<TLoanPeriod> plan;
    if (months <= 0)
        return plan;
    plan.reserve(months);
    if (method != 1 && PaymentAgrees(payment, months, loan, ratePerMille)) {
        // The unrounded rate is needed here; the rounded one would let the balance drift from the
        // payment over a long term.
        const long double r = RateFraction(months, payment, loan);
        Currency balance = loan;
        for (int k = 1; k <= months; ++k) {
            const Currency interest = RoundHalfEven(Yuan(balance) * r);
            // The last period clears the balance, so its principal plus interest can differ
            // slightly from the payment.
            const Currency principal = k == months ? balance : payment - interest;
            plan.append({principal, interest});
            balance = balance - principal;
        }
        return plan;
    }
    Currency paid;
    for (int k = 1; k <= months; ++k) {
        TLoanPeriod period;
        if (method == 1) {
            period.Principal = RoundHalfEven(Yuan(loan) / months);
            period.Interest = PeriodInterest(loan, months, ratePerMille, k, method);
        } else {
            long double principal = 0, interest = 0;
            // The split is called directly because PeriodPrincipal would add up the earlier
            // periods again for the last one.
            AnnuitySplit(loan, months, ratePerMille, k, principal, interest);
            period.Principal = RoundHalfEven(principal);
            period.Interest = RoundHalfEven(interest);
        }
        if (k == months)
            period.Principal = loan - paid;
        paid = paid + period.Principal;
        plan.append(period);
    }
    return plan;
}

QDateTime AddMonths(const QDateTime& start, int months)
{
    // Count from the original start, not from the previous result: 31 January plus two months is
    // 31 March, but two single steps pass through February and lose the day.
    if (!start.isValid())
        return start;
    // QDate::addMonths keeps the day or clips it to the month's last day.
    return QDateTime(start.date().addMonths(months), start.time(), start.timeZone());
}

qint64 MonthsBetween(const QDateTime& a, const QDateTime& b)
{
    // Reading both wall-clock times as UTC keeps zone offsets and daylight-saving shifts out of
    // the difference.
    const QDateTime wa(a.date(), a.time(), QTimeZone::utc());
    const QDateTime wb(b.date(), b.time(), QTimeZone::utc());
    const qint64 ms = qAbs(wa.msecsTo(wb));
    // Multiplying first keeps the division in integers: 30 days give 480 / 487 = 0, 31 days give
    // 496 / 487 = 1.
    return ms * 16 / (487LL * 86400000LL);  // 30.4375 days = 487/16 days
}

bool DownPaymentShare(Currency price, Currency loan, qint64& share)
{
    if (price.IsZero())
        return false;
    // 128 bits hold the tenfold amount without overflow. A price of 100 and a loan of 75 give
    // share 2; a loan of 105 gives -0.5, which becomes -1.
    const __int128 down = static_cast<__int128>(price.Raw()) - loan.Raw();
    __int128 quotient = down * 10 / price.Raw();
    // Floor, not truncation, for a share below zero.
    if ((down * 10) % price.Raw() != 0 && ((down < 0) != (price.Raw() < 0)))
        quotient -= 1;
    share = static_cast<qint64>(quotient);
    return true;
}

QString DownPaymentText(Currency price, Currency loan)
{
    const QString down = FormatMoneyShort(price - loan);
    qint64 share = 0;
    if (DownPaymentShare(price, loan, share))
        return QStringLiteral("首付%1(约%2成),贷款%3").arg(down).arg(share).arg(FormatMoneyShort(loan));
    return QStringLiteral("首付%1,贷款%2").arg(down, FormatMoneyShort(loan));
}

QString TermsText(int months, Currency ratePerMille)
{
    return QStringLiteral("分%1月(期)还款,月利率%2‰").arg(months).arg(ratePerMille.ToPlainString());
}

QDateTime Now()
{
    return TProgramClock::Now();
}

} // namespace LoanComputations
