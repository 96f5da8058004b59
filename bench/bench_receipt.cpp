// Receives 10,000 hosts into storage on a real product book, one batch each,
// once through the receipt's document operation object (checks, number,
// host row, receipt row and making-log row in one write transaction, the row
// read back) and once as bare transactions that write the same three rows
// with their statements prepared once (and, as the floor was before, parsed
// for every receipt), and prints the times and their ratios. The book is opened as the program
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
#include "support/FixtureWrites.h"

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

// The bare transactions: each receipt's BEGIN, its rows' inserts and
// COMMIT, as text parsed for every receipt or prepared once
// (TBenchPreparedWrites).
enum class TBare { Parsed, Prepared };

QString BareStatements(TSqliteDataConn& conn, TAdvHostInStorageElement& receipt, const QUuid& user)
{
    receipt.NewIID();
    return QStringLiteral("BEGIN IMMEDIATE;") + receipt.GetInsertSql()
           + TSqlBookOp::NewLogSql(conn, receipt.GetIID(), QStringLiteral("bench"), user) + QStringLiteral("COMMIT;");
}

BenchSpan BareTransactions(TSqliteDataConn& conn, const Ref<TTavAccountBookElement>& book, const TBenchPlaces& places,
                           TBare how, int round, int& saved, BenchStatementCount* counted = nullptr,
                           int count = kReceipts)
{
    auto receipts = MakeReceipts(book, places, round, count);
    sqlite3* db = conn.Database().Handle();
    const QUuid user = NewGUID();
    saved = 0;
    BenchSpan span;
    if (how == TBare::Prepared) {
        // The statements are the values' texts made before the timing.
        TBenchPreparedWrites writes;
        bool shaped = true;
        for (const auto& receipt : receipts)
            shaped = shaped && writes.Add(BareStatements(conn, *receipt, user));
        if (shaped)
            span = TimeOrCount(db, counted, [&] { saved = writes.Run(db); });
        else
            std::fprintf(stderr, "a bare statement has no shape to prepare\n");
    } else {
        span = TimeOrCount(db, counted, [&] {
            for (const auto& receipt : receipts) {
                const QByteArray sql = BareStatements(conn, *receipt, user).toUtf8();
                if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
                    ++saved;
                else
                    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            }
        });
    }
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
        if (Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QLatin1String(r.table), {QStringLiteral("IID"), QLatin1String(r.nameColumn)},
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
    conn->QueryScalar(QStringLiteral("select journal_mode from pragma_journal_mode"), journal);
    conn->QueryScalar(QStringLiteral("PRAGMA synchronous"), synchronous);
    std::printf("book: journal_mode=%s, synchronous=%s (1: NORMAL, as the program opens books)\n",
                qPrintable(journal.toString()), qPrintable(synchronous.toString()));

    // Each round saves through the operation object, then as bare
    // transactions prepared once (the floor), then as bare transactions
    // whose text is parsed for every receipt (the floor before).
    BenchWriteRounds rounds, parsedRounds;
    int saved[3] = {0, 0, 0};
    for (int round = 0; round < BenchRounds(kRounds); ++round) {
        const BenchSpan object = ThroughOperationObject(*conn, book, places, 3 * round, saved[0]);
        rounds.Keep(object, BareTransactions(*conn, book, places, TBare::Prepared, 3 * round + 1, saved[1]));
        parsedRounds.Keep(object, BareTransactions(*conn, book, places, TBare::Parsed, 3 * round + 2, saved[2]));
    }
    std::printf("receipts saved per round: operation object %d, bare transactions prepared once %d, parsed %d (of %d)\n",
                saved[0], saved[1], saved[2], kReceipts);
    BenchStatementCount counts[2];
    int one = 0;
    ThroughOperationObject(*conn, book, places, 1000, one, &counts[0], 1);
    BareTransactions(*conn, book, places, TBare::Prepared, 1001, one, &counts[1], 1);
    PrintStatementCounts("receipt", counts[0], counts[1]);
    PrintWriteComparison("operation object (checks, save, read back):", "bare transactions (the same rows, prepared once):",
                         rounds, "receipt", 2.0);
    PrintParsedFloor("bare transactions (the same rows, their text parsed each time):", parsedRounds, "receipt");
    book->UnLoad();
    conn->Disconnect();
    SetProgram(nullptr);
    return saved[0] == kReceipts && saved[1] == kReceipts && saved[2] == kReceipts ? 0 : 1;
}
