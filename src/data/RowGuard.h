// Reading a document's own statements well enough to guard them: the update
// of one row by its key, and the names a select of one row reads. A text
// that is not plainly of that form is not recognised (the caller then does
// what it did without the guard); nothing here ever changes what a statement
// writes, only which row it may write.
#pragma once

#include <QString>
#include <QList>
#include <QStringView>

#include <initializer_list>

// `update` with `guard` (" and <condition>...") added to its condition when
// it is one statement "update <table> set ... where <key>=<keyLiteral>" (an
// optional ';' after it; any letter case and blanks): the same statement,
// which now writes the row only while the guard holds. Empty when the text is
// anything else: another table or key, more statements, a comment, a FROM,
// a condition of more than the key. `alsoSet` ("<column>=<value>"), when
// given, is set after what the update sets (of a column set twice the last
// setting holds).
//
// With `time`, when the update sets every column to a literal (a quoted
// text, N'…', a number, NULL) but `time->Column`, which it sets once to
// `time->Clock` (such as "getdate()"), the guarded update sets that column
// to `time->Time` last, and `time->Set` tells so: the row it writes then
// holds what its text says, to the last column.
struct TRowTime {
    QStringView Column;
    QStringView Clock;
    QString Time;      // the literal
    bool Set = false;  // answered
};
QString GuardOwnRowUpdate(const QString& update, const QString& table, const QString& key, const QString& keyLiteral,
                          const QString& guard, QStringView alsoSet = {}, TRowTime* time = nullptr);

// The names a select reads ("select <a>,<b>,... from ..."), as views into
// `select`: each a plain name, or none when the field list holds anything
// else (an expression, an alias, a star).
QList<QStringView> SelectedNames(const QString& select);

// Which of `wanted` the select reads: bit i set when SelectedNames(select)
// holds wanted[i] (in any letter case). The field list of the last select read on this
// thread is remembered, so that the selects of one kind, which differ only
// after their FROM, are read once.
unsigned SelectedNamesHeld(const QString& select, std::initializer_list<QStringView> wanted);
// The place of each of `wanted` among SelectedNames(select) (in any letter
// case), -1 for one it does not read, into `places` (as many as `wanted`).
void SelectedNamePlaces(const QString& select, std::initializer_list<QStringView> wanted, int* places);

