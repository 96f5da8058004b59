// Display texts of cell values, number and money texts (money in figures, in
// units of ten thousand and in Chinese capitals), comparison of cell values,
// and the conversion of a typed filter operand into a value of the column's
// kind. Plain functions without state; none of them throws.
//
// Numbers are written with ',' between thousands and '.' before decimals
// whatever the locale, as money is everywhere in the program.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "core/CellBits.h"
#include "core/Currency.h"

// Results of CompareVariants and CompareCellValues.
enum VariantOrder : int {
    VariantEqual = 0,
    VariantLess = 1,          // the first value sorts before the second
    VariantGreater = 2,
    VariantNotComparable = 3,
};

// ---- Values --------------------------------------------------------------

// The plain text of a value: "" for an empty value, a date-time as
// "yyyy-MM-dd hh:mm:ss" ("yyyy-MM-dd" at midnight), a Boolean as "True" or
// "False", money in its shortest form with '.', a floating number with up to
// 15 significant digits, a GUID in braces upper-case.
QString VariantToText(const QVariant& value);
// Appends VariantToText(value) to `out` for a value whose text is a plain
// figure (integers, money, Booleans, date-times of the years 1 to 9999:
// never a separator, quote or formula) and answers true; answers false,
// appending nothing, for any other value.
bool AppendFigureText(QString& out, const QVariant& value);
// True for the integer and floating types and for money (Currency).
bool IsNumericVariant(const QVariant& value);
// True for the integer types (an unsigned value only within the signed range).
bool IsIntegralVariant(const QVariant& value);
// The value as money, rounded half away from zero to four decimals; false
// when it is not numeric or lies outside the money range.
bool VariantToCurrency(const QVariant& value, Currency& out);

// A floating number whatever the user's locale: '.' is the decimal point and
// ',' groups digits (ignored), as in money texts; blanks around allowed; no
// infinities.
bool TryTextToFloat(const QString& text, double& out);
// A date, or a date and a time: "2024-01-31", "2024/1/31", "2024-01-31 10:30",
// "2024-01-31 10:30:15.250", "2024-01-31T10:30:15".
bool TryTextToDateTime(const QString& text, QDateTime& out);
// A date or date-time value as a date-time (a date at midnight).
QDateTime VariantToDateTime(const QVariant& value);
// A number, money or yes/no value as a floating number (for display and
// comparison only, never for money arithmetic).
double VariantToDouble(const QVariant& value);
// Days since 30 December 1899 with the time as fraction: how number-valued
// dates of the data compare with numbers.
double DateTimeToOleDate(const QDateTime& value);
// "true"/"false" in any case, or an integer (0 is false).
bool TryTextToBoolean(const QString& text, bool& out);

// ---- Cell texts, numbers and money ----------------------------------------

// The display text of a cell value by its flags, first match:
// Number: a numeric value as ",0.########" (after rounding to four decimals),
//   or with a percent bit (4 or 8) the value x 100 as "%.2f%" (rounded half away
//   from zero); a non-numeric value as its text.
// Money: a numeric value as ",0.00"; a non-numeric one as its text.
// Withheld: the text, or "***" when it is empty.
// Anything else: the value's text.
QString FormatCellText(quint32 flags, const QVariant& value);

// `amount` with thousands separators, at least `minDecimals` and at most
// `maxDecimals` (0..4) decimals, rounded half away from zero:
// FormatMoney(1234.5, 2, 2) is "1,234.50", FormatMoney(1234.5, 0, 4) "1,234.5".
QString FormatMoney(Currency amount, int minDecimals, int maxDecimals);

// ratio x 100 rounded to one decimal (ties to even), printed with two
// decimals and "%": 0.12345 gives "12.30%".
QString FormatPercent(double ratio);

// A whole number of yuan of at least 10000 in units of ten thousand,
// ",0.######万" (15000 gives "1.5万"); any other amount as ",0.##"
// (15000.5 gives "15,000.5", 9999 gives "9,999").
QString FormatMoneyShort(Currency amount);
// A date in the short date form of the program's locale (Chinese "2024/3/5"
// once the Chinese locale is the default); ISO order under the C locale.
QString ShortDateText(const QDate& day);
// A time of day in the long time form of the program's locale without the
// time zone (Chinese "09:05:03", the same under the C locale).
QString LongTimeText(const QTime& time);

// Parses money ("1234.56", "-1,234.5", " 12 ", "1.5e3"); more than four
// decimals round half away from zero. `out` is set only on success.
bool TryTextToCurrency(const QString& text, Currency& out);

// Money in Chinese capitals, rounded half up to whole fen: 1234.56 gives
// "壹仟贰佰叁拾肆元伍角陆分", 10.05 "壹拾元零伍分", 100000 "壹拾万元整",
// 0 "零元整", -3 "负叁元整".
QString MoneyToCapitals(Currency amount);
// The same for the absolute amount, never with "负".
QString MoneyToCapitalsUnsigned(Currency amount);

// ---- Comparison -------------------------------------------------------------

// Two texts: case-insensitively in the user's locale. Other values by their
// kind (numbers and money by value, dates by time, a text against a number or
// a date read as one); values of kinds that do not compare, and an empty value
// against a filled one, by their texts case-insensitively; a text that cannot
// be read as the other value's kind, by the texts in the user's locale.
// Answers VariantEqual, VariantLess, VariantGreater (VariantNotComparable only
// when nothing else works).
int CompareVariants(const QVariant& a, const QVariant& b);
// Two texts that both read as floating numbers compare as numbers ("10" is
// greater than "9"); anything else as CompareVariants.
int CompareCellValues(const QVariant& a, const QVariant& b);

// ---- Filter operands --------------------------------------------------------

// The value of a typed text for a cell of the given flags, first match:
// Money: money; Number: an integer, else a floating number; DateTime: a
// date-time; CheckBox: a Boolean. When the matching kind does not parse, and
// for any other flags, the text itself.
void TextToTypedValue(const QString& text, quint32 flags, QVariant& value);
QVariant TextToTypedValue(const QString& text, quint32 flags);
