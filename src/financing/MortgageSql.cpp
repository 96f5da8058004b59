/*
 * Builds SQL text for the mortgage statements in the dialect of the connection and executes
 * nothing itself. Column names, host literals and conditions go in as given, so callers pass
 * finished SQL pieces.
 */
#include "financing/MortgageSql.h"

#include "data/StatusWhere.h"
#include "data/VoucherInterfaces.h"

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
    // A value of -50 moved with '-' ends in -(-50.0000). SQLite has no decimal type, so rounding
    // removes binary residue beyond the fourth place.
    return IsSqlite(conn) ? QStringLiteral("round(%1,4)").arg(moved) : moved;
}

QString LiveSum(ISqlDataConn& conn, const QString& column, const QString& hostLiteral)
{
    // A sum over no rows is NULL; the outer function turns it into 0.
    if (IsSqlite(conn))
        return QStringLiteral("ifnull((select moneysum(%1) From V_HostMortgageReceiveMoney where %3 and Host_IID=%2),0)")
            .arg(column, hostLiteral, StatusWhere::Live());
    return QStringLiteral("isnull((select sum(%1) From V_HostMortgageReceiveMoney where %3 and Host_IID=%2),0)")
        .arg(column, hostLiteral, StatusWhere::Live());
}

QString LiveAdvanceCount(ISqlDataConn& conn, const QString& hostLiteral)
{
    // A row whose Leasing is NULL is not counted, as NULL<>0 is not true.
    return QStringLiteral("%1((select  Count(*)   From V_HostMortgageReceiveMoney where (%3) and (Leasing<>0) and "
                          "(Host_IID=%2)),0)")
        .arg(IsSqlite(conn) ? QStringLiteral("ifnull") : QStringLiteral("isnull"), hostLiteral, StatusWhere::Live());
}

QString RowMovedGuard(ISqlDataConn& conn)
{
    // changes() reports on the latest insert, update or delete, so the guard has to follow its
    // update directly. If rows were moved, the select is empty and nothing is inserted.
    if (IsSqlite(conn))
        return QStringLiteral("insert into TavBatchGuard(Ok) select 0 where changes()=0;");
    return QStringLiteral("IF @@ROWCOUNT=0 THROW 50201, N'该主机的扣款进度已经改变(可能已由他人处理),请刷新后重试。', 1;");
}

QString RowMovedGuard(ISqlDataConn& conn, const QString& condition)
{
    if (IsSqlite(conn))
        return QStringLiteral("insert into TavBatchGuard(Ok) select 0 where changes()=0 and %1;").arg(condition);
    return QStringLiteral("IF @@ROWCOUNT=0 AND %1 THROW 50201, N'该主机的扣款进度已经改变(可能已由他人处理),请刷新后重试。', 1;")
        .arg(condition);
}

} // namespace MortgageSql
