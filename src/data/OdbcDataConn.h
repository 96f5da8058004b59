// The connection of an account book reached through an ODBC driver: SQL
// Server books ("SRV:" locators) through FreeTDS, with the SQL Server texts.
//
// Every call into the driver runs on the connection's worker thread. The
// calling thread waits for it; given a progress sink it keeps the window
// alive through the sink and stops the statement (SQLCancel) when the user
// asks. A connect gives up after its time-out, and a server that stops
// answering is given up on: its thread is left to end by itself and the
// link counts as lost.
//
// A write transaction (RunWriteTransaction) holds the book's write lock:
// on SQL Server an application lock whose result code is checked, so a
// time-out or a deadlock fails the transaction instead of going on
// without the lock. A text holding a NUL character is never sent.
//
// Batches run as one transaction of the dialect (SQL Server: the
// XACT_ABORT wrapper): all their statements or none, rolled back as a whole
// on the first error, whose message the driver gives. Reads
// stream their rows from the worker thread in chunks and turn them into
// elements on the calling thread.
#pragma once

#include <atomic>
#include <memory>

#include "data/SqlDataConn.h"

struct TMsSqlTunnelBuilder;
class OdbcRowStream;
class OdbcTicket;
class OdbcWorker;

class TOdbcDataConn : public TSqlDataConn {
public:
    static constexpr int DefaultConnectTimeoutMs = 10000;
    // A statement fails when the driver waited this long for the server.
    static constexpr int CommandTimeoutSeconds = 60;
    // The limits of ExecuteBatchAsync.
    static constexpr int LongCommandTimeoutSeconds = 5000;
    static constexpr std::int64_t LongCommandMaxMs = 5000000;
    // How long a stopped statement may take to end before the link is given up.
    static constexpr int CancelGraceMs = 3000;

    enum class ConnectOutcome { None, Connected, Failed, TimedOut, Stopped };

    // `locator` is what GetConnectionString answers; `odbcConnectionString`
    // what the driver manager is given.
    TOdbcDataConn(const TSqlDialect& dialect, const QString& locator, const QString& odbcConnectionString);
    ~TOdbcDataConn() override;

    // A connection to the SQL Server book the tunnel describes, open, named
    // after its server; null with `why` when none could be made in time.
    static Ref<TOdbcDataConn> OpenSqlServer(const QString& locator, const TMsSqlTunnelBuilder& tunnel, int timeoutMs,
                                            IProgressTaskCallback* progress, QString& why);

    QString OdbcConnectionString() const { return odbc_; }
    // Connect gives up when the server has not answered after this long.
    void SetConnectTimeoutMs(int ms) { connectTimeoutMs_ = ms; }
    int ConnectTimeoutMs() const { return connectTimeoutMs_; }
    ConnectOutcome LastConnectOutcome() const { return outcome_; }
    bool IsConnected() const { return connected_; }
    // How many keep-alive statements were sent.
    int KeepAliveCount() const { return keepAlives_; }

    // IDataConn / ISRVConn
    bool Connect(IProgressTaskCallback* sink) override;
    void Disconnect() override;
    bool GetErrorFlag() override;
    void KeepAlive(std::uint32_t intervalMs) override;

    // ISqlDataConn
    bool IsAvailable() override { return connected_ && !busy_; }
    HResult ReadIntoList(const QString& sql, QStringList& list) override;
    HResult QueryScalar(const QString& sql, QVariant& value) override;
    HResult ExecuteBatch(const QString& sql) override;
    HResult ExecuteNoRecords(const QString& sql, int* rowsAffected = nullptr) override;
    HResult ExecuteBatchAsync(const QString& sql, IProgressTaskCallback* sink) override;
    Ref<IInterface> ReadFirstRow(const QString& sql, const TFdsToElementFunc& reader) override;
    HResult ReadOneRow(const QString& sql, const TFdsRowFunc& row) override;
    HResult Read(const TSqlAdoTaskRec& task, IProgressTaskCallback* sink) override;
    HResult RunWriteTransaction(const std::function<HResult()>& work) override;

private:
    struct Outcome;
    enum class WaitEnd { Done, Stopped, TimedOut };

    bool Ready();
    // Refuses (true, with the error set) a text holding a NUL character:
    // drivers end a statement's text there, leaving an unclosed quote.
    bool RefuseNul(const QString& sql);
    // Inside a write transaction just begun: takes the book's write lock
    // when the dialect asks for it separately, and fails with the user's
    // message when the server answers that it was not taken.
    HResult TakeWriteLock();
    HResult Done();
    HResult Fail(const QString& text, const QString& state = QString());
    // Waits for the job; with a sink, reports `caption` and watches for a
    // stop. `limitMs` < 0: no time limit.
    WaitEnd Wait(OdbcTicket& ticket, IProgressTaskCallback* sink, const QString& caption, std::int64_t limitMs);
    // After a stop: cancels the running statement and waits a little for
    // the job to end; gives the link up (false) when it does not.
    bool CancelAndSettle(OdbcTicket& ticket, const Outcome& outcome);
    void DropWorker();
    // Runs the commands of `sql` without rows; in one transaction when asked.
    // It counts as a write (GetWriteCount) unless `counted` is false: a write
    // transaction's own begin, commit and rollback, the transaction counting
    // once when committed.
    HResult RunCommands(const QString& sql, bool transaction, int timeoutSeconds, IProgressTaskCallback* sink,
                        int* rowsAffected, bool counted = true);
    // Streams the rows of the first result of `sql` (at most `limit`; all
    // when negative) to `row`, which answers false to stop taking rows.
    // 0, 1 when the user stopped, E_FAIL.
    HResult RunQuery(const QString& sql, qint64 limit, IProgressTaskCallback* sink, int expectedRows,
                     const TFdsRowFunc& row);
    // RunQuery for the read calls: a text that may change the book is sent
    // only while a door of the write gate is open (AdmitRead), as the
    // changing calls are; otherwise E_FAIL and nothing is sent.
    HResult RunRead(const QString& sql, qint64 limit, IProgressTaskCallback* sink, int expectedRows,
                    const TFdsRowFunc& row);

    QString odbc_;
    int connectTimeoutMs_ = DefaultConnectTimeoutMs;
    std::shared_ptr<OdbcWorker> worker_;
    std::shared_ptr<std::atomic<bool>> linkLost_;
    ConnectOutcome outcome_ = ConnectOutcome::None;
    bool connected_ = false;
    bool busy_ = false;
    // Inside RunWriteTransaction: batches join the open transaction.
    bool inWriteTransaction_ = false;
    std::int64_t keepAliveTick_ = 0;
    int keepAlives_ = 0;
};

// The design's name of the SQL Server connection (over ADO there).
using TSQLSVRADOConn = TOdbcDataConn;
