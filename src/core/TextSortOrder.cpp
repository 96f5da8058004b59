#include "core/TextSortOrder.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7e;

bool Printable(unsigned char c)
{
    return c >= kFirstPrintable && c <= kLastPrintable;
}

bool AsciiLetter(unsigned char c)
{
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// Whether every byte is printable ASCII and the first past the spaces a
// letter (the text is of rank Text, as RankInPlace ranks it).
bool LetterLedAscii(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size() || !AsciiLetter(static_cast<unsigned char>(text[i])))
        return false;
    return std::all_of(text.begin() + qsizetype(i), text.end(), [](char c) { return Printable(static_cast<unsigned char>(c)); });
}

}  // namespace

TAsciiOrder::TAsciiOrder(const QCollator& collator)
{
    std::vector<char16_t> chars;
    for (unsigned c = kFirstPrintable; c <= kLastPrintable; ++c)
        chars.push_back(char16_t(c));
    auto compare = [&](char16_t a, char16_t b) { return collator.compare(QStringView(&a, 1), QStringView(&b, 1)); };
    std::stable_sort(chars.begin(), chars.end(), [&](char16_t a, char16_t b) { return compare(a, b) < 0; });
    // Equal characters share a rank. Only a letter's two cases may be
    // equal, and no character may be nothing to the collator: otherwise the
    // texts' order is not their characters' one by one.
    usable_ = true;
    int rank = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char16_t c = chars[i];
        if (i > 0 && compare(chars[i - 1], c) == 0) {
            usable_ = usable_ && AsciiLetter(static_cast<unsigned char>(c)) && (chars[i - 1] | 0x20) == (c | 0x20);
        } else {
            ++rank;
        }
        rank_[c] = std::uint8_t(rank);
        usable_ = usable_ && collator.compare(QStringView(&c, 1), QStringView()) > 0;
    }
    for (unsigned char c = 'a'; c <= 'z'; ++c)
        usable_ = usable_ && rank_[c] == rank_[c - 0x20];
}

std::optional<int> TAsciiOrder::Compare(std::string_view a, std::string_view b) const
{
    if (!usable_ || !LetterLedAscii(a) || !LetterLedAscii(b))
        return std::nullopt;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const std::uint8_t x = rank_[static_cast<unsigned char>(a[i])], y = rank_[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace TextSortOrder
