// The statement pieces the mortgage documents share: money moved on a
// running total, the totals recomputed from the live deductions, the plain
// status statement. Amounts are written in brackets, so that a negative one
// ("-50.0000") can never join the sign before it into a comment ("--").
// SQLite books get ifnull, moneysum and rounding to four decimals; SQL
// Server books the texts of the server.
#pragma once

#include <QString>

#include "core/Currency.h"
#include "data/DataConn.h"

namespace MortgageSql {

// "(<literal>)".
QString Amount(ISqlDataConn& conn, Currency value);
// "<column>+(<x>)" or "<column>-(<x>)" (rounded on SQLite).
QString Moved(ISqlDataConn& conn, const QString& column, QChar sign, Currency value);
// "isnull((select sum(<column>) From V_HostMortgageReceiveMoney where Status>=0 and Host_IID=<host>),0)".
QString LiveSum(ISqlDataConn& conn, const QString& column, const QString& hostLiteral);
// The count of the host's live deductions that carried an advance (Leasing<>0):
// the one rule every writer of LeasingCnt follows.
QString LiveAdvanceCount(ISqlDataConn& conn, const QString& hostLiteral);

// The statement after a guarded update of a mortgage-back row that fails the
// batch when the update moved no row (another program moved it first, or
// there is none): an insert the TavBatchGuard check refuses on SQLite,
// @@ROWCOUNT on SQL Server.
QString RowMovedGuard(ISqlDataConn& conn);
// The same, failing only while `condition` (a boolean SQL expression over the
// stored rows) holds as well.
QString RowMovedGuard(ISqlDataConn& conn, const QString& condition);


} // namespace MortgageSql
