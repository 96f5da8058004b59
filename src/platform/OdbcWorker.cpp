/*
 * Runs posted jobs one after another on a detached thread that owns the database connection. Post
 * queues a job and returns a ticket, which is marked done when the job is over; Retire refuses
 * further jobs and lets the thread end. The worker holds a reference to itself while the thread
 * runs, so callers may drop theirs at any time.
 */
#include "platform/OdbcWorker.h"
#include "platform/PlatformLog.h"

#include <chrono>
#include <thread>

#include <QtGlobal>

bool OdbcTicket::Wait(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (ms > 0)
        cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done_; });
    return done_;
}

bool OdbcTicket::IsDone()
{
    return Wait(0);
}

void OdbcTicket::SetDone()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    cv_.notify_all();
}

std::shared_ptr<OdbcWorker> OdbcWorker::Start()
{
    std::shared_ptr<OdbcWorker> worker(new OdbcWorker());
    worker->self_ = worker;
    // Without a thread the worker is ended from the start.
    auto ended = [&worker] {
        worker->self_.reset();
        worker->retired_ = true;
        worker->ended_ = true;
    };
    GuardedElse(lcPlatform(), ended, [&] {
        // The raw pointer stays valid because `self_` is released only at the end of Run.
        std::thread([raw = worker.get()] { raw->Run(); }).detach();
    });
    return worker;
}

OdbcWorker::~OdbcWorker() = default;

void OdbcWorker::Run()
{
    for (;;) {
        std::pair<Job, std::shared_ptr<OdbcTicket>> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait(lock, [this] { return retired_ || !jobs_.empty(); });
            // Retiring alone does not end the loop: jobs already queued are still run.
            if (jobs_.empty())
                break;
            next = std::move(jobs_.front());
            jobs_.pop_front();
            running_ = true;
        }
        GuardedRun(lcPlatform(), [&] {
            if (next.first)
                next.first(db_);
        });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared before the ticket is done, so a caller woken by it does not find the worker
            // busy with that same job.
            running_ = false;
        }
        next.second->SetDone();
    }
    db_.Disconnect();
    std::shared_ptr<OdbcWorker> keep;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        keep.swap(self_);
    }
    cv_.notify_all();
    // `keep` may hold the last reference: the worker is freed here, after
    // the lock is released.
}

std::shared_ptr<OdbcTicket> OdbcWorker::Post(Job job)
{
    auto ticket = std::make_shared<OdbcTicket>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!retired_) {
            jobs_.emplace_back(std::move(job), ticket);
            cv_.notify_all();
            return ticket;
        }
    }
    // A refused job is not run, yet its ticket is done, so waiting on it returns at once.
    ticket->SetDone();
    return ticket;
}

bool OdbcWorker::IsBusy()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return running_ || !jobs_.empty();
}

bool OdbcWorker::Retire(int waitMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    retired_ = true;
    cv_.notify_all();
    // With a job running there is no wait, and the answer is false straight away.
    if (waitMs > 0 && !running_)
        cv_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return ended_; });
    return ended_;
}
