// One SQLite data-base file opened for an account book: WAL journal, a busy
// timeout, the application functions that let the book's statement texts run
// unchanged (getdate(), now(), YEAR, MONTH, DAY, newid) and a progress hook
// that long statements poll.
#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement;

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens `path` (creating it when `create` is set) in WAL mode with the
    // busy timeout; false with LastErrorText() on failure.
    bool Open(const QString& path, bool create, int busyTimeoutMs = 10000);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }
    QString Path() const { return path_; }

    void SetBusyTimeout(int ms);
    int BusyTimeout() const { return busyTimeoutMs_; }

    // Runs every statement of `sql` in turn (rows are stepped over and
    // dropped). Answers the SQLite result code of the first failure, or
    // SQLITE_OK; `changes` receives the rows changed by the last statement.
    int Exec(const QString& sql, int* changes = nullptr);
    int Exec(const QByteArray& utf8, int* changes = nullptr);

    // True while a transaction is open on this connection.
    bool InTransaction() const;

    // Installs a poll that SQLite calls about every `opcodes` virtual-machine
    // steps while a statement runs; the poll answers true to interrupt the
    // statement (it then fails with SQLITE_INTERRUPT). An empty poll removes
    // the hook.
    void SetProgressHandler(int opcodes, std::function<bool()> poll);

    // The last error of this connection: code, message, extended code.
    int LastErrorCode() const { return lastCode_; }
    QString LastErrorText() const { return lastText_; }
    void SetLastError(int code, const QString& text) { lastCode_ = code; lastText_ = text; }
    // Takes the connection's current error (after a failed call).
    int CaptureError(int code);
    static bool IsBusyCode(int code);

    // Local time as stored in books: "yyyy-MM-dd hh:mm:ss.zzz".
    static QString NowText();

private:
    static int ProgressThunk(void* self);
    bool RegisterFunctions();

    sqlite3* db_ = nullptr;
    QString path_;
    int busyTimeoutMs_ = 10000;
    std::function<bool()> poll_;
    int lastCode_ = 0;
    QString lastText_;
};

// One prepared statement; finalised on destruction.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Prepares the first statement of the UTF-8 text from `*cursor` on and
    // moves the cursor past it. An empty statement (blanks, comments) leaves
    // IsNull() true with SQLITE_OK.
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
    QByteArray own_;
};
