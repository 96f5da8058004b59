// The arithmetic of money fields.
#include <gtest/gtest.h>

#include <QLocale>

#include "core/FormatRoutines.h"
#include "grid/ExpressionEvaluator.h"

namespace {

// Results are written with '.' whatever the locale; the cases run under the C
// locale all the same.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

struct Case {
    const char* expression;
    bool ok;
    const char* result;  // nullptr: not checked
};

void Expect(const Case* begin, const Case* end)
{
    const LocaleScope c(QLocale::c());
    for (const Case* c = begin; c != end; ++c) {
        QString result = QStringLiteral("stale");
        EXPECT_EQ(EvaluateExpression(QString::fromUtf8(c->expression), result), c->ok) << c->expression;
        if (c->result) {
            EXPECT_EQ(result.toStdString(), c->result) << c->expression;
        }
    }
}

TEST(EvaluateExpression, Arithmetic)
{
    const Case cases[] = {
        {"1+2*3", true, "7"},
        {"(1+2)*3", true, "9"},
        {"10-4-3", true, "3"},     // from the left
        {"8/2/2", true, "2"},
        {"1200*3+500", true, "4100"},
        {"1/4", true, "0.25"},
        {"10/3", true, "3.33333333333333"},  // 15 significant digits
        {"0.1+0.2", true, "0.3"},
        {"1.5*2", true, "3"},
        {"-5+2", true, "-3"},      // unary minus
        {"-(2+3)", true, "-5"},
        {"0-0", true, "0"},
        {"-0", true, "0"},
        {" 1 + 2 ", true, "3"},    // blanks are ignored
        {"1 2+3", true, "5"},      // "1" stays under the result
        {"((2))*((3))", true, "6"},
        {"100000000*100000000", true, "1e+16"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST(EvaluateExpression, ComparisonsAndConditions)
{
    const Case cases[] = {
        {"5>3", true, "1"},
        {"5<3", true, "0"},
        {"3>=3", true, "1"},
        {"3<=2", true, "0"},
        {"3=3", true, "1"},
        {"3<>3", true, "0"},
        {"5>3&2<1", true, "0"},
        {"5>3&2>1", true, "1"},
        {"1:250", true, "250"},
        {"0:250", true, "0"},
        {"1200>1000:50", true, "50"},   // comparison before the conditional
        {"1+1>1", true, "1"},           // arithmetic before comparisons
        {"2>1>0", true, "1"},           // (2>1)>0
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST(EvaluateExpression, Max)
{
    const Case cases[] = {
        {"max(3,7,5)", false, "7"},  // no two-operand operation ran
        {"max(3,7)+1", true, "8"},
        {"MAX(1,2)", false, "2"},    // read in lower case
        {"max(300,450)", false, "450"},
        {"max(-3,7)", true, "7"},    // the unary minus ran
        // A minus after the first argument takes that argument as its left
        // operand (-3-7), which leaves max( one operand short.
        {"max(-3,-7)", false, nullptr},
        {"max(1+2,3*4,5)", true, "12"},
        {"max(2)", false, "2"},
        {"max(1,max(5,2))*2", true, "10"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST(EvaluateExpression, ValuesWithoutOperations)
{
    const Case cases[] = {
        {"5", false, "5"},
        {"(5)", false, "5"},
        {"12.50", false, "12.50"},  // the operand text itself
        {"", false, ""},
        {"   ", false, ""},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST(EvaluateExpression, FailuresNeverThrow)
{
    const Case cases[] = {
        {"10/0", false, nullptr},
        {"2*-3", false, nullptr},   // the "*" is reduced before the "-" has its operand
        {"1+a", false, nullptr},
        {"a-5", false, nullptr},    // a minus is unary only without a left operand
        {"abs(1)", false, nullptr},
        {"1.2.3+1", false, nullptr},
        {"1+", false, nullptr},
        {"*2", false, nullptr},
        {"(1+2", false, nullptr},
        {"1+2)", false, nullptr},
        {"max(", false, nullptr},
        {"max()", false, nullptr},
        {"max(a,1)", false, nullptr},
        {")(", false, nullptr},
        {"#", false, nullptr},
        {"1#2", false, nullptr},
        {",,,", false, nullptr},
        {"((((((((((", false, nullptr},
        {"e*2", false, nullptr},
        {"99999999999999999999*99999999999999999999*99999999999999999999*99999999999999999999"
         "*99999999999999999999*99999999999999999999*99999999999999999999*99999999999999999999"
         "*99999999999999999999*99999999999999999999*99999999999999999999*99999999999999999999"
         "*99999999999999999999*99999999999999999999*99999999999999999999*99999999999999999999",
         false, nullptr},   // overflows to infinity
        {"中文+1", false, nullptr},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST(EvaluateExpression, ResultReadsBackUnderAnyLocale)
{
    // A ',' locale once gave "2,5", which neither the evaluator nor a money
    // field could read again.
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* expression;
        const char* result;
        qint64 raw;  // the result read back as money, in ten-thousandths
    } cases[] = {
        {"5/2", "2.5", 25000},
        {"1/4", "0.25", 2500},
        {"0.5+1", "1.5", 15000},
        {"12345*100", "1234500", 12345000000},  // no thousands separators
    };
    for (const auto& c : cases) {
        QString result;
        EXPECT_TRUE(EvaluateExpression(QString::fromLatin1(c.expression), result)) << c.expression;
        EXPECT_EQ(result.toStdString(), c.result) << c.expression;
        QString again;
        EXPECT_FALSE(EvaluateExpression(result, again)) << c.expression;  // a plain operand
        EXPECT_EQ(again, result) << c.expression;
        EXPECT_TRUE(EvaluateExpression(result + QStringLiteral("*2"), again)) << c.expression;
        Currency amount;
        ASSERT_TRUE(TryTextToCurrency(result, amount)) << c.expression;
        EXPECT_EQ(amount.Raw(), c.raw) << c.expression;
    }
}

TEST(Tokenizer, Tokens)
{
    struct TokenCase {
        const char* expression;
        const char* tokens;  // joined with '|'
    };
    const TokenCase cases[] = {
        {"12.5+3", "12.5|+|3|#"},
        {"a>=b<>c<=d", "a|>=|b|<>|c|<=|d|#"},
        {"MAX(1,2)", "max(|1|,|2|)|#"},
        {" 1 +\t2 ", "1|+|2|#"},
        {"-5", "-|5|#"},
        {"5-3", "5|-|3|#"},
        {"=>", "=|>|#"},
        {"ab", "a|b|#"},
        {"", "#"},
    };
    for (const TokenCase& c : cases) {
        TJExpr expr(QString::fromLatin1(c.expression));
        QStringList tokens;
        for (QString t = expr.NextToken(); !expr.AtEnd(); t = expr.NextToken())
            tokens << t;
        EXPECT_EQ(tokens.join(QLatin1Char('|')).toStdString(), c.tokens) << c.expression;
        EXPECT_TRUE(expr.NextToken().isEmpty());
    }
}

TEST(Tokenizer, Stack)
{
    TJStack s;
    EXPECT_TRUE(s.Top().isEmpty());
    EXPECT_TRUE(s.Pop().isEmpty());
    s.Push(QStringLiteral("a"));
    s.Push(QStringLiteral("b"));
    EXPECT_EQ(s.Top(), QStringLiteral("b"));
    EXPECT_EQ(s.Pop(), QStringLiteral("b"));
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Pop(), QStringLiteral("a"));
    EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
