// The rows of one query on their way from the worker thread that fetches
// them to the thread that uses them: handed over in chunks, with the worker
// held back while the reader is several chunks behind, and a stop that the
// reader may ask for at any time.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/OdbcDatabase.h"

class OdbcRowStream {
public:
    enum class Next { Chunk, Waiting, End };

    // Worker side. Fetches the rows of the statement's current result (at
    // most `limit`, none when 0, all when negative) into the stream, then
    // finishes it.
    void Pump(OdbcDatabase& db, OdbcStatement& statement, qint64 limit);
    // Ends the stream; `ok` false carries the driver's message and state.
    void Finish(bool ok, const QString& error = QString(), const QString& state = QString());
    bool StopRequested();

    // Reader side. The next chunk (Chunk), nothing yet within `waitMs`
    // (Waiting), or the end after the last chunk was taken (End).
    Next Take(QVector<OdbcRow>& chunk, int waitMs);
    void RequestStop();
    QVector<OdbcColumn> Columns();
    bool Ok();
    QString Error();
    QString State();

private:
    bool Put(QVector<OdbcRow>& chunk);

    std::mutex mutex_;
    std::condition_variable cv_;
    QVector<OdbcColumn> columns_;
    std::deque<QVector<OdbcRow>> chunks_;
    bool finished_ = false;
    bool stop_ = false;
    bool ok_ = true;
    QString error_;
    QString state_;
};
