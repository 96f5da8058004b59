// Statements from one list of column–value pairs, so that a missing or an
// extra value cannot shift the rest: the pairs go to the connection's insert
// and update templates. Every value is a literal the connection made.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "data/DataConn.h"

using TColumnValues = QList<QPair<QString, QString>>;

inline QString InsertColumns(ISqlDataConn& conn, const QString& table, const TColumnValues& pairs)
{
    QStringList names, values;
    for (const auto& pair : pairs) {
        names << pair.first;
        values << pair.second;
    }
    return conn.InsertSql(table, names, values);
}

inline QString UpdateColumns(ISqlDataConn& conn, const QString& table, const TColumnValues& pairs,
                             const QString& condition)
{
    QStringList names, values;
    for (const auto& pair : pairs) {
        names << pair.first;
        values << pair.second;
    }
    return conn.UpdateSql(table, names, values, condition);
}

// "insert into <table>(<names>) select <values> where <condition>;": the
// row goes in only when the condition holds when the statement runs.
inline QString InsertColumnsWhere(const QString& table, const TColumnValues& pairs, const QString& condition)
{
    QStringList names, values;
    for (const auto& pair : pairs) {
        names << pair.first;
        values << pair.second;
    }
    return QStringLiteral("insert into %1(%2) select %3 where %4;")
        .arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')), condition);
}
