// Our thin layer over the unixODBC C API: one connection to a data source
// named by a connection string, the statements run on it, the values of their
// rows as Qt values, and the driver's diagnostics. A connection and its
// statements are used by one thread at a time; only CancelRunning may be
// called from another thread, to stop the statement that thread is running.
#pragma once

#include <mutex>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

class OdbcStatement;

// How the values of a column come back.
enum class OdbcKind {
    Integer,   // qint64 (also bit and tinyint)
    Real,      // double
    Money,     // QString, the exact decimal text of money and decimal(p,<=4)
    Text,      // QString
    Guid,      // QString, the upper-case brace form
    DateTime,  // QDateTime (local time, no zone)
    Binary,    // QByteArray
};

struct OdbcColumn {
    QString name;
    OdbcKind kind = OdbcKind::Text;
};

// One row as fetched; a Null value is an invalid QVariant.
using OdbcRow = QVector<QVariant>;

class OdbcDatabase {
public:
    OdbcDatabase();
    ~OdbcDatabase();
    OdbcDatabase(const OdbcDatabase&) = delete;
    OdbcDatabase& operator=(const OdbcDatabase&) = delete;

    // Connects with the driver's own login time-out (seconds, 0 for none);
    // false with LastErrorText()/LastState() on failure.
    bool Connect(const QString& connectionString, int loginTimeoutSeconds);
    void Disconnect();
    bool IsOpen() const { return dbc_ != nullptr; }
    // Whether the driver reports the link as lost.
    bool IsDead();

    // Asks the statement running on another thread to stop (SQLCancel).
    // Safe to call at any time from any thread; false when none runs. Only
    // the calls in which the server works (running a text, moving to the
    // next result) are cancelled: drivers are not made to have a fetch
    // cancelled under them.
    bool CancelRunning();

    // The driver's messages of the last failure, one per line.
    QString LastErrorText() const { return lastText_; }
    // The SQLSTATE of the last failure's first message ("" when none).
    QString LastState() const { return lastState_; }
    // True when `state` names a failure of the link itself (class 08).
    static bool IsLinkState(const QString& state) { return state.startsWith(QLatin1String("08")); }

    // `value` enclosed in braces for a connection string, so that ';', '='
    // and blanks stay part of it. False for a value that cannot be written
    // that way: one holding "};" (where the driver ends a braced value) or NUL.
    static bool QuoteConnectValue(const QString& value, QString& quoted);
    // The full path of a driver library in the usual driver folders, or
    // empty when none is there.
    static QString FindDriverLibrary(const QString& fileName);

    void* Handle() const { return dbc_; }

private:
    friend class OdbcStatement;
    void TakeDiagnostics(int handleType, void* handle);
    void SetRunning(void* stmt);

    void* dbc_ = nullptr;
    QString lastText_;
    QString lastState_;
    std::mutex runningMutex_;
    void* running_ = nullptr;
};

// One statement handle on a connection; freed on destruction.
class OdbcStatement {
public:
    explicit OdbcStatement(OdbcDatabase& db);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    bool IsValid() const { return stmt_ != nullptr; }
    // The statement fails with HYT00 when the driver waited this long.
    void SetQueryTimeout(int seconds);

    // Runs the text. True when it ran (the first result is then current);
    // false with the diagnostics in the connection.
    bool Execute(const QString& sql);
    // Moves to the next result: 1 there is one, 0 there is none, -1 it failed.
    int MoreResults();
    // Columns of the current result (none for a result without rows).
    int ColumnCount();
    const QVector<OdbcColumn>& Columns();
    // Rows changed by the current result; -1 when the driver does not say.
    qint64 RowCount();
    // The next row of the current result: 1 a row, 0 no more, -1 failed.
    int Fetch(OdbcRow& row);
    // Drops what is left of the current and later results.
    void Close();

private:
    // Marks the statement as running a cancellable call while it lives.
    class RunningGuard {
    public:
        RunningGuard(OdbcDatabase& db, void* stmt) : db_(db) { db_.SetRunning(stmt); }
        ~RunningGuard() { db_.SetRunning(nullptr); }
        RunningGuard(const RunningGuard&) = delete;
        RunningGuard& operator=(const RunningGuard&) = delete;

    private:
        OdbcDatabase& db_;
    };

    bool Check(short rc);
    QVariant Value(int column, OdbcKind kind, bool& ok);
    // Appends the column's value, piece by piece, to `bytes` (UTF-16 when
    // `wide`); false when the driver failed.
    bool ReadLong(int column, bool wide, QByteArray& bytes, bool& isNull);
    QVariant ReadText(int column, bool& ok);
    QVariant ReadBinary(int column, bool& ok);

    OdbcDatabase& db_;
    void* stmt_ = nullptr;
    bool described_ = false;
    QVector<OdbcColumn> columns_;
};
