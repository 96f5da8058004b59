// The progress of a read loop, shared by the connection engines: "读取中"
// with the row count, reported at most about every 100 ms (so that large
// reads stay responsive without reporting each row), as position of the
// expected total when one is known and as a step otherwise.
#pragma once

#include <cstdint>

class IProgressTaskCallback;

class TReadProgress {
public:
    static constexpr std::int64_t ReportMs = 100;

    // `sink` may be null: nothing is ever due then.
    TReadProgress(IProgressTaskCallback* sink, int expectedRows);

    // True when more than ReportMs passed since the last report.
    bool Due() const;
    // Reports `counter` rows read; true when the user asked to stop.
    bool Report(int counter);

private:
    IProgressTaskCallback* sink_;
    int expected_;
    std::int64_t last_;
};
