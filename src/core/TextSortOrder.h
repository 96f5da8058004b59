// The order a header click sorts the texts of a column in: no text first,
// then the texts that read as numbers, by their value, then the others as
// Chinese (the program's language) collates them, case aside. The grid keys
// its sorts by it, and an SQLite book orders a list's own statement by it
// (the collation `TextSortOrder::kCollation` every connection of the book
// has), so that a list read again in the order of a text column comes as a
// header click sorts it.
#pragma once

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

}  // namespace TextSortOrder
