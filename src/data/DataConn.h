// The account book's connection to its data base: one interface, served by
// the embedded SQLite engine ("LITE:" books) and by the SQL Server engine
// ("SRV:" books). Every statement is text: the connection builds the
// literals, fills the insert and update templates, runs single statements
// and transactional batches, and reads rows into elements or simple values.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include "core/CoreInterfaces.h"
#include "core/Currency.h"
#include "core/ProgressTaskCallback.h"

class TWriteDoors;

// Kinds of data base a connection answers from GetDbKind.
constexpr int kDbKindAccess = 1;     // Access/Jet statement texts
constexpr int kDbKindSqlServer = 2;  // SQL Server
constexpr int kDbKindSqlite = 3;     // the embedded SQLite engine

// Told about the outcome of every command: 0 done, 1 errors occurred,
// 3 cancelled.
class IDataConnSink : public virtual IInterface {
public:
    virtual void ConnectionChanged(std::uint8_t status) = 0;
};

class IDataConn : public virtual IUniqueObject {
public:
    // The locator the connection was opened from ("LITE:<file>", "SRV:...").
    virtual QString GetConnectionString() = 0;
    // Opens the connection again; true only when it is open afterwards.
    virtual bool Connect(IProgressTaskCallback* sink) = 0;
    virtual void Disconnect() = 0;
    // Raised by a failure of the link itself (not by a failing statement);
    // cleared by Connect and Disconnect.
    virtual bool GetErrorFlag() = 0;
    virtual HResult AddSink(const Ref<IInterface>& sink) = 0;
    virtual HResult RemoveSink(const Ref<IInterface>& sink) = 0;
    virtual QString GetName() = 0;
    virtual void SetName(const QString& name) = 0;
};

class ISRVConn : public virtual IDataConn {
public:
    // The data base's clock ("select getdate()"); an invalid date-time when
    // it could not be read.
    virtual QDateTime GetServerTime() = 0;
    // Sends a cheap statement when more than `intervalMs` passed since the last.
    virtual void KeepAlive(std::uint32_t intervalMs) = 0;
};

// The fields of one row being read. Valid only during the call it is given to.
class ISqlFields {
public:
    virtual ~ISqlFields() = default;
    virtual int Count() const = 0;
    virtual QString Name(int index) const = 0;
    // Index of the named column (letter case ignored); -1 when absent.
    virtual int IndexOf(const QString& name) const;
    virtual bool IsNull(int index) const = 0;
    virtual QVariant Value(int index) const = 0;
    // Value(index) into `value`: a loop over rows that keeps one variant per
    // column lets the engine write a text into the storage of the text the
    // variant held, when nothing else holds that text.
    virtual void ValueInto(int index, QVariant& value) const { value = Value(index); }
    virtual QString AsString(int index) const = 0;
    virtual qint64 AsInt64(int index) const = 0;
    int AsInt(int index) const { return static_cast<int>(AsInt64(index)); }
    bool AsBool(int index) const { return AsInt64(index) != 0; }
    virtual double AsDouble(int index) const = 0;
    // Money read into the fixed-point type (rounded to four decimals); a
    // stored amount outside the money range raises std::out_of_range, which
    // makes the read fail (E_FAIL) rather than give a wrapped amount.
    virtual Currency AsCurrency(int index) const = 0;
    // The null GUID for Null or a text that is no GUID.
    virtual QUuid AsGuid(int index) const = 0;
    // An invalid date-time for Null.
    virtual QDateTime AsDateTime(int index) const = 0;
    virtual QByteArray AsBytes(int index) const = 0;
};

// Turns one row into an element; null to skip the row.
using TFdsToElementFunc = std::function<Ref<IInterface>(const ISqlFields& fields)>;
// Looks at one row; true when it was taken.
using TFdsRowFunc = std::function<bool(const ISqlFields& fields)>;

// A read request: the rows of Sql become elements through Reader and are
// appended to Target (when given).
struct TSqlAdoTaskRec {
    QString Caption;        // progress caption
    QString Sql;
    int ExpectedRows = 0;   // 0 or less when unknown
    TFdsToElementFunc Reader;
    Ref<IInterfaceList> Target;
};

// The rest of a read whose first rows were read: its statement stays open
// and the rows come a part at a time, each through the request's reader into
// its target.
class ISqlRowCursor : public virtual IInterface {
public:
    // Reads up to `rows` more rows (every row left when negative). S_OK while
    // rows are left, S_FALSE at the end, E_FAIL when the read failed
    // (GetLastError tells why); after S_FALSE or E_FAIL the cursor is closed.
    virtual HResult ReadOn(int rows) = 0;
    virtual bool AtEnd() = 0;
    // Ends the read: the statement is closed and no further row comes.
    virtual void Close() = 0;
    virtual QString GetLastError() = 0;
};

// The book as a connection saw it when asked (ISqlDataConn::GetBookStamp):
// two stamps are the same only when nothing was written to the book between
// them, by this program or by another. A stamp whose other programs' part
// is not known (the engine cannot tell) is the same as none.
struct TBookStamp {
    std::uint64_t OwnWrites = 0;
    std::int64_t OtherWrites = -1;  // -1: not known
    bool IsKnown() const { return OtherWrites >= 0; }
    bool SameAs(const TBookStamp& other) const
    {
        return IsKnown() && other.IsKnown() && OwnWrites == other.OwnWrites && OtherWrites == other.OtherWrites;
    }
};

class ISqlDataConn : public virtual ISRVConn {
public:
    // Whether statements can be sent now (the background save waits while not).
    virtual bool IsAvailable() = 0;
    virtual int GetDbKind() = 0;

    // Statement texts. Values go into statements only through these.
    // Every non-empty text followed by "\r\n".
    virtual QString JoinSql(const QStringList& texts) = 0;
    virtual QString QuotedStr(const QString& text) = 0;
    virtual QString GuidToSql(const QUuid& id) = 0;
    virtual QString DateTimeToSql(const QDateTime& value) = 0;
    virtual QString BoolToSql(bool value) = 0;
    virtual QString BoolValueToSql(bool value) = 0;
    virtual QString GuidValueToSql(const QUuid& id) = 0;
    virtual QString DateValueToSql(const QDateTime& value) = 0;
    virtual QString TextValueToSql(const QString& text) = 0;
    virtual QString IntToSql(int value) = 0;
    // Always '.' and four decimals, whatever the locale. An amount the book
    // cannot keep exactly (past ±549,755,813,887.9999 in an SQLite book,
    // whose money is REAL) is refused: the user is told, and
    // TMoneyRangeError (data/SqlDialect.h) is raised, so no statement is run.
    virtual QString CurrencyToSql(Currency value) = 0;
    // Binary literal of the bytes.
    virtual QString BinToSql(const QByteArray& bytes) = 0;
    // A LIKE operand: the quoted pattern with its escape clause. Pass a
    // pattern whose literal parts went through LikeEscape.
    virtual QString LikeToSql(const QString& pattern) = 0;
    // " <column> between <smaller> and <larger>".
    virtual QString DateRangeToSql(const QString& column, const QDateTime& a, const QDateTime& b) = 0;
    virtual QString CaseSql(const QString& value, const QString& when, const QString& then, const QString& otherwise) = 0;
    // GUID literals of the lines that are GUIDs, joined by ","; `count`
    // receives how many were taken.
    virtual QString ListToSql(const QString& lines, int& count) = 0;
    virtual QString InsertSql(const QString& table, const QStringList& names, const QStringList& values) = 0;
    virtual QString UpdateSql(const QString& table, const QStringList& names, const QStringList& values,
                              const QString& condition) = 0;

    // Running statements. Failures answer E_FAIL; GetLastError tells why.
    // Clears the list and appends the first column of every row as text.
    virtual HResult ReadIntoList(const QString& sql, QStringList& list) = 0;
    // 0 and the first column of the first row; 1 without a row (the value
    // untouched); E_FAIL when the statement fails.
    virtual HResult QueryScalar(const QString& sql, QVariant& value) = 0;
    // The value of QueryScalar, or Null when it did not answer 0.
    virtual QVariant QueryValue(const QString& sql) = 0;
    // The changing statements (ExecuteBatch, ExecuteNoRecords,
    // ExecuteBatchAsync) are taken only while a door of the connection is
    // open (data/WriteGate.h); any other is refused (E_FAIL).
    // All statements of the text as one transaction: all or none.
    virtual HResult ExecuteBatch(const QString& sql) = 0;
    // The statements of the text without a transaction of their own.
    virtual HResult ExecuteNoRecords(const QString& sql, int* rowsAffected = nullptr) = 0;
    // As ExecuteBatch, reporting to the sink while it runs and stopping (with
    // nothing of the batch left) when the sink asks to stop.
    virtual HResult ExecuteBatchAsync(const QString& sql, IProgressTaskCallback* sink) = 0;
    // Runs `work` (reads and batches through this connection) as one write
    // transaction: no other program writes the book between its reads and
    // its writes, and its writes stay only when it answers 0. Inside an open
    // transaction the work simply joins it. Answers the work's result, or
    // E_FAIL when the transaction cannot be had or kept.
    virtual HResult RunWriteTransaction(const std::function<HResult()>& work) = 0;
    // The doors the write gate opens on this connection (a scope that holds
    // them may outlive the connection); null for a connection that keeps
    // none (it then takes every statement).
    virtual std::shared_ptr<TWriteDoors> WriteDoors() { return nullptr; }
    // How many writes (statements, batches, write transactions) this
    // connection has carried out: it grows with each one that went through,
    // so that what was read earlier can tell that this program may have
    // changed the book since.
    virtual std::uint64_t GetWriteCount() = 0;
    // Where the book stands now: what was read under a stamp the same as
    // this one is as stored. An engine that cannot tell another program's
    // writes answers a stamp not known (what was read is read again).
    virtual TBookStamp GetBookStamp() { return {GetWriteCount(), -1}; }
    // The element the reader makes of the first row; null without a row or
    // on failure.
    virtual Ref<IInterface> ReadFirstRow(const QString& sql, const TFdsToElementFunc& reader) = 0;
    // 0 when a first row exists and the function took it; 1 otherwise;
    // E_FAIL when the statement fails.
    virtual HResult ReadOneRow(const QString& sql, const TFdsRowFunc& row) = 0;
    // The read loop: 0 all rows read, 1 stopped by the user (the elements
    // read so far stay in Target), E_FAIL on an error.
    virtual HResult Read(const TSqlAdoTaskRec& task, IProgressTaskCallback* sink) = 0;
    // The read loop for the first `firstRows` rows (all when negative). When
    // rows are left, `rest` reads them on later, keeping the rows of the
    // moment the read began; the connection's other statements neither wait
    // for a rest nor see the book as it was then. A connection that cannot
    // keep a statement open so reads every row here and leaves `rest` null.
    virtual HResult OpenRead(const TSqlAdoTaskRec& task, int firstRows, IProgressTaskCallback* sink,
                             Ref<ISqlRowCursor>& rest)
    {
        (void)firstRows;
        rest.reset();
        return Read(task, sink);
    }

    // The engine's message of the last failure ("" after a success).
    virtual QString GetLastError() = 0;
};

// `%`, `_` and the escape character itself marked as literal characters, for
// the parts of a LIKE pattern that must match as typed.
QString LikeEscape(const QString& text);

// The longest search word that a "contains" condition (LIKE '%word%') takes:
// SQLite refuses a pattern of more than 50,000 bytes, and a character of the
// word takes at most three of them (in UTF-8, or escaped). Search boxes
// refuse a longer word before anything runs, with SearchWordTooLongText().
inline constexpr int kMaxSearchWordLength = 16000;
bool IsSearchWordTooLong(const QString& word);
// "搜索文字不能超过16000个字符…": the message of a refused word.
QString SearchWordTooLongText();
