/*
 * Turns the text typed into a filter into a condition and tests cell values against such
 * conditions. ParseFilterCondition looks for an operator at the start, then for "..", and
 * otherwise picks a kind from the cell flags; it stores the operands as texts. Match converts the
 * texts of comparisons and ranges to typed values only when a value is tested, by the flags passed
 * with it. List kinds work on the pieces cut by SplitToStringArray, and the "like" kinds search
 * the value's text and, except for FilterUnlike, its pinyin initials.
 */
#include "grid/FilterCondition.h"

#include <QRegularExpression>

#include "core/FormatRoutines.h"
#include "core/Pinyin.h"
#include "grid/GridLog.h"

namespace {

// Occurs in the haystack; an empty needle is never found.
bool Occurs(const QString& needle, const QString& haystack)
{
    return !needle.isEmpty() && haystack.contains(needle, Qt::CaseSensitive);
}

// The operand occurs in the value's text or, when it is made of pinyin
// initials only, in the text's initials (computed once per value).
class ContainsTest {
public:
    // Made anew for each value tested, so the cached initials belong to one text only.
    explicit ContainsTest(const QString& valueText) : text_(valueText) {}

    bool InText(const QString& operand) const { return Occurs(operand, text_); }
    bool InTextOrInitials(const QString& operand)
    {
        // The plain text is tried first, so the initials are worked out only when it does not
        // contain the operand.
        if (InText(operand))
            return true;
        if (operand.isEmpty() || !IsPinyinInitialText(operand))
            return false;
        // A flag of its own is needed because the initials may come out empty, which would
        // otherwise look like not computed.
        if (!initialsDone_) {
            initials_ = PinyinInitialsOf(text_);
            initialsDone_ = true;
        }
        return Occurs(operand, initials_);
    }

private:
    QString text_;
    QString initials_;
    bool initialsDone_ = false;
};

// Text keeps the operand as typed, with its parentheses; only List is cut from the stripped text.
// "in 1,2" and "in (1,2)" therefore give the same list.
void SetList(const QString& rest, quint8 kind, TCellsetFilterData& c)
{
    c.Kind = kind;
    c.Text = rest;
    c.List = SplitToStringArray(StripParentheses(rest), QStringLiteral(","));
}

// Lower or equal under the variant comparison.
bool NotAbove(const QVariant& a, const QVariant& b)
{
    const int r = CompareVariants(a, b);
    return r == VariantEqual || r == VariantLess;
}

bool Match(const QVariant& value, quint32 flags, const TCellsetFilterData& c)
{
    switch (c.Kind) {
    case FilterEqual:
    case FilterGreater:
    case FilterLess:
    case FilterGreaterEqual:
    case FilterLessEqual:
    case FilterNotEqual: {
        // The same text can be compared as a different type from cell to cell, since the flags
        // choose the conversion. With TextOperands off, Value is used as it is.
        const QVariant operand = c.TextOperands ? TextToTypedValue(c.Text, flags) : c.Value;
        const int r = CompareVariants(value, operand);
        switch (c.Kind) {
        case FilterEqual:
            return r == VariantEqual;
        case FilterGreater:
            return r == VariantGreater;
        case FilterLess:
            return r == VariantLess;
        case FilterGreaterEqual:
            return r == VariantEqual || r == VariantGreater;
        case FilterLessEqual:
            return r == VariantEqual || r == VariantLess;
        default:
            // Whatever is not VariantEqual counts as different, while the ordering kinds above
            // accept only the outcomes they name.
            return r != VariantEqual;
        }
    }
    case FilterLike: {
        ContainsTest test(VariantToText(value));
        return test.InTextOrInitials(c.Text);
    }
    case FilterUnlike:
        // Only the text itself is searched here, not the initials. An empty operand is not found,
        // so it lets each value through.
        return !Occurs(c.Text, VariantToText(value));
    case FilterIn:
    case FilterNotIn: {
        // An empty list matches nothing for either kind: "not in ()" does not let all values
        // through.
        if (c.List.isEmpty())
            return false;
        bool found = false;
        for (const QString& item : c.List) {
            // The item is handed over as text, without the conversion by flags that the
            // comparisons and ranges use.
            if (CompareVariants(value, item) == VariantEqual) {
                found = true;
                break;
            }
        }
        return c.Kind == FilterIn ? found : !found;
    }
    case FilterLikeAny:
    case FilterLikeNone: {
        if (c.List.isEmpty())
            return false;
        // One test object serves the whole list, so the initials are computed at most once however
        // many items need them.
        ContainsTest test(VariantToText(value));
        bool found = false;
        for (const QString& item : c.List) {
            if (test.InTextOrInitials(item)) {
                found = true;
                break;
            }
        }
        return c.Kind == FilterLikeAny ? found : !found;
    }
    case FilterBetween:
    case FilterNotBetween: {
        const QVariant low = c.TextOperands ? TextToTypedValue(c.LowText, flags) : c.LowValue;
        const QVariant high = c.TextOperands ? TextToTypedValue(c.HighText, flags) : c.HighValue;
        // Both bounds belong to the range. With swapped bounds, as in "20..10", the value 15 fails
        // the first test and is outside.
        const bool inside = NotAbove(low, value) && NotAbove(value, high);
        return c.Kind == FilterBetween ? inside : !inside;
    }
    default:
        return false;
    }
}

}  // namespace

// Looks only at the first and last characters, so "(a) b (c)" counts as well.
bool IsParenthesised(const QString& text)
{
    const QString t = text.trimmed();
    return t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
}

// Removes one pair only: "((a))" gives "(a)", and "()" gives an empty text.
QString StripParentheses(const QString& text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
        return t.mid(1, t.size() - 2);
    return t;
}

// Line breaks separate items too, whatever the separator is. Blank pieces are dropped, but the
// others keep their blanks: "a,, b" gives "a" and " b". The text must not be an element of items,
// which is cleared before the text is read.
void SplitToStringArray(const QString& text, const QString& separator, QStringList& items)
{
    items.clear();
    QString t = text;
    if (!separator.isEmpty())
        t.replace(separator, QStringLiteral("\n"));
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : t.split(lineBreak))
        if (!line.trimmed().isEmpty())
            items.append(line);
}

QStringList SplitToStringArray(const QString& text, const QString& separator)
{
    QStringList items;
    SplitToStringArray(text, separator, items);
    return items;
}

// Sets only the fields that the chosen kind needs; the others keep what they held, and Match does
// not read them for that kind.
void ParseFilterCondition(const QString& text, quint32 flags, TCellsetFilterData& condition)
{
    TCellsetFilterData& c = condition;
    c.TextOperands = true;
    const QString typed = text.trimmed();
    // Used to find the operators in any letter case; the operands are cut from the typed text and
    // keep theirs.
    const QString lower = typed.toLower();

    struct Prefix {
        const char* text;
        int kind;
    };
    // The first match wins, so a longer operator has to stand before one that begins it: "<=" and
    // "<>" before "<", "inlike" before "in". No blank is needed after a word, so "in(1,2)" works.
    static const Prefix prefixes[] = {
        {"=>", FilterGreaterEqual}, {">=", FilterGreaterEqual}, {"<=", FilterLessEqual},
        {"=<", FilterLessEqual},    {"=", FilterEqual},         {"<>", FilterNotEqual},
        {">", FilterGreater},       {"<", FilterLess},          {"inlike", FilterLikeAny},
        {"in", FilterIn},           {"not in", FilterNotIn},    {"notin", FilterNotIn},
        {"like", FilterLike},       {"unlike", FilterUnlike},   {"between", FilterBetween},
    };
    for (const Prefix& p : prefixes) {
        const QLatin1String prefix(p.text);
        if (!lower.startsWith(prefix))
            continue;
        const QString rest = typed.mid(prefix.size()).trimmed();
        switch (p.kind) {
        case FilterLikeAny:
        case FilterIn:
        case FilterNotIn:
            SetList(rest, static_cast<quint8>(p.kind), c);
            return;
        case FilterLike:
        case FilterUnlike:
            // A list in parentheses turns "like" into any of the items and "unlike" into none of
            // them.
            if (IsParenthesised(rest)) {
                SetList(rest, p.kind == FilterLike ? FilterLikeAny : FilterLikeNone, c);
            } else {
                c.Kind = static_cast<quint8>(p.kind);
                c.Text = rest;
            }
            return;
        case FilterBetween: {
            // The low bound runs from the ninth character to the first " and ".
            // Without " and " the low bound is empty and the high bound is
            // the text from its fifth character: it then matches nothing
            // sensible, which the user sees as an odd result.
            c.Kind = FilterBetween;
            const qsizetype and_ = lower.indexOf(QLatin1String(" and "));
            if (and_ < 0) {
                c.LowText.clear();
                c.HighText = typed.mid(4).trimmed();
            } else {
                // In "between 10 and 20" the " and " is found at 10 and from is 8, so the low
                // bound is the two characters "10" and the high bound starts at 15. In "between
                // and 5" it is found at 7, before from; the check keeps a negative length away
                // from mid, which would take the whole rest.
                const qsizetype from = prefix.size() + 1;
                c.LowText = and_ > from ? typed.mid(from, and_ - from).trimmed() : QString();
                c.HighText = typed.mid(and_ + 5).trimmed();
            }
            return;
        }
        default:
            c.Kind = static_cast<quint8>(p.kind);
            c.Text = rest;
            return;
        }
    }

    // Reached only without a leading operator: "10..20" is a range, but "=a..b" compares with the
    // text "a..b".
    const qsizetype dots = typed.indexOf(QLatin1String(".."));
    if (dots >= 0) {
        c.Kind = FilterBetween;
        c.LowText = typed.left(dots).trimmed();
        c.HighText = typed.mid(dots + 2).trimmed();
        return;
    }
    c.Text = typed;
    const bool numeric = flags & (CellBit::Number | CellBit::Money);
    // For a number or money cell "100 200" means equal to either, for other cells "ab cd" means
    // containing either. Repeated blanks add no empty items.
    if (typed.contains(QLatin1Char(' '))) {
        c.Kind = numeric ? FilterIn : FilterLikeAny;
        c.List = SplitToStringArray(typed, QStringLiteral(" "));
    } else {
        c.Kind = numeric ? FilterEqual : FilterLike;
    }
}

// The flags have to be those of the cell the value comes from, because they decide how the operand
// texts are read.
bool MatchFilterCondition(const QVariant& value, quint32 flags, const TCellsetFilterData& condition)
{
    return Guarded(lcGrid(), false, [&] {
        return Match(value, flags, condition);
    });
}
