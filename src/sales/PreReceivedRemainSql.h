// The statements that move what is left of pre-received money (RemainAmount
// of V_PreReceived), each in the text of the book's engine (SQLite rounds
// the relative update to the money unit): a split lowers it, only while the
// pre-received money is posted or rechecked and what is left still covers
// the amount; voiding a document made from it gives the amount back and
// marks the row changed; what it gives back is read from the stored
// document. An engine without a text of its own gets none: the
// caller refuses rather than void without giving back.
#pragma once

#include <QString>
#include <QUuid>

#include "core/Currency.h"

class ISqlDataConn;

class TPreReceivedRemainSql {
public:
    // RemainAmount lowered by `amount` where it is at least `amount`: the
    // statement changes one row, or none when it does not cover it.
    static QString DecrementSql(ISqlDataConn& conn, const QUuid& preReceived, Currency amount);
    // RemainAmount of the pre-received money the stored `document` of `view`
    // was split from raised by the document's stored amount; false, and no
    // text, for an engine without one.
    static bool GiveBackSql(ISqlDataConn& conn, const QString& view, const QUuid& document, QString& sql);
};
