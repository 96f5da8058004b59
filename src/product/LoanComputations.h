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

#include "core/Currency.h"

namespace LoanComputations {

// A computation that cannot be done; what() names it ("Payment", "InterestRate",
// "PeriodSplit").
class TLoanError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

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
// principal, any other value the annuity. The annuity split raises TLoanError
// "PeriodSplit" for k outside 1..n or a rate of -1000 ‰ or below.
Currency PeriodPrincipal(Currency loan, int months, Currency ratePerMille, int period, int method);
Currency PeriodInterest(Currency loan, int months, Currency ratePerMille, int period, int method);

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
