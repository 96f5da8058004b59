// The bare side of the write benches, and the count of the statements SQLite
// runs on a connection while a piece of work runs: those the program asks
// for and those its triggers run. The write benches count one more document
// each way, untimed, and print the counts beside their times; BENCH_TRACE=1
// prints every statement as well.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include "platform/SqliteStatementCache.h"

#include "BenchSupport.h"

// Bare transactions with their statements prepared once, as the program
// prepares its own: the least the same writes cost. Each document's
// statements are given as the text the program would write for them; before
// the timing each is cut into its shape and its values (as the statement
// cache cuts a statement: ShapeSqlStatement), and the run prepares each
// shape once and then binds, steps and resets, document after document.
class TBenchPreparedWrites {
public:
    // One document's statements (BEGIN ... COMMIT); false when one of them
    // has no shape to prepare.
    bool Add(const QString& statements)
    {
        texts_.push_back(statements.toUtf8());
        const QByteArray& text = texts_.back();
        const char* cursor = text.constData();
        const char* end = cursor + text.size();
        Document document{std::uint32_t(steps_.size()), 0};
        QByteArray shape;
        std::vector<TSqlLiteral> literals;
        while (cursor < end) {
            const char* next = end;
            if (!ShapeSqlStatement(cursor, end, shape, literals, next))
                return false;
            cursor = next;
            while (cursor < end && (*cursor == ' ' || *cursor == '\n' || *cursor == '\r' || *cursor == '\t'))
                ++cursor;
            if (shape.isEmpty())
                continue;
            const auto found = shapeIndex_.emplace(shape.toStdString(), int(shapes_.size()));
            if (found.second)
                shapes_.push_back(found.first->first);
            steps_.push_back({found.first->second, std::uint32_t(literals_.size()), std::uint32_t(literals.size())});
            literals_.insert(literals_.end(), literals.begin(), literals.end());
            ++document.steps;
        }
        documents_.push_back(document);
        return true;
    }

    // Prepares the shapes once and runs every document's statements; a
    // document whose statement fails is rolled back. The documents written.
    int Run(sqlite3* db) const
    {
        std::vector<sqlite3_stmt*> prepared(shapes_.size(), nullptr);
        for (std::size_t i = 0; i < shapes_.size(); ++i)
            if (sqlite3_prepare_v3(db, shapes_[i].c_str(), int(shapes_[i].size()), SQLITE_PREPARE_PERSISTENT,
                                   &prepared[i], nullptr)
                != SQLITE_OK) {
                std::fprintf(stderr, "cannot prepare %s: %s\n", shapes_[i].c_str(), sqlite3_errmsg(db));
                for (sqlite3_stmt* st : prepared)
                    sqlite3_finalize(st);
                return 0;
            }
        int written = 0;
        for (const Document& document : documents_) {
            bool ok = true;
            for (std::uint32_t s = document.first; ok && s < document.first + document.steps; ++s) {
                const Step& step = steps_[s];
                sqlite3_stmt* st = prepared[std::size_t(step.shape)];
                for (std::uint32_t l = 0; l < step.literals; ++l) {
                    const TSqlLiteral& literal = literals_[step.firstLiteral + l];
                    if (literal.kind == TSqlLiteral::Integer)
                        sqlite3_bind_int64(st, int(l + 1), literal.integer);
                    else
                        sqlite3_bind_text(st, int(l + 1), literal.text.constData(), int(literal.text.size()), SQLITE_STATIC);
                }
                const int rc = sqlite3_step(st);
                ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
                sqlite3_reset(st);
            }
            if (ok)
                ++written;
            else if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        }
        for (sqlite3_stmt* st : prepared)
            sqlite3_finalize(st);
        return written;
    }

private:
    struct Step {
        int shape;
        std::uint32_t firstLiteral, literals;
    };
    struct Document {
        std::uint32_t first, steps;
    };
    // The texts stay: the literals read their values in place.
    std::vector<QByteArray> texts_;
    std::unordered_map<std::string, int> shapeIndex_;
    std::vector<std::string> shapes_;
    std::vector<Step> steps_;
    std::vector<TSqlLiteral> literals_;
    std::vector<Document> documents_;
};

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
