// Money at the ends of its range: nothing wraps, out-of-range amounts are
// refused, sums are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/ColumnTotal.h"
#include "core/CellSetInterfaces.h"
#include "core/Currency.h"
#include "core/FormatRoutines.h"

namespace {

// The largest raw amount. Raw counts ten-thousandths, so 9223372036854775807 stands for
// 922337203685477.5807. The tests treat the range as symmetric, from -kMax to kMax, which leaves
// out the smallest int64.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(Currency, ParsingRefusesAmountsOutsideTheRange)
{
    struct Case {
        const char* text;
        bool ok;
        std::int64_t raw;
    };
    // "922,337,203,685,477.58" is raw 9223372036854775800, hence kMax - 7. The refused rows pass
    // an end by one raw step, by the fraction, by a whole unit, or by having more digits than an
    // int64 can hold.
    const Case cases[] = {
        {"922337203685477.5807", true, kMax},
        {"-922337203685477.5807", true, -kMax},
        {"922337203685477.5808", false, 0},
        {"922337203685477.9999", false, 0},  // once wrapped to a negative amount
        {"-922337203685477.9999", false, 0},
        {"922337203685478", false, 0},
        {"99999999999999999999", false, 0},
        {"922,337,203,685,477.58", true, kMax - 7},
        {"0.0001", true, 1},
        {"-0", true, 0},
    };
    for (const Case& c : cases) {
        // 42 marks an untouched output. No row expects it, so a refused text that still wrote
        // something, even a 0, fails the raw comparison. TryTextToCurrency gets the same marker
        // below and has to agree with TryParse on every row.
        Currency out = Currency::FromRaw(42);
        EXPECT_EQ(Currency::TryParse(QString::fromLatin1(c.text), out), c.ok) << c.text;
        EXPECT_EQ(out.Raw(), c.ok ? c.raw : 42) << c.text;
        Currency viaText = Currency::FromRaw(42);
        EXPECT_EQ(TryTextToCurrency(QString::fromLatin1(c.text), viaText), c.ok) << c.text;
        EXPECT_EQ(viaText.Raw(), c.ok ? c.raw : 42) << c.text;
    }
}

// A ',' is read only where it groups the digits of the whole part by
// threes; "12,50" once read as 1250 and "1,,234" as 1234.
TEST(Currency, ThousandsSeparatorsOnlyInGroupsOfThree)
{
    struct Case {
        const char* text;
        bool ok;
        std::int64_t raw;
    };
    // Raw is the value times 10000, so "1,234" gives 12340000. Blanks around the text, a leading
    // plus and a bare trailing point are accepted. A comma after the point, next to the sign, or
    // behind a first group of more than three digits is not.
    const Case cases[] = {
        {"1,234", true, 12340000},          {"1,234,567.5", true, 12345675000}, {"-12,345.6789", true, -123456789},
        {"+999,999", true, 9999990000},      {"123", true, 1230000},             {" 1,000 ", true, 10000000},
        {"12,50", false, 0},                 {"1,,234", false, 0},               {",123", false, 0},
        {"123,", false, 0},                  {"1234,567", false, 0},             {"1,234.5,6", false, 0},
        {"1,23", false, 0},                  {"1,2345", false, 0},               {"-,123", false, 0},
        {"1,234.", true, 12340000},          {"1,234.,5", false, 0},             {",", false, 0},
    };
    for (const Case& c : cases) {
        Currency out = Currency::FromRaw(42);
        EXPECT_EQ(Currency::TryParse(QString::fromLatin1(c.text), out), c.ok) << c.text;
        EXPECT_EQ(out.Raw(), c.ok ? c.raw : 42) << c.text;
        // Numbers follow the same rule, so a text reads alike in both kinds of column.
        double number = 0;
        EXPECT_EQ(TryTextToFloat(QString::fromLatin1(c.text), number), c.ok) << c.text;
        if (c.ok) {
            // Comparing doubles exactly works here: each raw is far below 2^53, so the quotient is
            // the double nearest to the decimal value, the same one a correctly rounded parser
            // returns.
            EXPECT_EQ(number, static_cast<double>(c.raw) / 10000.0) << c.text;
        }
    }
}

TEST(Currency, FloatingAndIntegerValuesOutsideTheRangeAreRefused)
{
    // 9.3e14 is an ordinary double, but times 10000 it is 9.3e18, above kMax at about 9.22e18. The
    // range has to be checked before the conversion to int64, which C++ leaves undefined for
    // values that do not fit.
    const double refusedDoubles[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(), 1e300, -1e300, 9.3e14, -9.3e14};
    for (double d : refusedDoubles) {
        Currency out = Currency::FromRaw(42);
        EXPECT_FALSE(Currency::TryFromDouble(d, out)) << d;  // NaN and 1e300 once became the smallest amount
        EXPECT_EQ(out.Raw(), 42) << d;
        EXPECT_THROW(Currency::FromDouble(d), std::out_of_range) << d;
        EXPECT_FALSE(VariantToCurrency(QVariant(d), out)) << d;
    }
    Currency out;
    // Scaled by 10000 this is -12345678.5; cutting the fraction off would leave -12345678.
    ASSERT_TRUE(Currency::TryFromDouble(-1234.56785, out));
    EXPECT_EQ(out.Raw(), -12345679);  // half away from zero
    // 9.2e18 still fits, so this value and the refused 9.3e14 bracket the upper limit.
    ASSERT_TRUE(Currency::TryFromDouble(9.2e14, out));
    EXPECT_EQ(out.Raw(), 9200000000000000000);

    // One unit past MaxUnits on either side is already refused. For the last two values even the
    // multiplication by 10000 would overflow an int64, so the range must be decided before
    // scaling.
    for (std::int64_t units : {Currency::MaxUnits + 1, -Currency::MaxUnits - 1, std::int64_t(1000000000000000), kMax,
                               std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_FALSE(Currency::TryFromInt(units, out)) << units;
        EXPECT_THROW(Currency::FromInt(units), std::out_of_range) << units;
        // qint64 is long long while std::int64_t may be long, for which QVariant has no
        // constructor of its own; the cast picks one.
        EXPECT_FALSE(VariantToCurrency(QVariant(qint64(units)), out)) << units;
    }
    EXPECT_EQ(Currency::FromInt(Currency::MaxUnits).Raw(), Currency::MaxUnits * 10000);
    EXPECT_EQ(Currency::FromInt(-Currency::MaxUnits).Raw(), -Currency::MaxUnits * 10000);
}

TEST(Currency, RoundingAtTheEndsOfTheRange)
{
    struct Case {
        std::int64_t raw;
        int decimals;
        bool ok;
        std::int64_t rounded;
    };
    // Rounding to n decimals goes to a multiple of 10^(4-n) raw. kMax ends in 5807: three decimals
    // would need 5810, which is too large, while two decimals go down to 5800, which is kMax - 7.
    // kMax - 5807 is already a whole amount and stays as it is. Halves move away from zero, so
    // 15000 gives 20000 and -15000 gives -20000.
    const Case cases[] = {
        {kMax, 4, true, kMax},
        {kMax, 3, false, 0},              // .5807 -> .581 is past the end
        {kMax, 2, true, kMax - 7},        // .58
        {kMax, 0, false, 0},              // 922337203685478 is past the end
        {-kMax, 0, false, 0},
        {kMax - 5807, 0, true, kMax - 5807},
        {-kMax, 2, true, -(kMax - 7)},
        {15000, 0, true, 20000},
        {-15000, 0, true, -20000},
        {14999, 0, true, 10000},
    };
    for (const Case& c : cases) {
        Currency out = Currency::FromRaw(42);
        EXPECT_EQ(Currency::FromRaw(c.raw).TryRounded(c.decimals, out), c.ok) << c.raw << " " << c.decimals;
        // For a refused rounding only the return value is checked; what out then holds is not
        // fixed by this test.
        if (c.ok) {
            EXPECT_EQ(out.Raw(), c.rounded) << c.raw << " " << c.decimals;
            EXPECT_EQ(Currency::FromRaw(c.raw).Rounded(c.decimals).Raw(), c.rounded);
        } else {
            EXPECT_THROW(Currency::FromRaw(c.raw).Rounded(c.decimals), std::out_of_range);
        }
    }
    // The texts of both ends.
    EXPECT_EQ(Currency::FromRaw(kMax).ToString(), QStringLiteral("922337203685477.5807"));
    EXPECT_EQ(Currency::FromRaw(-kMax).ToString(), QStringLiteral("-922337203685477.5807"));
    EXPECT_EQ(FormatMoney(Currency::FromRaw(-kMax), 2, 2), QStringLiteral("-922,337,203,685,477.58"));
}

TEST(Currency, ArithmeticThatLeavesTheRangeIsRefused)
{
    const Currency top = Currency::FromRaw(kMax);
    const Currency one = Currency::FromRaw(1);
    EXPECT_THROW(top + one, std::out_of_range);
    // -kMax - 1 would fit an int64 as its smallest value, yet it is refused because it lies below
    // -kMax.
    EXPECT_THROW(-top - one, std::out_of_range);
    EXPECT_THROW(top * 2, std::out_of_range);
    // The negation would be kMax + 1, which no int64 can hold.
    EXPECT_THROW(-Currency::FromRaw(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
    Currency sum = top;
    EXPECT_THROW(sum += one, std::out_of_range);
    EXPECT_EQ(sum, top);  // unchanged by the refused addition
    EXPECT_EQ((top - one + one), top);
    EXPECT_EQ((-top).Raw(), -kMax);
}

TEST(CurrencySum, ExactWhateverTheOrderAndSize)
{
    // Intermediate totals may leave the range as long as the total is in it.
    CurrencySum sum;
    // Twice kMax is 18446744073709551614, beyond an int64. Add has to take it without complaint,
    // because the range is judged only when a total is asked for.
    sum.Add(Currency::FromRaw(kMax));
    sum.Add(Currency::FromRaw(kMax));
    Currency total;
    EXPECT_FALSE(sum.TryTotal(total));
    EXPECT_THROW(sum.Total(), std::out_of_range);
    // The two failed requests for a total must leave the sum as it was: kMax + kMax - kMax comes
    // back to exactly kMax.
    sum.Add(Currency::FromRaw(-kMax));
    ASSERT_TRUE(sum.TryTotal(total));
    EXPECT_EQ(total.Raw(), kMax);
}

// A column of a million amounts below 1e7 as a book hands them over: as
// floating values. Added as doubles they drift by cents.
TEST(ColumnTotal, MoneyCellsAreAddedExactly)
{
    TColumnTotal money;
    double naive = 0;
    std::int64_t exact = 0;
    for (std::int64_t i = 1; i <= 1000000; ++i) {
        // The amounts run up to about 7.9e9 raw, so the outer modulo never takes effect, and the
        // exact sum of about 4e15 fits an int64 easily.
        const std::int64_t raw = (i * 7919 + i * i % 9973) % 100000000000;  // below 1e7 yuan
        const double value = static_cast<double>(raw) / 10000.0;
        exact += raw;
        naive += value;
        // Each value is only the double nearest to raw / 10000. The total can be exact only if
        // every cell is turned back into its raw amount before it is added.
        ASSERT_TRUE(money.Add(CellBit::Money | CellBit::Summed, value));
    }
    const QVariant result = money.Result();
    ASSERT_EQ(result.metaType(), QMetaType::fromType<Currency>());
    EXPECT_EQ(result.value<Currency>().Raw(), exact);
    // The fixture is one where floating addition goes wrong.
    Currency drifted;
    // If the plain sum of doubles also came out right, the test would pass for a total that adds
    // doubles. This inequality keeps the data able to tell the two apart, so check it when
    // changing the formula above.
    ASSERT_TRUE(Currency::TryFromDouble(naive, drifted));
    EXPECT_NE(drifted.Raw(), exact);
}

TEST(ColumnTotal, KindsOfTotals)
{
    TColumnTotal numbers;
    EXPECT_TRUE(numbers.Add(CellBit::Number, 2));
    EXPECT_TRUE(numbers.Add(CellBit::Number, qint64(3)));
    // A text that is no number is refused and leaves the total alone: 2 + 3 is still 5 afterwards.
    EXPECT_FALSE(numbers.Add(CellBit::Number, QStringLiteral("x")));
    EXPECT_EQ(numbers.Result(), QVariant(qint64(5)));
    EXPECT_TRUE(numbers.Add(CellBit::Number, 0.5));
    EXPECT_DOUBLE_EQ(numbers.Result().toDouble(), 5.5);

    TColumnTotal money;
    // No cell bit is set here; a value that holds a Currency makes the total money by itself.
    EXPECT_TRUE(money.Add(0, QVariant::fromValue(Currency::FromRaw(kMax))));
    EXPECT_EQ(money.Result().value<Currency>().Raw(), kMax);
    // Add reports success although 1 unit, 10000 raw, takes the sum past kMax. The overflow shows
    // only in Result, which is then an invalid QVariant, so callers have to check that too.
    EXPECT_TRUE(money.Add(CellBit::Money, 1));
    EXPECT_FALSE(money.Result().isValid());  // past the range: no total at all

    TColumnTotal refused;
    // An amount no Currency can hold is likewise accepted as a cell but leaves the column without
    // a total.
    EXPECT_TRUE(refused.Add(CellBit::Money, 1e300));
    EXPECT_FALSE(refused.Result().isValid());
}

} // namespace
