// The document-shaped table the read benches work on, and the pieces of a
// bare sqlite3 read of it.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "data/SqliteDataConn.h"
#include "platform/VectorState.h"

#include "BenchSupport.h"
#include "support/FixtureWrites.h"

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
    const HResult made = Fixture(conn)->ExecuteBatch(QStringLiteral(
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
// builds nothing. Its time; `count` receives the rows. It starts with the
// vector state clear, as the book's own statements step (VectorState.h) and
// as a process of its own starts: a hash look-up of the bench's before it
// would otherwise slow the engine by a quarter. It stops after `limit` rows.
inline BenchSpan FloorLoop(sqlite3* db, const char* sql, int& count, int limit = std::numeric_limits<int>::max())
{
    ClearUpperVectorState();
    const BenchTimer timer;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const int columns = sqlite3_column_count(st);
    qint64 check = 0;
    count = 0;
    while (count < limit && sqlite3_step(st) == SQLITE_ROW) {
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
    const BenchSpan span = timer.Stop();
    if (check == 42)  // keeps the reads from being optimised away
        std::printf(" ");
    return span;
}

// A read bench program started again by itself, for the work that must not
// happen in the process that measures (its heap, its engine and its caches
// would then differ from those of a program that opens a book):
//   --make-book <file> <rows>        makes the bench book (MakeBenchBook)
//   --floor <file> <loops> <select>  FloorLoop `loops` times on the book opened
//                                    as a plain program opens it (sqlite3_open_v2
//                                    and nothing else set); prints the best
//                                    processor and wall milliseconds and the
//                                    rows: "<ms> <ms> <rows>"
// Answers the exit code of such a run, or -1 when the arguments ask for none.
inline int BenchChildMain(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--make-book") == 0)
        return MakeBenchBook(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3])) ? 0 : 1;
    if (argc != 5 || std::strcmp(argv[1], "--floor") != 0)
        return -1;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s: %s\n", argv[2], sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    BenchBest best;
    int count = 0;
    for (int loop = 0; loop < std::max(1, std::atoi(argv[3])); ++loop)
        best.Keep(FloorLoop(db, argv[4], count));
    sqlite3_close(db);
    std::printf("%.3f %.3f %d\n", best.processorMs, best.wallMs, count);
    return 0;
}

// Starts this program again with `arguments` (BenchChildMain) and waits for
// it; its output, empty when it failed.
inline QByteArray RunBenchChild(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QByteArray();
    const QByteArray out = child.readAllStandardOutput();
    return out.isEmpty() ? QByteArrayLiteral(" ") : out;
}

// The bench book of `rows` rows in `file`, made by a process of its own and
// opened here as the program opens a book: this process holds nothing of
// the filling (heap, page cache, journal), as a program that opens an
// existing book does not. Null, with the reason on stderr, when it fails.
inline Ref<TSqliteDataConn> OpenBenchBook(const QString& file, int rows)
{
    if (RunBenchChild({QStringLiteral("--make-book"), file, QString::number(rows)}).isEmpty())
        return nullptr;
    QString error;
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file), &error);
    if (!conn)
        std::fprintf(stderr, "cannot open the bench book: %s\n", qPrintable(error));
    return conn;
}

// The floor of a read measured twice each round: on the book's connection in
// the bench process, and in a process of its own on the same book. The two
// should agree; the lower counts, so that nothing the bench process does to
// the engine makes the floor slower than a plain program finds it. Times are
// processor time (user + system), which the other programs of a busy
// machine do not lengthen; the wall times are printed beside them. Each
// round's work is set against that round's floor, measured right after it,
// and the ratio printed is the median of the rounds' ratios: a busy machine
// changes its pace from one moment to the next (and a process of its own
// may meet a quiet moment the work did not), the two sides of one round
// meet nearly the same pace.
class TBenchFloor {
public:
    TBenchFloor(const QString& file, const char* sql) : file_(file), sql_(sql) {}

    // One round of each after `work`, the round's work; false when the
    // process of its own failed.
    bool Round(sqlite3* db, const BenchSpan& work)
    {
        const BenchSpan here = FloorLoop(db, sql_, countHere_);
        here_.Keep(here);
        const QList<QByteArray> answer =
            RunBenchChild({QStringLiteral("--floor"), file_, QStringLiteral("2"), QString::fromLatin1(sql_)})
                .simplified()
                .split(' ');
        if (answer.size() != 3)
            return false;
        const double ownMs = answer[0].toDouble();
        const double ownWallMs = answer[1].toDouble();
        own_.processorMs = std::min(own_.processorMs, ownMs);
        own_.wallMs = std::min(own_.wallMs, ownWallMs);
        countOwn_ = answer[2].toInt();
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::printf("round %d: work %.0f ms (%.0f user, %.0f system; %.0f wall), floor here %.0f ms (%.0f user, %.0f "
                        "system), own %.0f ms\n",
                        int(ratios_.size()), work.userMs + work.systemMs, work.userMs, work.systemMs, work.wallMs,
                        here.userMs + here.systemMs, here.userMs, here.systemMs, ownMs);
        roundMs_.push_back(std::min(here.userMs + here.systemMs, ownMs));
        ratios_.push_back((work.userMs + work.systemMs) / roundMs_.back());
        wallRatios_.push_back(work.wallMs / std::min(here.wallMs, ownWallMs));
        return true;
    }
    // The lower of the best floors.
    double Ms() const { return std::min(here_.processorMs, own_.processorMs); }
    // The lower of the floors of round `round` (from 0).
    double RoundMs(int round) const { return roundMs_.at(std::size_t(round)); }
    double WallMs() const { return std::min(here_.wallMs, own_.wallMs); }
    // The rows both loops read.
    int Count() const { return countHere_ == countOwn_ ? countHere_ : -1; }

    // The floor's lines, the best times of `work` against the best floor,
    // each round's ratio, then "ratio to floor: N.NN" and its wall-time
    // ratio, the medians of the rounds' ratios, and the first round's two
    // ratios ("first-round ratio to floor: N.NN").
    void Print(const BenchBest& work, double aim) const
    {
        std::printf("floor in this process (raw sqlite3 step loop on the book's connection, no objects): %.1f ms (%.1f ms wall)\n",
                    here_.processorMs, here_.wallMs);
        std::printf("floor in a process of its own (the same loop, the book opened plainly): %.1f ms (%.1f ms wall)\n",
                    own_.processorMs, own_.wallMs);
        std::printf("floor (the lower): %.1f ms; aim: at most %.2f times the floor\n", Ms(), aim);
        std::printf("best rounds' ratio: %.2f (%.2f wall); the ratio is the median of %d rounds' ratios\n",
                    work.processorMs / Ms(), work.wallMs / WallMs(), int(ratios_.size()));
        std::printf("rounds' ratios:");
        for (std::size_t i = 0; i < ratios_.size(); ++i)
            std::printf(" %.2f", ratios_[i]);
        std::printf(" (the first is the opening a user meets once)\n");
        PrintRatioLine("ratio to floor:", Median(ratios_));
        PrintRatioLine("wall-time ratio to floor:", Median(wallRatios_));
        PrintRatioLine("first-round ratio to floor:", FirstRatio());
        PrintRatioLine("first-round wall-time ratio to floor:", wallRatios_.empty() ? 0 : wallRatios_.front());
    }
    // The ratio of the first round: the work done once in a fresh process,
    // as a user opens a list.
    double FirstRatio() const { return ratios_.empty() ? 0 : ratios_.front(); }

private:
    QString file_;
    const char* sql_;
    BenchBest here_, own_;
    int countHere_ = 0, countOwn_ = 0;
    std::vector<double> roundMs_, ratios_, wallRatios_;
};

// The values of one V_Bench row.
struct BenchRowValues {
    QUuid iid;
    QString sn;
    QDateTime vrDate;
    int status = 0;
    Currency amount;
    QString comments;
};
