#include "financing/MortgageSql.h"

namespace MortgageSql {

namespace {

bool IsSqlite(ISqlDataConn& conn)
{
    return conn.GetDbKind() == kDbKindSqlite;
}

} // namespace

QString Amount(ISqlDataConn& conn, Currency value)
{
    return QStringLiteral("(%1)").arg(conn.CurrencyToSql(value));
}

QString Moved(ISqlDataConn& conn, const QString& column, QChar sign, Currency value)
{
    const QString moved = column + sign + Amount(conn, value);
    return IsSqlite(conn) ? QStringLiteral("round(%1,4)").arg(moved) : moved;
}

QString LiveSum(ISqlDataConn& conn, const QString& column, const QString& hostLiteral)
{
    if (IsSqlite(conn))
        return QStringLiteral("ifnull((select moneysum(%1) From V_HostMortgageReceiveMoney where Status>=0 and Host_IID=%2),0)")
            .arg(column, hostLiteral);
    return QStringLiteral("isnull((select sum(%1) From V_HostMortgageReceiveMoney where Status>=0 and Host_IID=%2),0)")
        .arg(column, hostLiteral);
}

QString LiveAdvanceCount(ISqlDataConn& conn, const QString& hostLiteral)
{
    return QStringLiteral("%1((select  Count(*)   From V_HostMortgageReceiveMoney where (Status>=0) and (Leasing<>0) and "
                          "(Host_IID=%2)),0)")
        .arg(IsSqlite(conn) ? QStringLiteral("ifnull") : QStringLiteral("isnull"), hostLiteral);
}

QString StatusSql(ISqlDataConn& conn, const QString& view, const QString& iidLiteral, int status)
{
    if (conn.GetDbKind() == kDbKindAccess)
        return QStringLiteral("update  %1 set Status=%3,ModifiedTime=now()  Where IID=%2;").arg(view, iidLiteral).arg(status);
    return QStringLiteral("update  %1 set Status=%3,ModifiedTime=getdate()  Where IID=%2;").arg(view, iidLiteral).arg(status);
}

} // namespace MortgageSql
