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

QString Currency::ToString() const
{
    const std::uint64_t a = raw_ < 0 ? static_cast<std::uint64_t>(-(raw_ + 1)) + 1 : static_cast<std::uint64_t>(raw_);
    return QStringLiteral("%1%2.%3")
        .arg(raw_ < 0 ? QStringLiteral("-") : QString())
        .arg(a / 10000)
        .arg(a % 10000, 4, 10, QLatin1Char('0'));
}

QString Currency::ToPlainString() const
{
    QString s = ToString();
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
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
