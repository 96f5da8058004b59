// Filter conditions: parsing typed condition texts and matching cell values.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QUuid>

#include "core/Currency.h"
#include "core/FormatRoutines.h"
#include "grid/FilterCondition.h"
#include "support/TestText.h"

namespace {

// Short names for the column flags. They are bits and can be combined: one case below passes
// kNumber | kText, and the number rule wins there, so "23" means equal to 23 and does not search
// the text.
constexpr quint32 kText = CellBit::Text;
constexpr quint32 kNumber = CellBit::Number;
constexpr quint32 kMoney = CellBit::Money;
constexpr quint32 kDate = CellBit::DateTime;

// Puts a list on one line so that a single string comparison checks both the items and their
// order. Blanks inside an item stay visible, as in "a| b". An empty list and a list holding one
// empty item both give "".
std::string Joined(const QStringList& items)
{
    return U(items.join(QLatin1Char('|')));
}

// The variant holds a real Currency, not a text or a double, so the matching code gets a money
// value. EXPECT_TRUE does not stop the test: a mistyped literal is reported here and the case
// still runs with whatever c holds.
QVariant Money(const char* text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(text), c));
    return QVariant::fromValue(c);
}

// Local time on the full hour, midnight by default. That default makes At(2024, 1, 1) equal to an
// operand such as "2024-01-01", which has no time part.
QDateTime At(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// Each call starts from a fresh record, so nothing carries over between cases. Column is set
// before parsing so that a test can see whether the parser leaves it alone.
TCellsetFilterData Parsed(const QString& text, quint32 flags)
{
    TCellsetFilterData c;
    c.Column = 3;
    ParseFilterCondition(text, flags, c);
    return c;
}

// Without an operator, the flags and the blanks choose the kind. In a text column "abc" becomes
// like and "a b" like any; in a number or money column "100" becomes equal and "1 2" becomes in.
TEST(ParseFilterCondition, OperatorsAndOperands)
{
    struct Case {
        const char* text;
        quint32 flags;
        int kind;
        const char* operand;  // Text for kinds 0-11 (list kinds keep the whole rest)
        const char* list;     // items joined with '|'
    };
    // Several operators begin with another one, so the longer must be recognised first. As
    // "income" shows, "in" needs no blank after it; tried too early, it would turn "inlike (x,y)"
    // into an in condition on "like (x,y)". In the same way ">=100" must not become ">" with the
    // operand "=100".
    const Case cases[] = {
        {"=>100", kMoney, FilterGreaterEqual, "100", ""},
        {">=100", kMoney, FilterGreaterEqual, "100", ""},
        {"<= 5", kNumber, FilterLessEqual, "5", ""},
        {"=<5", kNumber, FilterLessEqual, "5", ""},
        {"= abc ", kText, FilterEqual, "abc", ""},
        {"<>abc", kText, FilterNotEqual, "abc", ""},
        {">7", kNumber, FilterGreater, "7", ""},
        {"<7", kNumber, FilterLess, "7", ""},
        {"inlike (x,y)", kText, FilterLikeAny, "(x,y)", "x|y"},
        {"in (a,b)", kText, FilterIn, "(a,b)", "a|b"},
        {"IN (a, b)", kText, FilterIn, "(a, b)", "a| b"},  // the blank stays with the item
        {"in a,,b", kText, FilterIn, "a,,b", "a|b"},      // blank items are dropped
        {"not in (1,2)", kNumber, FilterNotIn, "(1,2)", "1|2"},
        {"notin (1,2)", kNumber, FilterNotIn, "(1,2)", "1|2"},
        {"like x", kText, FilterLike, "x", ""},
        {"like (x,y)", kText, FilterLikeAny, "(x,y)", "x|y"},
        {"Like 中国", kText, FilterLike, "中国", ""},
        {"unlike x", kText, FilterUnlike, "x", ""},
        {"unlike (x,y)", kText, FilterLikeNone, "(x,y)", "x|y"},
        {"income", kText, FilterIn, "come", "come"},       // a word that begins with "in"
        {"likely", kText, FilterLike, "ly", ""},
        {"abc", kText, FilterLike, "abc", ""},
        {"a b", kText, FilterLikeAny, "a b", "a|b"},
        {"a  b ", kText, FilterLikeAny, "a  b", "a|b"},
        {"100", kNumber, FilterEqual, "100", ""},
        {"1 2", kNumber, FilterIn, "1 2", "1|2"},
        {"1 2", kMoney, FilterIn, "1 2", "1|2"},
        {"", kText, FilterLike, "", ""},
        {"", kNumber, FilterEqual, "", ""},
    };
    for (const Case& c : cases) {
        // The texts contain Chinese characters, so they are read as UTF-8; fromLatin1 would turn
        // each byte into a character of its own.
        const TCellsetFilterData f = Parsed(QString::fromUtf8(c.text), c.flags);
        EXPECT_EQ(f.Kind, c.kind) << c.text;
        EXPECT_EQ(U(f.Text), c.operand) << c.text;
        EXPECT_EQ(Joined(f.List), c.list) << c.text;
        // Parsing leaves the operands as texts and sets this flag. Conversion to a number, amount
        // or date waits until a cell is matched.
        EXPECT_TRUE(f.TextOperands) << c.text;
        EXPECT_EQ(f.Column, 3) << c.text;
    }
}

// Two spellings lead to the same kind: ".." and "between ... and ...", the latter in either case.
// The first separator splits the text and later ones stay in the high bound, so "a..b..c" gives
// "a" and "b..c". Blanks around the bounds are trimmed.
TEST(ParseFilterCondition, Bounds)
{
    struct Case {
        const char* text;
        quint32 flags;
        const char* low;
        const char* high;
    };
    const Case cases[] = {
        {"100..200", kNumber, "100", "200"},
        {" 1 .. 2 ", kNumber, "1", "2"},
        {"a..b..c", kText, "a", "b..c"},
        {"..5", kNumber, "", "5"},
        {"between 2024-01-01 and 2024-01-31", kDate, "2024-01-01", "2024-01-31"},
        {"BETWEEN 1 AND 9", kNumber, "1", "9"},
        {"between a and b and c", kText, "a", "b and c"},
        // Without " and " the low bound is empty and the high bound is the
        // text from its fifth character.
        {"between 5", kNumber, "", "een 5"},
    };
    for (const Case& c : cases) {
        const TCellsetFilterData f = Parsed(QString::fromLatin1(c.text), c.flags);
        EXPECT_EQ(f.Kind, FilterBetween) << c.text;
        EXPECT_EQ(U(f.LowText), c.low) << c.text;
        EXPECT_EQ(U(f.HighText), c.high) << c.text;
    }
}

// The parser writes into the caller's record without clearing it. After ">3" the list still holds
// "old" and the low bound "lo", so code reading a reused record must look at Kind first and take
// just the fields that kind uses.
TEST(ParseFilterCondition, FieldsTheKindDoesNotUseKeepTheirContents)
{
    TCellsetFilterData c;
    c.Column = 7;
    c.DisplayValue = QStringLiteral("shown");
    c.Value = 5;
    c.List = {QStringLiteral("old")};
    c.LowText = QStringLiteral("lo");
    ParseFilterCondition(QStringLiteral(">3"), kNumber, c);
    EXPECT_EQ(c.Kind, FilterGreater);
    EXPECT_EQ(c.Column, 7);
    EXPECT_EQ(c.DisplayValue, QVariant(QStringLiteral("shown")));
    EXPECT_EQ(c.Value, QVariant(5));
    EXPECT_EQ(Joined(c.List), "old");
    EXPECT_EQ(U(c.LowText), "lo");
}

// The flags serve twice, once for parsing the condition and once for matching the value, as if
// both belonged to the same column.
struct MatchCase {
    const char* condition;
    quint32 flags;
    QVariant value;
    bool matches;
};

// Runs parser and matcher together, so a failure here can come from either. The
// ParseFilterCondition tests show whether the parsing half is at fault.
void ExpectMatches(const MatchCase* begin, const MatchCase* end)
{
    for (const MatchCase* c = begin; c != end; ++c) {
        const TCellsetFilterData f = Parsed(QString::fromUtf8(c->condition), c->flags);
        EXPECT_EQ(MatchFilterCondition(c->value, c->flags, f), c->matches)
            << c->condition << " on " << U(VariantToText(c->value));
    }
}

// The flags decide how both sides are compared. With ">9" and 10, a text comparison would say no,
// because "1" sorts before "9". When the operand cannot be converted, texts are compared after
// all: "5" sorts before "x", so ">=x" fails and "<>x" holds. A date without a time means midnight,
// so 10:00 on the same day is already greater.
TEST(MatchFilterCondition, Comparisons)
{
    const MatchCase cases[] = {
        {">=100", kMoney, Money("100"), true},
        {">=100", kMoney, Money("150.5"), true},
        {">=100", kMoney, Money("99.99"), false},
        {"=>100", kMoney, Money("100"), true},
        {"=>100", kMoney, Money("99.99"), false},
        {">100", kMoney, Money("100"), false},
        {"<100", kMoney, Money("99.99"), true},
        {"<=100", kMoney, Money("100"), true},
        {"<>100", kMoney, Money("100"), false},
        {"<>100", kMoney, Money("100.01"), true},
        {"=1,000", kMoney, Money("1000"), true},
        {">9", kNumber, 10, true},          // numbers, not texts
        {">9", kNumber, 10.5, true},
        {"=2.5", kNumber, 2.5, true},
        {"=abc", kText, QStringLiteral("ABC"), true},  // texts ignore case
        {"=abc", kText, QStringLiteral("abcd"), false},
        {">b", kText, QStringLiteral("c"), true},
        {">2024-01-01", kDate, At(2024, 1, 1, 10), true},
        {"<2024-01-01", kDate, At(2023, 12, 31, 23), true},
        {"=2024-01-01", kDate, At(2024, 1, 1), true},
        {">=x", kNumber, 5, false},         // an operand that is no number stays a text
        {"<>x", kNumber, 5, true},          // compared as texts: "5" is not "x"
        {"100", kNumber, 100, true},
        {"100", kNumber, 101, false},
    };
    ExpectMatches(std::begin(cases), std::end(cases));
}

// "12,50" once was 1250 in a money column and 12.5 in a number column (under
// a ',' locale): one rule now reads both, whatever the locale: '.' is the
// decimal point and ',' groups digits by threes; "12,50" is no number in
// either.
TEST(MatchFilterCondition, MoneyAndNumberOperandsReadAlikeInAnyLocale)
{
    // The last two cases tell the readings apart: with ',' as a group separator the range is 1500
    // to 2500, which holds 2000 but not 2. Read as a decimal comma it would be 1.5 to 2.5, and
    // both results would turn round.
    const MatchCase cases[] = {
        {"=1,250", kMoney, Money("1250"), true},
        {"=1,250", kNumber, 1250, true},
        {"=1,250", kNumber, 1.25, false},
        {"=12,50", kMoney, Money("1250"), false},
        {"=12,50", kNumber, 1250, false},
        {"=12,50", kNumber, 12.5, false},
        {"=12.5", kMoney, Money("12.5"), true},
        {"=12.5", kNumber, 12.5, true},
        {">=1,000.5", kMoney, Money("1000.5"), true},
        {">=1,000.5", kNumber, 1000.5, true},
        {">=1,000.5", kNumber, 1000.25, false},
        {"1,500..2,500", kNumber, 2000, true},
        {"1,500..2,500", kNumber, 2, false},
    };
    // German swaps the roles of '.' and ',', so any conversion that followed the default locale
    // would show up in that round.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c(), QLocale(QLocale::Chinese, QLocale::China)}) {
        // A default-constructed QLocale takes the default in force at that moment, so this must
        // come before setDefault or there would be nothing to restore.
        const QLocale saved;
        QLocale::setDefault(locale);
        ExpectMatches(std::begin(cases), std::end(cases));
        const QVariant asMoney = TextToTypedValue(QStringLiteral("1,250"), kMoney);
        const QVariant asNumber = TextToTypedValue(QStringLiteral("1,250"), kNumber);
        const QVariant refusedMoney = TextToTypedValue(QStringLiteral("12,50"), kMoney);
        const QVariant refusedNumber = TextToTypedValue(QStringLiteral("12,50"), kNumber);
        // The conversions above had to run under the test locale; their results are kept in
        // variables so that the default can be restored before they are checked.
        QLocale::setDefault(saved);
        // Raw counts ten-thousandths: 1250 * 10000 = 12500000.
        EXPECT_EQ(asMoney.value<Currency>().Raw(), 12500000) << U(locale.name());
        EXPECT_EQ(asNumber.toDouble(), 1250.0) << U(locale.name());
        // A refused text comes back as the text itself, not as zero or an invalid value. That is
        // why "=12,50" matches neither 1250 nor 12.5.
        EXPECT_EQ(refusedMoney.metaType().id(), QMetaType::QString) << U(locale.name());
        EXPECT_EQ(refusedNumber.metaType().id(), QMetaType::QString) << U(locale.name());
    }
}

TEST(MatchFilterCondition, RangesAndLists)
{
    // List items are compared as whole values, so 12 does not match "1 2" although both digits
    // occur in it. "not in" is not the plain negation of "in": written that way, "not in ()" would
    // match every value. For "between 5", the text "5" lies between "" and "een 5", while "f"
    // sorts after both.
    const MatchCase cases[] = {
        {"100..200", kNumber, 100, true},   // both bounds included
        {"100..200", kNumber, 200, true},
        {"100..200", kNumber, 150.5, true},
        {"100..200", kNumber, 99, false},
        {"100..200", kNumber, 201, false},
        {"between 2024-01-01 and 2024-01-31", kDate, At(2024, 1, 1), true},
        {"between 2024-01-01 and 2024-01-31", kDate, At(2024, 1, 15, 12), true},
        {"between 2024-01-01 and 2024-01-31", kDate, At(2024, 1, 31), true},
        {"between 2024-01-01 and 2024-01-31", kDate, At(2024, 2, 1), false},
        {"between 2024-01-01 and 2024-01-31", kDate, At(2023, 12, 31, 23), false},
        // The malformed condition keeps its bounds as texts, "" and "een 5",
        // and gives odd results.
        {"between 5", kNumber, 5, true},
        {"between 5", kNumber, QStringLiteral("f"), false},
        {"a..c", kText, QStringLiteral("B"), true},
        {"in (a,b)", kText, QStringLiteral("A"), true},
        {"in (a,b)", kText, QStringLiteral("b"), true},
        {"in (a,b)", kText, QStringLiteral("c"), false},
        {"in (a, b)", kText, QStringLiteral("b"), false},  // the item is " b"
        {"in (a, b)", kText, QStringLiteral(" b"), true},
        {"not in (a,b)", kText, QStringLiteral("c"), true},
        {"not in (a,b)", kText, QStringLiteral("a"), false},
        {"in ()", kText, QStringLiteral("a"), false},       // an empty list: false for both
        {"not in ()", kText, QStringLiteral("a"), false},
        {"1 2", kNumber, 1, true},
        {"1 2", kNumber, 2.0, true},
        {"1 2", kNumber, 12, false},
        {"1 2", kMoney, Money("2"), true},
        {"in (1.5,3)", kMoney, Money("1.50"), true},
    };
    ExpectMatches(std::begin(cases), std::end(cases));
}

TEST(MatchFilterCondition, PatternsAndPinyin)
{
    // Like also searches the pinyin initials: 中国银行 gives "zgyx", so "zg" and "gy" are found and
    // "yh" is not. Unlike looks at the text alone, so both "zg" and "unlike zg" match 中国, while
    // the list form "unlike (zg)" does not. An empty operand needs its own rule, since
    // QString::contains finds an empty text in any string.
    const MatchCase cases[] = {
        {"a b", kText, QStringLiteral("xax"), true},     // any of the words
        {"a b", kText, QStringLiteral("xbx"), true},
        {"a b", kText, QStringLiteral("xcx"), false},
        {"like x", kText, QStringLiteral("axb"), true},
        {"like x", kText, QStringLiteral("AXB"), false},  // contains is case-sensitive
        {"like (x,y)", kText, QStringLiteral("ay"), true},
        {"unlike x", kText, QStringLiteral("abc"), true},
        {"unlike x", kText, QStringLiteral("xyz"), false},
        {"unlike zg", kText, QStringLiteral("中国"), true},  // no pinyin search here
        {"unlike (x,y)", kText, QStringLiteral("abc"), true},
        {"unlike (x,y)", kText, QStringLiteral("aby"), false},
        {"unlike (zg)", kText, QStringLiteral("中国"), false},  // like none does search initials
        {"unlike ()", kText, QStringLiteral("abc"), false},    // an empty list: false
        {"zg", kText, QStringLiteral("中国银行"), true},
        {"gy", kText, QStringLiteral("中国银行"), true},
        {"yh", kText, QStringLiteral("中国银行"), false},    // 行 is filed under x in GB2312
        {"zgabc", kText, QStringLiteral("中国abc"), true},
        {"ZG", kText, QStringLiteral("中国银行"), false},    // upper case is no initial letter
        {"ZG", kText, QStringLiteral("ZG公司"), true},       // but the text is still searched
        {"Zg", kText, QStringLiteral("Z国"), false},         // its initials "Zg" are not searched
        {"like z g", kText, QStringLiteral("中 国"), false}, // nor for a blank, though "z g" are its initials
        {"like zg", kText, QStringLiteral("中 国"), false},
        {"zs ls", kText, QStringLiteral("李四"), true},
        {"中", kText, QStringLiteral("中国"), true},
        {"鑫", kText, QStringLiteral("鑫源"), true},
        {"xy", kText, QStringLiteral("鑫源"), true},         // a level-2 character's initial
        {"", kText, QStringLiteral("abc"), false},           // an empty operand is never found
        {"", kText, QString(), false},
        {"23", kNumber | kText, 1234, false},                 // a number column compares, kind 0
        {"like 23", kNumber, 1234, true},                     // like searches the value's text
        {"like 1.5", kNumber, 1.5, true},
        {"like 2024", kDate, At(2024, 5, 6), true},
    };
    ExpectMatches(std::begin(cases), std::end(cases));
}

// Conditions can also be built with typed values instead of being parsed. TextOperands then
// chooses between the two sets of fields, and the set not chosen is ignored even when filled.
TEST(MatchFilterCondition, TypedOperands)
{
    TCellsetFilterData f;
    f.Kind = FilterBetween;
    f.TextOperands = false;
    f.LowValue = 10;
    f.HighValue = 20;
    f.LowText = QStringLiteral("not used");
    EXPECT_TRUE(MatchFilterCondition(15, kNumber, f));
    EXPECT_FALSE(MatchFilterCondition(25, kNumber, f));
    f.Kind = FilterNotBetween;
    EXPECT_TRUE(MatchFilterCondition(25, kNumber, f));
    // Both bounds belong to the range, so 10 is inside 10 to 20 and not between must refuse it.
    EXPECT_FALSE(MatchFilterCondition(10, kNumber, f));

    f.Kind = FilterEqual;
    f.Value = QStringLiteral("abc");
    f.Text = QStringLiteral("xyz");
    EXPECT_TRUE(MatchFilterCondition(QStringLiteral("ABC"), kText, f));
    // Only the flag changes: the operand is now "xyz" from Text instead of "abc" from Value, and
    // the same cell no longer matches.
    f.TextOperands = true;
    EXPECT_FALSE(MatchFilterCondition(QStringLiteral("ABC"), kText, f));

    // The text operands are converted by the flags of the cell being tested.
    TCellsetFilterData g = Parsed(QStringLiteral(">=10"), kText);
    EXPECT_TRUE(MatchFilterCondition(QStringLiteral("9.5"), kText, g));  // as texts "9.5" sorts after "10"
    EXPECT_FALSE(MatchFilterCondition(9.5, kNumber, g));                // as numbers it is less
}

TEST(MatchFilterCondition, OtherKindsNeverMatch)
{
    TCellsetFilterData f;
    f.TextOperands = true;
    f.Text = QStringLiteral("a");
    // Operand and cell are both "a", so an unknown kind that fell through to equal or like would
    // match and be noticed. 255 is the largest value a quint8 holds.
    for (int kind : {14, 20, 255}) {
        f.Kind = static_cast<quint8>(kind);
        EXPECT_FALSE(MatchFilterCondition(QStringLiteral("a"), kText, f)) << kind;
    }
}

TEST(MatchFilterCondition, OddValuesDoNotFail)
{
    const QVariant values[] = {QVariant(), QVariant(QStringList{QStringLiteral("a")}), QVariant(QByteArray("\xFF")),
                               QVariant(std::numeric_limits<double>::quiet_NaN()), QVariant(QUuid())};
    const char* const conditions[] = {"=1", ">1", "a b", "1..2", "in (a)", "zg", "between x and y", "like (",
                                      "(", ")", "in (", "..", "between", " and "};
    // Five values, fourteen conditions and six flag sets give 420 combinations. The results are
    // ignored; the test asks only that parsing and matching get through an empty variant, a list,
    // a byte that is not valid UTF-8, a NaN and a null id.
    for (const QVariant& v : values)
        for (const char* text : conditions)
            for (quint32 flags : {kText, kNumber, kMoney, kDate, CellBit::CheckBox, 0u})
                MatchFilterCondition(v, flags, Parsed(QString::fromLatin1(text), flags));
    SUCCEED();
}

TEST(FilterTextHelpers, ParenthesesAndSplitting)
{
    struct Paren {
        const char* text;
        bool parenthesised;
        const char* stripped;
    };
    // Blanks outside the parentheses are ignored and dropped, those inside are kept: " ( a ) "
    // gives " a ". A text lacking either parenthesis comes back trimmed but otherwise whole.
    const Paren parens[] = {
        {"(a,b)", true, "a,b"}, {" ( a ) ", true, " a "}, {"()", true, ""}, {"(", false, "("}, {")", false, ")"},
        {"(a", false, "(a"},    {"a)", false, "a)"},      {"", false, ""},  {" x ", false, "x"},
    };
    for (const Paren& p : parens) {
        EXPECT_EQ(IsParenthesised(QString::fromLatin1(p.text)), p.parenthesised) << p.text;
        EXPECT_EQ(U(StripParentheses(QString::fromLatin1(p.text))), p.stripped) << p.text;
    }

    struct Split {
        const char* text;
        const char* separator;
        const char* items;
    };
    // Line breaks split the text as well, whatever the separator. Items that are empty or blank
    // are dropped, so "\r\n" leaves no gap between "a" and "b", yet the blanks around a real item
    // stay. An empty separator leaves "x" in one piece.
    const Split splits[] = {
        {"a,b", ",", "a|b"},       {"a, b ,c", ",", "a| b |c"}, {",,a,,", ",", "a"},
        {"a\r\nb\rc\nd", ",", "a|b|c|d"}, {" , ", ",", ""},    {"", ",", ""},
        {"a and b", " and ", "a|b"}, {"x", "", "x"},
    };
    for (const Split& s : splits) {
        // The old entry shows that the list is replaced and not appended to; otherwise "a,b" would
        // give "stale|a|b".
        QStringList items = {QStringLiteral("stale")};
        SplitToStringArray(QString::fromLatin1(s.text), QString::fromLatin1(s.separator), items);
        EXPECT_EQ(Joined(items), s.items) << s.text;
    }
}

}  // namespace
