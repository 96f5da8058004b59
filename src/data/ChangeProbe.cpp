#include "data/ChangeProbe.h"

#include "data/DataConn.h"

QString TCopyProbe::Sql(ISqlDataConn& conn) const
{
    if (Declared.IsEmpty())
        return QString();
    return QStringLiteral("select Count(1) from ") + Declared.Table + QStringLiteral(" where ") + Declared.KeyColumn
           + QLatin1Char('=') + conn.GuidToSql(Key) + QStringLiteral(" and ") + Declared.TimeColumn + QLatin1Char('=')
           + conn.DateTimeToSql(Time) + QLatin1Char(';');
}

int TCopyProbe::CountFromRow(ISqlDataConn& conn, const ISqlFields& row) const
{
    // SQLite keeps the time as the text the probe compares it with (no
    // collation: byte for byte); another engine compares its own values,
    // which the probe statement asks.
    if (Declared.IsEmpty() || !RowIsProbed || conn.GetDbKind() != kDbKindSqlite)
        return -1;
    const int at = row.IndexOf(Declared.TimeColumn);
    if (at < 0)
        return -1;
    const QVariant stored = row.Value(at);
    if (stored.isNull())
        return 0;
    if (stored.metaType().id() != QMetaType::QString)
        return -1;
    // The probe's literal is the copy's time quoted; the row counts when the
    // stored text quoted is that literal.
    return conn.QuotedStr(*static_cast<const QString*>(stored.constData())) == conn.DateTimeToSql(Time) ? 1 : 0;
}
