/*
 * Carries rows from the fetching worker to a reader through a bounded queue of chunks. Pump
 * publishes the columns, fetches rows and queues them with Put, then calls Finish; the reader
 * calls Take until it gets End and then asks Ok, Error and State. One mutex guards the shared
 * fields, and one condition variable wakes both sides: the worker waiting for room and the reader
 * waiting for rows.
 */
#include "platform/OdbcRowStream.h"

#include <chrono>

namespace {
constexpr int kOdbcChunkRows = 256;
constexpr int kOdbcChunkMs = 30;        // a chunk is handed over at least this often
// Up to 8 chunks of 256 rows, 2048 rows, wait in the queue before the worker is held back.
constexpr std::size_t kOdbcMaxChunksAhead = 8;
}

void OdbcRowStream::Pump(OdbcDatabase& db, OdbcStatement& statement, qint64 limit)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        columns_ = statement.Columns();
    }
    QVector<OdbcRow> chunk;
    auto started = std::chrono::steady_clock::now();
    qint64 count = 0;
    while (limit < 0 || count < limit) {
        OdbcRow row;
        const int rc = statement.Fetch(row);
        if (rc == 0)
            break;
        if (rc < 0) {
            // A failure after the reader asked to stop is the cancel itself.
            if (StopRequested())
                return Finish(true);
            Put(chunk);  // the rows before the failure still reach the reader
            const QString error = db.LastErrorText(), state = db.LastState();
            statement.Close();
            return Finish(false, error, state);
        }
        chunk.append(std::move(row));
        ++count;
        const auto now = std::chrono::steady_clock::now();
        // The time is looked at only after a row has arrived, so a slow fetch can delay a
        // part-filled chunk for longer.
        if (chunk.size() >= kOdbcChunkRows || now - started > std::chrono::milliseconds(kOdbcChunkMs)) {
            if (!Put(chunk))
                break;
            started = now;
        }
    }
    Put(chunk);
    statement.Close();
    Finish(true);
}

bool OdbcRowStream::Put(QVector<OdbcRow>& chunk)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (stop_)
        return false;
    if (chunk.isEmpty())
        return true;
    // A stop must also end this wait, or a worker facing a full queue would hang after the reader
    // has left.
    cv_.wait(lock, [this] { return stop_ || chunks_.size() < kOdbcMaxChunksAhead; });
    if (stop_)
        return false;
    chunks_.push_back(std::move(chunk));
    chunk = QVector<OdbcRow>();
    cv_.notify_all();
    return true;
}

void OdbcRowStream::Finish(bool ok, const QString& error, const QString& state)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The first call decides the outcome; later ones change nothing.
        if (finished_)
            return;
        finished_ = true;
        ok_ = ok;
        error_ = error;
        state_ = state;
    }
    cv_.notify_all();
}

bool OdbcRowStream::StopRequested()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_;
}

OdbcRowStream::Next OdbcRowStream::Take(QVector<OdbcRow>& chunk, int waitMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (chunks_.empty() && !finished_ && waitMs > 0)
        cv_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return finished_ || !chunks_.empty(); });
    // Queued chunks go out before the end is reported, so rows fetched ahead of a failure are
    // still delivered.
    if (!chunks_.empty()) {
        chunk = std::move(chunks_.front());
        chunks_.pop_front();
        cv_.notify_all();
        return Next::Chunk;
    }
    return finished_ ? Next::End : Next::Waiting;
}

void OdbcRowStream::RequestStop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        chunks_.clear();
    }
    cv_.notify_all();
}

QVector<OdbcColumn> OdbcRowStream::Columns()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return columns_;
}

bool OdbcRowStream::Ok()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ok_;
}

QString OdbcRowStream::Error()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

QString OdbcRowStream::State()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}
