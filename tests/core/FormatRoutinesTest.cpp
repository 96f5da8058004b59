// Cell texts, number and money texts, value comparison and the conversion of
// filter operands.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QUuid>
#include <QVariant>

#include "support/TestDates.h"
#include "core/FormatRoutines.h"
#include "support/TestText.h"

namespace {

// A text that does not parse is reported with EXPECT, since the fatal ASSERT macros cannot be used
// in a function that returns a value. The result wraps a Currency, so the code under test sees a
// money value and not a double.
QVariant MoneyValue(const char* text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(text), c)) << text;
    return QVariant::fromValue(c);
}

Currency Amount(const char* text)
{
    return MoneyValue(text).value<Currency>();
}

// Flags choose the rule and the value's type decides whether it applies: a text under Number or
// Money passes through unchanged, even "12".
TEST(FormatCellText, ByFlags)
{
    using namespace CellBit;
    struct Case {
        quint32 flags;
        QVariant value;
        const char* expected;
    };
    // Percent texts have two decimals, so 0.123456 becomes 12.35%. Money also has two, and an
    // amount that rounds to zero loses its sign: -0.004 gives 0.00. Withheld replaces only missing
    // or empty values with stars; a value that is present is shown.
    const Case cases[] = {
        {Money, QStringLiteral("abc"), "abc"},
        {Number | Percent, 0.5, "50.00%"},
        {Number | PercentBar, 0.123456, "12.35%"},
        {Number | Percent, 0.0001, "0.01%"},
        {Number | Percent, -0.5, "-50.00%"},
        {Number | Percent, QStringLiteral("n/a"), "n/a"},
        {Number, 1234567.891, "1,234,567.891"},
        {Number, 0.123456789, "0.1235"},  // four decimals at most
        {Number, 1000, "1,000"},
        {Number, qlonglong(-1234567), "-1,234,567"},
        {Number, -1234.5, "-1,234.5"},
        {Number, 0.0, "0"},
        {Number, 1e20, "100,000,000,000,000,000,000"},
        {Number, MoneyValue("12.3400"), "12.34"},
        {Number, QStringLiteral("12a"), "12a"},
        {Number, QStringLiteral("12"), "12"},  // a text is shown as it is
        {Money, MoneyValue("1234.5"), "1,234.50"},
        {Money, MoneyValue("-1234567.125"), "-1,234,567.13"},
        {Money, 0.005, "0.01"},
        {Money, -0.004, "0.00"},
        {Money, 7, "7.00"},
        {Withheld, QVariant(), "***"},
        {Withheld, QStringLiteral(""), "***"},
        {Withheld, QStringLiteral("x"), "x"},
        {Number | Withheld, QStringLiteral(""), ""},  // the number rule comes first
        {Text, QStringLiteral("plain"), "plain"},
        {0, true, "True"},
        {0, QVariant(), ""},
        {DateTime, At(2024, 1, 2, 3, 4, 5), "2024-01-02 03:04:05"},
        {DateTime, At(2024, 1, 2), "2024-01-02"},
    };
    for (const Case& c : cases) {
        // Names the running case if a check fails. The flags are part of it because several cases
        // share the same value text.
        SCOPED_TRACE(c.value.toString().toStdString() + " flags " + std::to_string(c.flags));
        EXPECT_EQ(U(FormatCellText(c.flags, c.value)), c.expected);
    }
}

// The ratio is rounded to one decimal of a percent but printed with two, so the last digit is 0 in
// every case. 0.12345 is 12.345 percent, becomes 12.3 and prints as 12.30%.
TEST(FormatPercent, RoundsToOneDecimalTiesToEven)
{
    struct Case {
        double ratio;
        const char* expected;
    };
    const Case cases[] = {
        {0.12345, "12.30%"}, {0.5, "50.00%"}, {1.0, "100.00%"}, {0, "0.00%"},
        {0.0025, "0.20%"},   // 2.5 tenths: to the even 2
        {0.0075, "0.80%"},   // 7.5 tenths: to the even 8
        {-0.12345, "-12.30%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(FormatPercent(c.ratio)), c.expected) << c.ratio;
}

// The unit 万 (ten thousand) is used only when the amount is whole and its magnitude is at least
// 10000. 15000 becomes 1.5万, but 15000.5 and 9999 keep the grouped form, which has at most two
// decimals. A whole amount divided by 10000 needs at most four decimals, so 12345 loses nothing as
// 1.2345万.
TEST(FormatMoneyShort, TenThousandsForWholeLargeAmounts)
{
    struct Case {
        const char* amount;
        const char* expected;
    };
    const Case cases[] = {
        {"15000", "1.5万"},   {"12345", "1.2345万"},        {"15000.5", "15,000.5"},
        {"-20000", "-2万"},   {"9999", "9,999"},            {"10000", "1万"},
        {"-9999.99", "-9,999.99"}, {"123456789", "12,345.6789万"}, {"0.126", "0.13"},
        {"0", "0"},           {"10000.01", "10,000.01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(FormatMoneyShort(Amount(c.amount))), c.expected) << c.amount;
}

// The two numbers are the least and the most decimals: the amount is rounded to the most, then
// trailing zeros are dropped down to the least. 999.995 carries into a new thousands group, and
// -0.5 without decimals goes away from zero to -1.
TEST(FormatMoney, Decimals)
{
    EXPECT_EQ(U(FormatMoney(Amount("1234.5"), 2, 2)), "1,234.50");
    EXPECT_EQ(U(FormatMoney(Amount("1234.5"), 0, 4)), "1,234.5");
    EXPECT_EQ(U(FormatMoney(Amount("999.995"), 2, 2)), "1,000.00");
    EXPECT_EQ(U(FormatMoney(Amount("-0.5"), 0, 0)), "-1");
    EXPECT_EQ(U(FormatMoney(Amount("123"), 0, 2)), "123");
}

TEST(FormatMoney, DecimalsSeparatorsAndSignsOverTheWholeRange)
{
    struct Case {
        std::int64_t raw;  // ten-thousandths
        int minDecimals;
        int maxDecimals;
        const char* expected;
    };
    // The sign is decided after rounding: -49 is -0.0049 and prints 0.00, while -50 is a tie and
    // prints -0.01. Carries must reach the separators, as in 9999999, which is 999.9999 and
    // becomes 1,000. If the least exceeds the most, the most wins, so 3 and 1 give one decimal.
    const Case cases[] = {
        {0, 0, 0, "0"},
        {0, 2, 2, "0.00"},
        {0, 0, 4, "0"},
        {1, 0, 4, "0.0001"},
        {1, 0, 2, "0"},
        {-1, 0, 2, "0"},
        {-49, 2, 2, "0.00"},
        {-50, 2, 2, "-0.01"},
        {10000, 2, 4, "1.00"},
        {12345, 0, 4, "1.2345"},
        {12345, 0, 3, "1.235"},
        {12340, 1, 4, "1.234"},
        {12000, 1, 4, "1.2"},
        {12000, 3, 4, "1.200"},
        {9999999, 0, 2, "1,000"},
        {9999999, 2, 2, "1,000.00"},
        {9999999, 0, 0, "1,000"},
        {1234567890000, 2, 2, "123,456,789.00"},
        {-1234567890000, 0, 4, "-123,456,789"},
        {1000000000, 0, 0, "100,000"},
        {100000000, 0, 0, "10,000"},
        {999990000, 2, 2, "99,999.00"},
        {std::numeric_limits<std::int64_t>::max(), 4, 4, "922,337,203,685,477.5807"},
        {std::numeric_limits<std::int64_t>::min() + 1, 4, 4, "-922,337,203,685,477.5807"},
        {12345, 3, 1, "1.2"},     // at least never more than at most
        {12345, -1, 9, "1.2345"},  // kept within 0..4
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(FormatMoney(Currency::FromRaw(c.raw), c.minDecimals, c.maxDecimals)), c.expected)
            << c.raw << " " << c.minDecimals << ".." << c.maxDecimals;
}

TEST(TryTextToCurrency, ParsesAndRetriesWithoutSeparators)
{
    struct Case {
        const char* text;
        bool ok;
        const char* expected;  // raw text of the amount
    };
    // A text that the strict parse refuses gets a second try as a plain number, which is then
    // rounded to four decimals: 1.23456 gives 1.2346 and 1e3 gives 1000. Values outside the money
    // range, such as 1e300, and infinity fail in both ways.
    const Case cases[] = {
        {"1234.56", true, "1234.5600"}, {"1,234.5", true, "1234.5000"}, {" 12 ", true, "12.0000"},
        {"-3", true, "-3.0000"},        {"1.23456", true, "1.2346"},     {"1e3", true, "1000.0000"},
        {"1,2,3", false, ""},           {"abc", false, ""},              {"", false, ""},
        {"12abc", false, ""},           {"1e300", false, ""},            {"inf", false, ""},
        // The retry through the number keeps the rule of ',': groups of three.
        {"12,50", false, ""},           {"1,234.56789", true, "1234.5679"}, {"1,23e3", false, ""},
    };
    for (const Case& c : cases) {
        // No case expects 77, so a failed conversion that still wrote to its output would show up
        // below.
        Currency out = Currency::FromInt(77);
        EXPECT_EQ(TryTextToCurrency(QString::fromLatin1(c.text), out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(U(out.ToString()), c.expected) << c.text;
        } else {
            EXPECT_EQ(out, Currency::FromInt(77)) << "unchanged on failure: " << c.text;
        }
    }
}

// Amounts are written in Chinese capital numerals with 元, 角 and 分 for the whole, tenth and
// hundredth units. The amount is first rounded to whole 分, and 整 closes the text only when no 角 or
// 分 remain.
TEST(MoneyToCapitals, Examples)
{
    struct Case {
        const char* amount;
        const char* expected;
    };
    // A gap of zeros inside the number is read as a single 零, as in 100000001, while trailing
    // zeros are not read at all, as in 20000000. The largest case splits into groups of four, 922,
    // 3372, 0368 and 5477. The third begins with a zero, hence the 零 after 亿.
    const Case cases[] = {
        {"1234.56", "壹仟贰佰叁拾肆元伍角陆分"},
        {"10.05", "壹拾元零伍分"},
        {"100000", "壹拾万元整"},
        {"100000001", "壹亿零壹元整"},
        {"1010", "壹仟零壹拾元整"},
        {"0.05", "伍分"},
        {"1000000000000", "壹万亿元整"},
        {"-3", "负叁元整"},
        {"0", "零元整"},
        {"0.999", "壹元整"},
        {"1.5", "壹元伍角"},
        {"0.5", "伍角"},
        {"1001", "壹仟零壹元整"},
        {"1100", "壹仟壹佰元整"},
        {"100010000", "壹亿零壹万元整"},
        {"20000000", "贰仟万元整"},
        {"100.01", "壹佰元零壹分"},
        {"1.005", "壹元零壹分"},      // half up to whole fen
        {"1.004", "壹元整"},
        {"-0.001", "零元整"},         // nothing is left to be negative
        {"10.5", "壹拾元伍角"},
        {"123456789.12", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分"},
        {"1000000000005", "壹万亿零伍元整"},
        {"922337203685477.58", "玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(MoneyToCapitals(Amount(c.amount))), c.expected) << c.amount;
}

TEST(MoneyToCapitals, UnsignedNeverNegative)
{
    EXPECT_EQ(U(MoneyToCapitalsUnsigned(Amount("-3"))), "叁元整");
    EXPECT_EQ(U(MoneyToCapitalsUnsigned(Amount("12.3"))), "壹拾贰元叁角");
    // The extremes of the money range round without overflow.
    const Currency lowest = Currency::FromRaw(std::numeric_limits<std::int64_t>::min());
    // The lowest raw value has no positive counterpart in 64 bits, so taking its magnitude by
    // plain negation would overflow. The expected digits are those of the largest amount.
    EXPECT_EQ(U(MoneyToCapitalsUnsigned(lowest)),
              "玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // without repeating the whole text.
    EXPECT_EQ(U(MoneyToCapitals(lowest)).rfind("负玖佰", 0), 0u);
    EXPECT_EQ(U(FormatMoney(lowest, 2, 2)), "-922,337,203,685,477.58");
}

// Two texts compare as texts, ignoring case. When one side is a number, money or a date, the other
// side's text is converted if it can be; otherwise both are compared as texts.
TEST(CompareVariants, Cases)
{
    struct Case {
        const char* name;
        QVariant a;
        QVariant b;
        int expected;
    };
    // "10" is less than "9" because the characters decide, but 100 is greater than "99.5" because
    // the number converts the text. A date text without a time means midnight, so noon of that day
    // is later. A missing value acts as an empty text and sorts before 5.
    const Case cases[] = {
        {"number-like texts compare as texts", QStringLiteral("10"), QStringLiteral("9"), VariantLess},
        {"texts ignore case", QStringLiteral("abc"), QStringLiteral("ABC"), VariantEqual},
        {"texts order", QStringLiteral("b"), QStringLiteral("a"), VariantGreater},
        {"blanks count", QStringLiteral(" b"), QStringLiteral("b"), VariantLess},
        {"numbers", 10, 9, VariantGreater},
        {"int and double", 2, 2.0, VariantEqual},
        {"money and double", MoneyValue("1.5"), 1.5, VariantEqual},
        {"money and int", MoneyValue("100"), 100, VariantEqual},
        {"money order", MoneyValue("0.0001"), MoneyValue("0"), VariantGreater},
        {"number and its text", 100, QStringLiteral("100"), VariantEqual},
        {"number and a larger text", 100, QStringLiteral("99.5"), VariantGreater},
        {"text first", QStringLiteral("5"), 7, VariantLess},
        {"number and a word: texts in the locale", 100, QStringLiteral("abc"), VariantLess},
        {"money and its text", MoneyValue("1.5"), QStringLiteral("1.50"), VariantEqual},
        {"two empty values", QVariant(), QVariant(), VariantEqual},
        {"empty and a number: texts", QVariant(), 5, VariantLess},
        {"empty and an empty text", QVariant(), QString(""), VariantEqual},
        {"dates", At(2024, 1, 1), At(2024, 1, 2), VariantLess},
        {"date and its text", At(2024, 1, 1), QStringLiteral("2024-01-01"), VariantEqual},
        {"date and a later text", At(2024, 1, 1, 12), QStringLiteral("2024-01-01"), VariantGreater},
        {"date and a word", At(2024, 1, 1), QStringLiteral("zzz"), VariantLess},
        {"Booleans", true, false, VariantGreater},
        {"Boolean and its text", true, QStringLiteral("TRUE"), VariantEqual},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareVariants(c.a, c.b), c.expected) << c.name;
}

// Differs from CompareVariants when both texts look like numbers: those compare by value, ignoring
// blanks and trailing zeros, so "10" is above "9" and " 2.50" equals "2.5". One word among them
// brings back the text order.
TEST(CompareCellValues, NumberLikeTextsCompareAsNumbers)
{
    EXPECT_EQ(CompareCellValues(QStringLiteral("10"), QStringLiteral("9")), VariantGreater);
    EXPECT_EQ(CompareVariants(QStringLiteral("10"), QStringLiteral("9")), VariantLess);
    EXPECT_EQ(CompareCellValues(QStringLiteral(" 2.50"), QStringLiteral("2.5")), VariantEqual);
    EXPECT_EQ(CompareCellValues(QStringLiteral("-1"), QStringLiteral("0")), VariantLess);
    EXPECT_EQ(CompareCellValues(QStringLiteral("1.5"), QStringLiteral("abc")), VariantLess);
    EXPECT_EQ(CompareCellValues(QStringLiteral("b"), QStringLiteral("A")), VariantGreater);
    EXPECT_EQ(CompareCellValues(3, 20), VariantLess);
}

TEST(TextToTypedValue, ByFlags)
{
    using namespace CellBit;
    struct Case {
        const char* text;
        quint32 flags;
        int type;
        QVariant expected;
    };
    // The id of a custom type is assigned when the type is registered, so it is fetched at run
    // time, unlike the built-in ids in the table.
    const int money = qMetaTypeId<Currency>();
    // A text that does not fit its flag comes back unchanged as a string, such as the thirteenth
    // month. Number gives an int where it fits; 99999999999 is beyond 32 bits and becomes a
    // double. Without a flag even "12" stays a text.
    const Case cases[] = {
        {"100", Money, money, MoneyValue("100")},
        {"1,000.5", Money, money, MoneyValue("1000.5")},
        {"abc", Money, QMetaType::QString, QStringLiteral("abc")},
        {"12", Number, QMetaType::Int, 12},
        {" 12 ", Number, QMetaType::Int, 12},
        {"1.5", Number, QMetaType::Double, 1.5},
        {"99999999999", Number, QMetaType::Double, 99999999999.0},
        {"x", Number, QMetaType::QString, QStringLiteral("x")},
        {"2024-01-31", DateTime, QMetaType::QDateTime, At(2024, 1, 31)},
        {"2024/1/31 10:30", DateTime, QMetaType::QDateTime, At(2024, 1, 31, 10, 30)},
        {"2024-01-31 10:30:15", DateTime, QMetaType::QDateTime, At(2024, 1, 31, 10, 30, 15)},
        {"2024-13-01", DateTime, QMetaType::QString, QStringLiteral("2024-13-01")},
        {"true", CheckBox, QMetaType::Bool, true},
        {"False", CheckBox, QMetaType::Bool, false},
        {"0", CheckBox, QMetaType::Bool, false},
        {"maybe", CheckBox, QMetaType::QString, QStringLiteral("maybe")},
        {"abc", Text, QMetaType::QString, QStringLiteral("abc")},
        {"12", 0, QMetaType::QString, QStringLiteral("12")},
        // money wins over number when both bits are set
        {"5", Money | Number, money, MoneyValue("5")},
    };
    for (const Case& c : cases) {
        const QVariant v = TextToTypedValue(QString::fromLatin1(c.text), c.flags);
        // The type needs its own check. CompareVariants treats 12 and "12" as equal, so the
        // comparison below would not notice a value that was left as text.
        EXPECT_EQ(v.metaType().id(), c.type) << c.text;
        EXPECT_EQ(CompareVariants(v, c.expected), VariantEqual) << c.text;
    }
}

TEST(VariantToText, Kinds)
{
    EXPECT_EQ(VariantToText(QVariant()), QString());
    EXPECT_EQ(U(VariantToText(1.5)), "1.5");
    // The sum is slightly above 0.3 in binary, so the text must use fewer digits than a double can
    // carry.
    EXPECT_EQ(U(VariantToText(0.1 + 0.2)), "0.3");
    EXPECT_EQ(U(VariantToText(MoneyValue("-12.5"))), "-12.5");
    EXPECT_EQ(U(VariantToText(false)), "False");
    EXPECT_EQ(U(VariantToText(QDate(2024, 5, 6))), "2024-05-06");
    // QUuid itself prints lower case; this text form is upper case and keeps the braces.
    EXPECT_EQ(VariantToText(QUuid(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"))),
              QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
}

}  // namespace
