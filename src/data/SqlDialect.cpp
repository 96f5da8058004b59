#include "data/SqlDialect.h"

#include <QStringList>

#include "core/Guid.h"
#include "data/DataConn.h"

namespace {

class TMsSqlDialect final : public TSqlDialect {
public:
    int Kind() const override { return kDbKindSqlServer; }
    QString GuidToSql(const QUuid& id) const override
    {
        return QStringLiteral("{guid %1}").arg(Quoted(GUIDToString(id)));
    }
    QString DateTimeToSql(const QDateTime& value) const override
    {
        return QStringLiteral("CONVERT(DATETIME,%1,120)").arg(Quoted(DateTimeText(value)));
    }
    QString BinToSql(const QByteArray& bytes) const override
    {
        return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex().toUpper());
    }
    QString WrapBatch(const QString& statements) const override
    {
        return QStringLiteral("SET XACT_ABORT ON\r\nBEGIN TRAN\r\n") + statements
            + QStringLiteral("\r\nCOMMIT TRAN\r\nSET XACT_ABORT OFF");
    }
};

class TSqliteDialect final : public TSqlDialect {
public:
    int Kind() const override { return kDbKindSqlite; }
    QString GuidToSql(const QUuid& id) const override { return Quoted(GUIDToString(id)); }
    QString DateTimeToSql(const QDateTime& value) const override { return Quoted(DateTimeText(value)); }
    QString BinToSql(const QByteArray& bytes) const override
    {
        return QStringLiteral("X'") + QString::fromLatin1(bytes.toHex().toUpper()) + QLatin1Char('\'');
    }
    // The SQLite connection opens and closes the transaction itself.
    QString WrapBatch(const QString& statements) const override { return statements; }
    // SQLite reads a statement text only up to a NUL character, so a text
    // holding one is joined from its segments: ('a'||char(0)||'b').
    QString TextToSql(const QString& text) const override
    {
        if (!text.contains(QChar(0)))
            return Quoted(text);
        QStringList segments;
        for (const QString& segment : text.split(QChar(0)))
            segments.append(Quoted(segment));
        return QLatin1Char('(') + segments.join(QStringLiteral("||char(0)||")) + QLatin1Char(')');
    }
};

} // namespace

const TSqlDialect& TSqlDialect::SqlServer()
{
    static const TMsSqlDialect dialect;
    return dialect;
}

const TSqlDialect& TSqlDialect::Sqlite()
{
    static const TSqliteDialect dialect;
    return dialect;
}

QString TSqlDialect::DateTimeText(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QString TSqlDialect::Quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (QChar c : text) {
        out += c;
        if (c == QLatin1Char('\''))
            out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString SelectBySqlKind(int kind, const QString& accessText, const QString& sqlServerText, const QString& sqliteText)
{
    switch (kind) {
    case kDbKindAccess:
        return accessText;
    case kDbKindSqlServer:
        return sqlServerText;
    case kDbKindSqlite:
        return sqliteText.isEmpty() ? sqlServerText : sqliteText;
    default:
        return QString();
    }
}

QString PickSqlDialect(ISqlDataConn* conn, const QString& accessText, const QString& sqlServerText,
                       const QString& sqliteText)
{
    return conn ? SelectBySqlKind(conn->GetDbKind(), accessText, sqlServerText, sqliteText) : QString();
}
