// The two statements that move what is left of a prepayment to a provider,
// each in the text of the book's engine: the split of a payment lowers the
// remainder (only while the prepayment is live and what is left still covers
// the payment) and appends a note to the comments; voiding such a payment
// gives the amount back with a note. Both mark the prepayment changed.
// Notes are appended whole to whatever the comments hold (none included).
// An engine without a text of its own gets none: the caller refuses then,
// rather than running nothing and calling it done.
#pragma once

#include <QString>
#include <QUuid>

#include "core/Currency.h"

class ISqlDataConn;

class TPrepaidRemainSql {
public:
    // The text of the engine kind (kDbKindAccess, kDbKindSqlServer,
    // kDbKindSqlite); false, and no text, for any other kind or an empty text.
    static bool Pick(int dbKind, const QString& accessText, const QString& sqlServerText, const QString& sqliteText,
                     QString& text);
    // RemainAmount lowered by `amount` where it is at least `amount` and the
    // prepayment is posted or rechecked: the statement changes one row, or
    // none when it does not cover it or is no longer live.
    static bool DecrementSql(ISqlDataConn& conn, const QUuid& prepaid, Currency amount, const QString& note,
                             QString& sql);
    // RemainAmount raised by `amount`.
    static bool GiveBackSql(ISqlDataConn& conn, const QUuid& prepaid, Currency amount, const QString& note,
                            QString& sql);
    // The same with the prepayment and the amount as expressions of the
    // statement (what a stored payment names and paid).
    static bool GiveBackSqlOf(ISqlDataConn& conn, const QString& prepaid, const QString& amount, const QString& note,
                              QString& sql);
};
