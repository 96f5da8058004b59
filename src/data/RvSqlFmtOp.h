// The fixed shapes of the list statements: counts, selects in the default
// order (newest document first) and the status filters of drafts and of
// valid documents. Values inside conditions are already literals made by the
// connection; nothing here quotes.
#pragma once

#include <QString>
#include <QStringList>

class TRvSqlFmtOp {
public:
    // The conditions that are longer than one character once trimmed, each
    // in parentheses, joined by " and "; empty when none is kept.
    static QString JoinWhere(const QStringList& conditions);
    // "<column> in (-1)".
    static QString DraftFilter(const QString& column);
    // "<column> in (0,-3,-4,1)".
    static QString ValidFilter(const QString& column);
    static QString CountSql(const QString& source);
    static QString CountWhereSql(const QString& source, const QString& where);
    static QString CountWhereSql(const QString& source, const QStringList& conditions);
    static QString SelectOrderSql(const QString& fields, const QString& source, const QString& orderBy);
    static QString SelectWhereOrderSql(const QString& fields, const QString& source, const QString& where,
                                       const QString& orderBy);
    static QString SelectWhereOrderSql(const QString& fields, const QString& source, const QStringList& conditions,
                                       const QString& orderBy);
    static QString SelectWhereGroupSql(const QString& fields, const QString& source, const QString& where,
                                       const QString& groupBy, const QString& orderBy);
    static QString SelectByDateSql(const QString& fields, const QString& source, const QString& where);
    static QString SelectByDateSql(const QString& fields, const QString& source, const QStringList& conditions);
    // The select without its ending ";" and its last ORDER BY outside
    // parentheses and quotes (a list's rows in any order); an order that
    // picks the rows (LIMIT, OFFSET, TOP) stays.
    static QString Unordered(const QString& select);
    // "select Count(1), <sum> From (<select, unordered>) T;": how many rows
    // a list's select reads and `sum` over them, in one statement.
    static QString TotalsSql(const QString& select, const QString& sum);
    // The select ordered by `first` (order terms), then by its own order,
    // then by IID: the same rows, its condition kept whole. Empty for a
    // select whose order picks its rows (a LIMIT, a TOP).
    static QString Reordered(const QString& select, const QStringList& first);
};
