// Reads 100,000 rows of a document-shaped table into elements, once through
// the account book's connection (read request and row reader) and once with a
// bare sqlite3 step loop, and prints both times and their ratio.
#include <cstdio>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/InterfaceList.h"
#include "data/SqliteDataConn.h"
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"

#include "BenchSupport.h"
#include "BenchTable.h"

namespace {

constexpr int kRows = 100000;
const char kSelect[] = "select IID,SN,VrDate,Status,Amount,Comments from V_Bench";

class BenchDoc : public TInterfacedObject, public BenchRowValues {};

// A sink that lets everything run (the read still pays for its checks).
class QuietSink : public TInterfacedObject, public IProgressTaskCallback {
public:
    int reports = 0;
    int BeginTask(const QString&) override { return 0; }
    int SetProgress(unsigned, unsigned, const QString&) override { ++reports; return 0; }
    int StepProgress(int, const QString&) override { ++reports; return 0; }
    int SetCaption(const QString&) override { return 0; }
    bool IsStopped() override { return false; }
    void EndTask() override {}
};

double ViaConnection(TSqliteDataConn& conn, int& count)
{
    auto target = std::make_shared<TInterfaceList>();
    target->SetCapacity(kRows);
    QuietSink sink;
    TSqlAdoTaskRec task{QStringLiteral("bench"), QString::fromLatin1(kSelect), kRows,
                        [](const ISqlFields& f) -> Ref<IInterface> {
                            auto doc = std::make_shared<BenchDoc>();
                            doc->iid = f.AsGuid(0);
                            doc->sn = f.AsString(1);
                            doc->vrDate = f.AsDateTime(2);
                            doc->status = f.AsInt(3);
                            doc->amount = f.AsCurrency(4);
                            doc->comments = f.AsString(5);
                            return doc;
                        },
                        target};
    const auto start = BenchClock::now();
    if (conn.Read(task, &sink) != S_OK)
        std::fprintf(stderr, "read failed: %s\n", qPrintable(conn.GetLastError()));
    const double ms = MsSince(start);
    count = target->Count();
    return ms;
}

double BareLoop(sqlite3* db, int& count)
{
    auto target = std::make_shared<TInterfaceList>();
    target->SetCapacity(kRows);
    const auto start = BenchClock::now();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto doc = std::make_shared<BenchDoc>();
        ReadBareRow(st, *doc);
        target->Add(doc);
    }
    sqlite3_finalize(st);
    const double ms = MsSince(start);
    count = target->Count();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    PinLocalZone();  // as the program starts
    KeepFreedMemory();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto conn = MakeBenchBook(dir.filePath(QStringLiteral("bench.db")), kRows);
    if (!conn)
        return 1;
    double best[3] = {1e18, 1e18, 1e18};
    int counts[3] = {0, 0, 0};
    for (int round = 0; round < (getenv("BENCH_ROUNDS") ? atoi(getenv("BENCH_ROUNDS")) : 5); ++round) {
        { const double t = ViaConnection(*conn, counts[0]); std::fprintf(stderr, "round %d: %.1f\n", round, t); best[0] = std::min(best[0], t); }
        best[1] = std::min(best[1], BareLoop(conn->Database().Handle(), counts[1]));
        best[2] = std::min(best[2], FloorLoop(conn->Database().Handle(), kSelect, counts[2]));
    }
    std::printf("rows read: connection %d, bare loop %d, floor %d\n", counts[0], counts[1], counts[2]);
    PrintComparison("connection (read request + row reader):", best[0], "bare sqlite3 step loop:", best[1],
                    "ratio connection / bare:", 1.50);
    PrintFloor(best[0], best[2], 2.00);
    return 0;
}
