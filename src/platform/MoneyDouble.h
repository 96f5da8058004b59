// Money as a binary double: how an amount of four decimals (a count of
// ten-thousandths) is read back from a double, and how far a double keeps
// every such amount. SQLite books store money as REAL, so this bounds what
// they can hold (Currency, the SQLite dialect and moneysum() use it).
#pragma once

#include <cstdint>

// The largest count of ten-thousandths that a double holds exactly enough to
// give back: below 2^39 units a double lies within 2^-15 of every amount of
// four decimals, so the nearest amount to it is the one stored. Past it two
// amounts can share one double (600000000000.0002 and .0003 do): 549,755,813,887.9999.
inline constexpr std::int64_t kMoneyDoubleMaxRaw = (std::int64_t(1) << 39) * 10000 - 1;

// The count of ten-thousandths of `value`, rounded half away from zero; false
// for NaN, the infinities and values outside the 64-bit money range. Up to
// 2^51 ten-thousandths the product value*10000 is rounded as a double (a
// stored amount comes back, and a value of more decimals rounds as written);
// beyond, the product is formed exactly, so that every amount up to
// kMoneyDoubleMaxRaw comes back as it was stored.
bool MoneyRawOfDouble(double value, std::int64_t& raw);
