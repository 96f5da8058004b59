/*
 * Evaluates a typed arithmetic expression by operator precedence. TJExpr cuts the text into
 * tokens, and Evaluate keeps one stack of operators and one of operands, both as texts; the
 * precedence table decides at each operator whether to push it, reduce the one on top or close a
 * bracket. Apply does a single reduction and gives its value back as text, which the next step
 * parses again. The marker "#" lies at the bottom of the operator stack and at the end of the
 * text, and the loop ends when the two meet.
 */
#include "grid/ExpressionEvaluator.h"

#include <cmath>


#include "core/FormatRoutines.h"
#include "grid/GridLog.h"

namespace {

// The operators, in the order of the precedence table's rows and columns.
const QStringList& Operators()
{
    // The position of an operator is its row and column in kPrecedence, so a new one needs both at
    // the same index there. Its spelling has to be the token NextToken gives.
    static const QStringList ops = {
        QStringLiteral("+"),  QStringLiteral("-"),  QStringLiteral("*"), QStringLiteral("/"),
        QStringLiteral("("),  QStringLiteral(")"),  QStringLiteral("#"), QStringLiteral(">"),
        QStringLiteral("<"),  QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("="),
        QStringLiteral("<>"), QStringLiteral("&"),  QStringLiteral(":"), QStringLiteral(","),
        QStringLiteral("max("),
    };
    return ops;
}

// Row: the operator on top of the stack; column: the incoming operator.
// '<' push the incoming one, '>' reduce the top one, '=' a matching pair.
constexpr const char* kPrecedence[17] = {
    //  + - * / ( ) # > < >=<= =<> & : , max(
    ">><<<>>>>>>>>>>><",  // +
    ">><<<>>>>>>>>>>><",  // -
    ">>>><>>>>>>>>>>><",  // *
    ">>>><>>>>>>>>>>><",  // /
    "<<<<<=><<<<<<<<<<",  // (
    ">>>>=>>>>>>>>>>>=",  // )
    "<<<<<<<<<<<<<<<<<",  // #
    "<<<<<>>>>>>>>>>><",  // >
    "<<<<<>>>>>>>>>>><",  // <
    "<<<<<>>>>>>>>>>><",  // >=
    "<<<<<>>>>>>>>>>><",  // <=
    "<<<<<>>>>>>>>>>><",  // =
    "<<<<<>>>>>>>>>>><",  // <>
    "<<<<<>><<<<<<>>><",  // &
    "<<<<<>><<<<<<<>><",  // :
    "<<<<<=><<<<<<<<<<",  // ,
    "<<<<<=><<<<<<<<<<",  // max(
};

// Answers -1 for a token that is no operator; Evaluate takes such an incoming token as an operand.
int OperatorIndex(const QString& token)
{
    return static_cast<int>(Operators().indexOf(token));
}

// A comma is no part of a number: "1,200" gives the tokens 1, "," and 200.
bool IsDigitOrPoint(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

// Fifteen digits drop the binary rounding noise of a step: 0.1+0.2 becomes the text 0.3, so
// "0.1+0.2=0.3" gives 1.
QString FormatNumber(double v)
{
    if (v == 0)
        v = 0;  // no "-0"
    // Always '.', whatever the locale: the result is read back as an
    // operand and as money, both of which take '.' as the decimal point.
    return QString::number(v, 'g', 15);
}

// Applies a two-operand operator (or the unary minus when the left operand
// is empty); false when it cannot.
bool Apply(const QString& op, const QString& left, const QString& right, QString& out)
{
    double x = 0;
    double y = 0;
    // Parsed on its own, before the left operand, because the unary minus below needs it when the
    // left one is empty.
    const bool rightNumber = TryTextToFloat(right, y);
    if (TryTextToFloat(left, x) && rightNumber) {
        double r = 0;
        if (op == QLatin1String("+"))
            r = x + y;
        else if (op == QLatin1String("-"))
            r = x - y;
        else if (op == QLatin1String("*"))
            r = x * y;
        else if (op == QLatin1String("/")) {
            if (y == 0)
                return false;
            r = x / y;
        } else if (op == QLatin1String(">"))
            r = x > y;
        else if (op == QLatin1String("<"))
            r = x < y;
        else if (op == QLatin1String(">="))
            r = x >= y;
        else if (op == QLatin1String("<="))
            r = x <= y;
        else if (op == QLatin1String("="))
            r = x == y;
        else if (op == QLatin1String("<>"))
            r = x != y;
        else if (op == QLatin1String("&"))
            r = (x != 0 && y != 0) ? 1 : 0;
        else if (op == QLatin1String(":"))
            r = x != 0 ? y : 0;
        else
            return false;
        // An overflow to infinity counts as a failure and is not written as an operand.
        if (!std::isfinite(r))
            return false;
        out = FormatNumber(r);
        return true;
    }
    // In "-5+8" the arriving "+" reduces the minus while 5 is the only operand: the left one comes
    // empty from the empty stack, and -5 goes back as the left operand of "+".
    if (left.isEmpty() && rightNumber && op == QLatin1String("-")) {
        out = FormatNumber(-y);
        return true;
    }
    return false;
}

bool Evaluate(const QString& expression, QString& result)
{
    TJExpr expr(expression);
    TJStack operators;
    TJStack operands;
    bool ok = false;
    operators.Push(QStringLiteral("#"));
    QString token = expr.NextToken();
    while (!(token == QLatin1String("#") && operators.Top() == QLatin1String("#")) && !expr.AtEnd()) {
        const int incoming = OperatorIndex(token);
        if (incoming < 0) {
            operands.Push(token);
            token = expr.NextToken();
            continue;
        }
        const int top = OperatorIndex(operators.Top());
        // This happens with "1,2)": the comma loop below takes "#" off the stack while looking for
        // the opening bracket.
        if (top < 0) {  // the stack lost its bottom: nothing sensible follows
            ok = false;
            break;
        }
        // In "1+2*3" the "*" finds "+" on top and is pushed; "#" then reduces 2*3 to 6 and 1+6 to
        // 7. A reduction does not fetch a new token, so the same one meets the next operator down.
        const char relation = kPrecedence[top][incoming];
        if (relation == '<') {
            operators.Push(token);
            token = expr.NextToken();
        } else if (relation == '=') {
            QString popped = operators.Pop();
            if (popped != QLatin1String("(")) {
                // The commas still on the stack count the arguments: two commas above "max(" mean
                // three operands to pop.
                int n = 1;
                while (popped == QLatin1String(",")) {
                    ++n;
                    popped = operators.Pop();
                }
                if (popped == QLatin1String("max(")) {
                    double best = 0;
                    bool numbers = true;
                    for (int i = 0; i < n && numbers; ++i) {
                        double v = 0;
                        numbers = TryTextToFloat(operands.Pop(), v);
                        // The first argument is taken whatever its sign; starting from 0 alone,
                        // "max(1-6,0-2)" would give 0 and not -2.
                        if (i == 0 || v > best)
                            best = v;
                    }
                    // ok may still be true from an operation inside an argument, so it is reset
                    // here.
                    if (!numbers) {  // an argument that is no number
                        ok = false;
                        break;
                    }
                    operands.Push(FormatNumber(best));
                }
            }
            token = expr.NextToken();
        } else {
            const QString op = operators.Pop();
            // The right operand was pushed last and comes off first; the order matters for "-",
            // "/", ":" and the comparisons.
            const QString right = operands.Pop();
            const QString left = operands.Pop();
            QString value;
            ok = Apply(op, left, right, value);
            if (!ok)
                break;
            operands.Push(value);
        }
    }
    result = operands.Top();
    return ok;
}

}  // namespace

// Lower case lets "MAX(" match the operator's spelling.
TJExpr::TJExpr(const QString& expression) : text_(expression.toLower() + QLatin1Char('#')) {}

QString TJExpr::NextToken()
{
    if (pos_ >= text_.size()) {
        atEnd_ = true;
        return QString();
    }
    static const QString maxToken = QStringLiteral("max(");
    const auto piece = [](QChar c) { return c.isSpace() ? QString() : QString(c); };
    QString token = piece(text_[pos_++]);
    while (pos_ < text_.size()) {
        const QChar next = text_[pos_];
        // A blank adds nothing to the joined text, so "max (" still reads as "max(", while "> ="
        // stays two tokens.
        const QString joined = token + piece(next);
        bool joins = token.isEmpty();
        if (!joins && joined.indexOf(QLatin1Char('-'), 1) < 0) {
            joins = (IsDigitOrPoint(token.back()) && IsDigitOrPoint(next)) || joined == QLatin1String(">=")
                    || joined == QLatin1String("<=") || joined == QLatin1String("<>") || maxToken.contains(joined);
        }
        if (!joins)
            break;
        token = joined;
        ++pos_;
    }
    return token;
}

bool EvaluateExpression(const QString& expression, QString& result)
{
    try {
        return Evaluate(expression, result);
    } catch (...) {
        // The result is cleared as well, so that the caller's former text does not pass for a
        // value.
        LogCaughtException(lcGrid());
        result.clear();
        return false;
    }
}
