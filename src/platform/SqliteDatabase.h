// One SQLite data-base file opened for an account book: WAL journal, a busy
// timeout, the application functions that let the book's statement texts run
// unchanged (getdate(), now(), YEAR, MONTH, DAY, newid), the aggregate
// moneysum() that adds money exactly, and a progress hook that long
// statements poll.
//
// moneysum(x) adds its values in ten-thousandths (each rounded half away
// from zero to four decimals) in 128 bits, so that no order and no number of
// rows makes it drift as sum() over REAL does; Null without values, like
// sum(). The total comes back as a REAL when that double reads back as the
// same amount (every total up to kMoneyDoubleMaxRaw, platform/MoneyDouble.h),
// otherwise as its exact decimal text; a value or total outside the money
// range (±922337203685477.5807) is an error of the statement.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QString>

#include "platform/SqliteStatementCache.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement;

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Looks at a file that was opened but not yet written to; a non-empty
    // answer refuses it with that text.
    using Admission = std::function<QString(SqliteDatabase& db)>;
    // Opens `path` (creating it when `create` is set) in WAL mode with the
    // busy timeout; false with LastErrorText() on failure. An existing file
    // is first read, and refused untouched when it is empty, is no data
    // base, or `admit` refuses it: only an admitted file is switched to WAL.
    bool Open(const QString& path, bool create, int busyTimeoutMs = 10000, const Admission& admit = {});
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // False inside an open transaction.
    bool IsAutoCommit() const;
    sqlite3* Handle() const { return db_; }
    QString Path() const { return path_; }

    // How long a statement waits for another program's lock on the file
    // before it fails busy.
    void SetBusyTimeout(int ms);
    int BusyTimeout() const { return busyTimeoutMs_; }
    // Asked between the sleeps of such a wait with the milliseconds waited
    // so far; answering true gives the wait up, and the statement fails
    // busy at once (its words say the wait was given up). An empty poll
    // waits quietly.
    void SetWaitPoll(std::function<bool(std::int64_t waitedMs)> poll);

    // Runs every statement of `sql` in turn (rows are stepped over and
    // dropped). Answers the SQLite result code of the first failure, or
    // SQLITE_OK; `changes` receives the rows changed by the last statement.
    // A text holding a NUL character is refused whole (NulInStatement):
    // the engine would stop reading at it.
    int Exec(const QString& sql, int* changes = nullptr);
    int Exec(const QByteArray& utf8, int* changes = nullptr);

    // True while a transaction is open on this connection.
    bool InTransaction() const;

    // Installs a poll that SQLite calls about every `opcodes` virtual-machine
    // steps while a statement runs; the poll answers true to interrupt the
    // statement (it then fails with SQLITE_INTERRUPT). An empty poll removes
    // the hook.
    void SetProgressHandler(int opcodes, std::function<bool()> poll);

    // The last error of this connection: its extended code, and what the
    // user is told of it (platform/FailureWords.h: what happened in Chinese,
    // then the engine's and the system's words).
    int LastErrorCode() const { return lastCode_; }
    QString LastErrorText() const { return lastText_; }
    // The errno of the system's call under the last failure of a file (0
    // when none is known).
    int LastSystemError() const { return lastSystemError_; }
    void SetLastError(int code, const QString& text) { lastCode_ = code; lastText_ = text; }
    // Takes the connection's current error (after a failed call).
    int CaptureError(int code);
    static bool IsBusyCode(int code);
    // The connection `db`'s error message; for a failed read or write of a
    // file (SQLite's own "disk I/O error", "database or disk is full" …) the
    // system's reason after it ("File too large", "No space left on device"),
    // `callError` (the errno of the failed call) where SQLite kept none.
    static QString ErrorText(sqlite3* db, int code, int callError = 0);
    // The result of a statement text that holds a NUL character (an extended
    // code of SQLITE_ERROR of our own).
    static constexpr int NulInStatement = 1 | (0xF0 << 8);

    // The program's clock (TProgramClock) as stored in books: "yyyy-MM-dd hh:mm:ss.zzz".
    static QString NowText();

    // The statements this connection keeps prepared (see
    // SqliteStatementCache); every statement goes through it.
    SqliteStatementCache& StatementCache() { return statements_; }

private:
    static int ProgressThunk(void* self);
    static int BusyThunk(void* self, int count);
    bool RegisterFunctions();

    sqlite3* db_ = nullptr;
    QString path_;
    int busyTimeoutMs_ = 10000;
    std::function<bool()> poll_;
    std::function<bool(std::int64_t)> waitPoll_;
    std::chrono::steady_clock::time_point busySince_;
    bool waitGivenUp_ = false;
    int lastCode_ = 0;
    int lastSystemError_ = 0;
    QString lastText_;
    SqliteStatementCache statements_;
};

// One prepared statement; finalised on destruction.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Prepares the first statement of the UTF-8 text [*cursor, end) and
    // moves the cursor past it. A NUL character must follow the text at `end`
    // (as it does in a QByteArray): SQLite reads the text in place, so that
    // a batch costs what its statements do, whatever its length. An empty statement (blanks, comments) leaves
    // IsNull() true with SQLITE_OK. A NUL character where a statement would
    // begin answers SqliteDatabase::NulInStatement (the cursor stays); the
    // QString form refuses a text holding one anywhere.
    int Prepare(SqliteDatabase& db, const char*& cursor, const char* end);
    int Prepare(SqliteDatabase& db, const QString& sql);
    bool IsNull() const { return stmt_ == nullptr; }
    sqlite3_stmt* Handle() const { return stmt_; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    void Finalize();

    int ColumnCount() const;
    int ColumnType(int i) const;
    QString ColumnName(int i) const;
    bool IsNullAt(int i) const;
    QString Text(int i) const;
    qint64 Int64(int i) const;
    double Double(int i) const;
    QByteArray Blob(int i) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    SqliteStatementCache::TLoan loan_;  // set when the statement is the cache's
    QByteArray own_;
};
