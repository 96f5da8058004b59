#include "product/SplitOffRemain.h"

#include "data/DataConn.h"
#include "core/OrvikDataView.h"

HResult TSplitOffRemain::ReadRemain(ISqlDataConn* conn, const QString& view, const QUuid& iid, Currency& remain)
{
    if (!conn)
        return E_FAIL;
    QVariant value;
    const HResult r =
        conn->QueryScalar(QStringLiteral("select RemainAmount From %1 where IID=%2;").arg(view, conn->GuidToSql(iid)), value);
    if (r != S_OK || value.isNull())
        return E_FAIL;
    remain = FieldValue::ToCurrency(value);
    return S_OK;
}

bool TSplitOffRemain::NothingSplitOff(ISqlDataConn* conn, const QString& view, const QUuid& iid, Currency total)
{
    Currency remain;
    return ReadRemain(conn, view, iid, remain) == S_OK && remain == total;
}

QString TSplitOffRemain::InValidSql(ISqlDataConn& conn, const QString& view, const QUuid& iid)
{
    const QString id = conn.GuidToSql(iid);
    return conn.JoinSql({QStringLiteral("update  %1 set Status=%3,ModifiedTime=getdate()  Where IID=%2 and "
                                        "RemainAmount=TotalAmount;")
                             .arg(view, id)
                             .arg(-5),
                         QStringLiteral("delete From LVReplyLog where IID in (select VReplyLogIID From RWorkFlowLog where "
                                        "VDestIID=%1);")
                             .arg(id),
                         QStringLiteral("delete From RWorkFlowLog where VDestIID=%1;").arg(id)});
}
