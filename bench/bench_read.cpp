// Reads 100,000 rows of a document-shaped table into elements, once through
// the account book's connection (read request and row reader) and once with a
// bare sqlite3 step loop, and prints both times and their ratio.
#include <chrono>
#include <cstdio>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/InterfaceList.h"
#include "data/SqliteDataConn.h"

namespace {

constexpr int kRows = 100000;
const char kSelect[] = "select IID,SN,VrDate,Status,Amount,Comments from V_Bench";

class BenchDoc : public TInterfacedObject {
public:
    QUuid iid;
    QString sn;
    QDateTime vrDate;
    int status = 0;
    Currency amount;
    QString comments;
};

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

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

QDateTime BareDate(const unsigned char* p)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (p)
        std::sscanf(reinterpret_cast<const char*>(p), "%d-%d-%d %d:%d:%d.%d", &y, &mo, &d, &h, &mi, &s, &ms);
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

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
    const auto start = std::chrono::steady_clock::now();
    if (conn.Read(task, &sink) != S_OK)
        std::fprintf(stderr, "read failed: %s\n", qPrintable(conn.GetLastError()));
    const double ms = Ms(start);
    count = target->Count();
    return ms;
}

double BareLoop(sqlite3* db, int& count)
{
    auto target = std::make_shared<TInterfaceList>();
    target->SetCapacity(kRows);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto doc = std::make_shared<BenchDoc>();
        doc->iid = QUuid::fromString(QLatin1StringView(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                                       sqlite3_column_bytes(st, 0)));
        doc->sn = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(st, 1)),
                                     sqlite3_column_bytes16(st, 1) / 2);
        doc->vrDate = BareDate(sqlite3_column_text(st, 2));
        doc->status = sqlite3_column_int(st, 3);
        doc->amount = Currency::FromDouble(sqlite3_column_double(st, 4));
        doc->comments = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(st, 5)),
                                           sqlite3_column_bytes16(st, 5) / 2);
        target->Add(doc);
    }
    sqlite3_finalize(st);
    const double ms = Ms(start);
    count = target->Count();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("bench.db"))), nullptr, true);
    if (!conn) {
        std::fprintf(stderr, "cannot make the bench book\n");
        return 1;
    }
    const HResult made = conn->ExecuteBatch(QStringLiteral(
        "create table V_Bench(IID TEXT COLLATE NOCASE PRIMARY KEY, SN TEXT, VrDate TEXT, Status INTEGER, Amount REAL, Comments TEXT);"
        "with recursive c(x) as (select 1 union all select x+1 from c where x<%1) "
        "insert into V_Bench select newid(), 'XS2024-3-' || (x%28+1) || '-' || x, "
        "printf('2024-03-%02d 10:%02d:%02d.%03d', x%28+1, x%60, (x/60)%60, x%1000), x%3-1, "
        "round((x*37)%100000/100.0,4), '销售单备注 ' || x from c;").arg(kRows));
    if (made != S_OK) {
        std::fprintf(stderr, "cannot fill the table: %s\n", qPrintable(conn->GetLastError()));
        return 1;
    }
    double best[2] = {1e18, 1e18};
    int counts[2] = {0, 0};
    for (int round = 0; round < 3; ++round) {
        best[0] = std::min(best[0], ViaConnection(*conn, counts[0]));
        best[1] = std::min(best[1], BareLoop(conn->Database().Handle(), counts[1]));
    }
    std::printf("rows read: connection %d, bare loop %d\n", counts[0], counts[1]);
    std::printf("connection (read request + row reader): %8.1f ms\n", best[0]);
    std::printf("bare sqlite3 step loop:                 %8.1f ms\n", best[1]);
    std::printf("ratio connection / bare:                %8.2f (aim: at most 1.50)\n", best[0] / best[1]);
    return 0;
}
