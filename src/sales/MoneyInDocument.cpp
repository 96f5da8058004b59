#include "sales/MoneyInDocument.h"

#include "product/TavAccountBookElement.h"
#include "sales/PreReceivedRemainSql.h"

bool MoneyInAddToVoid(TTavHostVoucher& document, ISqlDataConn& conn, QStringList& statements, const QUuid& preReceived)
{
    // The give-back reads the link and the amount of the stored row (none
    // for a row split off nothing), whatever the copy in memory shows.
    QString giveBack;
    if (!TPreReceivedRemainSql::GiveBackSql(conn, document.GetViewName(), document.GetIID(), giveBack))
        return preReceived.isNull();
    statements << giveBack;
    return true;
}
