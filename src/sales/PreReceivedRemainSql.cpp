/*
 * Builds the SQL that lowers what is left of pre-received money for a split and raises it again
 * when the split-off document is voided.
 */
#include "sales/PreReceivedRemainSql.h"

#include "data/DataConn.h"
#include "data/StatusWhere.h"
#include "hosts/PrepaidRemainSql.h"

// Test and subtraction are one statement, so two splits cannot both spend the same money. With 100
// left, 30 leaves 70 and changes one row; 120 changes none.
QString TPreReceivedRemainSql::DecrementSql(ISqlDataConn& conn, const QUuid& preReceived, Currency amount)
{
    const QString id = conn.GuidToSql(preReceived);
    const QString money = conn.CurrencyToSql(amount);
    // Rounding to four places keeps binary remainders from refusing an amount that exactly equals
    // what is left.
    if (conn.GetDbKind() == kDbKindSqlite)
        return QStringLiteral("update V_PreReceived set RemainAmount=round(RemainAmount-%2,4),ModifiedTime=getdate()  where "
                              "IID=%1 and %3 and round(RemainAmount,4)>=%2;")
            .arg(id, money, StatusWhere::PostedOrRechecked());
    return QStringLiteral("update V_PreReceived set RemainAmount=RemainAmount-%2,ModifiedTime=getdate()  where IID=%1 and "
                          "%3 and RemainAmount>=%2;")
        .arg(id, money, StatusWhere::PostedOrRechecked());
}

bool TPreReceivedRemainSql::GiveBackSql(ISqlDataConn& conn, const QString& view, const QUuid& document, QString& sql)
{
    // What the stored document names and took, never the copy in memory.
    const QString id = conn.GuidToSql(document);
    // For a document without a pre-received source this yields NULL, which equals no IID, so no
    // row is changed.
    const QString preReceived = QStringLiteral("(select VPreReceiveIID From %1 where IID=%2)").arg(view, id);
    const QString money = QStringLiteral("(select Amount From %1 where IID=%2)").arg(view, id);
    const QString server =
        QStringLiteral("update  V_PreReceived set ModifiedTime=getdate(),RemainAmount=RemainAmount+%2  Where IID=%1;")
            .arg(preReceived, money);
    return TPrepaidRemainSql::Pick(
        conn.GetDbKind(), server, server,
        QStringLiteral("update  V_PreReceived set ModifiedTime=getdate(),RemainAmount=round(RemainAmount+%2,4)  Where IID=%1;")
            .arg(preReceived, money),
        sql);
}
