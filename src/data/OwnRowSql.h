// What every document's own row statements share, spelled once: the select
// of the row by its IID, and the void's update of the row's status (with the
// work-flow links that made the document, unless its kind keeps them). A
// kind declares how its void differs (TDocumentVoid); what its void writes
// besides goes after the common statement, never instead of it.
#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

class ISqlDataConn;

// How a kind's void differs from the common one.
struct TDocumentVoid {
    // Added to the update's condition (" and RemainAmount=TotalAmount": only
    // while nothing was split off the document); empty: the IID alone.
    QString Condition;
    // Whether the void deletes the work-flow links whose destination is the
    // document, with their replies.
    bool ClearsLinks = true;

    bool operator==(const TDocumentVoid&) const = default;
};

// "select <fields> From <view> where IID=<iid>;"
QString OwnRowSelectSql(ISqlDataConn& conn, const QString& view, const QString& fields, const QUuid& iid);

// The voided status of a document of `status` (a draft, posted or rechecked
// one); false for a status that has nothing to void.
bool VoidedStatus(int status, int& voided);

// The statements of the void of the document `iid` of `status` in `view`:
// its status and the time of the change (the change probe of every other
// copy sees it), and, as the kind declares, its links. None for a status
// with nothing to void.
QStringList DocumentVoidStatements(ISqlDataConn& conn, const QString& view, const QUuid& iid, int status,
                                   const TDocumentVoid& rule);
