// Start-up on a large book against a small one: the main window opens an
// SQLite book whose log and document tables hold 1,000,000 rows, logs in
// (the login dialog answered as a user would) and shows the home page; then
// the same on a book whose tables hold 10,000 rows. Prints both and the ratio.
// The home page holds the to-do and to-check folders, whose lists read the
// hosts and customers only when they are shown.
#include <cstdio>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "core/Program.h"
#include "core/ViewElement.h"
#include "data/FmLogin.h"
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"
#include "product/HomePageElement.h"
#include "product/Tav11Program.h"
#include "product/TavBookCreator.h"
#include "reports/ProgramRegistration.h"
#include "shell/FmMain.h"

#include "BenchHome.h"
#include "BenchProductProgram.h"
#include "BenchSupport.h"
#include "support/FixtureWrites.h"

namespace {

constexpr int kLargeRows = 1000000;
constexpr int kSmallRows = 10000;
const char kPassword[] = "bench";

// The tables a working book fills fastest, filled by the data base itself:
// the login log, the log of made documents, the approval flows of requests,
// and the hosts and customers the home page's lists read. Each entry is
// a table, its column list and the values of row x; "%GUID%" stands for a
// GUID of x, scattered as new GUIDs are.
struct TFill {
    const char* table;
    const char* columns;
    const char* values;
};

const TFill kFills[] = {
    {"LLoginLog", "Computer_IID,ComputerCode,UserIID,UserName,HResult,[Action],[Client],[Online],LastOnlineTime,EstablishTime",
     "%GUID%,'PC-'||(x%50),printf('{00000000-0000-0000-0000-0000000000%02d}',x%40),'user'||(x%40),0,'登录','tav11',0,"
     "printf('2020-%02d-%02d %02d:%02d:00.000',x%12+1,x%28+1,x%24,x%60),printf('2020-%02d-%02d %02d:%02d:00.000',x%12+1,x%28+1,x%24,x%60)"},
    {"LNewLog", "VIID,UserName,UserIID,EstablishTime",
     "%GUID%,'user'||(x%40),printf('{00000000-0000-0000-0000-0000000000%02d}',x%40),printf('2020-%02d-%02d 10:00:00.000',x%12+1,x%28+1)"},
    {"CFlow", "VIID,UserName,UserIID,VtypeIID,FlowType,HandlingStatus,EstablishTime,ModifiedTime",
     "%GUID%,'user'||(x%40),printf('{00000000-0000-0000-0000-0000000000%02d}',x%40),printf('{00000000-0000-0000-0000-0000000001%02d}',x%20),"
     "x%2,x%3,printf('2021-%02d-%02d 10:00:00.000',x%12+1,x%28+1),printf('2021-%02d-%02d 11:00:00.000',x%12+1,x%28+1)"},
    {"LFlowLog", "VIID,VTypeIID,ReqFrom,ReqTitle,LinkManIID,DoStatus,HandlingStatus,Completed,EstablishTime,ModifiedTime",
     "%GUID%,printf('{00000000-0000-0000-0000-0000000001%02d}',x%20),'user'||(x%40),'申请 '||x,"
     "printf('{00000000-0000-0000-0000-0000000000%02d}',x%40),x%2,x%3-1,1,printf('2021-%02d-%02d 10:00:00.000',x%12+1,x%28+1),"
     "printf('2021-%02d-%02d 11:00:00.000',x%12+1,x%28+1)"},
    {"CHostObject", "Host_model_IID,Host_serial_number,Organ_IID,OrganType,Location,Status,EstablishTime",
     "printf('{00000000-0000-0000-0000-0000000002%02d}',x%20),'SN'||x,printf('{00000000-0000-0000-0000-0000000003%02d}',x%30),101,"
     "'库'||(x%30),x%2,printf('2022-%02d-%02d 10:00:00.000',x%12+1,x%28+1)"},
    {"ECust", "CustomerName,Phone,Status,EstablishTime", "'客户'||x,'139'||x,0,printf('2022-%02d-%02d 10:00:00.000',x%12+1,x%28+1)"},
};

bool FillBook(TSqliteDataConn& conn, int rows)
{
    // Filling needs no journal (a failed run throws the book away), and the
    // tables' indexes are made again afterwards, in one sorted pass each.
    Fixture(conn)->ExecuteNoRecords(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-400000;"));
    QStringList tables;
    for (const TFill& fill : kFills)
        tables << conn.QuotedStr(QString::fromLatin1(fill.table));
    QStringList indexes, names;
    conn.ReadIntoList(QStringLiteral("select sql from sqlite_master where type='index' and sql is not null and tbl_name in (%1)")
                          .arg(tables.join(QLatin1Char(','))),
                      indexes);
    conn.ReadIntoList(QStringLiteral("select name from sqlite_master where type='index' and sql is not null and tbl_name in (%1)")
                          .arg(tables.join(QLatin1Char(','))),
                      names);
    for (const QString& name : names)
        Fixture(conn)->ExecuteNoRecords(QStringLiteral("drop index ") + name);
    const QString guid = QStringLiteral("printf('{%08X-%04X-4%03X-8%03X-%012X}',(x*2654435761)%4294967296,x%65536,x%4096,(x/7)%4096,x*7919)");
    // Row keys in the order of x: the rows go to the end of the table.
    const QString ordered = QStringLiteral("printf('{%08X-0000-4000-8000-000000000000}',x)");
    for (const TFill& fill : kFills) {
        const QString sql = QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<%1) "
                                           "insert into %2(IID,%3) select %5,%4 from c;")
                                .arg(rows)
                                .arg(QString::fromLatin1(fill.table), QString::fromLatin1(fill.columns),
                                     QString::fromUtf8(fill.values).replace(QStringLiteral("%GUID%"), guid), ordered);
        if (Fixture(conn)->ExecuteBatch(sql) != S_OK) {
            std::fprintf(stderr, "cannot fill %s: %s\n", fill.table, qPrintable(conn.GetLastError()));
            return false;
        }
    }
    for (const QString& index : indexes)
        if (Fixture(conn)->ExecuteNoRecords(index) != S_OK) {
            std::fprintf(stderr, "cannot index: %s\n", qPrintable(conn.GetLastError()));
            return false;
        }
    return true;
}

QString MakeBook(const QTemporaryDir& dir, const char* name, int rows)
{
    const QString file = dir.filePath(QString::fromLatin1(name));
    QString error;
    auto conn = TTavBookCreator::Create(file, QString::fromLatin1(kPassword), QString::fromLatin1(name), &error);
    if (!conn) {
        std::fprintf(stderr, "cannot make the book: %s\n", qPrintable(error));
        return QString();
    }
    const bool filled = FillBook(*conn, rows);
    Fixture(conn)->ExecuteNoRecords(QStringLiteral("PRAGMA journal_mode=WAL"));
    conn->Disconnect();
    return filled ? file : QString();
}

// Answers the login dialog the moment it shows, as a user would.
class LoginAnswerer : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<TFmLogin*>(watched)) {
                dialog->SetUserName(QStringLiteral("Administrator"));
                dialog->SetPassword(QString::fromLatin1(kPassword));
                QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
            }
        return false;
    }
};

// Opens the book in a new main window, logs in and shows the home page; the
// milliseconds it took, or a negative number when the home page did not come.
double StartUp(const QString& file)
{
    const auto start = BenchClock::now();
    TFmMain window;
    window.resize(1000, 640);
    window.show();
    window.OpenAccountBookLink(QStringLiteral("LITE:") + file);
    QApplication::processEvents();
    window.grab();  // the home page painted
    const double ms = MsSince(start);
    auto current = window.History() ? query<IUniqueObject>(window.History()->GetCurrent()) : nullptr;
    const bool home = current && current->GetIID() == THomePageElement::HomeIID;
    window.CloseAccountBook();
    return home ? ms : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    PinLocalZone();  // as the program starts
    KeepFreedMemory();
    QTemporaryDir dir;
    UseBenchHome(dir);
    QApplication app(argc, argv);
    auto program = StartBenchProductProgram();
    RegisterProgramParts();  // every part, as the program registers them
    LoginAnswerer answerer;
    app.installEventFilter(&answerer);

    auto made = BenchClock::now();
    const QString large = MakeBook(dir, "large.tav", kLargeRows);
    const QString small = MakeBook(dir, "small.tav", kSmallRows);
    if (large.isEmpty() || small.isEmpty())
        return 1;
    std::printf("books made in %.1f s\n", SecondsSince(made));
    double best[2] = {1e18, 1e18};
    for (int round = 0; round < 5; ++round) {
        const double l = StartUp(large), s = StartUp(small);
        if (l < 0 || s < 0) {
            std::fprintf(stderr, "the home page did not show\n");
            return 1;
        }
        best[0] = std::min(best[0], l);
        best[1] = std::min(best[1], s);
    }
    std::printf("rows in each filled table: %d and %d\n", kLargeRows, kSmallRows);
    PrintComparison("start-up, 1,000,000 rows:", best[0], "start-up, 10,000 rows:", best[1], "ratio large / small:", 1.20);
    PrintRatioLine("start-up ratio:", best[0] / best[1]);
    SetProgram(nullptr);
    return 0;
}
