// The statement that gives a split amount back to the pre-received money it
// came from, in the text of the book's engine (SQLite rounds the relative
// update to the money unit). An engine without a text of its own gets none:
// the caller refuses rather than void without giving back.
#pragma once

#include <QString>
#include <QUuid>

#include "core/Currency.h"

class ISqlDataConn;

class TPreReceivedRemainSql {
public:
    // RemainAmount raised by `amount`; false, and no text, for an engine without one.
    static bool GiveBackSql(ISqlDataConn& conn, const QUuid& preReceived, Currency amount, QString& sql);
};
