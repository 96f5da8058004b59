// The connection of an SQLite account book ("LITE:<file>"). Statements run on
// the calling thread; long batches and reads poll their progress sink through
// SQLite's progress handler, so the window stays alive and the user can stop.
// Batches run inside BEGIN IMMEDIATE ... COMMIT: a failing statement leaves
// nothing of its batch behind, and two programs writing one file wait for
// each other up to the busy timeout instead of losing work. A wait longer
// than a moment shows in a progress window (the running command's own, if
// it has one), whose stop button gives the wait up: the command then fails
// and says so, nothing of it done.
#pragma once

#include "data/SqlDataConn.h"
#include "platform/SqliteDatabase.h"

#include <memory>
#include <vector>

class TSqliteRowCursor;

class TSqliteDataConn : public TSqlDataConn {
public:
    explicit TSqliteDataConn(const QString& locator);
    ~TSqliteDataConn() override;

    // A connection opened on the book the locator names; null with `error`
    // when the file cannot be opened as a data base. An existing file that
    // `admit` refuses is left untouched (see SqliteDatabase::Open).
    static Ref<TSqliteDataConn> Open(const QString& locator, QString* error = nullptr, bool create = false,
                                     const SqliteDatabase::Admission& admit = {});
    // The file a locator names: the text after "LITE:" (or "JET4:"), else
    // the whole text.
    static QString FileOfLocator(const QString& locator);
    static QString LocatorOfFile(const QString& file) { return QStringLiteral("LITE:") + file; }

    bool OpenFile(bool create, const SqliteDatabase::Admission& admit = {});
    SqliteDatabase& Database() { return db_; }
    void SetBusyTimeout(int ms) { db_.SetBusyTimeout(ms); }
    // The last failure was another program holding the book past the timeout.
    bool LastErrorWasBusy() const { return lastBusy_; }
    // How many keep-alive statements were sent.
    int KeepAliveCount() const { return keepAlives_; }

    // IDataConn / ISRVConn
    bool Connect(IProgressTaskCallback* sink) override;
    void Disconnect() override;
    void KeepAlive(std::uint32_t intervalMs) override;

    // ISqlDataConn
    bool IsAvailable() override { return db_.IsOpen() && !inHook_; }
    HResult ReadIntoList(const QString& sql, QStringList& list) override;
    HResult QueryScalar(const QString& sql, QVariant& value) override;
    HResult ExecuteBatch(const QString& sql) override;
    HResult ExecuteNoRecords(const QString& sql, int* rowsAffected = nullptr) override;
    HResult ExecuteBatchAsync(const QString& sql, IProgressTaskCallback* sink) override;
    HResult RunWriteTransaction(const std::function<HResult()>& work) override;
    Ref<IInterface> ReadFirstRow(const QString& sql, const TFdsToElementFunc& reader) override;
    HResult ReadOneRow(const QString& sql, const TFdsRowFunc& row) override;
    HResult Read(const TSqlAdoTaskRec& task, IProgressTaskCallback* sink) override;
    // A rest is read through the book's second handle, so this connection's
    // other statements neither wait for it nor see an old view of the book.
    // Inside a write transaction every row is read at once: a rest would
    // show rows the transaction may still take back.
    HResult OpenRead(const TSqlAdoTaskRec& task, int firstRows, IProgressTaskCallback* sink,
                     Ref<ISqlRowCursor>& rest) override;
    // This program's writes and the engine's count of the commits other
    // connections made to the file since this one opened it ("PRAGMA
    // data_version"), which costs no read of a table; not known while the
    // book is not open or the count cannot be read.
    TBookStamp GetBookStamp() override;
    // Reads every open rest to its end (before the book is closed).
    void FinishOpenReads();
    // How many rests are open.
    int OpenReadCount();

private:
    friend class TSqliteRowCursor;
    bool Ready();
    // Closes every open rest without reading it.
    void CloseOpenReads();
    // Forgets the rests read to their end, closed or let go of.
    void ForgetEndedReads();
    HResult Fail(int code);
    HResult Fail(int code, SqliteDatabase& db);
    // A second handle of the book that holds no open rest, which reads a list
    // whose rest may stay open: each keeps the view of the book of the moment
    // its read began, and a read taking a handle another rest holds would
    // see the book as it was then. Up to kReaders handles; when each holds
    // a rest, the oldest rest is read to its end first. Null for a book in
    // memory or not in WAL mode.
    SqliteDatabase* ReadDatabase();
    static constexpr std::size_t kReaders = 4;
    HResult Fail(const QString& text);
    HResult Done();
    // Asked while another program's lock is waited for; true gives it up.
    bool WaitForBook(std::int64_t waitedMs);
    // Closes the progress window of a wait that ended.
    void EndWait();
    // While it lives, a wait shows in the running command's progress sink.
    class TWaitSinkScope {
    public:
        TWaitSinkScope(TSqliteDataConn& conn, IProgressTaskCallback* sink) : conn_(conn), was_(conn.commandSink_)
        {
            conn_.commandSink_ = sink;
        }
        ~TWaitSinkScope() { conn_.commandSink_ = was_; }
        TWaitSinkScope(const TWaitSinkScope&) = delete;
        TWaitSinkScope& operator=(const TWaitSinkScope&) = delete;

    private:
        TSqliteDataConn& conn_;
        IProgressTaskCallback* was_;
    };
    HResult RunBatch(const QString& sql);
    // Steps the first statement of `sql`, calling `row` for each row until it
    // answers false. SQLITE_DONE/SQLITE_ROW on success, else the error code,
    // or kStrayRead when the statement changes the book and no door is open
    // (`checked`: the read calls; the connection's own look-ups are not).
    int ForRows(const QString& sql, const std::function<bool(const ISqlFields&)>& row, bool checked = true);
    // A read call carries a statement that changes the book only while a
    // door of the write gate is open, as the changing calls do: false (the
    // stray write told, the error set) otherwise. A statement that opens,
    // marks or ends a transaction it never carries.
    bool AdmitRead(const SqliteStatement& statement, const QString& sql);
    // What ForRows answers for a refused changing statement (no SQLite code).
    static constexpr int kStrayRead = -1;

    SqliteDatabase db_;
    std::vector<std::unique_ptr<SqliteDatabase>> readers_;
    bool readRefused_ = false;
    std::vector<std::weak_ptr<TSqliteRowCursor>> openReads_;
    bool lastBusy_ = false;
    bool inHook_ = false;
    IProgressTaskCallback* commandSink_ = nullptr;
    Ref<IProgressTaskCallback> waitSink_;
    bool waitUnshown_ = false;
    std::uint64_t giveUpsAtWait_ = 0;
    std::int64_t keepAliveTick_ = 0;
    int keepAlives_ = 0;
};
