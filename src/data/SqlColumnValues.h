// Statements written as one list of column–value pairs, so that a column
// can never lose its value or take its neighbour's. The values are literals
// the connection made (QuotedStr, GuidToSql ...); nothing here quotes.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "data/DataConn.h"

struct TSqlColumnValue {
    QString Column;
    QString Value;
};
using TSqlColumnValues = QList<TSqlColumnValue>;

// The columns and the values of pairs (of this header or any other kind
// of two texts), in their order.
template <class TPairs>
void SplitColumnValues(const TPairs& pairs, QStringList& names, QStringList& values)
{
    for (const auto& [column, value] : pairs) {
        names << column;
        values << value;
    }
}

// The connection's INSERT of the pairs into the table.
inline QString InsertSqlOf(ISqlDataConn& conn, const QString& table, const TSqlColumnValues& pairs)
{
    QStringList names, values;
    SplitColumnValues(pairs, names, values);
    return conn.InsertSql(table, names, values);
}

// The connection's UPDATE of the pairs in the rows of the condition.
inline QString UpdateSqlOf(ISqlDataConn& conn, const QString& table, const TSqlColumnValues& pairs,
                           const QString& condition)
{
    QStringList names, values;
    SplitColumnValues(pairs, names, values);
    return conn.UpdateSql(table, names, values, condition);
}
