// The statements SQLite runs on a connection while a piece of work runs, as
// it runs them (a trigger's statements come as "-- <its text>"): tests count
// the statements an action asks for.
#pragma once

#include <functional>

#include <QByteArray>
#include <QList>

#include <sqlite3.h>

inline QList<QByteArray> StatementsRun(sqlite3* db, const std::function<void()>& work)
{
    QList<QByteArray> seen;
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void* text) -> int {
            static_cast<QList<QByteArray>*>(context)->append(QByteArray(static_cast<const char*>(text)));
            return 0;
        },
        &seen);
    work();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return seen;
}

// How many of `statements` `matches` counts.
inline int CountOf(const QList<QByteArray>& statements, const std::function<bool(const QByteArray&)>& matches)
{
    int n = 0;
    for (const QByteArray& sql : statements)
        n += matches(sql) ? 1 : 0;
    return n;
}
