#include "data/SqlDialect.h"

#include <QStringList>
#include <sqlite3.h>

#include "core/DateTimeText.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "data/DataConn.h"
#include "platform/MoneyDouble.h"

namespace {

// Index just past the end of the quoted text or comment that starts at `i`
// (a quote or "--" or "/*"); `i` itself when none starts there.
qsizetype SkipQuotedOrComment(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    const qsizetype n = text.size();
    auto closeAt = [&](QChar close) {
        for (qsizetype j = i + 1; j < n; ++j)
            if (text[j] == close)
                return j + 1;
        return n;
    };
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
        return closeAt(c);  // a doubled quote simply opens the next quoted run
    if (c == QLatin1Char('['))
        return closeAt(QLatin1Char(']'));
    if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? n : end + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
        const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// Whether the text holds more than blanks, comments and ';'.
bool HasStatementText(const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        const bool comment = (c == QLatin1Char('-') || c == QLatin1Char('/'));
        const qsizetype skipped = comment ? SkipQuotedOrComment(text, i) : i;
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (!c.isSpace() && c != QLatin1Char(';'))
            return true;
        ++i;
    }
    return false;
}

// The statements of an SQLite text, each with its ';'. A ';' ends a
// statement only where SQLite agrees that the text before it is complete,
// so the statements inside a trigger body stay with their trigger.
QStringList SplitSqliteStatements(const QString& text)
{
    QStringList out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    auto take = [&](qsizetype end) {
        const QString piece = text.mid(start, end - start).trimmed();
        if (HasStatementText(piece))
            out.append(piece);
        start = end;
    };
    for (qsizetype i = 0; i < n;) {
        const qsizetype skipped = SkipQuotedOrComment(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        ++i;
        if (text[i - 1] == QLatin1Char(';')
            && sqlite3_complete(text.mid(start, i - start).toUtf8().constData()))
            take(i);
    }
    take(n);
    return out;
}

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
    QStringList SplitCommands(const QString& text) const override
    {
        return text.trimmed().isEmpty() ? QStringList() : QStringList{text};
    }
    QStringList BatchCommands(const QString& statements) const override { return {WrapBatch(statements)}; }
    QString RollbackCommand() const override
    {
        return QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRAN\r\nSET XACT_ABORT OFF");
    }
    // One exclusive application lock per book serialises write transactions,
    // as SQLite's write lock does; it ends with the transaction.
    QString BeginWriteCommand() const override
    {
        return QStringLiteral("SET XACT_ABORT ON\r\nBEGIN TRAN\r\n"
                              "EXEC sp_getapplock @Resource=N'TavWriteTransaction', @LockMode=N'Exclusive', "
                              "@LockOwner=N'Transaction', @LockTimeout=30000");
    }
    QString CommitWriteCommand() const override { return QStringLiteral("COMMIT TRAN\r\nSET XACT_ABORT OFF"); }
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
    // Money is REAL in SQLite books: an amount past what a double keeps
    // exactly would come back changed, so it is refused before it is written.
    QString CurrencyToSql(Currency value) const override
    {
        if (value.Raw() > kMoneyDoubleMaxRaw || value.Raw() < -kMoneyDoubleMaxRaw)
            throw TMoneyRangeError(QStringLiteral("金额 %1 超出了本帐套能够准确保存的范围\r\n"
                                                  "本帐套(单机帐套文件)的金额必须在 -%2 与 %2 之间")
                                       .arg(FormatMoney(value, 2, 4), FormatMoney(Currency::FromRaw(kMoneyDoubleMaxRaw), 4, 4)));
        return value.ToString();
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
    QStringList SplitCommands(const QString& text) const override { return SplitSqliteStatements(text); }
    QStringList BatchCommands(const QString& statements) const override
    {
        return QStringList{QStringLiteral("BEGIN IMMEDIATE")} + SplitSqliteStatements(statements)
            + QStringList{QStringLiteral("COMMIT")};
    }
    QString RollbackCommand() const override { return QStringLiteral("ROLLBACK"); }
    QString BeginWriteCommand() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString CommitWriteCommand() const override { return QStringLiteral("COMMIT"); }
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
    return ::DateTimeText(value);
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
