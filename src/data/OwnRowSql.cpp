/*
 * Builds statement texts and runs none of them; that is left to the caller. The connection
 * supplies the literals for IIDs and numbers, while view, field list and condition go in as given
 * and must be ready SQL. A void first maps the status through VoidedStatus and gives an empty list
 * when that fails.
 */
#include "data/OwnRowSql.h"

#include "core/BaseElement.h"
#include "data/DataConn.h"

QString OwnRowSelectSql(ISqlDataConn& conn, const QString& view, const QString& fields, const QUuid& iid)
{
    // Put together in place: every action of a document asks it.
    const QString id = conn.GuidToSql(iid);
    QString sql;
    sql.reserve(fields.size() + view.size() + id.size() + 24);
    sql.append(QLatin1String("select ")).append(fields).append(QLatin1String(" From ")).append(view);
    sql.append(QLatin1String(" where IID=")).append(id).append(QLatin1Char(';'));
    return sql;
}

bool VoidedStatus(int status, int& voided)
{
    switch (status) {
    case VoucherStatus::Draft: voided = VoucherStatus::InvalidDraft; return true;
    case VoucherStatus::Posted: voided = VoucherStatus::InvalidPosted; return true;
    case VoucherStatus::Rechecked: voided = VoucherStatus::InvalidRechecked; return true;
    // `voided` stays as the caller set it, so it has a meaning only after true.
    default: return false;
    }
}

QStringList DocumentVoidStatements(ISqlDataConn& conn, const QString& view, const QUuid& iid, int status,
                                   const TDocumentVoid& rule)
{
    int voided = 0;
    if (!VoidedStatus(status, voided))
        return {};
    const QString id = conn.GuidToSql(iid);
    const QString now = conn.GetDbKind() == kDbKindAccess ? QStringLiteral("now()") : QStringLiteral("getdate()");
    // The condition follows the IID literal directly, so it must begin with a space. One arg call
    // fills all places at once, so a "%1" inside an inserted text is not replaced again.
    QStringList statements{QStringLiteral("update  %1 set Status=%2,ModifiedTime=%3  Where IID=%4%5;")
                               .arg(view, conn.IntToSql(voided), now, id, rule.Condition)};
    // The replies are found through RWorkFlowLog, so they must go first; with the links already
    // deleted the subselect would find none.
    if (rule.ClearsLinks)
        statements << QStringLiteral("delete From LVReplyLog where IID in (select VReplyLogIID From RWorkFlowLog where VDestIID=%1);")
                          .arg(id)
                   << QStringLiteral("delete From RWorkFlowLog where VDestIID=%1;").arg(id);
    return statements;
}
