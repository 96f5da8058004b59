#include "sales/MoneyInDocument.h"

#include "product/TavAccountBookElement.h"
#include "sales/PreReceivedRemainSql.h"

QString FormatInValidSql(TTavHostVoucher& document, const QString& view)
{
    auto conn = document.GetDataConn();
    if (!conn)
        return QString();
    return document.GetOpFormats().InValid.arg(view, conn->GuidToSql(document.GetIID()),
                                                QString::number(VoucherStatus::InvalidPosted));
}

QString MoneyInInValidSql(TTavHostVoucher& document, const QString& base, const QUuid& preReceived)
{
    auto conn = document.GetDataConn();
    if (!conn || base.isEmpty())
        return base;
    // The give-back reads the link and the amount of the stored row (none
    // for a row split off nothing), whatever the copy in memory shows.
    QString giveBack;
    if (!TPreReceivedRemainSql::GiveBackSql(*conn, document.GetViewName(), document.GetIID(), giveBack))
        return preReceived.isNull() ? base : QString();
    const QString iid = conn->GuidToSql(document.GetIID());
    return conn->JoinSql(
        {FormatInValidSql(document, document.GetViewName()),
         giveBack,
         QStringLiteral("delete From LVReplyLog where IID in (select VReplyLogIID From RWorkFlowLog where VDestIID=%1);")
             .arg(iid),
         QStringLiteral("delete From RWorkFlowLog where VDestIID=%1;").arg(iid)});
}
