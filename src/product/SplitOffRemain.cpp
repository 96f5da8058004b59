/*
 * Reads the stored RemainAmount of one row and compares it with a total to tell whether anything
 * was taken off.
 */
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
    // A null amount counts as a failure, not as zero, and `remain` keeps its old value.
    if (r != S_OK || value.isNull())
        return E_FAIL;
    remain = FieldValue::ToCurrency(value);
    return S_OK;
}

bool TSplitOffRemain::NothingSplitOff(ISqlDataConn* conn, const QString& view, const QUuid& iid, Currency total)
{
    Currency remain;
    // False also when the read fails.
    return ReadRemain(conn, view, iid, remain) == S_OK && remain == total;
}
