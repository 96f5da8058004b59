#include "core/Currency.h"

#include <cmath>

Currency Currency::FromDouble(double value)
{
    const double scaled = value * 10000.0;
    return FromRaw(static_cast<std::int64_t>(std::llround(scaled)));
}

bool Currency::TryParse(const QString& text, Currency& out)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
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
        if (!c.isDigit() || c.unicode() > '9')
            return false;
        digits = true;
        const int d = c.unicode() - '0';
        if (!point) {
            if (whole > (INT64_MAX / 10000 - d) / 10)
                return false;
            whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (d != 0) {
            return false;
        }
    }
    if (!digits)
        return false;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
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
    const std::uint64_t a = raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    char16_t* p = end;
    std::uint64_t fraction = a % 10000;
    int decimals = 4;
    if (plain)
        for (; decimals > 0 && fraction % 10 == 0; --decimals)
            fraction /= 10;
    for (int i = 0; i < decimals; ++i, fraction /= 10)
        *--p = char16_t(u'0' + fraction % 10);
    if (decimals > 0)
        *--p = u'.';
    std::uint64_t whole = a / 10000;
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

Currency Currency::Rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    const std::int64_t a = raw_ < 0 ? -raw_ : raw_;
    const std::int64_t r = (a + unit / 2) / unit * unit;
    return FromRaw(raw_ < 0 ? -r : r);
}
