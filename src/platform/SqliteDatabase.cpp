/*
 * Keeps one SQLite connection, runs statement texts on it and holds the code and text of the last
 * recorded failure. Open installs the busy handler and the functions, reads an existing file, and
 * only then writes to it. Exec walks a text with a cursor: SqliteStatement::Prepare borrows a
 * compiled statement from the connection's cache or compiles one, Step runs it, and the destructor
 * gives it back or finalises it. SqliteStatement only returns codes; CaptureError turns them into
 * the stored error. SQLite calls back through static thunks that receive `this`.
 */
#include "platform/SqliteDatabase.h"

#include "platform/SqliteBookFunctions.h"

#include "platform/FailureWords.h"

#include "platform/MoneyDouble.h"
#include "platform/PlatformLog.h"
#include "platform/ProgramClock.h"
#include "platform/VectorState.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

namespace {

void FnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray text = SqliteDatabase::NowText().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, as `text` is gone when the
    // function returns.
    sqlite3_result_text(ctx, text.constData(), text.size(), SQLITE_TRANSIENT);
}

// Gives a fresh GUID in upper case with braces, 38 characters.
void FnNewId(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray text = QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toUtf8();
    sqlite3_result_text(ctx, text.constData(), text.size(), SQLITE_TRANSIENT);
}

// Part `part` (0 year, 1 month, 2 day) of a stored date text
// "yyyy-mm-dd ..."; Null for Null or a text that is no date.
void DatePart(sqlite3_context* ctx, sqlite3_value* v, int part)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    int values[3] = {0, 0, 0};
    int index = 0;
    bool digits = false;
    // A '-' after digits closes one part and opens the next; any other byte that is no digit ends
    // the reading. "2024-03-15 10:20" fills 2024, 3 and 15 and stops at the blank.
    for (; s && *s && index < 3; ++s) {
        if (*s >= '0' && *s <= '9') {
            values[index] = values[index] * 10 + (*s - '0');
            digits = true;
        } else if (*s == '-' && digits) {
            ++index;
            digits = false;
        } else {
            break;
        }
    }
    // A part counts only when a digit was read for it: "2024-" ends with index 1 and no digits, so
    // its year is 2024 and its month is Null.
    if (index < part || (index == part && !digits)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, values[part]);
}

// ---- moneysum(): money added in ten-thousandths --------------------------

constexpr std::int64_t kMoneyMaxRaw = std::numeric_limits<std::int64_t>::max();
// 922337203685477, the largest whole amount that still fits in 64 bits once multiplied by 10000.
constexpr std::int64_t kMoneyMaxUnits = kMoneyMaxRaw / 10000;

// __extension__ keeps the compiler from warning about the non-standard 128-bit type in pedantic
// builds.
__extension__ typedef __int128 MoneyTotal;

// SQLite's aggregate memory is aligned to 8 bytes only: the 128-bit total is
// kept as bytes and copied in and out.
struct MoneySumState {
    unsigned char total[sizeof(MoneyTotal)];
    bool any;
    bool refused;

    MoneyTotal Total() const
    {
        MoneyTotal t;
        std::memcpy(&t, total, sizeof t);
        return t;
    }
    void SetTotal(MoneyTotal t) { std::memcpy(total, &t, sizeof t); }
};

// A value in ten-thousandths, rounded half away from zero; false outside
// the money range.
bool MoneyRawOf(sqlite3_value* v, std::int64_t& raw)
{
    // The numeric type also covers a text that reads as a number, so '12' takes the exact integer
    // way and becomes 120000. The bound is tested before the multiplication, which therefore
    // cannot overflow.
    if (sqlite3_value_numeric_type(v) == SQLITE_INTEGER) {
        const std::int64_t units = sqlite3_value_int64(v);
        if (units > kMoneyMaxUnits || units < -kMoneyMaxUnits)
            return false;
        raw = units * 10000;
        return true;
    }
    return MoneyRawOfDouble(sqlite3_value_double(v), raw);
}

void MoneySumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // SQLite hands out this memory zeroed on the first row of a group and returns the same block
    // for later rows, so the state starts at total 0 with both flags false and needs no
    // constructor.
    auto* state = static_cast<MoneySumState*>(sqlite3_aggregate_context(ctx, sizeof(MoneySumState)));
    if (!state) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    // Set for a refused value too, so that MoneySumFinal reaches the error instead of answering
    // Null.
    state->any = true;
    std::int64_t raw = 0;
    if (MoneyRawOf(argv[0], raw))
        state->SetTotal(state->Total() + raw);
    else
        state->refused = true;
}

void MoneySumFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the state without creating it: null means that no row was stepped. A group
    // holding only Nulls has a state, but `any` is still false.
    const auto* state = static_cast<MoneySumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !state->any) {
        sqlite3_result_null(ctx);
        return;
    }
    const MoneyTotal total = state->Total();
    // Only the final total is tested against the range, so a sum may pass beyond 64 bits on the
    // way and come back, whatever the order of its rows. The symmetric bound also makes the cast
    // below exact.
    if (state->refused || total > kMoneyMaxRaw || total < -kMoneyMaxRaw) {
        sqlite3_result_error(ctx, "moneysum: an amount lies outside the money range", -1);
        return;
    }
    const auto raw = static_cast<std::int64_t>(total);
    const double value = static_cast<double>(raw) / 10000.0;
    std::int64_t back = 0;
    // The double is converted back and compared before it is trusted: 12345 becomes 1.2345 and
    // must read back as 12345.
    if (raw <= kMoneyDoubleMaxRaw && raw >= -kMoneyDoubleMaxRaw && MoneyRawOfDouble(value, back) && back == raw) {
        sqlite3_result_double(ctx, value);
        return;
    }
    // Too large for a double to hold to the ten-thousandth: the exact text.
    const std::uint64_t magnitude = raw < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(raw)
                                            : static_cast<std::uint64_t>(raw);
    char text[32];
    // The sign is written apart and the fraction padded to four digits: -9223372036854775807 gives
    // "-922337203685477.5807", 21 characters, well within the buffer.
    const int n = std::snprintf(text, sizeof text, "%s%llu.%04llu", raw < 0 ? "-" : "",
                                static_cast<unsigned long long>(magnitude / 10000),
                                static_cast<unsigned long long>(magnitude % 10000));
    sqlite3_result_text(ctx, text, n, SQLITE_TRANSIENT);
}

void FnYear(sqlite3_context* ctx, int, sqlite3_value** argv) { DatePart(ctx, argv[0], 0); }
void FnMonth(sqlite3_context* ctx, int, sqlite3_value** argv) { DatePart(ctx, argv[0], 1); }
void FnDay(sqlite3_context* ctx, int, sqlite3_value** argv) { DatePart(ctx, argv[0], 2); }

} // namespace

// A closed connection counts as autocommit, just as InTransaction answers false for it.
bool SqliteDatabase::IsAutoCommit() const
{
    return !db_ || sqlite3_get_autocommit(db_) != 0;
}

SqliteDatabase::~SqliteDatabase()
{
    Close();
}

QString SqliteDatabase::NowText()
{
    return TProgramClock::Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

bool SqliteDatabase::IsBusyCode(int code)
{
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // which is SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

QString SqliteDatabase::ErrorText(sqlite3* db, int code, int callError)
{
    QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    const int primary = code & 0xff;
    if (primary != SQLITE_IOERR && primary != SQLITE_FULL && primary != SQLITE_CANTOPEN)
        return text;
    // SQLite's own record of the system's error stays 0 on some builds: the
    // caller's errno of the failed call stands in for a failed read or write.
    const int recorded = db ? sqlite3_system_errno(db) : 0;
    // SQLite's own record wins over callError. For SQLITE_FULL callError is not used, since the
    // engine can report a full data base at its page limit without a failed system call.
    const int system = recorded != 0 ? recorded : (primary == SQLITE_FULL ? 0 : callError);
    if (system != 0)
        text += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(system));
    return text;
}

int SqliteDatabase::CaptureError(int code)
{
    // The system's error of the call that failed, before anything else can
    // set it again (SQLite's own record of it stays 0 on some builds).
    const int callError = errno;
    lastCode_ = code;
    lastSystemError_ = 0;
    const bool givenUp = waitGivenUp_ && IsBusyCode(code);
    // The engine does not know this code and has no message for it, so the text is set here and
    // the system error stays 0.
    if (code == NulInStatement) {
        lastText_ = QStringLiteral("语句中含有NUL字符(U+0000),没有执行（the statement text holds a NUL character; none of it was run）");
        return code;
    }
    const int primary = code & 0xff;
    if (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN) {
        const int recorded = db_ ? sqlite3_system_errno(db_) : 0;
        lastSystemError_ = recorded != 0 ? recorded : (primary == SQLITE_FULL ? 0 : callError);
    }
    FailureWords::TSqliteFailure failure;
    failure.code = code;
    failure.systemError = lastSystemError_;
    // The message belongs to the connection's latest call, so CaptureError must run before
    // anything else is called on it.
    failure.engineText = ErrorText(db_, code, callError);
    failure.file = path_;
    failure.busyTimeoutMs = busyTimeoutMs_;
    failure.waitGivenUp = givenUp;
    lastText_ = FailureWords::OfSqlite(failure);
    return code;
}

bool SqliteDatabase::Open(const QString& path, bool create, int busyTimeoutMs, const Admission& admit)
{
    Close();
    lastCode_ = SQLITE_OK;
    lastSystemError_ = 0;
    lastText_.clear();
    // Named before it opens: a failure to open it tells of its file and folder.
    path_ = path;
    // SQLite takes an empty file for a new data base and would write its
    // header into it.
    if (!create && QFileInfo(path).isFile() && QFileInfo(path).size() == 0) {
        SetLastError(SQLITE_NOTADB, QStringLiteral("the file %1 is empty: it holds no data base").arg(path));
        return false;
    }
    // FULLMUTEX serialises the calls into SQLite on this connection; it does not cover the fields
    // of this class.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX;
    const QByteArray file = path.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually leaves a handle even when opening fails. It carries the message, so the
        // error is taken first, and the handle must still be closed.
        CaptureError(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first read below, so that this read already waits for another program's lock.
    SetBusyTimeout(busyTimeoutMs);
    if (!RegisterFunctions()) {
        CaptureError(sqlite3_errcode(db_));
        Close();
        return false;
    }
    if (!create) {
        // Read before anything is written: a file that is no data base fails
        // here, and a refused one is left exactly as it was.
        rc = Exec(QByteArrayLiteral("select count(*) from sqlite_master;"));
        QString refusal;
        if (rc == SQLITE_OK && admit)
            refusal = admit(*this);
        if (rc != SQLITE_OK || !refusal.isEmpty()) {
            // A refusal has no engine code and is reported as SQLITE_ERROR with the words of
            // `admit`; a failed read keeps its own code and text, and `admit` is not asked then.
            const int code = rc != SQLITE_OK ? lastCode_ : SQLITE_ERROR;
            const QString text = rc != SQLITE_OK ? lastText_ : refusal;
            Close();
            SetLastError(code, text);
            return false;
        }
    }
    // WAL lets readers go on while one writer works.
    rc = Exec(QByteArrayLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"));
    if (rc != SQLITE_OK) {
        const int code = lastCode_;
        const QString text = lastText_;
        Close();
        SetLastError(code, text);
        return false;
    }
    // The book's table functions (SqliteBookFunctions) come with it.
    QString functionsError;
    if (!SqliteBookFunctions::Load(db_, &functionsError)) {
        Close();
        SetLastError(SQLITE_ERROR, functionsError);
        return false;
    }
    return true;
}

void SqliteDatabase::Close()
{
    // Idle statements are finalised here; one still lent out loses its link to the cache and is
    // finalised when it comes back. Until then sqlite3_close_v2 keeps the connection alive inside
    // SQLite, which is why the progress hook is removed first.
    statements_.Clear();
    if (db_) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    // The progress poll ends with the connection, while the wait poll, the path and the last error
    // stay.
    poll_ = nullptr;
}

void SqliteDatabase::SetBusyTimeout(int ms)
{
    // BusyThunk reads this field at every call. With 0 a locked file fails at once. Open sets the
    // field from its own argument, replacing a value set earlier.
    busyTimeoutMs_ = ms;
    if (db_)
        sqlite3_busy_handler(db_, &SqliteDatabase::BusyThunk, this);
}

void SqliteDatabase::SetWaitPoll(std::function<bool(std::int64_t)> poll)
{
    // Only stored: BusyThunk looks it up at each wait, so it can be set before Open and remains
    // through Close.
    waitPoll_ = std::move(poll);
}

int SqliteDatabase::BusyThunk(void* self, int count)
{
    auto& db = *static_cast<SqliteDatabase*>(self);
    const auto now = std::chrono::steady_clock::now();
    // `count` is the number of earlier calls for the same lock, so 0 marks a new wait and restarts
    // the clock.
    if (count == 0) {
        db.busySince_ = now;
        db.waitGivenUp_ = false;
    }
    const std::int64_t waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - db.busySince_).count();
    if (waited >= db.busyTimeoutMs_)
        return 0;
    if (db.waitPoll_) {
        bool giveUp = false;
        // An exception must not pass through SQLite's C code; one from the poll counts as giving
        // up.
        try {
            giveUp = db.waitPoll_(waited);
        } catch (...) {
            giveUp = true;
        }
        if (giveUp) {
            db.waitGivenUp_ = true;
            return 0;
        }
    }
    // Short sleeps first, as the engine's own time-out sleeps, then longer
    // ones; the poll is asked between them.
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50};
    // From the tenth call on the delay stays at 50 ms.
    const int delay = kDelays[std::min<std::size_t>(std::size_t(count), std::size(kDelays) - 1)];
    // The last sleep is cut to the time left: after 9980 of 10000 ms it lasts 20, not 50. The test
    // above leaves at least 1.
    sqlite3_sleep(int(std::min<std::int64_t>(delay, db.busyTimeoutMs_ - waited)));
    return 1;
}

bool SqliteDatabase::RegisterFunctions()
{
    const int text = SQLITE_UTF8;
    // Deterministic lets SQLite reuse a result for equal arguments; getdate, now and newid must
    // not have it, as their answers change from call to call.
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function_v2(db_, "getdate", 0, text, nullptr, FnNow, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db_, "now", 0, text, nullptr, FnNow, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db_, "newid", 0, text, nullptr, FnNewId, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db_, "YEAR", 1, pure, nullptr, FnYear, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db_, "MONTH", 1, pure, nullptr, FnMonth, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db_, "DAY", 1, pure, nullptr, FnDay, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db_, "moneysum", 1, pure, nullptr, nullptr, MoneySumStep, MoneySumFinal, nullptr)
               == SQLITE_OK
        && SqliteBookFunctions::RegisterProgramFunctions(db_);
}

int SqliteDatabase::Exec(const QString& sql, int* changes)
{
    return Exec(sql.toUtf8(), changes);
}

int SqliteDatabase::Exec(const QByteArray& utf8, int* changes)
{
    // CaptureError needs a failed engine call to describe; here there is none, so the error is set
    // directly.
    if (!db_) {
        SetLastError(SQLITE_MISUSE, QStringLiteral("the data base is not open"));
        return SQLITE_MISUSE;
    }
    // Otherwise a wait given up in an earlier Exec could colour the words of this one's error.
    waitGivenUp_ = false;
    if (utf8.contains('\0'))
        return CaptureError(NulInStatement);
    const char* cursor = utf8.constData();
    const char* end = cursor + utf8.size();
    // The statements run one by one with no transaction around them: when the third fails, the
    // first two stay done unless the caller began a transaction.
    while (cursor < end) {
        SqliteStatement st;
        int rc = st.Prepare(*this, cursor, end);
        if (rc != SQLITE_OK)
            return CaptureError(rc);
        // Blanks or a comment after the last semicolon give no statement; the cursor has moved on
        // all the same.
        if (st.IsNull())
            continue;
        do {
            rc = st.Step();
        } while (rc == SQLITE_ROW);
        if (rc != SQLITE_DONE)
            return CaptureError(rc);
        // SQLite counts the latest INSERT, UPDATE or DELETE, so a SELECT after a DELETE still
        // reports the deleted rows. A text without any statement leaves `changes` untouched.
        if (changes)
            *changes = sqlite3_changes(db_);
    }
    return SQLITE_OK;
}

bool SqliteDatabase::InTransaction() const
{
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

int SqliteDatabase::ProgressThunk(void* self)
{
    auto* db = static_cast<SqliteDatabase*>(self);
    return Guarded(lcPlatform(), 1, [&] {
        // Answering 1 makes SQLite stop the running statement; without a poll it goes on.
        return db->poll_ && db->poll_() ? 1 : 0;
    });
}

void SqliteDatabase::SetProgressHandler(int opcodes, std::function<bool()> poll)
{
    // To be called after Open: on a closed connection no hook is installed, and Open drops the
    // poll through Close. A count of 0 or less becomes 1000.
    poll_ = std::move(poll);
    if (!db_)
        return;
    if (poll_)
        sqlite3_progress_handler(db_, opcodes > 0 ? opcodes : 1000, &SqliteDatabase::ProgressThunk, this);
    else
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

// ---------------------------------------------------------------------------

SqliteStatement::~SqliteStatement()
{
    Finalize();
}

void SqliteStatement::Finalize()
{
    // Return clears the loan and either resets the statement for its next use or finalises it.
    // stmt_ must be null afterwards, or the block below would finalise a statement the cache still
    // owns.
    if (loan_) {
        SqliteStatementCache::Return(loan_);
        stmt_ = nullptr;
    }
    if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

int SqliteStatement::Prepare(SqliteDatabase& db, const char*& cursor, const char* end)
{
    Finalize();
    // The cache replaces literals by parameters: "select a from t where b = 5" is looked up as
    // "... b = ?" with 5 bound, and shares its compiled statement with "b = 7". On success it has
    // moved the cursor; a binding error is returned as it is, and only NotCached goes on to
    // compile the text as written.
    const int kept = db.StatementCache().Take(db.Handle(), cursor, end, stmt_, loan_);
    if (kept != SqliteStatementCache::NotCached)
        return kept;
    const char* tail = nullptr;
    // The length counts the NUL after the text: SQLite then reads the text
    // where it stands. Without it SQLite copies the rest of the text first,
    // which made a batch of n statements cost n times its length.
    const int rc = sqlite3_prepare_v2(db.Handle(), cursor, static_cast<int>(end - cursor) + 1, &stmt_, &tail);
    if (rc != SQLITE_OK) {
        Finalize();
        return rc;
    }
    // SQLite stops at a NUL character: no statement and no progress.
    if (!stmt_ && tail == cursor && cursor < end)
        return SqliteDatabase::NulInStatement;
    cursor = tail ? tail : end;
    return SQLITE_OK;
}

int SqliteStatement::Prepare(SqliteDatabase& db, const QString& sql)
{
    // The cursor below points into these bytes, so they are kept in a member. Text after the first
    // real statement is not prepared.
    own_ = sql.toUtf8();
    if (own_.contains('\0'))
        return SqliteDatabase::NulInStatement;
    const char* cursor = own_.constData();
    const char* end = cursor + own_.size();
    int rc = SQLITE_OK;
    // Skips leading empty statements; the first real one is prepared.
    while (cursor < end) {
        rc = Prepare(db, cursor, end);
        if (rc != SQLITE_OK || !IsNull())
            break;
    }
    return rc;
}

int SqliteStatement::Step()
{
    // The engine runs a quarter faster with the vector state clear, and the
    // look-up that found the statement has just marked it used.
    ClearUpperVectorState();
    return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

int SqliteStatement::ColumnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }
// Columns count from 0 and hold a value only after Step answered SQLITE_ROW. Ask for the type
// before reading the value: a conversion by Text or Blob leaves the type undefined.
int SqliteStatement::ColumnType(int i) const { return sqlite3_column_type(stmt_, i); }
QString SqliteStatement::ColumnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
bool SqliteStatement::IsNullAt(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

QString SqliteStatement::Text(int i) const
{
    // The text is fetched before its length, because this call may convert the value to UTF-16.
    // The length comes in bytes: 4 for "ab", hence 2 units.
    const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, i));
    if (!p)
        return QString();
    return QString::fromUtf16(p, sqlite3_column_bytes16(stmt_, i) / 2);
}

// SQL Null reads as 0 here and in Double; IsNullAt tells the two apart.
qint64 SqliteStatement::Int64(int i) const { return sqlite3_column_int64(stmt_, i); }
double SqliteStatement::Double(int i) const { return sqlite3_column_double(stmt_, i); }

QByteArray SqliteStatement::Blob(int i) const
{
    // SQLite gives a null pointer for a blob of length zero as well as for Null, so both come back
    // as a null QByteArray. The bytes are copied, as SQLite's pointer does not outlast the next
    // Step.
    const void* p = sqlite3_column_blob(stmt_, i);
    const int n = sqlite3_column_bytes(stmt_, i);
    return p ? QByteArray(static_cast<const char*>(p), n) : QByteArray();
}
