// Receives 10,000 hosts into storage on a real product book, one batch each,
// once through the receipt's document operation object (checks, number,
// host row, receipt row and making-log row in one write transaction, the row
// read back) and once as bare transactions that write the same three rows,
// and prints both times and their ratio. The book is opened as the program
// opens it (WAL journal, synchronous=NORMAL: a commit is not flushed to the
// disk, a checkpoint is), which the bench prints; it also prints the
// processor time of each side, split into the program's own work (user) and
// the system's (writing the journal's pages), since both sides write the
// same pages and the wall-time ratio alone says little about the program.
#include <cstdio>

#include <sqlite3.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "core/Guid.h"
#include "core/Program.h"
#include "data/SQLVoucherOP.h"
#include "data/SqlBookOp.h"
#include "data/SqliteDataConn.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/HostsRegistration.h"
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"
#include "product/Tav11Program.h"
#include "product/TavAccountBookElement.h"
#include "product/TavBookCreator.h"

#include "BenchHome.h"
#include "BenchProductProgram.h"
#include "BenchStatements.h"
#include "BenchSupport.h"

namespace {

constexpr int kReceipts = 10000;
constexpr int kRounds = 3;

struct TBenchPlaces {
    QUuid provider = NewGUID(), model = NewGUID(), salePlace = NewGUID();
};

// Receipts of new hosts, not saved; serial numbers unique per round.
QList<std::shared_ptr<TAdvHostInStorageElement>> MakeReceipts(const Ref<TTavAccountBookElement>& book,
                                                             const TBenchPlaces& places, int round, int count)
{
    QList<std::shared_ptr<TAdvHostInStorageElement>> receipts;
    receipts.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto receipt = std::make_shared<TAdvHostInStorageElement>();
        receipt->SetAccountBook(book);
        receipt->InitNew();
        receipt->SetSN(QStringLiteral("R%1-%2").arg(round).arg(i));
        auto& r = receipt->Record();
        r.Provider_IID = places.provider;
        r.Host_model_IID = places.model;
        r.Host_serial_number = QStringLiteral("S%1-%2").arg(round).arg(i);
        r.Engine_model_Name = QStringLiteral("WD615");
        r.Engine_serial_number = QStringLiteral("E%1").arg(i);
        r.Disposition = QStringLiteral("标准");
        r.SalePlace_IID = places.salePlace;
        r.Location = QStringLiteral("一号库");
        receipts << receipt;
    }
    return receipts;
}

// Times the saves, or with `counted` counts their statements untimed.
BenchSpan ThroughOperationObject(TSqliteDataConn& conn, const Ref<TTavAccountBookElement>& book,
                                 const TBenchPlaces& places, int round, int& saved,
                                 BenchStatementCount* counted = nullptr, int count = kReceipts)
{
    auto receipts = MakeReceipts(book, places, round, count);
    saved = 0;
    auto save = [&] {
        for (const auto& receipt : receipts)
            if (receipt->GetSQLVoucherOP().Save() == S_OK)
                ++saved;
    };
    const BenchSpan span = TimeOrCount(conn.Database().Handle(), counted, save);
    for (const auto& receipt : receipts)
        receipt->SetAccountBook(nullptr);
    return span;
}

BenchSpan BareTransactions(TSqliteDataConn& conn, const Ref<TTavAccountBookElement>& book, const TBenchPlaces& places,
                           int round, int& saved, BenchStatementCount* counted = nullptr, int count = kReceipts)
{
    auto receipts = MakeReceipts(book, places, round, count);
    sqlite3* db = conn.Database().Handle();
    const QUuid user = NewGUID();
    saved = 0;
    auto save = [&] {
        for (const auto& receipt : receipts) {
            receipt->NewIID();
            const QByteArray sql = (QStringLiteral("BEGIN IMMEDIATE;") + receipt->GetInsertSql()
                                    + TSqlBookOp::NewLogSql(conn, receipt->GetIID(), QStringLiteral("bench"), user)
                                    + QStringLiteral("COMMIT;"))
                                       .toUtf8();
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
                ++saved;
            else
                sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        }
    };
    const BenchSpan span = TimeOrCount(db, counted, save);
    for (const auto& receipt : receipts)
        receipt->SetAccountBook(nullptr);
    return span;
}

} // namespace

int main(int argc, char** argv)
{
    PinLocalZone();  // as the program starts
    KeepFreedMemory();
    QTemporaryDir dir;
    UseBenchHome(dir);
    QApplication app(argc, argv);
    auto program = StartBenchProductProgram();
    RegisterHosts();

    QString error;
    auto conn = TTavBookCreator::Create(dir.filePath(QStringLiteral("bench.tav")), QStringLiteral("secret"),
                                        QStringLiteral("bench"), &error);
    if (!conn) {
        std::fprintf(stderr, "cannot make the bench book: %s\n", qPrintable(error));
        return 1;
    }
    TBenchPlaces places;
    const struct {
        const char* table;
        const char* nameColumn;
        QUuid id;
    } rows[] = {{"EProvider", "ProviderName", places.provider},
                {"EModel", "ModelName", places.model},
                {"ESalePlace", "SalePlaceName", places.salePlace}};
    for (const auto& r : rows)
        if (conn->ExecuteNoRecords(conn->InsertSql(QLatin1String(r.table), {QStringLiteral("IID"), QLatin1String(r.nameColumn)},
                                                   {conn->GuidToSql(r.id), conn->QuotedStr(QStringLiteral("bench"))}))
            != S_OK) {
            std::fprintf(stderr, "cannot add the registers: %s\n", qPrintable(conn->GetLastError()));
            return 1;
        }
    auto book = std::make_shared<TTavAccountBookElement>();
    book->SetDataConn(conn);
    Ref<IAccountElement> account;
    if (book->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), account) != S_OK || !account) {
        std::fprintf(stderr, "cannot log in\n");
        return 1;
    }
    book->Login(account, nullptr);

    QVariant journal, synchronous;
    conn->QueryScalar(QStringLiteral("PRAGMA journal_mode"), journal);
    conn->QueryScalar(QStringLiteral("PRAGMA synchronous"), synchronous);
    std::printf("book: journal_mode=%s, synchronous=%s (1: NORMAL, as the program opens books)\n",
                qPrintable(journal.toString()), qPrintable(synchronous.toString()));

    BenchWriteRounds rounds;
    int saved[2] = {0, 0};
    for (int round = 0; round < BenchRounds(kRounds); ++round) {
        const BenchSpan object = ThroughOperationObject(*conn, book, places, 2 * round, saved[0]);
        rounds.Keep(object, BareTransactions(*conn, book, places, 2 * round + 1, saved[1]));
    }
    std::printf("receipts saved per round: operation object %d, bare transactions %d (of %d)\n", saved[0], saved[1],
                kReceipts);
    BenchStatementCount counts[2];
    int one = 0;
    ThroughOperationObject(*conn, book, places, 1000, one, &counts[0], 1);
    BareTransactions(*conn, book, places, 1001, one, &counts[1], 1);
    PrintStatementCounts("receipt", counts[0], counts[1]);
    PrintWriteComparison("operation object (checks, save, read back):", "bare transactions (the same rows):", rounds,
                         "receipt", 2.0);
    book->UnLoad();
    conn->Disconnect();
    SetProgram(nullptr);
    return saved[0] == kReceipts && saved[1] == kReceipts ? 0 : 1;
}
