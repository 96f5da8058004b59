/*
 * Wraps one ODBC connection and its statements: connect, run a text, then read the columns and
 * rows of its results as Qt values. Execute makes the first result current, Columns describes it
 * once and keeps the answer, Fetch reads a row by those column kinds, and MoreResults moves on and
 * drops the description. Errors met by Connect or Check are stored in the connection, also for
 * statements, so a later failure replaces an earlier message. The mutex guards just the pointer to
 * the running statement, which CancelRunning uses from another thread.
 */
#include "platform/OdbcDatabase.h"

#include "platform/FailureWords.h"

#include <sql.h>
#include <sqlext.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

// The pointer casts between QString data and SQLWCHAR below rest on both having 2-byte units.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must be built with 2-byte SQLWCHAR");

namespace {

// The one environment of the process. It is never freed: worker threads
// that were given up on may still use it while the process ends.
SQLHENV OdbcEnvironment()
{
    // The initialiser runs once, even with several threads arriving together. A failed allocation
    // is kept as well, so later calls get the null handle again.
    static SQLHENV env = [] {
        SQLHENV h = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
            return SQLHENV(SQL_NULL_HENV);
        // The version has to be declared before a connection handle is allocated from the
        // environment.
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

// The pointer leads into the string's own buffer, so `text` must stay alive and unchanged during
// the ODBC call. The const is cast away because the API's parameters lack it.
SQLWCHAR* OdbcWideText(const QString& text)
{
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

OdbcKind KindOfSqlType(SQLSMALLINT type, SQLULEN size, SQLSMALLINT scale)
{
    switch (type) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return OdbcKind::Integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return OdbcKind::Real;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        // 18 digits fit a 64-bit integer, 19 may not: decimal(18,0) comes back as Integer,
        // decimal(19,0) and decimal(19,4) as exact text, and decimal(10,6) as a double.
        if (scale == 0 && size <= 18)
            return OdbcKind::Integer;
        return scale <= 4 ? OdbcKind::Money : OdbcKind::Real;
    case SQL_GUID:
        return OdbcKind::Guid;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIMESTAMP:
    case SQL_DATE:
        return OdbcKind::DateTime;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return OdbcKind::Binary;
    default:
        return OdbcKind::Text;
    }
}

} // namespace

OdbcDatabase::OdbcDatabase() = default;

OdbcDatabase::~OdbcDatabase()
{
    Disconnect();
}

// Must run before another call on the same handle, since that call discards the records. The texts
// are joined without duplicates; state and native code come from the first record. A later success
// does not clear what is stored here, so it means something only right after a failure.
void OdbcDatabase::TakeDiagnostics(int handleType, void* handle)
{
    QStringList lines;
    QString first;
    SQLINTEGER firstNative = 0;
    for (SQLSMALLINT i = 1; i <= 20; ++i) {
        SQLWCHAR state[6] = {};
        SQLWCHAR text[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(static_cast<SQLSMALLINT>(handleType), handle, i, state, &native, text,
                                            SQLSMALLINT(std::size(text)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        // The driver reports the full length even when it cut the text, so the length is held to
        // the 1023 units that fit before the terminator.
        const QString line = QString::fromUtf16(reinterpret_cast<const char16_t*>(text),
                                                qMin<int>(length, int(std::size(text)) - 1));
        if (first.isEmpty()) {
            first = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
            firstNative = native;
        }
        if (!lines.contains(line))
            lines.append(line);
    }
    lastState_ = first;
    lastText_ = FailureWords::OfOdbc(first, int(firstNative),
                                     lines.isEmpty() ? QStringLiteral("the ODBC call failed") : lines.join(QLatin1Char('\n')));
}

bool OdbcDatabase::Connect(const QString& connectionString, int loginTimeoutSeconds)
{
    // An open connection is closed first, so a failed attempt leaves the object closed rather than
    // on its old link.
    Disconnect();
    lastText_.clear();
    lastState_.clear();
    SQLHENV env = OdbcEnvironment();
    if (env == SQL_NULL_HENV) {
        lastText_ = QStringLiteral("the ODBC driver manager cannot be used");
        return false;
    }
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        // There is no connection handle yet, so the reason is found on its parent, the
        // environment.
        TakeDiagnostics(SQL_HANDLE_ENV, env);
        return false;
    }
    // The time-out has an effect only when set before the connect call.
    if (loginTimeoutSeconds > 0)
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(loginTimeoutSeconds)), 0);
    SQLWCHAR out[1024];
    SQLSMALLINT outLength = 0;
    // NOPROMPT makes an incomplete connection string fail instead of opening a driver dialog.
    const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, OdbcWideText(connectionString), SQL_NTS, out,
                                           SQLSMALLINT(std::size(out)), &outLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // The diagnostics belong to the handle and are gone once it is freed.
        TakeDiagnostics(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        return false;
    }
    dbc_ = dbc;
    return true;
}

void OdbcDatabase::Disconnect()
{
    if (!dbc_)
        return;
    // The handle can be freed only after disconnecting. Disconnecting also drops the statement
    // handles still allocated on it, so OdbcStatement objects must be destroyed before this runs.
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
}

bool OdbcDatabase::IsDead()
{
    if (!dbc_)
        return true;
    SQLUINTEGER dead = SQL_CD_FALSE;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(dbc_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)))
        return false;  // the driver cannot tell
    return dead == SQL_CD_TRUE;
}

void OdbcDatabase::SetRunning(void* stmt)
{
    std::lock_guard<std::mutex> lock(runningMutex_);
    running_ = stmt;
}

bool OdbcDatabase::CancelRunning()
{
    // The lock is held through SQLCancel. The running thread must take it to clear `running_`, so
    // it cannot go on to free the statement while the cancel is still using it.
    std::lock_guard<std::mutex> lock(runningMutex_);
    if (!running_)
        return false;
    return SQL_SUCCEEDED(SQLCancel(running_));
}

// `quoted` is written only on success: a;b=c becomes {a;b=c}.
bool OdbcDatabase::QuoteConnectValue(const QString& value, QString& quoted)
{
    if (value.contains(QLatin1String("};")) || value.contains(QChar(0)))
        return false;
    quoted = QLatin1Char('{') + value + QLatin1Char('}');
    return true;
}

QString OdbcDatabase::FindDriverLibrary(const QString& fileName)
{
    QStringList folders;
    // Covers folders named after an architecture, such as /usr/lib/x86_64-linux-gnu/odbc. They are
    // searched before the general folders, and the first match wins.
    for (const QFileInfo& arch : QDir(QStringLiteral("/usr/lib")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << arch.absoluteFilePath() + QStringLiteral("/odbc");
    folders << QStringLiteral("/usr/lib/odbc") << QStringLiteral("/usr/lib64") << QStringLiteral("/usr/local/lib")
            << QStringLiteral("/usr/lib");
    for (const QString& folder : folders) {
        const QFileInfo file(folder + QLatin1Char('/') + fileName);
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}

// A failure leaves `stmt_` null, with the driver's reason in the connection; Execute then returns
// false and keeps that reason.
OdbcStatement::OdbcStatement(OdbcDatabase& db) : db_(db)
{
    if (!db.dbc_)
        return;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db.dbc_, &stmt))) {
        db.TakeDiagnostics(SQL_HANDLE_DBC, db.dbc_);
        return;
    }
    stmt_ = stmt;
}

OdbcStatement::~OdbcStatement()
{
    if (!stmt_)
        return;
    SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

bool OdbcStatement::Check(short rc)
{
    // SQL_NO_DATA is no failure: an update or delete that touches no row may answer with it.
    // Warnings pass as success too, and their texts are not collected.
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return true;
    db_.TakeDiagnostics(SQL_HANDLE_STMT, stmt_);
    return false;
}

void OdbcStatement::SetQueryTimeout(int seconds)
{
    if (stmt_)
        SQLSetStmtAttr(stmt_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
}

bool OdbcStatement::Execute(const QString& sql)
{
    if (!stmt_) {
        if (db_.lastText_.isEmpty())
            db_.lastText_ = QStringLiteral("the connection is not open");
        return false;
    }
    // The kept columns describe the previous result and would make Fetch read the new rows by the
    // wrong kinds.
    described_ = false;
    columns_.clear();
    // The length, not a terminator, ends the text: a NUL inside a literal
    // stays part of it.
    const RunningGuard running(db_, stmt_);
    return Check(SQLExecDirectW(stmt_, OdbcWideText(sql), static_cast<SQLINTEGER>(sql.size())));
}

int OdbcStatement::MoreResults()
{
    described_ = false;
    columns_.clear();
    SQLRETURN rc;
    {
        // The inner block ends the guard before Check reads the diagnostics, so a cancel from
        // another thread no longer reaches this statement by then.
        const RunningGuard running(db_, stmt_);
        rc = SQLMoreResults(stmt_);
    }
    // Tested before Check, which counts SQL_NO_DATA as success and would turn the end into a 1.
    if (rc == SQL_NO_DATA)
        return 0;
    return Check(rc) ? 1 : -1;
}

int OdbcStatement::ColumnCount()
{
    return Columns().size();
}

// The reference is to the member itself; Execute, MoreResults and Close empty the list behind it.
const QVector<OdbcColumn>& OdbcStatement::Columns()
{
    if (described_)
        return columns_;
    // Set before the driver is asked, so a failed description counts as no columns and is not
    // tried again until the next result.
    described_ = true;
    columns_.clear();
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(stmt_, &count)))
        return columns_;
    for (SQLUSMALLINT i = 1; i <= count; ++i) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColW(stmt_, i, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size, &scale, &nullable);
        OdbcColumn column;
        column.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(name),
                                         qMin<int>(nameLength, int(std::size(name)) - 1));
        column.kind = KindOfSqlType(type, size, scale);
        columns_.append(column);
    }
    return columns_;
}

qint64 OdbcStatement::RowCount()
{
    SQLLEN rows = -1;
    if (!SQL_SUCCEEDED(SQLRowCount(stmt_, &rows)))
        return -1;
    return rows;
}

int OdbcStatement::Fetch(OdbcRow& row)
{
    const QVector<OdbcColumn>& columns = Columns();
    const SQLRETURN rc = SQLFetch(stmt_);
    if (rc == SQL_NO_DATA)
        return 0;
    if (!Check(rc))
        return -1;
    row.resize(columns.size());
    // Columns are read once each and from left to right, because many drivers refuse SQLGetData in
    // another order. A value that fails leaves the row partly filled.
    for (int i = 0; i < columns.size(); ++i) {
        bool ok = true;
        row[i] = Value(i + 1, columns[i].kind, ok);
        if (!ok)
            return -1;
    }
    return 1;
}

bool OdbcStatement::ReadLong(int column, bool wide, QByteArray& bytes, bool& isNull)
{
    // Long values come in pieces; a character piece ends in a terminator.
    const short cType = wide ? SQL_C_WCHAR : SQL_C_BINARY;
    const SQLLEN terminator = wide ? SQLLEN(sizeof(SQLWCHAR)) : 0;
    char buffer[8192];
    isNull = false;
    for (;;) {
        SQLLEN indicator = 0;
        // Repeated calls for the same column continue where the last piece ended.
        const SQLRETURN rc = SQLGetData(stmt_, SQLUSMALLINT(column), cType, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(rc))
            return Check(rc);
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            return true;
        }
        const SQLLEN room = SQLLEN(sizeof buffer) - terminator;
        // The indicator tells the bytes left before this call, not the bytes delivered. Wide text
        // of 20000 bytes gives indicators 20000, 11810 and 3620, and pieces of 8190, 8190 and
        // 3620. An unknown total means the buffer was filled.
        const SQLLEN got = (indicator == SQL_NO_TOTAL || indicator > room) ? room : indicator;
        bytes.append(buffer, qsizetype(got));
        if (rc == SQL_SUCCESS)
            return true;
    }
}

QVariant OdbcStatement::ReadText(int column, bool& ok)
{
    QByteArray bytes;
    bool isNull = false;
    ok = ReadLong(column, true, bytes, isNull);
    // Null becomes an invalid QVariant, while an empty text stays a valid empty string.
    if (!ok || isNull)
        return QVariant();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

QVariant OdbcStatement::ReadBinary(int column, bool& ok)
{
    QByteArray bytes;
    bool isNull = false;
    ok = ReadLong(column, false, bytes, isNull);
    if (!ok || isNull)
        return QVariant();
    return bytes;
}

// The numeric and date cases write `ok` only on failure, so the caller must set it to true first.
// SQL_NO_DATA yields an invalid value with `ok` still true.
QVariant OdbcStatement::Value(int column, OdbcKind kind, bool& ok)
{
    SQLLEN indicator = 0;
    switch (kind) {
    case OdbcKind::Integer: {
        SQLBIGINT v = 0;
        const SQLRETURN rc = SQLGetData(stmt_, SQLUSMALLINT(column), SQL_C_SBIGINT, &v, 0, &indicator);
        if (!SQL_SUCCEEDED(rc)) {
            ok = Check(rc);
            return QVariant();
        }
        return indicator == SQL_NULL_DATA ? QVariant() : QVariant::fromValue<qint64>(v);
    }
    case OdbcKind::Real: {
        double v = 0;
        const SQLRETURN rc = SQLGetData(stmt_, SQLUSMALLINT(column), SQL_C_DOUBLE, &v, 0, &indicator);
        if (!SQL_SUCCEEDED(rc)) {
            ok = Check(rc);
            return QVariant();
        }
        return indicator == SQL_NULL_DATA ? QVariant() : QVariant(v);
    }
    case OdbcKind::DateTime: {
        SQL_TIMESTAMP_STRUCT ts{};
        const SQLRETURN rc = SQLGetData(stmt_, SQLUSMALLINT(column), SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator);
        if (!SQL_SUCCEEDED(rc)) {
            ok = Check(rc);
            return QVariant();
        }
        if (indicator == SQL_NULL_DATA)
            return QVariant();
        // The fraction counts nanoseconds: 123456789 gives 123 ms, and the rest is cut off.
        return QDateTime(QDate(ts.year, ts.month, ts.day),
                         QTime(ts.hour, ts.minute, ts.second, static_cast<int>(ts.fraction / 1000000)));
    }
    case OdbcKind::Guid: {
        const QVariant text = ReadText(column, ok);
        // Padding is trimmed before parsing. Text that does not parse as a GUID is returned as the
        // driver gave it.
        const QUuid id = QUuid::fromString(text.toString().trimmed());
        if (text.isNull() || id.isNull())
            return text;
        return id.toString(QUuid::WithBraces).toUpper();
    }
    case OdbcKind::Binary:
        return ReadBinary(column, ok);
    case OdbcKind::Money:
    case OdbcKind::Text:
        return ReadText(column, ok);
    }
    return QVariant();
}

void OdbcStatement::Close()
{
    // SQL_CLOSE discards the pending results but keeps the handle, so the statement can be
    // executed again. It also succeeds when no cursor is open.
    if (stmt_)
        SQLFreeStmt(stmt_, SQL_CLOSE);
    described_ = false;
    columns_.clear();
}
