// Counts the statements SQLite runs on a connection while a piece of work
// runs: those the program asks for and those its triggers run. The write
// benches count one more document each way, untimed, and print the counts
// beside their times; BENCH_TRACE=1 prints every statement as well.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <sqlite3.h>

#include "BenchSupport.h"

struct BenchStatementCount {
    int asked = 0;      // statements run by the program
    int triggered = 0;  // statements run by triggers
};

inline BenchStatementCount CountStatements(sqlite3* db, const std::function<void()>& work)
{
    struct Trace {
        BenchStatementCount count;
        bool print = false;
    } trace;
    const char* print = std::getenv("BENCH_TRACE");
    trace.print = print && std::strcmp(print, "1") == 0;
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void* text) -> int {
            auto* t = static_cast<Trace*>(context);
            const char* sql = static_cast<const char*>(text);
            // A trigger's statements come as "-- <its text>".
            const bool triggered = sql && std::strncmp(sql, "--", 2) == 0;
            ++(triggered ? t->count.triggered : t->count.asked);
            if (t->print)
                std::printf("  %s %s\n", triggered ? "trigger:" : "stmt:   ", sql ? sql : "");
            return 0;
        },
        &trace);
    work();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return trace.count;
}

inline void PrintStatementCounts(const char* what, const BenchStatementCount& object, const BenchStatementCount& bare)
{
    std::printf("statements per %s: operation object %d (+%d by triggers), bare %d (+%d by triggers)\n", what,
                object.asked, object.triggered, bare.asked, bare.triggered);
}

// Times the work, or with `counted` counts its statements untimed (and
// answers an empty span).
inline BenchSpan TimeOrCount(sqlite3* db, BenchStatementCount* counted, const std::function<void()>& work)
{
    if (counted) {
        *counted = CountStatements(db, work);
        return BenchSpan{};
    }
    const BenchTimer timer;
    work();
    return timer.Stop();
}
