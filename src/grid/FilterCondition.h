// Filter conditions on one column of a cell set: the condition record, the
// parser of a typed condition text and the matcher of one cell value.
//
// A condition text is an operator and its operand ("=100", ">=100",
// "<>abc", "like 中", "unlike x", "in (a,b)", "not in (a,b)", "inlike (x,y)",
// "between 1 and 9") or, without an operator, "100..200" (between), a list
// of words separated by blanks (any of them), or one word ("contains" for
// text columns, "equals" for number and money columns). "Contains" also
// finds pinyin initials: "zg" finds "中国银行".
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Operator kinds of a filter condition.
enum FilterKind : quint8 {
    FilterEqual = 0,         // =
    FilterGreater = 1,       // >
    FilterLess = 2,          // <
    FilterGreaterEqual = 3,  // >=
    FilterLessEqual = 4,     // <=
    FilterNotEqual = 5,      // <>
    FilterLike = 6,          // the operand occurs in the value's text or initials
    FilterUnlike = 7,        // the operand does not occur in the value's text
    FilterIn = 8,            // some list item equals the value
    FilterNotIn = 9,         // no list item equals the value
    FilterLikeAny = 10,      // some list item occurs in the text or initials
    FilterLikeNone = 11,     // no list item occurs in the text nor initials
    FilterBetween = 12,      // low <= value <= high
    FilterNotBetween = 13,   // not (low <= value <= high)
};

// One condition on one column. Copied by value.
struct TCellsetFilterData {
    int Column = 0;          // visible column index in the cell set
    quint8 Kind = FilterEqual;
    // True: the operands are the texts (Text, LowText, HighText), converted
    // per row by the flags of the cell being tested. False: the typed
    // operands (Value, LowValue, HighValue) are used as they are.
    bool TextOperands = false;
    QVariant DisplayValue;   // the cell's display value, kept for menus; not matched
    QVariant Value;          // typed operand of kinds 0 to 5
    QString Text;            // text operand of kinds 0 to 7
    quint32 Flags = 0;       // cell flags of the column
    QStringList List;        // operands of kinds 8 to 11
    QString LowText;
    QString HighText;        // bounds of kinds 12 and 13 as texts
    QVariant LowValue;
    QVariant HighValue;      // bounds of kinds 12 and 13 as typed values
};

// Parses a condition text for a column with the given cell flags into
// `condition`, whose Column is set already. Sets TextOperands, Kind and the
// operands the kind uses; other fields keep their contents. Never fails:
// every text gives some condition.
void ParseFilterCondition(const QString& text, quint32 flags, TCellsetFilterData& condition);

// True when the value of one cell, with that cell's flags, satisfies the
// condition. Never throws; a value that cannot be matched gives false.
bool MatchFilterCondition(const QVariant& value, quint32 flags, const TCellsetFilterData& condition);

// After trimming, the text begins with "(" and ends with ")".
bool IsParenthesised(const QString& text);
// The trimmed text, without its enclosing "(" and ")" when it has them.
QString StripParentheses(const QString& text);
// Splits at every occurrence of the separator and at line breaks (CR, LF,
// CRLF); parts that are blank after trimming are dropped, the others are kept
// as they are, surrounding blanks included.
void SplitToStringArray(const QString& text, const QString& separator, QStringList& items);
QStringList SplitToStringArray(const QString& text, const QString& separator);
