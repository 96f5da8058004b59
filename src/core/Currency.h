// Money: a fixed-point amount with four decimals, kept as a 64-bit count of
// ten-thousandths. Arithmetic never passes through binary floating point;
// conversions from double round half away from zero to four decimals.
#pragma once
#include <cstdint>
#include <QMetaType>
#include <QString>

class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency FromRaw(std::int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    static constexpr Currency FromInt(std::int64_t units) { return FromRaw(units * 10000); }
    static Currency FromDouble(double value);
    // Parses "-1234.5678", "1,234.5", " 12 "; false on anything else or more than four decimals
    // that are not zero.
    static bool TryParse(const QString& text, Currency& out);

    constexpr std::int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / 10000.0; }
    // Always '.' and four decimals: "-12.3400".
    QString ToString() const;
    // Shortest form with '.': "-12.34", "5".
    QString ToPlainString() const;
    // ToPlainString() appended to `out` (exports write one per cell).
    void AppendPlainString(QString& out) const;
    bool IsZero() const { return raw_ == 0; }

    // Rounded to `decimals` (0..4) places, half away from zero.
    Currency Rounded(int decimals) const;

    constexpr Currency operator-() const { return FromRaw(-raw_); }
    constexpr Currency operator+(Currency o) const { return FromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return FromRaw(raw_ - o.raw_); }
    Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
    Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    Currency operator*(std::int64_t n) const { return FromRaw(raw_ * n); }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t raw_ = 0;
};

Q_DECLARE_METATYPE(Currency)
