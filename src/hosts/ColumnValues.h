// Statements from one list of column–value pairs, so that a missing or an
// extra value cannot shift the rest: the pairs go to the connection's insert
// and update templates. Every value is a literal the connection made.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "data/DataConn.h"
#include "data/KindTable.h"
#include "data/SqlColumnValues.h"
#include "product/TavDataViewMoney.h"

using TColumnValues = QList<QPair<QString, QString>>;

inline QString InsertColumns(ISqlDataConn& conn, const QString& table, const TColumnValues& pairs)
{
    QStringList names, values;
    SplitColumnValues(pairs, names, values);
    return conn.InsertSql(table, names, values);
}

inline QString UpdateColumns(ISqlDataConn& conn, const QString& table, const TColumnValues& pairs,
                             const QString& condition)
{
    QStringList names, values;
    SplitColumnValues(pairs, names, values);
    return conn.UpdateSql(table, names, values, condition);
}

// "insert into <table>(<names>) select <values> where <condition>;": the
// row goes in only when the condition holds when the statement runs.
inline QString InsertColumnsWhere(const QString& table, const TColumnValues& pairs, const QString& condition)
{
    QStringList names, values;
    SplitColumnValues(pairs, names, values);
    return QStringLiteral("insert into %1(%2) select %3 where %4;")
        .arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')), condition);
}

// The common columns of a document's insert: IID, Comments, SN, VrDate and,
// for the kinds that write it with the row, Status.
template <class TDocument>
TColumnValues DocumentColumns(ISqlDataConn& conn, TDocument& document, bool withStatus)
{
    TColumnValues values{{QStringLiteral("IID"), conn.GuidToSql(document.GetIID())},
                         {QStringLiteral("Comments"), conn.QuotedStr(document.GetComments())},
                         {QStringLiteral("SN"), conn.QuotedStr(document.GetSN())},
                         {QStringLiteral("VrDate"), conn.DateTimeToSql(document.GetVrDate())}};
    if (withStatus)
        values.append({QStringLiteral("Status"), conn.IntToSql(document.GetStatus())});
    return values;
}

// The pairs of an update of what an insert writes: the IID stays, the
// change time is the data base's.
inline TColumnValues UpdatedColumns(TColumnValues values)
{
    if (!values.isEmpty() && values.first().first == QLatin1String("IID"))
        values.removeFirst();
    values.prepend({QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")});
    return values;
}
