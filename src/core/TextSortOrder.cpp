#include "core/TextSortOrder.h"

#include <cmath>

#include <QLocale>

#include "core/FormatRoutines.h"

namespace TextSortOrder {

Rank RankOf(const QString& text, double& number)
{
    if (text.isEmpty())
        return Empty;
    if (TryTextToFloat(text, number) && std::isfinite(number))
        return Number;
    return Text;
}

QCollator Collator()
{
    // The program's language, not the machine's: a collator of the C locale
    // keys its sorts by bytes, case and all, while it compares case aside.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    return collator;
}

namespace {

// RankOf of a text seen in place: a text whose first character past its
// spaces is a letter is no number (TryTextToFloat's own first test), and
// is ranked without a copy; a data base sorting a column of names or
// codes asks this for every comparison.
Rank RankInPlace(QStringView text, double& number)
{
    if (text.isEmpty())
        return Empty;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (c.isLetter())
            return Text;
        break;
    }
    return RankOf(text.toString(), number);
}

}  // namespace

int Compare(QStringView a, QStringView b, const QCollator& collator)
{
    double x = 0;
    double y = 0;
    const Rank ra = RankInPlace(a, x);
    const Rank rb = RankInPlace(b, y);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == Number)
        return x < y ? -1 : (y < x ? 1 : 0);
    if (ra == Text)
        return collator.compare(a, b);
    return 0;
}

}  // namespace TextSortOrder
