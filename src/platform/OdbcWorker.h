// A thread that owns one ODBC connection and runs jobs on it, one after the
// other, so that a slow server never blocks the window: the caller posts a
// job and polls its ticket while it keeps the window alive, and may cancel
// the statement the job is running.
//
// A worker that hangs in the driver (a server that accepted the connection
// and never answers) can be given up on: Retire never waits for a running
// job; the thread closes the connection and ends by itself once the driver
// returns.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/OdbcDatabase.h"

// Tells when a posted job has finished.
class OdbcTicket {
public:
    // True when the job finished within `ms` (0 only looks).
    bool Wait(int ms);
    bool IsDone();

private:
    friend class OdbcWorker;
    void SetDone();

    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
};

class OdbcWorker {
public:
    using Job = std::function<void(OdbcDatabase& db)>;

    // A worker with its thread running and no connection yet.
    static std::shared_ptr<OdbcWorker> Start();
    ~OdbcWorker();
    OdbcWorker(const OdbcWorker&) = delete;
    OdbcWorker& operator=(const OdbcWorker&) = delete;

    // Queues a job; a retired worker runs none (the ticket is done at once).
    std::shared_ptr<OdbcTicket> Post(Job job);
    // True while a job runs or waits.
    bool IsBusy();
    // Stops the statement the running job has open (SQLCancel).
    bool CancelRunning() { return db_.CancelRunning(); }
    // Ends the thread after the jobs already queued and closes the
    // connection there. Waits at most `waitMs` for the thread to end and
    // tells whether it did; a hanging job is never waited for.
    bool Retire(int waitMs);

private:
    OdbcWorker() = default;
    void Run();

    OdbcDatabase db_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::pair<Job, std::shared_ptr<OdbcTicket>>> jobs_;
    bool running_ = false;
    bool retired_ = false;
    bool ended_ = false;
    std::shared_ptr<OdbcWorker> self_;  // keeps the worker alive while its thread runs
};
