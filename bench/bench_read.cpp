// Reads the rows of a document-shaped table into elements through the
// account book's connection (read request and row reader), and the same
// SELECT with a raw sqlite3 step loop that builds nothing (the floor), and
// prints both times and their ratio. 100,000 rows, or as many as the first
// argument says (bench_read 1000000). The floor is measured in this process
// and in a process of its own on the same book; the lower counts. The first
// round starts as a user's first list does (BenchUserSession.h).
#include <cstdio>

#include <QApplication>
#include <QTemporaryDir>

#include "core/InterfaceList.h"
#include "data/SqliteDataConn.h"

#include "BenchSupport.h"
#include "BenchTable.h"
#include "BenchUserSession.h"

namespace {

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

BenchSpan ViaConnection(TSqliteDataConn& conn, int rows, int& count)
{
    auto target = std::make_shared<TInterfaceList>();
    target->SetCapacity(rows);
    QuietSink sink;
    TSqlAdoTaskRec task{QStringLiteral("bench"), QString::fromLatin1(kSelect), rows,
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
    const BenchTimer timer;
    if (conn.Read(task, &sink) != S_OK)
        std::fprintf(stderr, "read failed: %s\n", qPrintable(conn.GetLastError()));
    const BenchSpan span = timer.Stop();
    count = target->Count();
    return span;
}

} // namespace

int main(int argc, char** argv)
{
    if (const int child = BenchChildMain(argc, argv); child >= 0)
        return child;
    BenchStartAsTheProgramStarts();
    QApplication app(argc, argv);
    const int rows = BenchRowCount(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    auto conn = OpenBenchBook(file, rows);
    if (!conn)
        return 1;
    const TBenchUserSession session;
    BenchBest best;
    int count = 0;
    TBenchFloor floor(file, kSelect);
    for (int round = 0; round < BenchRounds(5); ++round) {
        const BenchSpan read = ViaConnection(*conn, rows, count);
        best.Keep(read);
        if (!floor.Round(conn->Database().Handle(), read))
            return 1;
    }
    PrintPinning();
    session.Print();
    std::printf("rows read: connection %d, floor %d\n", count, floor.Count());
    std::printf("connection (read request + row reader): %.1f ms (%.1f ms wall), %.2f us a row\n", best.processorMs,
                best.wallMs, best.processorMs * 1000 / rows);
    floor.Print(best, 2.00);
    return count == rows && floor.Count() == rows ? 0 : 1;
}
