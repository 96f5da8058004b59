// The arithmetic that money fields accept in place of a plain amount:
// "1200*3+500", "max(300,450)", "(1+2)*3". A small operator-precedence
// interpreter over floating-point numbers, with comparisons (1 for true,
// 0 for false), a logical and "&", and a conditional ":" (left non-zero gives
// the right operand, else 0).
#pragma once

#include <QString>
#include <QStringList>

// The tokenizer: numbers are runs of digits and points, "max(" is one token,
// ">=", "<=" and "<>" are single tokens, every other character is a token by
// itself; blanks are skipped. The text is read in lower case with the end
// marker "#" appended.
class TJExpr {
public:
    explicit TJExpr(const QString& expression);
    // The next token; an empty text, with AtEnd() true, once the text is used up.
    QString NextToken();
    bool AtEnd() const { return atEnd_; }

private:
    QString text_;
    qsizetype pos_ = 0;  // index of the next character
    bool atEnd_ = false;
};

// A stack of texts; Top and Pop of an empty stack give an empty text.
class TJStack {
public:
    void Push(const QString& item) { items_.append(item); }
    QString Top() const { return items_.isEmpty() ? QString() : items_.last(); }
    QString Pop() { return items_.isEmpty() ? QString() : items_.takeLast(); }
    qsizetype Count() const { return items_.size(); }
    bool IsEmpty() const { return items_.isEmpty(); }

private:
    QStringList items_;
};

// Evaluates the expression. `result` is the value computed, as the shortest
// general floating-point text (up to 15 significant digits, '.' as the
// decimal point whatever the locale, so that the text reads back as a number
// and as money; no thousands separators), empty when there is none.
// Answers whether the last operation performed succeeded; false at once for
// a non-numeric operand, a division by zero or an operator without
// operands ("2*-3"). An expression without any operation ("5", "(5)",
// "max(3,7)") gives its value and false. Never throws.
bool EvaluateExpression(const QString& expression, QString& result);
