// What differs between the statement texts of the data-base engines: the
// literal forms of GUIDs, date-times and bytes, the transaction wrapper of a
// batch, and the choice among the texts a statement has per engine.
#pragma once

#include <memory>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <stdexcept>

#include "core/Currency.h"

class ISqlDataConn;

// An amount the book cannot keep as it is (an SQLite book stores money as
// REAL, which holds every amount only up to ±549,755,813,887.9999). Its text
// is the message for the user.
class TMoneyRangeError : public std::out_of_range {
public:
    explicit TMoneyRangeError(const QString& message) : std::out_of_range(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class TSqlDialect {
public:
    virtual ~TSqlDialect() = default;
    virtual int Kind() const = 0;
    // A GUID as a plain quoted string, which every driver passes as it is.
    virtual QString GuidToSql(const QUuid& id) const = 0;
    virtual QString DateTimeToSql(const QDateTime& value) const = 0;
    // The literal the start of a date range is compared with (the smaller
    // end of DateRangeToSql): the value's literal, where dates compare by
    // value.
    virtual QString RangeStartToSql(const QDateTime& value) const { return DateTimeToSql(value); }
    virtual QString BinToSql(const QByteArray& bytes) const = 0;
    // '.' and four decimals; raises TMoneyRangeError for an amount the
    // engine's money column cannot keep exactly.
    virtual QString CurrencyToSql(Currency value) const { return value.ToString(); }
    // A text literal that keeps every character of the text, NUL included
    // (SQL Server: Unicode, N'...'; a NUL joined in as a function call, since
    // drivers cut a statement's text at a NUL).
    virtual QString TextToSql(const QString& text) const = 0;
    // The LIKE pattern literal with the escape clause: matched without regard
    // to letter case on both engines.
    virtual QString LikeToSql(const QString& pattern) const;
    // The batch as the text the engine runs as one transaction; engines
    // that open the transaction themselves answer the text unchanged.
    virtual QString WrapBatch(const QString& statements) const = 0;
    // The commands a text is sent as to a driver that runs one command at a
    // time: SQL Server runs a whole text as one batch; an SQLite driver takes
    // one statement per command. Blank texts give no command.
    virtual QStringList SplitCommands(const QString& text) const = 0;
    // The commands that run the statements as one transaction through a
    // driver in autocommit mode, and the command that undoes what a failed
    // or stopped batch left open (its own failure is of no concern).
    virtual QStringList BatchCommands(const QString& statements) const = 0;
    virtual QString RollbackCommand() const = 0;
    // The commands that open and close a write transaction that holds the
    // book's write lock from its first statement on, so that what it reads
    // cannot change before it writes (two programs drawing numbers).
    virtual QString BeginWriteCommand() const = 0;
    virtual QString CommitWriteCommand() const = 0;
    // The query run right after BeginWriteCommand that takes the book's
    // write lock and answers its result code as one row (0 or more: taken;
    // below 0: not taken, see WriteLockRefusal); empty when
    // BeginWriteCommand takes the lock itself.
    virtual QString WriteLockQuery() const { return QString(); }
    // The command a new connection runs first (session settings); empty
    // when there is none.
    virtual QString SessionCommand() const { return QString(); }
    // What the user is told when the write lock answered `code`.
    static QString WriteLockRefusal(qint64 code);

    // Dialects shared by every connection of a kind.
    static const TSqlDialect& SqlServer();
    static const TSqlDialect& Sqlite();

    // Text "yyyy-mm-dd hh:nn:ss.zzz" of the value.
    static QString DateTimeText(const QDateTime& value);
    // Text in single quotes, inner single quotes doubled.
    static QString Quoted(const QString& text);
    // The text as literals of `prefix` + Quoted(), with every NUL character
    // written as `nul` and joined with `join`: ('a'||char(0)||'b').
    static QString JoinedAroundNul(const QString& text, const QString& prefix, const QString& join,
                                   const QString& nul);
};

// The text for a data-base kind: the Access text for kind 1, the SQL Server
// text for kind 2; for SQLite books (kind 3) the SQLite text, or the SQL
// Server text when the statement has no SQLite form (the SQLite connection
// serves getdate(), now(), YEAR and MONTH, so those texts run unchanged).
// Other kinds answer an empty text.
QString SelectBySqlKind(int kind, const QString& accessText, const QString& sqlServerText,
                        const QString& sqliteText = QString());
// SelectBySqlKind with the kind of the connection; empty without one.
QString PickSqlDialect(ISqlDataConn* conn, const QString& accessText, const QString& sqlServerText,
                       const QString& sqliteText = QString());
// The money sum of an expression on a data-base kind: "moneysum(<x>)" on
// SQLite (added in ten-thousandths), "Sum(<x>)" on the others (exact over
// money).
QString MoneySumSql(int kind, const QString& expression);
// An order term of a text in the order a header click sorts texts in
// (core/TextSortOrder.h): "<x> collate textorder" on SQLite, whose
// connections have that collation; empty on the others, which order texts
// by collations of their own.
QString TextSortTerm(int kind, const QString& expression);
