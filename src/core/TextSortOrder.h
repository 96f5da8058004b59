// The order a header click sorts the texts of a column in: no text first,
// then the texts that read as numbers, by their value, then the others as
// Chinese (the program's language) collates them, case aside. The grid keys
// its sorts by it, and an SQLite book orders a list's own statement by it
// (the collation `TextSortOrder::kCollation` every connection of the book
// has), so that a list read again in the order of a text column comes as a
// header click sorts it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QCollator>
#include <QString>
#include <QStringView>

namespace TextSortOrder {

// Texts' ranks, as a sort key ranks values (2, date-times, is no text's).
enum Rank { Empty = 0, Number = 1, Text = 3 };

// The text's rank, and its value when it reads as a number.
Rank RankOf(const QString& text, double& number);
// The collator texts of rank Text are ordered by.
QCollator Collator();
// Below zero, zero or above: `a` before `b`, with it or after it.
int Compare(QStringView a, QStringView b, const QCollator& collator);

// The SQLite collation of the order.
inline constexpr char kCollation[] = "textorder";

// Compare of two texts of printable ASCII characters (' ' to '~') that both
// begin, past spaces, with a letter, answered from the bytes without the
// collator: the collator orders such texts by their characters one after
// another, each by its rank among those characters, the shorter first where
// one begins the other. A data base sorting a column of numbers and codes
// asks this for every comparison. No answer for other texts, nor for a
// collator that does not hold a letter's cases equal.
class TAsciiOrder {
public:
    explicit TAsciiOrder(const QCollator& collator);
    std::optional<int> Compare(std::string_view a, std::string_view b) const;

private:
    std::array<std::uint8_t, 128> rank_{};
    bool usable_ = false;
};

}  // namespace TextSortOrder
