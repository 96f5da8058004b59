// Opens every report and chart of the report folders over a product book of
// 1,000,000 hosts (another number as the first argument) with the documents
// a dealer's book holds for them: deliveries, customer agreements with their
// periods, money received, provider agreements and payments, advances and
// charge agreements. Most of them are settled, as in a real book; a few hosts
// are in stock or still owe money. Each report is read and its first screen
// painted offscreen. Its floor is what any report of that window pays without
// reading a row: one SQL aggregate over the table of host lines the report
// reads, and the paint of the report's empty screen of the same size (its
// columns and header, no rows). Every first screen costs the toolkit some
// 20 M instructions to paint whatever its rows, which on a small book dwarfs
// an aggregate of a thousand rows; the empty screen takes the toolkit's fixed
// part out of the comparison, so the ratio weighs the report's own work (its
// read, its rows and their cells). Each round opens the report, then runs
// its aggregate and paints its empty screen; the ratio is the median over
// the rounds of each round's opening against that round's floor. Prints the
// best times and "report ratio to floor" per report (aim: at most 3), and the
// ratio to the aggregate alone.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "data/SqlCollectionOp.h"
#include "data/SqliteDataConn.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "basic/BasicRegisters.h"
#include "hosts/HostsRegistration.h"
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"
#include "product/TavAccountBookElement.h"
#include "product/TavBookCreator.h"
#include "reports/CreditReceiveAbleCollection.h"
#include "reports/HostChargeAgreementWithChild.h"
#include "reports/HostMonthPriceList.h"
#include "reports/HostMortgageReceiveAbleList.h"
#include "reports/HostReceiveAbleCollection.h"
#include "reports/LeasingReceiveAbleList.h"
#include "reports/OrganStorageChart.h"
#include "reports/PayAbleCollection.h"
#include "reports/ReceiveAbleCharts.h"
#include "reports/ReportsRegistration.h"
#include "reports/StorageHostCollection.h"

#include "BenchHome.h"
#include "BenchProductProgram.h"
#include "BenchSupport.h"

namespace {

// A GUID literal per host line and kind of row: the host's number in the
// first group, the kind in the last.
QString RowGuid(const char* number, int kind)
{
    return QStringLiteral("printf('{%08X-0000-4000-8000-%012X}', ") + QLatin1String(number) + QStringLiteral(", ")
        + QString::number(kind) + QLatin1Char(')');
}

enum RowKind { Host = 1, ToCust, Agreement, Receipt, BankReceipt, Period1, Period2, Provider, Payment, Leasing, Charge, Place = 100, Cust = 200 };

// The statements that fill the book: hosts 1..n, m = i % 100 the kind of host
// (0, 1 in stock; 2 moved out; the rest delivered), every fifth sold on
// credit, m = 5 one whose customer still owes and whose advance is open,
// every fiftieth (m % 50 = 3) not paid to its provider in full. Words in
// angle brackets are the row expressions below (the texts hold printf
// formats, so they are filled by name).
QStringList FillSql(int hosts)
{
    const QList<std::pair<QString, QString>> words{
        {QStringLiteral("<host>"), RowGuid("i", Host)},
        {QStringLiteral("<place>"), RowGuid("i % 10", Place)},
        {QStringLiteral("<cust>"), RowGuid("i % 1000", Cust)},
        {QStringLiteral("<tocust>"), RowGuid("i", ToCust)},
        {QStringLiteral("<agreement>"), RowGuid("i", Agreement)},
        {QStringLiteral("<receipt>"), RowGuid("i", Receipt)},
        {QStringLiteral("<bankreceipt>"), RowGuid("i", BankReceipt)},
        {QStringLiteral("<period1>"), RowGuid("i", Period1)},
        {QStringLiteral("<period2>"), RowGuid("i", Period2)},
        {QStringLiteral("<provideragreement>"), RowGuid("i", Provider)},
        {QStringLiteral("<payment>"), RowGuid("i", Payment)},
        {QStringLiteral("<leasing>"), RowGuid("i", Leasing)},
        {QStringLiteral("<charge>"), RowGuid("i", Charge)},
        {QStringLiteral("<delivered>"), QStringLiteral("i % 100 >= 3")},
        {QStringLiteral("<credit>"), QStringLiteral("i % 5 = 0")},
        {QStringLiteral("<month>"), QStringLiteral("printf('2026-%02d-15 00:00:00.000', 1 + i % 12)")},
        {QStringLiteral("<nextmonth>"), QStringLiteral("printf('2026-%02d-15 00:00:00.000', 1 + (i + 1) % 12)")},
        {QStringLiteral("<provider>"), QStringLiteral("'{00000000-0000-4000-8000-000000000300}'")},
        {QStringLiteral("<model>"), QStringLiteral("'{00000000-0000-4000-8000-000000000400}'")},
        {QStringLiteral("<chargekind>"), QStringLiteral("'{00000000-0000-4000-8000-000000000500}'")},
        {QStringLiteral("<hosts>"), QString::number(hosts)},
    };
    QStringList statements{
        QStringLiteral("CREATE TEMP TABLE Seq(i INTEGER PRIMARY KEY);"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < <hosts>) INSERT INTO Seq SELECT i FROM n;"),
        QStringLiteral("INSERT INTO ESalePlace (IID, SalePlaceName) SELECT <place>, '网点' || i FROM Seq WHERE i <= 10;"),
        QStringLiteral("INSERT INTO ECust (IID, CustomerName) SELECT <cust>, '客户' || i FROM Seq WHERE i <= 1000;"),
        QStringLiteral("INSERT INTO EProvider (IID, ProviderName) VALUES (<provider>, '厂家');"),
        QStringLiteral("INSERT INTO EModel (IID, ModelName) VALUES (<model>, 'SY215');"),
        QStringLiteral("INSERT INTO EHostCharge (IID, ChargeName) VALUES (<chargekind>, '上牌费');"),
        QStringLiteral("INSERT INTO CHostObject (IID, Status, Provider_IID, Host_model_IID, Host_serial_number, Engine_model_Name, "
                       "Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location, VrDate) "
                       "SELECT <host>, CASE WHEN i % 100 = 2 THEN 1 ELSE 0 END, <provider>, <model>, 'S' || i, 'WD615', "
                       "'E' || i, '标准', <month>, <place>, 101, '一号库', <month> FROM Seq;"),
        QStringLiteral("INSERT INTO V_HostToCust (IID, Status, SN, VrDate, Host_IID, SalePlace_IID, Cust_IID, SaleStyle) "
                       "SELECT <tocust>, 1, 'JC' || i, <month>, <host>, <place>, <cust>, '销售' FROM Seq WHERE <delivered>;"),
        QStringLiteral("INSERT INTO V_HostCustAgreement (IID, Status, SN, VrDate, Host_IID, SalePlace_IID, Cust_IID, HostPrice, "
                       "ChargePrice, PayStyleEx, X_CustPrice) SELECT <agreement>, 1, 'KH' || i, <month>, <host>, <place>, <cust>, "
                       "100000, 0, CASE WHEN <credit> THEN 3 ELSE 0 END, CASE WHEN <credit> THEN 40000 ELSE 100000 END "
                       "FROM Seq WHERE <delivered>;"),
        QStringLiteral("INSERT INTO R_CustAgreement_PeriodPrice (IID, VAgreementIID, SalePlace_IID, Host_IID, Cust_IID, PayStyleEx, "
                       "HostPrice, PeriodIndex, PeriodPrice, MaturityPrice, MaturityDate) "
                       "SELECT <period1>, <agreement>, <place>, <host>, <cust>, 3, 100000, 1, 20000, 20000, <month> "
                       "FROM Seq WHERE <delivered> AND <credit> "
                       "UNION ALL SELECT <period2>, <agreement>, <place>, <host>, <cust>, 3, 100000, 2, 20000, 40000, <nextmonth> "
                       "FROM Seq WHERE <delivered> AND <credit>;"),
        QStringLiteral("INSERT INTO V_HostReceiveMoney (IID, Status, SN, VrDate, Host_IID, SalePlace_IID, Cust_IID, UseFor, Amount, "
                       "MoneySource) SELECT <receipt>, 1, 'SK' || i, <month>, <host>, <place>, <cust>, '主机款', "
                       "CASE WHEN i % 100 = 5 THEN 30000 WHEN <credit> THEN 40000 ELSE 100000 END, 0 FROM Seq WHERE <delivered> "
                       "UNION ALL SELECT <bankreceipt>, 1, 'YH' || i, <month>, <host>, <place>, <cust>, '主机款', 60000, 1 "
                       "FROM Seq WHERE <delivered> AND <credit> AND i % 100 <> 5;"),
        QStringLiteral("INSERT INTO CHostObject_MortgageBack (Host_IID, SalePlace_IID, Cust_IID, LoanAmount, LoanMonth, "
                       "BackPrincipayTotal, BackInterestTotal, BackForfeitTotal, LeasingTotal, LeasingCnt) "
                       "SELECT <host>, <place>, <cust>, 60000, 12, 10000, 500, 0, 5000, 1 FROM Seq WHERE i % 100 = 5;"),
        QStringLiteral("INSERT INTO V_HostLeasingReceived (IID, Status, SN, VrDate, Host_IID, SalePlace_IID, Cust_IID, Amount) "
                       "SELECT <leasing>, 1, 'HK' || i, <month>, <host>, <place>, <cust>, 5000 FROM Seq WHERE i % 200 = 5;"),
        QStringLiteral("INSERT INTO V_HostProviderAgreement (IID, Status, SN, VrDate, Host_IID, Provider_IID, HostPrice, Freight, "
                       "Earnestmoney, PayStyleEx) SELECT <provideragreement>, 1, 'CG' || i, <month>, <host>, <provider>, "
                       "80000, 1000, 0, 0 FROM Seq;"),
        QStringLiteral("INSERT INTO V_HostPayMoney (IID, Status, SN, VrDate, Host_IID, Provider_IID, UseFor, Amount) "
                       "SELECT <payment>, 1, 'FK' || i, <month>, <host>, <provider>, '主机款', "
                       "CASE WHEN i % 50 = 3 THEN 40000 ELSE 81000 END FROM Seq;"),
        QStringLiteral("INSERT INTO V_HostChargeAgreement (IID, Status, SN, VrDate, Host_IID, SalePlace_IID, Cust_IID, ChargeXml, "
                       "ChargeAmount, ChargeLineCnt) SELECT <charge>, 1, 'FY' || i, <month>, <host>, <place>, <cust>, "
                       "'<HostChargeSet><HostChargeRow IID=\"' || <charge> || '\" HostChargeIID=\"' || <chargekind> || "
                       "'\" Formula=\"\" Amount=\"1500\" Comments=\"\"/></HostChargeSet>', 1500, 1 "
                       "FROM Seq WHERE <delivered> AND i % 20 = 3;"),
        QStringLiteral("DROP TABLE Seq;"),
        QStringLiteral("ANALYZE;"),
    };
    for (QString& sql : statements)
        for (const auto& [word, expression] : words)
            sql.replace(word, expression);
    return statements;
}

using TReportMaker = std::function<Ref<IInterface>()>;

struct TBenchReport {
    const char* name;
    TReportMaker make;
    const char* aggregate;  // one aggregate over the host lines the report reads
};

template <class T, class... Args>
TReportMaker Make(Args... args)
{
    return [=] { return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<T>(args...)); };
}

} // namespace

// Called where a report's timed opening begins and ends, and around the
// aggregate and the empty screen: each can be counted in instructions on its own, which a busy
// machine does not change (valgrind --tool=callgrind
// --dump-before='Bench*').
extern "C" __attribute__((noinline)) void BenchReportOpening()
{
    asm volatile("");
}

extern "C" __attribute__((noinline)) void BenchReportOpened()
{
    asm volatile("");
}

extern "C" __attribute__((noinline)) void BenchEmptyScreenPainting()
{
    asm volatile("");
}

extern "C" __attribute__((noinline)) void BenchEmptyScreenPainted()
{
    asm volatile("");
}

extern "C" __attribute__((noinline)) void BenchAggregateStarting()
{
    asm volatile("");
}

extern "C" __attribute__((noinline)) void BenchAggregateDone()
{
    asm volatile("");
}

namespace {

// Paints the list's cells into a first screen of the bench's size.
void PaintFirstScreen(const Ref<IInterface>& list)
{
    if (auto cells = query<ICellSet>(list)) {
        TCellView view;
        view.resize(900, 600);
        view.show();
        view.SetCellSet(cells);
        view.grab();
        view.SetCellSet(nullptr);
    }
}

// Reads the report and paints its first screen; the number of rows read.
double OpenReport(const TBenchReport& report, const Ref<IInterface>& book, int& rows)
{
    LeaveVectorStateAsAWindowDoes();
    BenchReportOpening();
    const auto start = BenchClock::now();
    auto list = report.make();
    query<IAccountBookSyntax>(list)->SetAccountBook(book);
    auto sync = query<ISynchronizationAble>(list);
    if (!sync || sync->Synchronize(0, nullptr) != S_OK)
        std::fprintf(stderr, "%s: the read failed\n", report.name);
    PaintFirstScreen(list);
    const double ms = MsSince(start);
    BenchReportOpened();
    auto items = query<ICollection>(list) ? query<ICollection>(list)->GetItems() : nullptr;
    rows = items ? items->Count() : -1;
    query<IAccountBookSyntax>(list)->SetAccountBook(nullptr);
    return ms;
}

// The report's screen before any read: the same window with the report's
// columns and header and no rows (a chart paints nothing here, as it paints
// nothing in the opening). The number of rows it showed is kept, to prove
// it read none.
double PaintEmptyScreen(const TBenchReport& report, const Ref<IInterface>& book, int& rows)
{
    LeaveVectorStateAsAWindowDoes();
    BenchEmptyScreenPainting();
    const auto start = BenchClock::now();
    auto list = report.make();
    query<IAccountBookSyntax>(list)->SetAccountBook(book);
    PaintFirstScreen(list);
    const double ms = MsSince(start);
    BenchEmptyScreenPainted();
    auto items = query<ICollection>(list) ? query<ICollection>(list)->GetItems() : nullptr;
    rows = items ? items->Count() : 0;
    query<IAccountBookSyntax>(list)->SetAccountBook(nullptr);
    return ms;
}

// Where a report's time goes: its count statement, its statement's first row
// and the whole statement stepped without making elements (ms each).
void PrintPhases(const TBenchReport& report, const Ref<IInterface>& book, sqlite3* db)
{
    auto list = report.make();
    query<IAccountBookSyntax>(list)->SetAccountBook(book);
    auto hooks = query<ISqlReadAbleCollection>(list);
    if (!hooks)
        return;
    auto step = [db](const QString& sql, bool firstOnly) {
        const auto start = BenchClock::now();
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) == SQLITE_OK && st)
            while (sqlite3_step(st) == SQLITE_ROW && !firstOnly) {
            }
        sqlite3_finalize(st);
        return MsSince(start);
    };
    const QString count = hooks->GetCountSql();
    std::printf("  phases: count %.1f ms, first row %.1f ms, all rows %.1f ms\n",
                IsSqlPresent(count) ? step(count, false) : 0.0, step(hooks->GetSelectSql(), true),
                step(hooks->GetSelectSql(), false));
    query<IAccountBookSyntax>(list)->SetAccountBook(nullptr);
}

// The number of hosts a kept book was filled with (written once it is
// filled, so a book whose filling stopped is made again); 0 without one.
int ReadKeptHosts(const QString& file)
{
    QFile mark(file);
    return mark.open(QIODevice::ReadOnly) ? mark.readAll().trimmed().toInt() : 0;
}

void WriteKeptHosts(const QString& file, int hosts)
{
    QFile mark(file);
    if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
        mark.write(QByteArray::number(hosts));
}

double Aggregate(TSqliteDataConn& conn, const char* sql)
{
    BenchAggregateStarting();
    const auto start = BenchClock::now();
    QVariant value;
    if (conn.QueryScalar(QString::fromLatin1(sql), value) != S_OK)
        std::fprintf(stderr, "the aggregate failed: %s\n", qPrintable(conn.GetLastError()));
    const double ms = MsSince(start);
    BenchAggregateDone();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    PinLocalZone();
    KeepFreedMemory();
    QTemporaryDir dir;
    UseBenchHome(dir);
    QApplication app(argc, argv);
    auto program = StartBenchProductProgram();
    RegisterCellSetOperations();
    RegisterBasicRegisters();
    RegisterHosts();
    RegisterReports();
    const int hosts = argc > 1 ? BenchRowCount(argc, argv) : 1000000;
    const int rounds = BenchRounds(5);

    QString error;
    // BENCH_BOOK names a file to keep the book in (to look at its plans, or
    // to time the reports again without filling a book: a kept book of the
    // same number of hosts is opened as it is).
    const bool keep = qEnvironmentVariableIsSet("BENCH_BOOK");
    const QString bookFile = keep ? qEnvironmentVariable("BENCH_BOOK") : dir.filePath(QStringLiteral("bench.tav"));
    const QString keptMark = bookFile + QStringLiteral(".hosts");
    const bool reuse = keep && QFile::exists(bookFile) && ReadKeptHosts(keptMark) == hosts;
    if (keep && !reuse) {
        QFile::remove(bookFile);
        QFile::remove(keptMark);
    }
    auto conn = reuse ? TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile), &error)
                      : TTavBookCreator::Create(bookFile, QStringLiteral("secret"), QStringLiteral("bench"), &error);
    if (!conn) {
        std::fprintf(stderr, "cannot make the bench book: %s\n", qPrintable(error));
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    sqlite3* db = conn->Database().Handle();
    if (reuse) {
        std::printf("book of %d hosts kept in %s\n", hosts, qPrintable(bookFile));
    } else {
        const auto filling = BenchClock::now();
        // Filled under a rollback journal: a write-ahead log would hold a
        // second copy of the whole book until the end.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        for (const QString& sql : FillSql(hosts)) {
            char* message = nullptr;
            if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
                std::fprintf(stderr, "cannot fill the book: %s\n%s\n", message, qPrintable(sql));
                sqlite3_free(message);
                return 1;
            }
        }
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
        std::printf("book of %d hosts filled in %.1f s\n", hosts, SecondsSince(filling));
        if (keep)
            WriteKeptHosts(keptMark, hosts);
    }

    auto book = std::make_shared<TTavAccountBookElement>();
    book->SetDataConn(conn);
    Ref<IAccountElement> account;
    if (book->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), account) != S_OK || !account) {
        std::fprintf(stderr, "cannot log in\n");
        return 1;
    }
    book->Login(account, nullptr);

    const char* agreements = "select count(*), moneysum(HostPrice+ChargePrice-X_CustPrice) from V_HostCustAgreement";
    const char* stock = "select count(*), max(CompleteDate) from CHostObject";
    const char* payables = "select count(*), moneysum(HostPrice+Freight+Earnestmoney) from V_HostProviderAgreement";
    const char* advances = "select count(*), moneysum(LeasingTotal) from CHostObject_MortgageBack";
    const char* charges = "select count(*), moneysum(ChargeAmount) from V_HostChargeAgreement";
    const char* periods = "select count(*), moneysum(PeriodPrice) from R_CustAgreement_PeriodPrice";
    const TDateRange thisMonth = MonthRangeOf(QDateTime::currentDateTime());
    const TBenchReport reports[] = {
        {"TLocalCreditReceiveAbleList", Make<TLocalCreditReceiveAbleList>(), agreements},
        {"TCompanyCreditReceiveAbleList", Make<TCompanyCreditReceiveAbleList>(), agreements},
        {"TCreditInPeriodReceiveAbleList", Make<TCreditInPeriodReceiveAbleList>(), agreements},
        {"TCredit1MonthReceiveAbleList", Make<TCredit1MonthReceiveAbleList>(), agreements},
        {"TCredit6MonthReceiveAbleList", Make<TCredit6MonthReceiveAbleList>(), agreements},
        {"TCredit6_12MonthReceiveAbleList", Make<TCredit6_12MonthReceiveAbleList>(), agreements},
        {"TCredit1_2YearReceiveAbleList", Make<TCredit1_2YearReceiveAbleList>(), agreements},
        {"TCreditMoreThan2YearReceiveAbleList", Make<TCreditMoreThan2YearReceiveAbleList>(), agreements},
        {"TCreditNoDueDateReceiveAbleList", Make<TCreditNoDueDateReceiveAbleList>(), agreements},
        {"TLocalHostReceiveAbleList", Make<TLocalHostReceiveAbleList>(), agreements},
        {"TCompanyHostReceiveAbleList", Make<TCompanyHostReceiveAbleList>(), agreements},
        {"TLeasingReceiveAbleList", Make<TLeasingReceiveAbleList>(), advances},
        {"TCompanyMortgageReceiveAble", Make<TCompanyMortgageReceiveAble>(), advances},
        {"TLocalHostMortgageReceiveAbleList", Make<TLocalHostMortgageReceiveAbleList>(), advances},
        {"TMoneySourceReceiveAbleChart", Make<TMoneySourceReceiveAbleChart>(), agreements},
        {"TSalePlaceReceiveAbleChart", Make<TSalePlaceReceiveAbleChart>(), agreements},
        {"TCatalogReceiveAbleChart", Make<TCatalogReceiveAbleChart>(), agreements},
        {"TCompanyStoreageHostCollection", Make<TCompanyStoreageHostCollection>(), stock},
        {"TLocalStoreageHostCollection", Make<TLocalStoreageHostCollection>(), stock},
        {"TMoveOutStoreageHostCollection", Make<TMoveOutStoreageHostCollection>(), stock},
        {"TOrganStorageChart", Make<TOrganStorageChart>(), stock},
        {"TCompanyHostPayAbleList", Make<TCompanyHostPayAbleList>(), payables},
        {"TCompanyCreditPayAbleList", Make<TCompanyCreditPayAbleList>(), payables},
        {"TThisMonthHostChargeWithChildAgreement", Make<TThisMonthHostChargeWithChildAgreement>(), charges},
        {"TThisYearHostChargeWithChildAgreement", Make<TThisYearHostChargeWithChildAgreement>(), charges},
        {"TAllHostChargeWithChildAgreement", Make<TAllHostChargeWithChildAgreement>(), charges},
        {"TDateRangeHostMonthPriceList", Make<TDateRangeHostMonthPriceList>(thisMonth, QStringLiteral("本月")), periods},
    };
    // BENCH_ONLY keeps the reports whose class names contain one of its
    // comma-separated words (to time a few of them over a large book).
    const QStringList only = qEnvironmentVariable("BENCH_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
    auto chosen = [&only](const TBenchReport& report) {
        return only.isEmpty() || std::any_of(only.begin(), only.end(), [&](const QString& word) {
                   return QLatin1String(report.name).contains(word);
               });
    };
    int over = 0;
    int timed = 0;
    for (const auto& report : reports) {
        if (!chosen(report))
            continue;
        ++timed;
        double best[3] = {1e18, 1e18, 1e18};
        std::vector<double> ratios, aggregateRatios;
        QStringList roundTimes;
        int rows = 0;
        int emptyRows = 0;
        // Each side once untimed first: what a report costs the first time
        // it is opened in a run (its statements prepared, its captions'
        // glyphs drawn into the toolkit's caches, and for the first report
        // the style and fonts themselves) is paid once per run, so that each
        // timed round measures the same work.
        OpenReport(report, book, rows);
        Aggregate(*conn, report.aggregate);
        PaintEmptyScreen(report, book, emptyRows);
        for (int round = 0; round < rounds; ++round) {
            const double opened = OpenReport(report, book, rows);
            const double aggregate = Aggregate(*conn, report.aggregate);
            const double empty = PaintEmptyScreen(report, book, emptyRows);
            best[0] = std::min(best[0], opened);
            best[1] = std::min(best[1], aggregate);
            best[2] = std::min(best[2], empty);
            ratios.push_back(opened / (aggregate + empty));
            roundTimes << QStringLiteral("%1/%2/%3").arg(opened, 0, 'f', 2).arg(aggregate, 0, 'f', 2).arg(empty, 0, 'f', 2);
            aggregateRatios.push_back(opened / aggregate);
        }
        if (emptyRows != 0)
            std::fprintf(stderr, "%s: the empty screen read %d rows\n", report.name, emptyRows);
        // Each round's opening against the floor measured right after it:
        // the machine's pace, which a busy machine changes from one moment to
        // the next, is nearly the same for both, and the median round counts.
        const double ratio = Median(ratios);
        std::printf("%s: %d rows, opened in %.1f ms, floor %.1f ms (aggregate %.1f ms, empty screen %.1f ms; best of %d "
                    "rounds each)\n",
                    report.name, rows, best[0], best[1] + best[2], best[1], best[2], rounds);
        PrintRatioLine(qPrintable(QStringLiteral("report ratio to aggregate alone %1:").arg(QLatin1String(report.name))),
                       Median(aggregateRatios));
        PrintRatioLine(qPrintable(QStringLiteral("report ratio to floor %1:").arg(QLatin1String(report.name))), ratio);
        over += ratio > 3.0 ? 1 : 0;
        // Over its aim: each round's times, to tell a slow moment from slow work.
        if (ratio > 3.0)
            std::printf("  rounds (opened/aggregate/empty screen, ms): %s\n", qPrintable(roundTimes.join(QLatin1Char(' '))));
        if (std::getenv("BENCH_PHASES"))
            PrintPhases(report, book, db);
    }
    std::printf("reports over 3 times their floor: %d of %d\n", over, timed);
    book->UnLoad();
    conn->Disconnect();
    SetProgram(nullptr);
    return 0;
}
