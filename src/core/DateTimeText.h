// Date-times as the books store them ("yyyy-MM-dd hh:mm:ss.zzz") and as the
// program writes them into SQL, exports and cells, read and written digit by
// digit: Qt's general parser and formatter cost more than everything else a
// list row needs. The values are the ones Qt gives: a text becomes the local
// QDateTime(QDate, QTime) of its parts, and a local date-time is written from
// its own date and time.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// The forms DateTimeText writes.
enum class TDateTimeForm {
    Date,       // "yyyy-MM-dd"
    Seconds,    // "yyyy-MM-dd hh:mm:ss"
    Stored,     // "yyyy-MM-dd hh:mm:ss.zzz", the form of the books
    IsoStored,  // "yyyy-MM-ddThh:mm:ss.zzz"
};

// The text of `value` in `form`, as QDateTime::toString with that format
// gives it; "" for an invalid date-time.
QString DateTimeText(const QDateTime& value, TDateTimeForm form = TDateTimeForm::Stored);
// Appends DateTimeText(value, form) to `out` for a valid date-time of the
// years 1 to 9999 and answers true; false, appending nothing, otherwise.
bool AppendDateTimeText(QString& out, const QDateTime& value, TDateTimeForm form);
// "yyyy-MM-dd"; "" for an invalid date.
QString DateText(const QDate& value);
// Appends DateText(value) for a valid date of the years 1 to 9999 and
// answers true; false, appending nothing, otherwise.
bool AppendDateText(QString& out, const QDate& value);
// "yyyy-MM-dd" at midnight, else "yyyy-MM-dd hh:mm:ss": a date-time shown as
// a plain value (cells, CSV, comparisons of texts).
QString PlainDateTimeText(const QDateTime& value);
// The same appended to `out`, as AppendDateTimeText.
bool AppendPlainDateTimeText(QString& out, const QDateTime& value);

// The local date-time of a wall date and time, as QDateTime(date, time)
// gives it, from the instant through one conversion of the C library instead
// of mktime()'s search. A wall time the clocks repeat reads as its first
// occurrence (mktime() answers by the value it converted before); one they
// skip is left to QDateTime (Qt makes it invalid).
QDateTime LocalDateTime(const QDate& date, const QTime& time);

// The instant of a date-time in milliseconds since 1970 UTC, as
// toMSecsSinceEpoch() answers it; a local date-time on a day whose offset
// does not change needs no mktime() (sorts read one per row).
qint64 EpochMs(const QDateTime& value);

// A stored text read exactly: "yyyy-MM-dd", "yyyy-MM-dd hh:mm",
// "yyyy-MM-dd hh:mm:ss" or "yyyy-MM-dd hh:mm:ss.z" with one to three decimals
// ('T' may stand for the blank). False, with `out` unchanged, for anything
// else and for a date or time that does not exist. The date-time is
// LocalDateTime(date, time).
bool TryStoredDateTime(QStringView text, QDateTime& out);
bool TryStoredDateTime(QLatin1StringView text, QDateTime& out);

// A date-time text from a book or a user: the stored forms, else any form
// TryTextToDateTime reads; an invalid date-time otherwise.
QDateTime StoredTextToDateTime(QStringView text);
// The same for the UTF-8 bytes a data base gives.
QDateTime StoredTextToDateTime(const char* utf8, qsizetype size);
