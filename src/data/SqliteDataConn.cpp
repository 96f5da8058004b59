#include "data/SqliteDataConn.h"

#include <sqlite3.h>

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <QThread>

#include "core/DateTimeText.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "core/TextSortOrder.h"
#include "core/TickCount.h"
#include "data/DataLog.h"
#include "data/ReadProgress.h"
#include "platform/FailureWords.h"
#include "platform/WaitGiveUp.h"

namespace {

// True when the `n` bytes at `p` are all ASCII.
bool IsAsciiText(const unsigned char* p, qsizetype n)
{
    qsizetype i = 0;
#ifdef __SSE2__
    for (; i + 16 <= n; i += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i))) != 0)
            return false;
#endif
    unsigned char any = 0;
    for (; i < n; ++i)
        any |= p[i];
    return any < 0x80;
}

// Widens `n` ASCII bytes into UTF-16.
void WidenAscii(const unsigned char* p, qsizetype n, QChar* out)
{
    auto* d = reinterpret_cast<char16_t*>(out);
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < n; ++i)
        d[i] = p[i];
}

// Decodes the `n` bytes at `p` into `out` (room for `n` units) when they
// are well-formed UTF-8 of the Basic Multilingual Plane (one to three bytes
// a character: Chinese texts) without a byte order mark; the units written,
// or -1 for anything else, which QString::fromUtf8 then reads.
qsizetype DecodeUtf8Bmp(const unsigned char* p, qsizetype n, QChar* out)
{
    auto* d = reinterpret_cast<char16_t*>(out);
    qsizetype units = 0;
    for (qsizetype i = 0; i < n;) {
        const unsigned b = p[i];
        if (b < 0x80) {
            d[units++] = char16_t(b);
            ++i;
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (i + 1 >= n || (p[i + 1] & 0xC0) != 0x80)
                return -1;
            d[units++] = char16_t((b & 0x1F) << 6 | (p[i + 1] & 0x3F));
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (i + 2 >= n || (p[i + 1] & 0xC0) != 0x80 || (p[i + 2] & 0xC0) != 0x80)
                return -1;
            const unsigned code = (b & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F);
            // Overlong forms, surrogates and the byte order mark are Qt's.
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFEFF)
                return -1;
            d[units++] = char16_t(code);
            i += 3;
        } else {
            return -1;
        }
    }
    return units;
}

// The UTF-8 text of `n` bytes at `p` (not null) as QString::fromUtf8 gives
// it; ASCII (codes, numbers, dates, GUIDs) is widened, and Chinese decoded,
// without the general decoder.
QString Utf8Text(const char* p, qsizetype n)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    if (n == 0)
        return QString::fromUtf8(p, n);
    QString text(n, Qt::Uninitialized);
    if (IsAsciiText(bytes, n)) {
        WidenAscii(bytes, n, text.data());
        return text;
    }
    const qsizetype units = DecodeUtf8Bmp(bytes, n, text.data());
    if (units < 0)
        return QString::fromUtf8(p, n);
    text.truncate(units);
    return text;
}

// Utf8Text(p, n) into `text`, in its own storage when nothing else holds it
// and it is large enough (the texts a row reader parses and drops: no
// allocation per row).
void Utf8TextInto(const char* p, qsizetype n, QString& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    if (n > 0 && text.isDetached() && text.capacity() >= n && IsAsciiText(bytes, n)) {
        text.resize(n);
        WidenAscii(bytes, n, text.data());
        return;
    }
    text = Utf8Text(p, n);
}

// The fields of the row a statement stands on. Each field is taken once
// under the connection's lock (sqlite3_column_value) and read through the
// value calls, which take no lock: a statement is stepped and read on one
// thread, and the lock of every further column call (two or three a field)
// cost more than reading the value.
class TSqliteFields final : public ISqlFields {
public:
    explicit TSqliteFields(sqlite3_stmt* st) : st_(st), count_(sqlite3_column_count(st)) {}
    int Count() const override { return count_; }
    QString Name(int i) const override { return QString::fromUtf8(sqlite3_column_name(st_, i)); }
    bool IsNull(int i) const override { return sqlite3_value_type(Field(i)) == SQLITE_NULL; }
    QVariant Value(int i) const override { return ValueOf(Field(i)); }
    void ValueInto(int i, QVariant& value) const override
    {
        sqlite3_value* v = Field(i);
        if (sqlite3_value_type(v) == SQLITE_TEXT && value.metaType() == QMetaType::fromType<QString>()) {
            if (const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v))) {
                // data() detaches the variant: a copy of it keeps its text.
                Utf8TextInto(p, sqlite3_value_bytes(v), *static_cast<QString*>(value.data()));
                return;
            }
        }
        value = ValueOf(v);
    }
    static QVariant ValueOf(sqlite3_value* v)
    {
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qint64>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT:
            return Text(v);
        case SQLITE_BLOB:
            return Bytes(v);
        default:
            return QVariant();
        }
    }
    QString AsString(int i) const override { return Text(Field(i)); }
    qint64 AsInt64(int i) const override { return sqlite3_column_int64(st_, i); }
    double AsDouble(int i) const override { return sqlite3_column_double(st_, i); }
    // A stored amount outside the money range raises std::out_of_range, so
    // that the read fails instead of handing on a wrapped amount.
    Currency AsCurrency(int i) const override
    {
        sqlite3_value* v = Field(i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Currency::FromInt(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return Currency::FromDouble(sqlite3_value_double(v));
        case SQLITE_TEXT: {
            const QString text = Text(v);
            Currency c;
            if (Currency::TryParse(text, c))
                return c;
            bool number = false;
            const double d = text.trimmed().toDouble(&number);
            return number ? Currency::FromDouble(d) : Currency();
        }
        default:
            return Currency();
        }
    }
    // A NULL has no text (and a value of another type no GUID or date-time
    // text either).
    QUuid AsGuid(int i) const override
    {
        sqlite3_value* v = Field(i);
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (!p)
            return QUuid();
        const QLatin1StringView text(p, sqlite3_value_bytes(v));
        QUuid id;
        return TryBracedGUID(text, id) ? id : QUuid::fromString(text);
    }
    QDateTime AsDateTime(int i) const override
    {
        sqlite3_value* v = Field(i);
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return p ? StoredTextToDateTime(p, sqlite3_value_bytes(v)) : QDateTime();
    }
    QByteArray AsBytes(int i) const override { return Bytes(Field(i)); }

private:
    sqlite3_value* Field(int i) const { return sqlite3_column_value(st_, i); }
    // The UTF-8 the book holds, converted once: asking SQLite for UTF-16
    // makes it convert into a buffer of its own first.
    static QString Text(sqlite3_value* v)
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return p ? Utf8Text(p, sqlite3_value_bytes(v)) : QString();
    }
    static QByteArray Bytes(sqlite3_value* v)
    {
        const void* p = sqlite3_value_blob(v);
        const int n = sqlite3_value_bytes(v);
        return p ? QByteArray(static_cast<const char*>(p), n) : QByteArray();
    }

    sqlite3_stmt* st_;
    int count_;
};

// Whether a failure with this code and errno means the book itself cannot
// be reached (a share gone, a file taken away): a write refused by a limit or
// a right of the system (a file-size limit, a full disk, a read-only file or
// folder) leaves the book reachable, and reads go on.
bool IsLinkFailure(int code, int systemError, const QString& file)
{
    const int primary = code & 0xff;
    if (primary == SQLITE_CANTOPEN)
        return !file.isEmpty() && !QFileInfo::exists(file);
    if (primary == SQLITE_IOERR)
        return !FailureWords::IsLimitOrRight(systemError);
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Removes the progress hook when the scope ends.
struct HookGuard {
    SqliteDatabase& db;
    ~HookGuard() { db.SetProgressHandler(0, nullptr); }
};

} // namespace

// The open statement of a read whose first rows were read.
class TSqliteRowCursor final : public TInterfacedObject, public virtual ISqlRowCursor {
public:
    TSqliteRowCursor(TSqliteDataConn& conn, std::unique_ptr<SqliteStatement> statement, const TSqlAdoTaskRec& task);
    ~TSqliteRowCursor() override;

    HResult ReadOn(int rows) override;
    bool AtEnd() override { return !st_; }
    void Close() override;
    QString GetLastError() override { return error_; }
    bool IsReading() const { return reading_; }

private:
    TSqliteDataConn* conn_;
    std::unique_ptr<SqliteStatement> st_;
    TSqlAdoTaskRec task_;
    QString error_;
    bool reading_ = false;
};

TSqliteDataConn::TSqliteDataConn(const QString& locator)
    : TSqlDataConn(TSqlDialect::Sqlite(), locator), keepAliveTick_(GetTickCount64())
{
    db_.SetWaitPoll([this](std::int64_t waitedMs) { return WaitForBook(waitedMs); });
}

TSqliteDataConn::~TSqliteDataConn()
{
    CloseOpenReads();
    readers_.clear();
}

namespace {

// The order of texts of a connection (core/TextSortOrder.h): its collator,
// and the room the two texts of a comparison are decoded into. A sort
// compares some texts a million times: a comparison allocates nothing, two
// equal texts are equal without the collator, and two codes of ASCII letters
// and figures are compared from their bytes. One connection is used by
// one thread at a time, and so is its collation.
struct TTextSortCollation {
    QCollator collator = TextSortOrder::Collator();
    TextSortOrder::TAsciiOrder ascii{collator};
    QStringDecoder decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QVarLengthArray<QChar, 256> a;
    QVarLengthArray<QChar, 256> b;

    QStringView Decoded(QVarLengthArray<QChar, 256>& room, const void* text, int size)
    {
        const QByteArrayView bytes(static_cast<const char*>(text), size);
        room.resize(decoder.requiredSpace(size));
        QChar* end = decoder.appendToBuffer(room.data(), bytes);
        return QStringView(room.data(), end - room.data());
    }
};

int CompareInTextSortOrder(void* own, int aSize, const void* a, int bSize, const void* b)
{
    if (aSize == bSize && (aSize == 0 || std::memcmp(a, b, size_t(aSize)) == 0))
        return 0;
    auto* order = static_cast<TTextSortCollation*>(own);
    const auto ascii = order->ascii.Compare(std::string_view(static_cast<const char*>(a), size_t(aSize)),
                                            std::string_view(static_cast<const char*>(b), size_t(bSize)));
    if (ascii)
        return *ascii;
    return TextSortOrder::Compare(order->Decoded(order->a, a, aSize), order->Decoded(order->b, b, bSize), order->collator);
}

// Gives the connection the collation of the text sort order; false when it
// cannot be given.
bool AddTextSortOrder(SqliteDatabase& db)
{
    auto* order = new TTextSortCollation;
    return sqlite3_create_collation_v2(db.Handle(), TextSortOrder::kCollation, SQLITE_UTF8, order, &CompareInTextSortOrder,
                                       [](void* own) { delete static_cast<TTextSortCollation*>(own); })
           == SQLITE_OK;
}

// Whether a statement of the handle is under way (a rest read part of the way).
bool HoldsOpenRead(const SqliteDatabase& db)
{
    for (sqlite3_stmt* st = sqlite3_next_stmt(db.Handle(), nullptr); st; st = sqlite3_next_stmt(db.Handle(), st))
        if (sqlite3_stmt_busy(st))
            return true;
    return false;
}

} // namespace

SqliteDatabase* TSqliteDataConn::ReadDatabase()
{
    if (!db_.IsOpen() || readRefused_)
        return nullptr;
    for (const auto& reader : readers_)
        if (reader->IsOpen() && !HoldsOpenRead(*reader))
            return reader.get();
    if (readers_.size() >= kReaders) {
        // The oldest rest read to its end lets its handle go.
        ForgetEndedReads();
        for (const auto& weak : openReads_)
            if (auto cursor = weak.lock(); cursor && !cursor->IsReading()) {
                cursor->ReadOn(-1);
                break;
            }
        for (const auto& reader : readers_)
            if (reader->IsOpen() && !HoldsOpenRead(*reader))
                return reader.get();
        return nullptr;
    }
    // Only a book file in WAL mode: there a reader keeps its view of the
    // book without keeping a writer waiting.
    const QString path = db_.Path();
    QStringList mode;
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.contains(QStringLiteral("mode=memory"))
        || ForRows(
               QStringLiteral("PRAGMA journal_mode"),
               [&mode](const ISqlFields& f) {
                   mode << f.AsString(0);
                   return true;
               },
               false)
               != SQLITE_DONE
        || mode != QStringList{QStringLiteral("wal")}) {
        readRefused_ = true;
        return nullptr;
    }
    auto reader = std::make_unique<SqliteDatabase>();
    if (!reader->Open(path, false, db_.BusyTimeout()) || !AddTextSortOrder(*reader)) {
        qCWarning(lcData).noquote() << "the book's second reader cannot be opened:" << reader->LastErrorText();
        readRefused_ = readers_.empty();
        return nullptr;
    }
    readers_.push_back(std::move(reader));
    return readers_.back().get();
}

void TSqliteDataConn::CloseOpenReads()
{
    for (const auto& weak : openReads_)
        if (auto cursor = weak.lock())
            cursor->Close();
    openReads_.clear();
}

QString TSqliteDataConn::FileOfLocator(const QString& locator)
{
    for (const auto& tag : {QStringLiteral("LITE:"), QStringLiteral("JET4:")}) {
        const qsizetype at = locator.indexOf(tag, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return locator.mid(at + tag.size()).trimmed();
    }
    return locator.trimmed();
}

Ref<TSqliteDataConn> TSqliteDataConn::Open(const QString& locator, QString* error, bool create,
                                           const SqliteDatabase::Admission& admit)
{
    auto conn = std::make_shared<TSqliteDataConn>(locator);
    if (!conn->OpenFile(create, admit)) {
        if (error)
            *error = conn->GetLastError();
        return nullptr;
    }
    return conn;
}

bool TSqliteDataConn::OpenFile(bool create, const SqliteDatabase::Admission& admit)
{
    const QString file = FileOfLocator(GetConnectionString());
    if (file.isEmpty()) {
        SetLastError(QStringLiteral("no book file given"));
        return false;
    }
    const int timeout = db_.BusyTimeout();
    if (!db_.Open(file, create, timeout, admit)) {
        SetLastError(db_.LastErrorText());
        return false;
    }
    if (!AddTextSortOrder(db_)) {
        SetLastError(QStringLiteral("the book's connection cannot be given the order of texts: %1")
                         .arg(SqliteDatabase::ErrorText(db_.Handle(), sqlite3_errcode(db_.Handle()))));
        db_.Close();
        return false;
    }
    SetLastError(QString());
    return true;
}

bool TSqliteDataConn::Connect(IProgressTaskCallback* sink)
{
    if (inHook_)
        return false;
    const bool ok = Guarded(lcData(), false, [&] {
        if (sink)
            sink->BeginTask(GetName().isEmpty() ? GetConnectionString() : GetName());
        if (sink)
            sink->SetCaption(QStringLiteral("连接.."));
        db_.Close();
        const bool opened = OpenFile(false);
        SetErrorFlag(false);
        if (sink)
            sink->EndTask();
        return opened;
    });
    return ok && db_.IsOpen();
}

void TSqliteDataConn::Disconnect()
{
    if (inHook_)
        return;
    // The lists still reading get their rows before the book goes.
    if (db_.IsOpen())
        FinishOpenReads();
    CloseOpenReads();
    readers_.clear();
    db_.Close();
    SetErrorFlag(false);
}

void TSqliteDataConn::KeepAlive(std::uint32_t intervalMs)
{
    const std::int64_t now = GetTickCount64();
    if (now - keepAliveTick_ <= static_cast<std::int64_t>(intervalMs))
        return;
    keepAliveTick_ = now;
    if (!db_.IsOpen() || inHook_)
        return;
    ++keepAlives_;
    const int rc = db_.Exec(QByteArrayLiteral("Select 1"));
    if (rc != SQLITE_OK)
        Fail(rc);
}

TBookStamp TSqliteDataConn::GetBookStamp()
{
    TBookStamp stamp{GetWriteCount(), -1};
    if (!db_.IsOpen() || inHook_)
        return stamp;
    SqliteStatement st;
    if (st.Prepare(db_, QStringLiteral("PRAGMA data_version")) == SQLITE_OK && !st.IsNull() && st.Step() == SQLITE_ROW)
        stamp.OtherWrites = st.Int64(0);
    return stamp;
}

bool TSqliteDataConn::Ready()
{
    if (inHook_) {
        Fail(FailureWords::ConnectionBusy());
        return false;
    }
    if (!db_.IsOpen()) {
        Fail(FailureWords::NotOpen());
        return false;
    }
    return true;
}

HResult TSqliteDataConn::Fail(int code)
{
    return Fail(code, db_);
}

HResult TSqliteDataConn::Fail(int code, SqliteDatabase& db)
{
    // A refused changing statement has told its own error.
    if (code == kStrayRead)
        return E_FAIL;
    db.CaptureError(code);
    lastBusy_ = SqliteDatabase::IsBusyCode(code);
    if (IsLinkFailure(code, db.LastSystemError(), db.Path()))
        SetErrorFlag(true);
    SetLastError(db.LastErrorText());
    EndWait();
    NotifySinks(1);
    return E_FAIL;
}

HResult TSqliteDataConn::Fail(const QString& text)
{
    lastBusy_ = false;
    SetLastError(text);
    EndWait();
    NotifySinks(1);
    return E_FAIL;
}

HResult TSqliteDataConn::Done()
{
    lastBusy_ = false;
    SetLastError(QString());
    EndWait();
    NotifySinks(0);
    return S_OK;
}

bool TSqliteDataConn::WaitForBook(std::int64_t waitedMs)
{
    // A clerk who throws away what the waiting command would store gives the
    // wait up from where he is (TWaitGiveUp).
    if (waitedMs == 0)
        giveUpsAtWait_ = TWaitGiveUp::Count();
    else if (TWaitGiveUp::Count() != giveUpsAtWait_)
        return true;
    // A lock held for a moment is waited for unseen.
    constexpr std::int64_t kShownAfterMs = 300;
    if (waitedMs < kShownAfterMs || inHook_)
        return false;
    IProgressTaskCallback* sink = commandSink_;
    if (!sink) {
        if (!waitSink_ && !waitUnshown_) {
            // A window only on the window system's thread.
            auto* app = QCoreApplication::instance();
            auto program = app && QThread::currentThread() == app->thread() ? GetProgram() : nullptr;
            waitSink_ = program ? Guarded(lcData(), Ref<IProgressTaskCallback>(), [&] { return program->NewProgressCallback(); })
                                : nullptr;
            waitUnshown_ = !waitSink_;
            if (waitSink_)
                GuardedRun(lcData(), [&] { waitSink_->BeginTask(QStringLiteral("帐套正被其它程序占用")); });
        }
        sink = waitSink_.get();
    }
    if (!sink)
        return false;
    inHook_ = true;
    const bool giveUp = Guarded(lcData(), false, [&] {
        sink->SetCaption(QStringLiteral("已等待%1秒").arg(waitedMs / 1000));
        return sink->IsStopped() || TWaitGiveUp::Count() != giveUpsAtWait_;
    });
    inHook_ = false;
    return giveUp;
}

void TSqliteDataConn::EndWait()
{
    waitUnshown_ = false;
    if (!waitSink_)
        return;
    const Ref<IProgressTaskCallback> sink = std::move(waitSink_);
    waitSink_.reset();
    GuardedRun(lcData(), [&] { sink->EndTask(); });
}

bool TSqliteDataConn::AdmitRead(const SqliteStatement& statement, const QString& sql)
{
    if (statement.IsNull())
        return true;
    // The engine counts a statement that opens or ends a transaction as one
    // that changes nothing: its text tells (a read has columns; such a
    // statement none).
    if (sqlite3_column_count(statement.Handle()) == 0) {
        const QString text = QString::fromUtf8(sqlite3_sql(statement.Handle()));
        if (TWriteGate::ControlsTransaction(text))
            return RefuseTransactionControl(text);
    }
    return sqlite3_stmt_readonly(statement.Handle()) || AdmitWrite(sql);
}

int TSqliteDataConn::ForRows(const QString& sql, const std::function<bool(const ISqlFields&)>& row, bool checked)
{
    SqliteStatement st;
    int rc = st.Prepare(db_, sql);
    if (rc != SQLITE_OK)
        return rc;
    if (st.IsNull())
        return SQLITE_DONE;
    if (checked && !AdmitRead(st, sql))
        return kStrayRead;
    TSqliteFields fields(st.Handle());
    while ((rc = st.Step()) == SQLITE_ROW) {
        if (!row(fields))
            return SQLITE_ROW;
    }
    return rc;
}

HResult TSqliteDataConn::ReadIntoList(const QString& sql, QStringList& list)
{
    list.clear();
    auto failed = [this] { return Fail(QStringLiteral("reading the rows failed")); };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready())
            return E_FAIL;
        const int rc = ForRows(sql, [&](const ISqlFields& f) {
            list.append(f.AsString(0));
            return true;
        });
        return rc == SQLITE_DONE ? Done() : Fail(rc);
    });
}

HResult TSqliteDataConn::QueryScalar(const QString& sql, QVariant& value)
{
    auto failed = [this] { return Fail(QStringLiteral("the query failed")); };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready())
            return E_FAIL;
        bool found = false;
        QVariant v;
        const int rc = ForRows(sql, [&](const ISqlFields& f) {
            found = true;
            v = f.Value(0);
            return false;
        });
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            return Fail(rc);
        Done();
        if (!found)
            return S_FALSE;
        value = v;
        return S_OK;
    });
}

HResult TSqliteDataConn::RunBatch(const QString& sql)
{
    // Inside an open transaction the batch becomes a savepoint, so that it
    // still leaves nothing behind when one of its statements fails.
    const bool nested = db_.InTransaction();
    int rc = db_.Exec(nested ? QByteArrayLiteral("SAVEPOINT tav_batch") : QByteArrayLiteral("BEGIN IMMEDIATE"));
    if (rc != SQLITE_OK)
        return Fail(rc);
    EndWait();
    rc = db_.Exec(sql);
    if (rc == SQLITE_OK) {
        rc = db_.Exec(nested ? QByteArrayLiteral("RELEASE tav_batch") : QByteArrayLiteral("COMMIT"));
        if (rc == SQLITE_OK) {
            CountWrite();
            return Done();
        }
    }
    const int code = db_.LastErrorCode();
    const QString text = db_.LastErrorText();
    const int systemError = db_.LastSystemError();
    db_.SetProgressHandler(0, nullptr);
    if (db_.InTransaction())
        db_.Exec(nested ? QByteArrayLiteral("ROLLBACK TO tav_batch; RELEASE tav_batch") : QByteArrayLiteral("ROLLBACK"));
    db_.SetLastError(code, text);
    lastBusy_ = SqliteDatabase::IsBusyCode(code);
    if (IsLinkFailure(code, systemError, db_.Path()))
        SetErrorFlag(true);
    SetLastError(text);
    EndWait();
    NotifySinks(1);
    return E_FAIL;
}

HResult TSqliteDataConn::ExecuteBatch(const QString& sql)
{
    auto failed = [this] { return Fail(QStringLiteral("the batch failed")); };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready() || !AdmitWrite(sql))
            return E_FAIL;
        return RunBatch(sql);
    });
}

HResult TSqliteDataConn::ExecuteNoRecords(const QString& sql, int* rowsAffected)
{
    auto failed = [this] { return Fail(QStringLiteral("the statement failed")); };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready() || !AdmitWrite(sql))
            return E_FAIL;
        int changes = 0;
        const int rc = db_.Exec(sql, &changes);
        if (rc != SQLITE_OK)
            return Fail(rc);
        if (rowsAffected)
            *rowsAffected = changes;
        CountWrite();
        return Done();
    });
}

HResult TSqliteDataConn::ExecuteBatchAsync(const QString& sql, IProgressTaskCallback* sink)
{
    if (!sink)
        return ExecuteBatch(sql);
    auto failed = [this] {
        inHook_ = false;
        return Fail(QStringLiteral("the batch failed"));
    };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready() || !AdmitWrite(sql))
            return E_FAIL;
        constexpr std::int64_t kMaxRunMs = 5000000;
        const std::int64_t start = GetTickCount64();
        std::int64_t last = start;
        bool stopped = false;
        sink->BeginTask(QStringLiteral("开始执行命令"));
        HResult result;
        {
            const TWaitSinkScope waitScope(*this, sink);
            HookGuard guard{db_};
            db_.SetProgressHandler(1000, [&]() {
                const std::int64_t now = GetTickCount64();
                if (now - last <= 50)
                    return false;
                last = now;
                inHook_ = true;
                stopped = Guarded(lcData(), true, [&] {
                    sink->SetCaption(QStringLiteral("执行中.."));
                    return sink->IsStopped() || now - start > kMaxRunMs;
                });
                inHook_ = false;
                return stopped;
            });
            result = RunBatch(sql);
        }
        sink->EndTask();
        if (stopped && result != S_OK) {
            SetLastError(FailureWords::Stopped());
            NotifySinks(3);
        }
        return result == S_OK ? S_OK : E_FAIL;
    });
}

HResult TSqliteDataConn::RunWriteTransaction(const std::function<HResult()>& work)
{
    if (!work)
        return E_FAIL;
    bool begun = false;
    auto rollBack = [&] {
        if (begun && db_.InTransaction()) {
            const int code = db_.LastErrorCode();
            const QString text = db_.LastErrorText();
            db_.Exec(QByteArrayLiteral("ROLLBACK"));
            db_.SetLastError(code, text);
        }
    };
    auto rolledBack = [&] {
        rollBack();
        return Fail(QStringLiteral("the transaction failed; nothing of it was kept"));
    };
    return GuardedElse(lcData(), rolledBack, [&]() -> HResult {
        if (!Ready())
            return E_FAIL;
        if (db_.InTransaction())
            return work();
        // IMMEDIATE takes the write lock now, before the work reads: another
        // program's transaction waits (up to the busy timeout) until this one
        // has written what it read.
        int rc = db_.Exec(QByteArrayLiteral("BEGIN IMMEDIATE"));
        if (rc != SQLITE_OK)
            return Fail(rc);
        EndWait();
        begun = true;
        const HResult result = work();
        if (result != S_OK) {
            const QString why = GetLastError();
            rollBack();
            SetLastError(why);
            return result;
        }
        rc = db_.Exec(QByteArrayLiteral("COMMIT"));
        if (rc != SQLITE_OK) {
            const HResult failed = Fail(rc);
            rollBack();
            return failed;
        }
        CountWrite();
        return Done();
    });
}

Ref<IInterface> TSqliteDataConn::ReadFirstRow(const QString& sql, const TFdsToElementFunc& reader)
{
    auto failed = [this] {
        Fail(QStringLiteral("reading the row failed"));
        return Ref<IInterface>();
    };
    return GuardedElse(lcData(), failed, [&]() -> Ref<IInterface> {
        if (!Ready() || !reader)
            return nullptr;
        Ref<IInterface> result;
        const int rc = ForRows(sql, [&](const ISqlFields& f) {
            result = reader(f);
            return false;
        });
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            Fail(rc);
            return nullptr;
        }
        Done();
        return result;
    });
}

HResult TSqliteDataConn::ReadOneRow(const QString& sql, const TFdsRowFunc& row)
{
    auto failed = [this] { return Fail(QStringLiteral("reading the row failed")); };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready())
            return E_FAIL;
        bool taken = false;
        const int rc = ForRows(sql, [&](const ISqlFields& f) {
            taken = row && row(f);
            return false;
        });
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            return Fail(rc);
        Done();
        return taken ? S_OK : S_FALSE;
    });
}

HResult TSqliteDataConn::Read(const TSqlAdoTaskRec& task, IProgressTaskCallback* sink)
{
    Ref<ISqlRowCursor> rest;
    return OpenRead(task, -1, sink, rest);
}

HResult TSqliteDataConn::OpenRead(const TSqlAdoTaskRec& task, int firstRows, IProgressTaskCallback* sink,
                                  Ref<ISqlRowCursor>& rest)
{
    rest.reset();
    HResult result = S_OK;
    bool begun = false;
    bool rowsLeft = false;
    auto st = std::make_unique<SqliteStatement>();
    try {
        if (!Ready())
            return E_FAIL;
        // The first rows, and a rest to read on, come from the book's second
        // reader: this connection stays free for the look-ups and writes of
        // the program (which then see the book as it is now), and the rest
        // keeps the rows of the moment the read began. Inside a write
        // transaction, or without a second reader, every row is read here.
        SqliteDatabase* reader = firstRows >= 0 && db_.IsAutoCommit() ? ReadDatabase() : nullptr;
        if (!reader)
            firstRows = -1;
        SqliteDatabase& db = reader ? *reader : db_;
        int counter = 0;
        bool stopped = false;
        TReadProgress progress(sink, task.ExpectedRows);
        auto report = [&]() { return progress.Report(counter); };
        if (sink) {
            sink->BeginTask(task.Caption);
            begun = true;
        }
        HookGuard guard{db};
        if (sink) {
            // A statement that works long before its first row (a sort, a
            // large group) still reports and can be stopped.
            db.SetProgressHandler(2000, [&]() {
                if (!progress.Due())
                    return false;
                inHook_ = true;
                stopped = Guarded(lcData(), true, report);
                inHook_ = false;
                return stopped;
            });
        }
        int rc = st->Prepare(db, task.Sql);
        if (rc != SQLITE_OK) {
            result = Fail(rc, db);
        } else if (!AdmitRead(*st, task.Sql)) {
            result = E_FAIL;
        } else if (!st->IsNull()) {
            TSqliteFields fields(st->Handle());
            IInterfaceList* target = task.Target.get();
            while ((firstRows < 0 || counter < firstRows) && (rc = st->Step()) == SQLITE_ROW) {
                if (task.Reader) {
                    Ref<IInterface> element = task.Reader(fields);
                    if (element && target)
                        target->Add(element);
                }
                ++counter;
                if (progress.Due() && report()) {
                    stopped = true;
                    break;
                }
            }
            if (stopped) {
                result = S_FALSE;
                SetLastError(QString());
                NotifySinks(3);
            } else if (rc == SQLITE_ROW) {
                rowsLeft = true;
                Done();
            } else if (rc != SQLITE_DONE) {
                result = Fail(rc, db);
            } else {
                Done();
            }
        } else {
            Done();
        }
    } catch (const std::exception& e) {
        // A row the reader cannot take (an amount outside the money range).
        inHook_ = false;
        result = Fail(QStringLiteral("reading the rows failed: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        LogCaughtException(lcData());
        inHook_ = false;
        result = Fail(QStringLiteral("reading the rows failed"));
    }
    if (begun) {
        GuardedRun(lcData(), [&] {
            sink->EndTask();
        });
    }
    if (result == S_OK && rowsLeft) {
        auto cursor = std::make_shared<TSqliteRowCursor>(*this, std::move(st), task);
        // A list read again lets its old rest go: its entry goes too, or the
        // entries of a list read again and again would add up.
        ForgetEndedReads();
        openReads_.push_back(cursor);
        rest = cursor;
    }
    return result;
}

// ---- TSqliteRowCursor -----------------------------------------------------------

TSqliteRowCursor::TSqliteRowCursor(TSqliteDataConn& conn, std::unique_ptr<SqliteStatement> statement,
                                   const TSqlAdoTaskRec& task)
    : conn_(&conn), st_(std::move(statement)), task_(task)
{
}

TSqliteRowCursor::~TSqliteRowCursor()
{
    Close();
}

void TSqliteRowCursor::Close()
{
    st_.reset();
    conn_ = nullptr;
}

HResult TSqliteRowCursor::ReadOn(int rows)
{
    if (!st_ || !conn_)
        return S_FALSE;
    if (reading_)
        return S_OK;
    reading_ = true;
    HResult result = S_OK;
    try {
        TSqliteFields fields(st_->Handle());
        IInterfaceList* target = task_.Target.get();
        int rc = SQLITE_ROW;
        for (int read = 0; rows < 0 || read < rows; ++read) {
            rc = st_->Step();
            if (rc != SQLITE_ROW)
                break;
            if (task_.Reader) {
                Ref<IInterface> element = task_.Reader(fields);
                if (element && target)
                    target->Add(element);
            }
        }
        if (rc == SQLITE_DONE) {
            result = S_FALSE;
        } else if (rc != SQLITE_ROW) {
            error_ = SqliteDatabase::ErrorText(sqlite3_db_handle(st_->Handle()), rc);
            result = E_FAIL;
        }
    } catch (const std::exception& e) {
        error_ = QStringLiteral("reading the rows failed: %1").arg(QString::fromUtf8(e.what()));
        result = E_FAIL;
    } catch (...) {
        LogCaughtException(lcData());
        error_ = QStringLiteral("reading the rows failed");
        result = E_FAIL;
    }
    reading_ = false;
    if (result != S_OK)
        Close();
    return result;
}

void TSqliteDataConn::FinishOpenReads()
{
    if (openReads_.empty())
        return;
    const auto open = openReads_;
    for (const auto& weak : open)
        if (auto cursor = weak.lock(); cursor && !cursor->IsReading())
            cursor->ReadOn(-1);
    ForgetEndedReads();
}

int TSqliteDataConn::OpenReadCount()
{
    ForgetEndedReads();
    return int(openReads_.size());
}

void TSqliteDataConn::ForgetEndedReads()
{
    std::erase_if(openReads_, [](const std::weak_ptr<TSqliteRowCursor>& weak) {
        auto cursor = weak.lock();
        return !cursor || cursor->AtEnd();
    });
}
