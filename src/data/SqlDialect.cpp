#include "data/SqlDialect.h"

#include <QStringList>
#include <sqlite3.h>

#include "core/DateTimeText.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/TextSortOrder.h"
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

// The collation a LIKE of the SQL Server dialect compares in: the book's
// own (case-insensitive Chinese) one, so that a pattern also matches the
// case-sensitive serial-number columns without regard to letter case, as
// SQLite's LIKE does.
const char* const kMsSqlLikeCollation = "Chinese_PRC_CI_AS";

class TMsSqlDialect final : public TSqlDialect {
public:
    int Kind() const override { return kDbKindSqlServer; }
    // A GUID's text holds no quote.
    QString GuidToSql(const QUuid& id) const override { return GUIDToStringBetween(id, QLatin1Char('\'')); }
    QString DateTimeToSql(const QDateTime& value) const override
    {
        return QStringLiteral("CONVERT(DATETIME,%1,120)").arg(Quoted(DateTimeText(value)));
    }
    QString BinToSql(const QByteArray& bytes) const override
    {
        return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex().toUpper());
    }
    // Unicode literals: a server whose collation is not Chinese would store
    // the characters of a plain literal as '?'.
    QString TextToSql(const QString& text) const override
    {
        return JoinedAroundNul(text, QStringLiteral("N"), QStringLiteral("+"), QStringLiteral("NCHAR(0)"));
    }
    QString LikeToSql(const QString& pattern) const override
    {
        return TextToSql(pattern) + QStringLiteral(" COLLATE ") + QLatin1String(kMsSqlLikeCollation)
            + QStringLiteral(" ESCAPE ") + TextToSql(QStringLiteral("\\"));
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
    QString BeginWriteCommand() const override { return QStringLiteral("SET XACT_ABORT ON\r\nBEGIN TRAN"); }
    // One exclusive application lock per book serialises write transactions,
    // as SQLite's write lock does; it ends with the transaction. Its result
    // code is read: a time-out or a deadlock answers below 0 and the lock is
    // then not held.
    QString WriteLockQuery() const override
    {
        return QStringLiteral("DECLARE @TavLock int;\r\n"
                              "EXEC @TavLock = sp_getapplock @Resource=N'TavWriteTransaction', @LockMode=N'Exclusive', "
                              "@LockOwner=N'Transaction', @LockTimeout=30000;\r\n"
                              "SELECT @TavLock AS LockResult;");
    }
    QString CommitWriteCommand() const override { return QStringLiteral("COMMIT TRAN\r\nSET XACT_ABORT OFF"); }
    // The settings a filtered index (host identity) needs of every session
    // that writes its table, whatever the driver sets on its own.
    QString SessionCommand() const override
    {
        return QStringLiteral("SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL, "
                              "QUOTED_IDENTIFIER ON;\r\nSET NUMERIC_ROUNDABORT OFF;");
    }
};

class TSqliteDialect final : public TSqlDialect {
public:
    int Kind() const override { return kDbKindSqlite; }
    // A GUID's text holds no quote.
    QString GuidToSql(const QUuid& id) const override { return GUIDToStringBetween(id, QLatin1Char('\'')); }
    QString DateTimeToSql(const QDateTime& value) const override { return Quoted(DateTimeText(value)); }
    // Dates are texts here and compare as texts, and a date may be kept
    // shorter than the stored form ("2026-06-17", "2026-06-17 10:00:00"). A
    // range starts at the shortest text of its moment (no zero milliseconds,
    // seconds or time of day), which sorts before every longer text of the
    // same moment and after every text of an earlier one; so "2026-06-17" is
    // in the range that starts on that day. The range's end, in the stored
    // form, already sorts after every shorter text of its moment.
    QString RangeStartToSql(const QDateTime& value) const override
    {
        QString text = DateTimeText(value);
        for (const QLatin1String zero : {QLatin1String(".000"), QLatin1String(":00"), QLatin1String(" 00:00")}) {
            if (!text.endsWith(zero))
                break;
            text.chop(zero.size());
        }
        return Quoted(text);
    }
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
        return JoinedAroundNul(text, QString(), QStringLiteral("||"), QStringLiteral("char(0)"));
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
    // Runs of the text up to each quote, the quote doubled; made in one
    // piece (a literal is written for nearly every value of every statement).
    const qsizetype quotes = text.count(QLatin1Char('\''));
    QString out(text.size() + quotes + 2, Qt::Uninitialized);
    QChar* to = out.data();
    *to++ = QLatin1Char('\'');
    for (QChar c : text) {
        *to++ = c;
        if (c == QLatin1Char('\''))
            *to++ = c;
    }
    *to = QLatin1Char('\'');
    return out;
}

QString TSqlDialect::JoinedAroundNul(const QString& text, const QString& prefix, const QString& join,
                                     const QString& nul)
{
    if (!text.contains(QChar(0)))
        return prefix + Quoted(text);
    QStringList segments;
    for (const QString& segment : text.split(QChar(0)))
        segments.append(prefix + Quoted(segment));
    return QLatin1Char('(') + segments.join(join + nul + join) + QLatin1Char(')');
}

QString TSqlDialect::LikeToSql(const QString& pattern) const
{
    return TextToSql(pattern) + QStringLiteral(" ESCAPE ") + TextToSql(QStringLiteral("\\"));
}

QString TSqlDialect::WriteLockRefusal(qint64 code)
{
    QString why;
    switch (code) {
    case -1: why = QStringLiteral("等待超时，其他用户正在保存"); break;
    case -2: why = QStringLiteral("请求被取消"); break;
    case -3: why = QStringLiteral("被服务器选为死锁牺牲者"); break;
    default: why = QStringLiteral("服务器返回代码 %1").arg(code); break;
    }
    return QStringLiteral("没有取得帐套的写入锁(%1)，本次保存没有执行，请稍后重试。").arg(why);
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

QString MoneySumSql(int kind, const QString& expression)
{
    return (kind == kDbKindSqlite ? QStringLiteral("moneysum(") : QStringLiteral("Sum(")) + expression + QLatin1Char(')');
}

QString TextSortTerm(int kind, const QString& expression)
{
    if (kind != kDbKindSqlite)
        return QString();
    return expression + QStringLiteral(" collate ") + QLatin1String(TextSortOrder::kCollation);
}
