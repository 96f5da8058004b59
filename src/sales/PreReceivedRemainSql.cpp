#include "sales/PreReceivedRemainSql.h"

#include "data/DataConn.h"
#include "hosts/PrepaidRemainSql.h"

QString TPreReceivedRemainSql::DecrementSql(ISqlDataConn& conn, const QUuid& preReceived, Currency amount)
{
    const QString id = conn.GuidToSql(preReceived);
    const QString money = conn.CurrencyToSql(amount);
    if (conn.GetDbKind() == kDbKindSqlite)
        return QStringLiteral("update V_PreReceived set RemainAmount=round(RemainAmount-%2,4),ModifiedTime=getdate()  where "
                              "IID=%1 and Status in (0,1) and round(RemainAmount,4)>=%2;")
            .arg(id, money);
    return QStringLiteral("update V_PreReceived set RemainAmount=RemainAmount-%2,ModifiedTime=getdate()  where IID=%1 and "
                          "Status in (0,1) and RemainAmount>=%2;")
        .arg(id, money);
}

bool TPreReceivedRemainSql::GiveBackSql(ISqlDataConn& conn, const QUuid& preReceived, Currency amount, QString& sql)
{
    const QString id = conn.GuidToSql(preReceived);
    const QString money = conn.CurrencyToSql(amount);
    const QString server =
        QStringLiteral("update  V_PreReceived set ModifiedTime=getdate(),RemainAmount=RemainAmount+%2  Where IID=%1;")
            .arg(id, money);
    return TPrepaidRemainSql::Pick(
        conn.GetDbKind(), server, server,
        QStringLiteral("update  V_PreReceived set ModifiedTime=getdate(),RemainAmount=round(RemainAmount+%2,4)  Where IID=%1;")
            .arg(id, money),
        sql);
}
