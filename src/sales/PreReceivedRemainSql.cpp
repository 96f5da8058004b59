#include "sales/PreReceivedRemainSql.h"

#include "hosts/PrepaidRemainSql.h"
#include "data/DataConn.h"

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
