#include "platform/MoneyDouble.h"

#include <cmath>
#include <limits>

namespace {

// 2^63 as a double: the first value past the range of a 64-bit count.
constexpr double kMoneyDoubleRawLimit = 9223372036854775808.0;
// Below this many ten-thousandths the double product errs by less than 0.4.
constexpr double kMoneyDoubleProductExact = 2251799813685248.0;  // 2^51

static_assert(std::numeric_limits<long double>::digits >= 64, "the exact product needs a 64-bit mantissa");

} // namespace

bool MoneyRawOfDouble(double value, std::int64_t& raw)
{
    double scaled = std::round(value * 10000.0);  // half away from zero
    // NaN fails both comparisons; 2^63 itself is already outside.
    if (!(scaled > -kMoneyDoubleRawLimit && scaled < kMoneyDoubleRawLimit))
        return false;
    if (std::fabs(scaled) >= kMoneyDoubleProductExact) {
        // 53 by 14 bits: the 64-bit mantissa keeps the product within 2^-11.
        const long double exact = std::round(static_cast<long double>(value) * 10000.0L);
        if (!(exact > -9223372036854775808.0L && exact < 9223372036854775808.0L))
            return false;
        raw = static_cast<std::int64_t>(exact);
    } else {
        raw = static_cast<std::int64_t>(scaled);
    }
    return raw >= -std::numeric_limits<std::int64_t>::max();
}
