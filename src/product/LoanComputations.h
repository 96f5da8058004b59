// The money of a mortgage loan: the monthly payment and the monthly rate of
// an annuity (the dialog's buttons), the principal and interest of one
// period for the annuity and the equal-principal methods, the due date of a
// period, the overdue count, and the down-payment texts. Every floating
// result is computed in extended precision and rounded once to currency,
// halves to even. Rates are per mille as currency (4.575 is 0.4575 % a month).
#pragma once

#include <stdexcept>

#include <QDateTime>
#include <QString>
#include <QVector>

#include "core/Currency.h"

namespace LoanComputations {

// A computation that cannot be done; what() names it ("Payment", "InterestRate",
// "PeriodSplit").
class TLoanError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The longest term a loan may have: the repayment plan lays out at most
// this many monthly periods.
constexpr int kMaxLoanMonths = 1000;
// Whether a number of months is a term the plan can lay out (0 to kMaxLoanMonths).
bool IsLoanTermInReach(qint64 months);
// The message that refuses a longer term.
QString LoanTermRefusal();

// A floating amount rounded to currency, halves to even.
Currency RoundHalfEven(long double value);

// The annuity payment (end of period, no residual value) of a loan of `pv`
// over `months` periods at `ratePerMille`, as a positive amount; pv / n at a
// zero rate. TLoanError "Payment" for a rate of -1000 ‰ or below or no months.
Currency MonthlyPayment(Currency ratePerMille, int months, Currency pv);
// The monthly rate in per mille that makes `payment` repay `pv` over
// `months` periods (Newton's method, at most 15 steps). TLoanError
// "InterestRate" without months, for a cash flow without a rate, or when the
// steps do not settle.
Currency MonthlyRate(int months, Currency payment, Currency pv);

// Principal and interest of period k (1-based) of a loan; method 1 is equal
// principal, any other value the annuity. The last period's principal is
// what the others leave of the loan, so that a plan's principal adds up to
// the loan. The annuity split raises TLoanError "PeriodSplit" for k outside
// 1..n or a rate of -1000 ‰ or below.
Currency PeriodPrincipal(Currency loan, int months, Currency ratePerMille, int period, int method);
Currency PeriodInterest(Currency loan, int months, Currency ratePerMille, int period, int method);

// One period of a repayment plan.
struct TLoanPeriod {
    Currency Principal;
    Currency Interest;
};
// The periods 1..months of a plan. Without a payment (or with one that the
// rate was not computed from, or for equal principal) each period is the
// split above. With the monthly payment the rate was computed from (an
// annuity whose payment the user typed), the payment is kept as typed:
// each period's interest is the balance at the payment's own, unrounded
// rate, its principal the rest of the payment, and the last period's
// principal the balance left. TLoanError "PeriodSplit" as the split, and for
// more months than kMaxLoanMonths.
QVector<TLoanPeriod> Schedule(Currency loan, int months, Currency ratePerMille, int method, Currency payment = Currency());
// Whether `payment` is one the rate was computed from: "月利率>>" on it
// gives `ratePerMille` back.
bool PaymentAgrees(Currency payment, int months, Currency pv, Currency ratePerMille);

// `start` advanced by `months` calendar months: the same day of the month,
// or the month's last day when it has fewer days; the time of day kept.
QDateTime AddMonths(const QDateTime& start, int months);
// Whole periods of 30.4375 days between two moments (wall-clock), truncated.
qint64 MonthsBetween(const QDateTime& a, const QDateTime& b);

// The down payment in tenths of the price ("约%s成"): floor((price-loan)*10/price)
// in integer arithmetic; false for a price of 0 (no share).
bool DownPaymentShare(Currency price, Currency loan, qint64& share);
// "首付%s(约%s成),贷款%s"; without a share "首付%s,贷款%s".
QString DownPaymentText(Currency price, Currency loan);
// "分%s月(期)还款,月利率%s‰" with the rate as its shortest decimal.
QString TermsText(int months, Currency ratePerMille);

// The program's wall clock (TProgramClock), which the overdue counts read.
QDateTime Now();

} // namespace LoanComputations
