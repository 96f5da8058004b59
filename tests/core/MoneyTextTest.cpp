// Money texts written digit by digit: four decimals, and the plain form
// without trailing zeros, as the formatted arguments wrote them.
#include <gtest/gtest.h>

#include <limits>

#include "core/Currency.h"

namespace {

QString Reference(std::int64_t raw, bool plain)
{
    // The lowest 64-bit value has no positive counterpart, so it is not negated directly: raw + 1
    // is negated first and the missing 1 is added back unsigned. For -5 this is 4 + 1 = 5.
    const std::uint64_t a = raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    // The sign is written apart because the whole part may be 0: raw -5 becomes "-0.0005".
    QString s = QStringLiteral("%1%2.%3").arg(raw < 0 ? QStringLiteral("-") : QString()).arg(a / 10000).arg(a % 10000, 4, 10, QLatin1Char('0'));
    if (plain) {
        // The point stops the loop, so zeros of the whole part survive: 100000 goes from "10.0000"
        // to "10." and then "10".
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

TEST(MoneyText, WritesAsTheFormattedArguments)
{
    std::vector<std::int64_t> amounts = {0, 1, -1, 5, -5, 10, 100, 1000, 9999, 10000, -10000, 12345, -12350, 10001000,
                                         std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t raw = -2000003; raw <= 2000003; raw += 997)
        amounts.push_back(raw * 1013);
    for (const std::int64_t raw : amounts) {
        EXPECT_EQ(Currency::FromRaw(raw).ToString(), Reference(raw, false)) << raw;
        EXPECT_EQ(Currency::FromRaw(raw).ToPlainString(), Reference(raw, true)) << raw;
    }
    EXPECT_EQ(Currency::FromRaw(-12350).ToPlainString(), QStringLiteral("-1.235"));
    EXPECT_EQ(Currency::FromRaw(20000).ToPlainString(), QStringLiteral("2"));
}

}  // namespace
