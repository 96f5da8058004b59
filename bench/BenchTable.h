// The document-shaped table the read benches work on, and the pieces of a
// bare sqlite3 read of it.
#pragma once

#include <cstdio>

#include <sqlite3.h>

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "data/SqliteDataConn.h"

#include "BenchSupport.h"

// A new SQLite book in `file` whose table V_Bench (IID, SN, VrDate, Status,
// Amount, Comments) holds `rows` rows; null, with the reason on stderr, when
// it cannot be made.
inline Ref<TSqliteDataConn> MakeBenchBook(const QString& file, int rows)
{
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file), nullptr, true);
    if (!conn) {
        std::fprintf(stderr, "cannot make the bench book\n");
        return nullptr;
    }
    const HResult made = conn->ExecuteBatch(QStringLiteral(
        "create table V_Bench(IID TEXT COLLATE NOCASE PRIMARY KEY, SN TEXT, VrDate TEXT, Status INTEGER, Amount REAL, Comments TEXT);"
        "with recursive c(x) as (select 1 union all select x+1 from c where x<%1) "
        "insert into V_Bench select newid(), 'XS2024-3-' || (x%28+1) || '-' || x, "
        "printf('2024-03-%02d 10:%02d:%02d.%03d', x%28+1, x%60, (x/60)%60, x%1000), x%3-1, "
        "round((x*37)%100000/100.0,4), '销售单备注 ' || x from c;").arg(rows));
    if (made != S_OK) {
        std::fprintf(stderr, "cannot fill the table: %s\n", qPrintable(conn->GetLastError()));
        return nullptr;
    }
    return conn;
}

// The floor of a read: a raw sqlite3 step loop over `sql` that takes every
// column's value as SQLite holds it (numbers, and pointers to the text) and
// builds nothing. The milliseconds; `count` receives the rows.
inline double FloorLoop(sqlite3* db, const char* sql, int& count)
{
    const auto start = BenchClock::now();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const int columns = sqlite3_column_count(st);
    qint64 check = 0;
    count = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: check += sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: check += qint64(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: check += *sqlite3_column_text(st, i) + sqlite3_column_bytes(st, i); break;
            default: break;
            }
        ++count;
    }
    sqlite3_finalize(st);
    const double ms = MsSince(start);
    if (check == 42)  // keeps the reads from being optimised away
        std::printf(" ");
    return ms;
}

// Prints the floor of the run and the ratio of `ms` to it.
inline void PrintFloor(double ms, double floorMs, double aim)
{
    std::printf("floor (raw sqlite3 step loop, no objects): %.1f ms; aim: at most %.2f times the floor\n", floorMs, aim);
    PrintRatioLine("ratio to floor:", ms / floorMs);
}

// The values of one V_Bench row.
struct BenchRowValues {
    QUuid iid;
    QString sn;
    QDateTime vrDate;
    int status = 0;
    Currency amount;
    QString comments;
};
