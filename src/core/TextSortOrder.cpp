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

int Compare(const QString& a, const QString& b, const QCollator& collator)
{
    double x = 0;
    double y = 0;
    const Rank ra = RankOf(a, x);
    const Rank rb = RankOf(b, y);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == Number)
        return x < y ? -1 : (y < x ? 1 : 0);
    if (ra == Text)
        return collator.compare(a, b);
    return 0;
}

}  // namespace TextSortOrder
