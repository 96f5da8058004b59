// Money: a fixed-point amount with four decimals, kept as a 64-bit count of
// ten-thousandths. Arithmetic never passes through binary floating point;
// conversions from double round half away from zero to four decimals.
//
// The range is symmetric: ±922337203685477.5807. Nothing wraps: the Try…
// conversions answer false for an amount outside it (NaN and infinities
// included), and the throwing forms and the arithmetic operators raise
// std::out_of_range, which operation boundaries turn into E_FAIL.
#pragma once
#include <cstdint>
#include <limits>
#include <QMetaType>
#include <QString>

class Currency {
public:
    // The largest magnitude in ten-thousandths.
    static constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();
    // The largest whole number of units that is an amount.
    static constexpr std::int64_t MaxUnits = MaxRaw / 10000;

    constexpr Currency() = default;
    // The raw count as it stands (callers hand counts that are amounts).
    static constexpr Currency FromRaw(std::int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    static constexpr bool IsRawInRange(std::int64_t raw) { return raw >= -MaxRaw; }
    // Raise std::out_of_range outside the range.
    static Currency FromInt(std::int64_t units);
    static Currency FromDouble(double value);
    // False outside the range; `out` is then left as it was.
    static bool TryFromInt(std::int64_t units, Currency& out);
    static bool TryFromDouble(double value, Currency& out);
    // Parses "-1234.5678", "1,234.5", " 12 "; false on anything else (a ','
    // out of its place among the digits included, see RemoveDigitGrouping),
    // on more than four decimals that are not zero, and on an amount outside
    // the range.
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

    // Rounded to `decimals` (0..4) places, half away from zero; raises
    // std::out_of_range when the rounded amount leaves the range.
    Currency Rounded(int decimals) const;
    bool TryRounded(int decimals, Currency& out) const;

    // Checked: a result outside the range raises std::out_of_range.
    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency operator*(std::int64_t n) const;
    constexpr auto operator<=>(const Currency&) const = default;

private:
    [[noreturn]] static void OutOfRange();
    static Currency Checked(std::int64_t raw, bool overflowed);

    std::int64_t raw_ = 0;
};

// The text without the ',' that group the digits of its whole part by
// threes: "-1,234,567.5" gives "-1234567.5". False when a ',' stands anywhere
// else ("12,50", "1,,234", ",123", "123,", "1234,567", "1,234.5,6"); a text
// without ',' is given back as it is.
bool RemoveDigitGrouping(const QString& text, QString& out);

// Adds amounts exactly: a running total of ten-thousandths in 128 bits, so
// that no order of adding and no intermediate total can overflow; only the
// final total must be an amount.
class CurrencySum {
public:
    void Add(Currency value) { total_ += value.Raw(); }
    void Add(const CurrencySum& other) { total_ += other.total_; }
    // False when the total lies outside the money range.
    bool TryTotal(Currency& out) const;
    // Raises std::out_of_range when the total lies outside the money range.
    Currency Total() const;

private:
    __extension__ __int128 total_ = 0;
};

Q_DECLARE_METATYPE(Currency)
