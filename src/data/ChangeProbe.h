// A kind's change probe, declared once: the row of a table that holds the
// kind's stored copy (found by its key column) and the column that holds
// the time of its last write. From the declaration come the probe statement
// (it counts 0 when the row's time is no longer the copy's, or the row is
// gone) and, inside a write transaction that has just read that row, the
// probe's answer from the row itself, so the action needs no statement of
// its own to know.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

class ISqlDataConn;
class ISqlFields;

struct TChangeProbe {
    // The table (or view) of the row; empty: no probe declared.
    QString Table;
    QString KeyColumn = QStringLiteral("IID");
    QString TimeColumn = QStringLiteral("ModifiedTime");

    bool IsEmpty() const { return Table.isEmpty(); }
    bool operator==(const TChangeProbe&) const = default;
};

// The probe of one copy: the declared row, the copy's key and the time it
// was read with.
struct TCopyProbe {
    TChangeProbe Declared;
    QUuid Key;
    QDateTime Time;
    // The select of the copy's row (which the actions read first) reads the
    // declared table by the declared key, so that row answers the probe.
    bool RowIsProbed = false;

    bool IsEmpty() const { return Declared.IsEmpty(); }
    // "select Count(1) from <Table> where <KeyColumn>=<key> and <TimeColumn>=<time>;"
    // with the connection's literals; empty without a declaration.
    QString Sql(ISqlDataConn& conn) const;
    // The probe's count from `row`, the copy's row read by its select in the
    // same transaction: 1 or 0, or -1 when the row cannot say (the select
    // reads another row, the time column is not among its columns, or the
    // engine does not give the stored time back as the text it compares).
    int CountFromRow(ISqlDataConn& conn, const ISqlFields& row) const;
};
