/*
 * Turns whole numbers, doubles and text into money amounts, writes them back as text and does
 * checked arithmetic on the 64-bit raw count. Conversions from numbers and rounding have a Try
 * form that answers false and leaves its output alone, and a throwing form built on it. Addition,
 * subtraction and multiplication pass through Checked, while CurrencySum tests only the finished
 * total. The text writers share WriteMoney, which fills a stack buffer from the back.
 */
#include "core/Currency.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/MoneyDouble.h"

namespace {

// |raw| rounded half away from zero to a multiple of `unit`, unsigned so
// that the ends of the range do not overflow on the way.
std::uint64_t RoundedMagnitudeOf(std::int64_t raw, std::int64_t unit)
{
    // Negating in unsigned arithmetic yields 2^63 for the lowest int64, a magnitude that signed
    // negation cannot hold.
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    const std::uint64_t u = static_cast<std::uint64_t>(unit);
    // Goes up one unit when the remainder reaches half: with unit 100, raw 12345 leaves 45 and
    // gives 12300, while 12350 leaves 50 and gives 12400.
    return (a / u + (a % u >= u - u / 2 ? 1 : 0)) * u;
}

} // namespace

void Currency::OutOfRange()
{
    throw std::out_of_range("the amount lies outside the money range");
}

Currency Currency::Checked(std::int64_t raw, bool overflowed)
{
    // The overflow flag alone is not enough: -MaxRaw minus one raw step gives the lowest int64
    // without overflowing, yet that is not an amount.
    if (overflowed || !IsRawInRange(raw))
        OutOfRange();
    return FromRaw(raw);
}

bool Currency::TryFromInt(std::int64_t units, Currency& out)
{
    // Tested before multiplying, because units * 10000 could overflow; at MaxUnits the product
    // still fits.
    if (units > MaxUnits || units < -MaxUnits)
        return false;
    out = FromRaw(units * 10000);
    return true;
}

Currency Currency::FromInt(std::int64_t units)
{
    Currency c;
    if (!TryFromInt(units, c))
        OutOfRange();
    return c;
}

bool Currency::TryFromDouble(double value, Currency& out)
{
    std::int64_t raw = 0;
    if (!MoneyRawOfDouble(value, raw) || !IsRawInRange(raw))
        return false;
    out = FromRaw(raw);
    return true;
}

Currency Currency::FromDouble(double value)
{
    Currency c;
    if (!TryFromDouble(value, c))
        OutOfRange();
    return c;
}

bool RemoveDigitGrouping(const QString& text, QString& out)
{
    if (!text.contains(QLatin1Char(','))) {
        out = text;
        return true;
    }
    const qsizetype start = !text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) ? 1 : 0;
    qsizetype end = text.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = text.size();
    if (text.indexOf(QLatin1Char(','), end) >= 0)
        return false;  // among the decimals
    const QStringView whole = QStringView(text).mid(start, end - start);
    qsizetype group = 0;
    for (QStringView digits : whole.split(QLatin1Char(','))) {
        const bool allDigits = std::all_of(digits.begin(), digits.end(),
                                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        // The first group may have one to three digits, later ones exactly three. Empty pieces
        // fail here, since all_of accepts an empty range. "1,234" passes, "12,50" fails on its
        // second group.
        const bool sized = group == 0 ? digits.size() >= 1 && digits.size() <= 3 : digits.size() == 3;
        if (!allDigits || !sized)
            return false;
        ++group;
    }
    out = text;
    out.remove(QLatin1Char(','));
    return true;
}

// Collects whole and decimal digits as separate integers and joins them at the end. "-12.5" gives
// whole 12 and frac 5, padded to 5000, so raw is -125000. "5." and ".5" pass, while a lone sign or
// point has no digit and fails.
bool Currency::TryParse(const QString& text, Currency& out)
{
    QString t;
    if (!RemoveDigitGrouping(text.trimmed(), t) || t.isEmpty())
        return false;
    bool negative = false;
    int i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    std::int64_t whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.')) {
            if (point)
                return false;
            point = true;
            continue;
        }
        // isDigit also accepts digits of other scripts; the second test keeps to ASCII, so that
        // subtracting '0' gives 0 to 9.
        if (!c.isDigit() || c.unicode() > '9')
            return false;
        digits = true;
        const int d = c.unicode() - '0';
        if (!point) {
            // Checked before the digit is added, so whole cannot pass MaxUnits: after
            // 92233720368547 a 7 is accepted and an 8 refused.
            if (whole > (MaxUnits - d) / 10)
                return false;
            whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (d != 0) {
            // Past the fourth decimal only zeros are accepted: "1.50000" passes, "1.00001" fails
            // instead of being rounded.
            return false;
        }
    }
    if (!digits)
        return false;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    // The whole part may be MaxUnits only while the decimals stay in range.
    if (whole == MaxUnits && frac > MaxRaw % 10000)
        return false;
    const std::int64_t raw = whole * 10000 + frac;
    out = FromRaw(negative ? -raw : raw);
    return true;
}

namespace {

// Writes the amount's text digit by digit (exports write one per money
// cell) to the end of `text`: four decimals, or with `plain` without
// trailing zeros and a bare point. Answers where the text begins.
char16_t* WriteMoney(std::int64_t raw, bool plain, char16_t* end)
{
    const std::uint64_t a = raw < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    char16_t* p = end;
    std::uint64_t fraction = a % 10000;
    int decimals = 4;
    // Each dropped zero also lowers the digit count, which keeps leading zeros: raw 10500 has
    // fraction 500, reduced to 5 with two decimals, and reads "1.05".
    if (plain)
        for (; decimals > 0 && fraction % 10 == 0; --decimals)
            fraction /= 10;
    for (int i = 0; i < decimals; ++i, fraction /= 10)
        *--p = char16_t(u'0' + fraction % 10);
    if (decimals > 0)
        *--p = u'.';
    std::uint64_t whole = a / 10000;
    // Runs at least once, so that amounts below one unit get their "0" before the point.
    do {
        *--p = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (raw < 0)
        *--p = u'-';
    return p;
}

}  // namespace

QString Currency::ToString() const
{
    // The longest text, a sign, 15 whole digits, the point and four decimals, takes 21 characters.
    // No terminator is written; the length is the distance from p to the buffer's end.
    char16_t text[32];
    const char16_t* p = WriteMoney(raw_, false, text + 32);
    return QString(reinterpret_cast<const QChar*>(p), text + 32 - p);
}

QString Currency::ToPlainString() const
{
    char16_t text[32];
    const char16_t* p = WriteMoney(raw_, true, text + 32);
    return QString(reinterpret_cast<const QChar*>(p), text + 32 - p);
}

void Currency::AppendPlainString(QString& out) const
{
    char16_t text[32];
    const char16_t* p = WriteMoney(raw_, true, text + 32);
    out.append(reinterpret_cast<const QChar*>(p), text + 32 - p);
}

bool Currency::TryRounded(int decimals, Currency& out) const
{
    if (decimals >= 4) {
        out = *this;
        return true;
    }
    std::int64_t unit = 1;
    for (int i = decimals < 0 ? 0 : decimals; i < 4; ++i)
        unit *= 10;
    const std::uint64_t r = RoundedMagnitudeOf(raw_, unit);
    // Rounding up can leave the range: MaxRaw rounded to 0 decimals becomes 9223372036854780000.
    // The comparison stays unsigned because that value does not fit an int64.
    if (r > static_cast<std::uint64_t>(MaxRaw))
        return false;
    const auto magnitude = static_cast<std::int64_t>(r);
    out = FromRaw(raw_ < 0 ? -magnitude : magnitude);
    return true;
}

Currency Currency::Rounded(int decimals) const
{
    Currency c;
    if (!TryRounded(decimals, c))
        OutOfRange();
    return c;
}

Currency Currency::operator-() const
{
    // FromRaw takes its count unchecked, so the lowest int64 can arrive here, and negating it
    // would overflow.
    if (!IsRawInRange(raw_))
        OutOfRange();
    return FromRaw(-raw_);
}

Currency Currency::operator+(Currency o) const
{
    std::int64_t r = 0;
    const bool overflowed = __builtin_add_overflow(raw_, o.raw_, &r);
    return Checked(r, overflowed);
}

Currency Currency::operator-(Currency o) const
{
    std::int64_t r = 0;
    const bool overflowed = __builtin_sub_overflow(raw_, o.raw_, &r);
    return Checked(r, overflowed);
}

Currency Currency::operator*(std::int64_t n) const
{
    std::int64_t r = 0;
    const bool overflowed = __builtin_mul_overflow(raw_, n, &r);
    return Checked(r, overflowed);
}

bool CurrencySum::TryTotal(Currency& out) const
{
    // Compared in 128 bits, before the cast to 64 bits could cut anything off.
    if (total_ > Currency::MaxRaw || total_ < -Currency::MaxRaw)
        return false;
    out = Currency::FromRaw(static_cast<std::int64_t>(total_));
    return true;
}

Currency CurrencySum::Total() const
{
    Currency c;
    if (!TryTotal(c))
        throw std::out_of_range("the total lies outside the money range");
    return c;
}
