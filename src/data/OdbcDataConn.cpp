/*
 * Runs SQL over an ODBC link that lives on a worker thread, while the calling thread waits in
 * short steps and can report progress, stop or give up on a silent server. After Ready has agreed,
 * statements pass through RunCommands and reads through RunQuery; both post a job and share its
 * state with it by shared pointer, as a job may outlast the call. busy_ marks the wait, so a call
 * made from a progress callback is refused. Connect must succeed first, and a server that ignores
 * a cancel costs the link: CancelAndSettle drops the worker and raises linkLost_.
 */
#include "data/OdbcDataConn.h"

#include "platform/FailureWords.h"

#include <QDebug>

#include "core/TickCount.h"
#include "data/MsSqlTunnelBuilder.h"
#include "data/OdbcRowFields.h"
#include "data/ReadProgress.h"
#include "platform/OdbcRowStream.h"
#include "platform/OdbcWorker.h"
#include "data/DataLog.h"

namespace {

// The longest the calling thread sleeps before it looks at the sink and the time limit again.
constexpr int kOdbcPollMs = 20;

// Runs every result of the statement's text to its end; false on a failure.
bool OdbcDrainResults(OdbcStatement& statement, qint64& rows)
{
    // An error in a later result shows only when MoreResults reaches it, so success is known only
    // at the end. Results without a count leave rows alone: counts of 3, -1 and 5 leave 5.
    for (;;) {
        const qint64 n = statement.RowCount();
        if (n >= 0)
            rows = n;
        const int more = statement.MoreResults();
        if (more == 0)
            return true;
        if (more < 0)
            return false;
    }
}

} // namespace

// What a job tells the calling thread.
struct TOdbcDataConn::Outcome {
    // The plain fields belong to the worker until the ticket has ended, and the caller reads them
    // only after that. Just the two atomics are used from both sides while the job runs.
    bool ok = true;
    QString error;
    QString state;
    qint64 rows = -1;
    std::atomic<bool> stop{false};     // the caller gave up on the job
    std::atomic<bool> settled{false};  // what a cancel may stop is over (a rollback may follow)

    void Failed(OdbcDatabase& db)
    {
        // The first failure is kept; a later one would hide its cause.
        if (!ok)
            return;
        ok = false;
        error = db.LastErrorText();
        state = db.LastState();
    }
};

// Nothing is connected here. linkLost_ is a shared pointer because a keep-alive job may still
// write to it after this object has gone.
TOdbcDataConn::TOdbcDataConn(const TSqlDialect& dialect, const QString& locator, const QString& odbcConnectionString)
    : TSqlDataConn(dialect, locator), odbc_(odbcConnectionString),
      linkLost_(std::make_shared<std::atomic<bool>>(false)), keepAliveTick_(GetTickCount64())
{
}

TOdbcDataConn::~TOdbcDataConn()
{
    DropWorker();
}

Ref<TOdbcDataConn> TOdbcDataConn::OpenSqlServer(const QString& locator, const TMsSqlTunnelBuilder& tunnel,
                                                int timeoutMs, IProgressTaskCallback* progress, QString& why)
{
    // On a refusal `why` already holds the reason given by the builder.
    const QString text = tunnel.ConnectionString(&why);
    if (text.isEmpty())
        return nullptr;
    auto conn = std::make_shared<TOdbcDataConn>(TSqlDialect::SqlServer(), locator, text);
    conn->SetConnectTimeoutMs(timeoutMs);
    const QString server = tunnel.Server.trimmed(), port = tunnel.Port.trimmed();
    // Connect shows this name as the task's caption: "host,1433" with a port, the host alone
    // without.
    conn->SetName(port.isEmpty() ? server : server + QLatin1Char(',') + port);
    if (!conn->Connect(progress)) {
        why = conn->GetLastError();
        return nullptr;
    }
    return conn;
}

void TOdbcDataConn::DropWorker()
{
    // Calling this again is harmless. Afterwards worker_ is null, so code that goes on after a
    // drop must test it before use.
    if (!worker_)
        return;
    // An idle worker closes its connection at once; a hanging one is left
    // to end by itself.
    worker_->Retire(worker_->IsBusy() ? 0 : 2000);
    worker_.reset();
    connected_ = false;
}

bool TOdbcDataConn::GetErrorFlag()
{
    // The base flag is raised on the calling thread by Fail; linkLost_ may also be raised from the
    // worker, by a keep-alive that found the link down.
    return TSqlDataConn::GetErrorFlag() || linkLost_->load();
}

// Done says only that the job ended, not that it went well. After Stopped or TimedOut the job is
// still running, and the caller has to cancel it or drop the worker. A negative limit waits
// without end, and without a sink nothing can stop the wait.
TOdbcDataConn::WaitEnd TOdbcDataConn::Wait(OdbcTicket& ticket, IProgressTaskCallback* sink, const QString& caption,
                                           std::int64_t limitMs)
{
    const std::int64_t start = GetTickCount64();
    while (!ticket.Wait(kOdbcPollMs)) {
        if (sink) {
            // A sink that throws counts as a request to stop.
            const bool stopped =
                Guarded(lcData(), true, [&] {
                    sink->SetCaption(caption);
                    return sink->IsStopped();
                });
            if (stopped)
                return WaitEnd::Stopped;
        }
        if (limitMs >= 0 && GetTickCount64() - start > limitMs)
            return WaitEnd::TimedOut;
    }
    return WaitEnd::Done;
}

// True when the job ended within the grace time and the link can be used again; false when there
// is no worker or the link was given up.
bool TOdbcDataConn::CancelAndSettle(OdbcTicket& ticket, const Outcome& outcome)
{
    if (!worker_)
        return false;
    // A cancel that came before the statement started is repeated until the
    // statement has ended; what the job does after that is left alone.
    constexpr int kStepMs = 100;
    for (int waited = 0; waited < CancelGraceMs; waited += kStepMs) {
        // RunCommands sets settled just before its rollback, which must not be cancelled. Jobs of
        // RunQuery leave it unset, so they are cancelled at each step until they end.
        if (!outcome.settled)
            worker_->CancelRunning();
        if (ticket.Wait(kStepMs))
            return true;
    }
    qCWarning(lcData()) << "ODBC connection: the server did not answer a cancel; the link is given up";
    // The worker is normally still busy here, so DropWorker leaves it to end by itself and this
    // thread does not hang with it.
    DropWorker();
    linkLost_->store(true);
    return false;
}

bool TOdbcDataConn::Connect(IProgressTaskCallback* sink)
{
    // A call from within a running wait must not replace the worker that wait depends on.
    if (busy_)
        return false;
    bool begun = false;
    try {
        if (odbc_.isEmpty()) {
            SetLastError(QStringLiteral("no connection string"));
            outcome_ = ConnectOutcome::Failed;
            return false;
        }
        if (sink) {
            sink->BeginTask(GetName().isEmpty() ? GetConnectionString() : GetName());
            begun = true;
        }
        // Connecting again replaces a live link rather than keeping it.
        DropWorker();
        worker_ = OdbcWorker::Start();
        auto outcome = std::make_shared<Outcome>();
        const QString text = odbc_;
        const QString session = Dialect().SessionCommand();
        // Whole seconds, and always more than the caller's own limit, so the wait below gives up
        // first: 15000 ms gives 16, 500 ms gives 1.
        const int loginSeconds = connectTimeoutMs_ / 1000 + 1;
        // The job holds copies and the shared outcome but not this object, because after a timeout
        // it may still be logging in when the caller has moved on.
        auto ticket = worker_->Post([outcome, text, session, loginSeconds](OdbcDatabase& db) {
            if (!db.Connect(text, loginSeconds)) {
                outcome->Failed(db);
                return;
            }
            if (session.isEmpty())
                return;
            // The session command is part of connecting: if it fails, the whole connect fails.
            OdbcStatement statement(db);
            statement.SetQueryTimeout(CommandTimeoutSeconds);
            qint64 rows = -1;
            if (!statement.Execute(session) || !OdbcDrainResults(statement, rows))
                outcome->Failed(db);
        });
        busy_ = true;
        const WaitEnd end = Wait(*ticket, sink, QStringLiteral("连接.."), connectTimeoutMs_);
        busy_ = false;
        if (end != WaitEnd::Done) {
            DropWorker();
            outcome_ = end == WaitEnd::Stopped ? ConnectOutcome::Stopped : ConnectOutcome::TimedOut;
            SetLastError(end == WaitEnd::Stopped
                             ? QStringLiteral("连接已取消")
                             : QStringLiteral("连接超时：服务器在%1毫秒内没有应答").arg(connectTimeoutMs_));
        } else if (!outcome->ok) {
            DropWorker();
            // HYT00 is ODBC's state for an expired timeout, so a limit hit inside the driver is
            // reported like the one hit in Wait.
            const bool timedOut = outcome->state == QLatin1String("HYT00");
            outcome_ = timedOut ? ConnectOutcome::TimedOut : ConnectOutcome::Failed;
            SetLastError(timedOut ? QStringLiteral("连接超时：服务器在%1毫秒内没有应答").arg(connectTimeoutMs_)
                                  : outcome->error);
        } else {
            connected_ = true;
            outcome_ = ConnectOutcome::Connected;
            SetLastError(QString());
        }
        // Cleared after a failure too, since both flags tell of a link lost later; whether there
        // is a link at all is told by connected_.
        SetErrorFlag(false);
        linkLost_->store(false);
        keepAliveTick_ = GetTickCount64();
    } catch (...) {
        // Left set, the flag would make Ready refuse each later call.
        busy_ = false;
        LogCaughtExceptionUnder(lcData(), QStringLiteral("ODBC connection: connecting failed with an exception ") + QVariant(GetConnectionString()).toString());
        DropWorker();
        outcome_ = ConnectOutcome::Failed;
    }
    // EndTask answers only a BeginTask that returned, and it is guarded so that a throwing sink
    // cannot change the result.
    if (begun) {
        GuardedRun(lcData(), [&] {
            sink->EndTask();
        });
    }
    // 0 for connected and 1 for not, the codes Done and Fail also send.
    NotifySinks(connected_ ? 0 : 1);
    return connected_;
}

void TOdbcDataConn::Disconnect()
{
    if (busy_)
        return;
    DropWorker();
    SetErrorFlag(false);
    linkLost_->store(false);
}

void TOdbcDataConn::KeepAlive(std::uint32_t intervalMs)
{
    const std::int64_t now = GetTickCount64();
    if (now - keepAliveTick_ <= static_cast<std::int64_t>(intervalMs))
        return;
    // Moved on before the checks below, so a link found busy is tried again only after another
    // full interval.
    keepAliveTick_ = now;
    if (!connected_ || busy_ || !worker_ || worker_->IsBusy())
        return;
    ++keepAlives_;
    // The job gets the flag itself and nobody waits for it, so the object may be destroyed while
    // the probe runs.
    auto lost = linkLost_;
    worker_->Post([lost](OdbcDatabase& db) {
        OdbcStatement statement(db);
        statement.SetQueryTimeout(CommandTimeoutSeconds);
        qint64 rows = -1;
        if (!statement.Execute(QStringLiteral("Select 1")) || !OdbcDrainResults(statement, rows)) {
            // Only a lost link raises the flag; another error of the probe still shows that the
            // server answered.
            if (OdbcDatabase::IsLinkState(db.LastState()) || db.IsDead())
                lost->store(true);
        }
    });
}

bool TOdbcDataConn::Ready()
{
    // The refusal goes through Fail, which stores the text and tells the sinks, so callers just
    // return E_FAIL.
    if (busy_) {
        Fail(FailureWords::ConnectionBusy());
        return false;
    }
    if (!connected_ || !worker_) {
        Fail(FailureWords::NotOpen());
        return false;
    }
    return true;
}

HResult TOdbcDataConn::Done()
{
    SetLastError(QString());
    NotifySinks(0);
    return S_OK;
}

HResult TOdbcDataConn::Fail(const QString& text, const QString& state)
{
    SetLastError(text);
    // Without a link state the failure is the statement's own, and the connection's error flag
    // stays as it was.
    if (OdbcDatabase::IsLinkState(state))
        SetErrorFlag(true);
    NotifySinks(1);
    return E_FAIL;
}

bool TOdbcDataConn::RefuseNul(const QString& sql)
{
    // The whole text is tested before it is split, so no part of a batch has run when it is
    // refused.
    if (!sql.contains(QChar(0)))
        return false;
    qCWarning(lcData()) << "ODBC connection: a statement holding a NUL character was not sent";
    Fail(QStringLiteral("语句中含有NUL字符(驱动程序会在此截断语句)，没有发送给服务器。"));
    return true;
}

HResult TOdbcDataConn::RunCommands(const QString& sql, bool transaction, int timeoutSeconds,
                                   IProgressTaskCallback* sink, int* rowsAffected, bool counted)
{
    if (RefuseNul(sql))
        return E_FAIL;
    // Inside a write transaction a batch joins it: a failure undoes the
    // whole transaction there.
    if (inWriteTransaction_)
        transaction = false;
    // A rollback is prepared only for a transaction of this call's own. A batch that joined an
    // outer one leaves the undoing to RunWriteTransaction.
    const QStringList commands = transaction ? Dialect().BatchCommands(sql) : Dialect().SplitCommands(sql);
    const QString rollback = transaction ? Dialect().RollbackCommand() : QString();
    auto outcome = std::make_shared<Outcome>();
    auto ticket = worker_->Post([outcome, commands, rollback, timeoutSeconds](OdbcDatabase& db) {
        for (const QString& command : commands) {
            // A cancel falling between two commands finds no statement to end; this test keeps the
            // next one from starting. ok turns false so that the rollback below still runs.
            if (outcome->stop) {
                outcome->ok = false;
                break;
            }
            OdbcStatement statement(db);
            statement.SetQueryTimeout(timeoutSeconds);
            if (!statement.Execute(command) || !OdbcDrainResults(statement, outcome->rows)) {
                outcome->Failed(db);
                break;
            }
        }
        // From here on CancelAndSettle only waits. A cancelled rollback could leave the
        // transaction open on a link that is used again.
        outcome->settled = true;
        if (!outcome->ok && !rollback.isEmpty()) {
            OdbcStatement undo(db);
            undo.SetQueryTimeout(CommandTimeoutSeconds);
            // A failure of the rollback itself is not recorded, so the caller sees the error that
            // led to it.
            if (undo.Execute(rollback)) {
                qint64 ignored = -1;
                OdbcDrainResults(undo, ignored);
            }
        }
    });
    busy_ = true;
    // Without a sink the wait has no limit of its own and relies on the query timeout set on each
    // statement.
    const std::int64_t limit = sink ? LongCommandMaxMs : -1;
    const WaitEnd end = Wait(*ticket, sink, QStringLiteral("执行中.."), limit);
    bool settled = true;
    if (end != WaitEnd::Done) {
        outcome->stop = true;
        settled = CancelAndSettle(*ticket, *outcome);
    }
    busy_ = false;
    // The outcome is not looked at after a stop: even a job that ended well during the grace time
    // answers E_FAIL. The sinks get 3 for stopped instead of 1 for failed.
    if (end != WaitEnd::Done) {
        SetLastError(settled ? FailureWords::Stopped() : FailureWords::StopUnanswered());
        NotifySinks(3);
        return E_FAIL;
    }
    if (!outcome->ok) {
        if (OdbcDatabase::IsLinkState(outcome->state))
            linkLost_->store(true);
        return Fail(outcome->error, outcome->state);
    }
    // This is the last count that a statement reported; -1, when none did, becomes 0. After a
    // failure the caller's variable is left untouched.
    if (rowsAffected)
        *rowsAffected = static_cast<int>(outcome->rows < 0 ? 0 : outcome->rows);
    // RunWriteTransaction passes false for its begin, commit and rollback and counts the
    // transaction once itself.
    if (counted)
        CountWrite();
    return Done();
}

HResult TOdbcDataConn::ExecuteBatch(const QString& sql)
{
    // Runs when the work throws, possibly in the middle of a wait with busy_ still set.
    auto failed = [this] {
        busy_ = false;
        return Fail(QStringLiteral("the batch failed"));
    };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready() || !AdmitWrite(sql))
            return E_FAIL;
        return RunCommands(sql, true, CommandTimeoutSeconds, nullptr, nullptr);
    });
}

HResult TOdbcDataConn::RunWriteTransaction(const std::function<HResult()>& work)
{
    if (!work)
        return E_FAIL;
    // A nested call neither begins nor commits. Its work joins the outer transaction, and the
    // outer work must hand on a failure for everything to be undone.
    if (inWriteTransaction_)
        return work();
    bool begun = false;
    auto rollBack = [&] {
        inWriteTransaction_ = false;
        if (!begun)
            return;
        // A rollback that succeeds ends in Done, which clears the last error, so the reason for
        // rolling back is saved and put back.
        const QString why = GetLastError();
        RunCommands(Dialect().RollbackCommand(), false, CommandTimeoutSeconds, nullptr, nullptr, false);
        SetLastError(why);
    };
    auto failed = [&] {
        busy_ = false;
        rollBack();
        return Fail(QStringLiteral("the write transaction failed"));
    };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready())
            return E_FAIL;
        if (RunCommands(Dialect().BeginWriteCommand(), false, CommandTimeoutSeconds, nullptr, nullptr, false) != S_OK)
            return E_FAIL;
        begun = true;
        // The lock is asked for inside the open transaction, so a refusal has to roll back what
        // was begun.
        if (TakeWriteLock() != S_OK) {
            rollBack();
            return E_FAIL;
        }
        // From here batches run by the work drop their own transaction and join this one.
        inWriteTransaction_ = true;
        const HResult result = work();
        // Anything but S_OK undoes the work, S_FALSE included, and the caller gets that same code.
        if (result != S_OK) {
            rollBack();
            return result;
        }
        // Cleared before the commit, so the transaction counts as over whichever way the commit
        // ends. After a failed commit a rollback is still sent.
        inWriteTransaction_ = false;
        if (RunCommands(Dialect().CommitWriteCommand(), false, CommandTimeoutSeconds, nullptr, nullptr, false) != S_OK) {
            rollBack();
            return E_FAIL;
        }
        CountWrite();
        return Done();
    });
}

HResult TOdbcDataConn::TakeWriteLock()
{
    // An empty query means that the dialect takes no lock, and the transaction goes on.
    const QString lock = Dialect().WriteLockQuery();
    if (lock.isEmpty())
        return S_OK;
    QVariant code;
    bool read = false;
    // Goes straight to RunQuery, so the AdmitRead test that RunRead makes does not apply to the
    // lock.
    const HResult result = RunQuery(lock, 1, nullptr, 0, [&](const ISqlFields& f) {
        code = f.Value(0);
        read = true;
        return false;
    });
    if (result != S_OK)
        return E_FAIL;
    bool number = false;
    const qint64 value = code.toLongLong(&number);
    // Zero and above mean taken. A -1 is refused with the text for -1; no row, or a value that is
    // no number, is refused as -999.
    if (read && number && value >= 0)
        return S_OK;
    qCWarning(lcData()) << "ODBC connection: the book's write lock was not taken:" << code;
    return Fail(TSqlDialect::WriteLockRefusal(read && number ? value : -999));
}

HResult TOdbcDataConn::ExecuteNoRecords(const QString& sql, int* rowsAffected)
{
    auto failed = [this] {
        busy_ = false;
        return Fail(QStringLiteral("the statement failed"));
    };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready() || !AdmitWrite(sql))
            return E_FAIL;
        // No transaction is asked for, so with several commands in the text a failure here rolls
        // nothing back.
        return RunCommands(sql, false, CommandTimeoutSeconds, nullptr, rowsAffected);
    });
}

HResult TOdbcDataConn::ExecuteBatchAsync(const QString& sql, IProgressTaskCallback* sink)
{
    // Without a sink there is nobody to stop the batch, so the plain call with its shorter command
    // timeout setting serves.
    if (!sink)
        return ExecuteBatch(sql);
    auto failed = [this] {
        busy_ = false;
        return Fail(QStringLiteral("the batch failed"));
    };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready() || !AdmitWrite(sql))
            return E_FAIL;
        sink->BeginTask(QStringLiteral("开始执行命令"));
        // Despite the name, this returns only when the batch has ended or been given up; the sink
        // is served from this thread meanwhile.
        const HResult result = RunCommands(sql, true, LongCommandTimeoutSeconds, sink, nullptr);
        sink->EndTask();
        return result;
    });
}

// S_OK when the rows were read, also when `row` ended the reading by returning false; S_FALSE when
// the user stopped it; E_FAIL on an error. `row` runs on the calling thread while the worker
// fetches.
HResult TOdbcDataConn::RunQuery(const QString& sql, qint64 limit, IProgressTaskCallback* sink, int expectedRows,
                                const TFdsRowFunc& row)
{
    if (RefuseNul(sql))
        return E_FAIL;
    QStringList commands = Dialect().SplitCommands(sql);
    // Only the last command gives rows; those before it run for their effect and have their
    // results drained.
    const QString last = commands.isEmpty() ? QString() : commands.takeLast();
    auto stream = std::make_shared<OdbcRowStream>();
    auto outcome = std::make_shared<Outcome>();
    auto ticket = worker_->Post([stream, outcome, commands, last, limit](OdbcDatabase& db) {
        OdbcStatement statement(db);
        statement.SetQueryTimeout(CommandTimeoutSeconds);
        for (const QString& command : commands) {
            if (!statement.Execute(command) || !OdbcDrainResults(statement, outcome->rows))
                return stream->Finish(false, db.LastErrorText(), db.LastState());
        }
        if (last.isEmpty() || !statement.Execute(last))
            return last.isEmpty() ? stream->Finish(true) : stream->Finish(false, db.LastErrorText(), db.LastState());
        // The rows are those of the first result that has columns.
        while (statement.ColumnCount() == 0) {
            const int more = statement.MoreResults();
            if (more == 0)
                return stream->Finish(true);
            if (more < 0)
                return stream->Finish(false, db.LastErrorText(), db.LastState());
        }
        stream->Pump(db, statement, limit);
    });

    busy_ = true;
    TReadProgress progress(sink, expectedRows);
    std::unique_ptr<TOdbcRowFields> fields;
    int counter = 0;
    bool stopped = false;
    QVector<OdbcRow> chunk;
    try {
        for (;;) {
            // Returns after one poll step even with no rows, so progress and the stop request are
            // served while the server is still working.
            const OdbcRowStream::Next next = stream->Take(chunk, kOdbcPollMs);
            if (next == OdbcRowStream::Next::End)
                break;
            if (next == OdbcRowStream::Next::Chunk) {
                if (!fields)
                    fields = std::make_unique<TOdbcRowFields>(stream->Columns());
                bool taking = true;
                for (const OdbcRow& r : std::as_const(chunk)) {
                    // One fields object is pointed at row after row, and the chunk is refilled
                    // later, so `row` must copy what it wants to keep.
                    fields->SetRow(&r);
                    ++counter;
                    if (!row(*fields)) {
                        taking = false;
                        break;
                    }
                    if (progress.Due() && progress.Report(counter)) {
                        stopped = true;
                        break;
                    }
                }
                // Only a request: the loop goes on to the stream's end, so that the job finishes
                // before the link is used again.
                if (!taking)
                    stream->RequestStop();
            } else if (progress.Due() && progress.Report(counter)) {
                stopped = true;
            }
            if (stopped)
                break;
        }
    } catch (...) {
        // The job must be over before the exception leaves, or the next statement would meet one
        // still running. busy_ is reset here, which is why the readers' own failure handlers leave
        // it alone.
        stream->RequestStop();
        CancelAndSettle(*ticket, *outcome);
        busy_ = false;
        throw;
    }
    if (stopped) {
        stream->RequestStop();
        CancelAndSettle(*ticket, *outcome);
    } else if (!ticket->Wait(CancelGraceMs)) {
        // The stream has ended but the job did not return within the grace time, so it is treated
        // like one that hangs.
        CancelAndSettle(*ticket, *outcome);
    }
    busy_ = false;
    if (stopped) {
        // A stopped read is no error: the last error is emptied and S_FALSE returned, unlike
        // RunCommands, which answers a stop with E_FAIL.
        SetLastError(QString());
        NotifySinks(3);
        return S_FALSE;
    }
    if (!stream->Ok()) {
        if (OdbcDatabase::IsLinkState(stream->State()))
            linkLost_->store(true);
        return Fail(stream->Error(), stream->State());
    }
    return Done();
}

HResult TOdbcDataConn::RunRead(const QString& sql, qint64 limit, IProgressTaskCallback* sink, int expectedRows,
                               const TFdsRowFunc& row)
{
    if (!AdmitRead(sql))
        return E_FAIL;
    return RunQuery(sql, limit, sink, expectedRows, row);
}

HResult TOdbcDataConn::ReadIntoList(const QString& sql, QStringList& list)
{
    // Emptied before anything can fail. After an error midway the list holds the rows read so far.
    list.clear();
    auto failed = [this] { return Fail(QStringLiteral("reading the rows failed")); };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready())
            return E_FAIL;
        return RunRead(sql, -1, nullptr, 0, [&](const ISqlFields& f) {
            list.append(f.AsString(0));
            return true;
        });
    });
}

HResult TOdbcDataConn::QueryScalar(const QString& sql, QVariant& value)
{
    auto failed = [this] { return Fail(QStringLiteral("the query failed")); };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready())
            return E_FAIL;
        bool found = false;
        QVariant v;
        const HResult result = RunRead(sql, 1, nullptr, 0, [&](const ISqlFields& f) {
            // Set apart from the value, so a row whose first column is NULL still counts as found.
            found = true;
            v = f.Value(0);
            return false;
        });
        if (result != S_OK)
            return result;
        if (!found)
            return S_FALSE;
        // Written only on success; with no row or a failed read the caller's value stays as it
        // was.
        value = v;
        return S_OK;
    });
}

Ref<IInterface> TOdbcDataConn::ReadFirstRow(const QString& sql, const TFdsToElementFunc& reader)
{
    auto failed = [this] {
        Fail(QStringLiteral("reading the row failed"));
        return Ref<IInterface>();
    };
    return GuardedElse(lcData(), failed,
                       [&]() -> Ref<IInterface> {
        if (!reader || !Ready())
            return nullptr;
        Ref<IInterface> element;
        const HResult result = RunRead(sql, 1, nullptr, 0, [&](const ISqlFields& f) {
            element = reader(f);
            return false;
        });
        // An element already built is let go if the read then failed. Null therefore stands for no
        // row, no reader, or a failure, and the last error tells which kind it was.
        return result == S_OK ? element : nullptr;
    });
}

HResult TOdbcDataConn::ReadOneRow(const QString& sql, const TFdsRowFunc& row)
{
    auto failed = [this] { return Fail(QStringLiteral("reading the row failed")); };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        if (!Ready())
            return E_FAIL;
        bool taken = false;
        const HResult result = RunRead(sql, 1, nullptr, 0, [&](const ISqlFields& f) {
            // A row that `row` turns down answers S_FALSE, the same as no row at all.
            taken = row && row(f);
            return false;
        });
        if (result != S_OK)
            return result;
        return taken ? S_OK : S_FALSE;
    });
}

HResult TOdbcDataConn::Read(const TSqlAdoTaskRec& task, IProgressTaskCallback* sink)
{
    bool begun = false;
    auto failed = [this] { return Fail(QStringLiteral("reading the rows failed")); };
    const HResult result =
        GuardedElse(lcData(), failed, [&]() -> HResult {
            if (!Ready())
                return E_FAIL;
            if (sink) {
                // Begun only after Ready, so a refused read shows no task; `begun` then makes the
                // EndTask below follow a failure or an exception too.
                sink->BeginTask(task.Caption);
                begun = true;
            }
            IInterfaceList* target = task.Target.get();
            return RunRead(task.Sql, -1, sink, task.ExpectedRows, [&](const ISqlFields& f) {
                // Without a reader the rows are only counted for the progress. With one but no
                // target it still runs, and its elements are dropped. Elements added before a stop
                // or an error stay in the target.
                if (task.Reader) {
                    Ref<IInterface> element = task.Reader(f);
                    if (element && target)
                        target->Add(element);
                }
                return true;
            });
        });
    if (begun) {
        GuardedRun(lcData(), [&] {
            sink->EndTask();
        });
    }
    return result;
}
