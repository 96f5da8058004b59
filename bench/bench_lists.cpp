// Shows every document kind's 所有 list, the kinds taken from the kind
// registry, on product books of 100,000 and 1,000,000 documents of the kind
// (other numbers as arguments: bench_lists 3000 30000). Each kind's book is
// the size's base book (the sale places, registers, a host and a customer
// for every document) with the documents of that kind written in, every
// column of the kind's declared table filled as a dealer's book holds it: a
// host and a customer of its own, a sale place of ten, the registers' rows,
// amounts, dates and texts; one document in fifty a draft, one in seven
// rechecked. The books are made by the bench started again as a process of
// its own. For each kind it times what the main window does when the list's
// node is clicked (the list read when it must be, its 合计 and 共 N 条, its
// first screen painted offscreen):
//   first show            a list not read yet, then every row read as the
//                         shown list reads on; the aim holds for the whole
//                         list: at most 2 times the floor, a raw sqlite3 step
//                         loop over the list's select (bench_list's aim)
//   shown again           no write since: at most 2 s at 1,000,000
//                         documents, 0.3 s at 100,000 (and below)
//   shown again after     this program wrote to the book (one document's
//   a write               comment): the same aim; its 合计 and 共 N 条 must
//                         equal those of every row of the read
//   刷新 ten times        the list read again and every row read on after
//                         each; the heap in use after the tenth against after
//                         the first: at most 1.10
//   a clerk's list        sorted by its 金额 (or another figure its data base
//                         orders it by), and again by a text (the document's
//                         number, else the host's), the row at a third of it
//                         chosen and every row read on, then a write while
//                         another page shows, and the list shown again: the
//                         same aim as shown again, reading rows bounded by
//                         the screen; then read on, the row chosen is current
//                         again and the rows are in the header's order
// Times are processor time (user + system), the wall time beside them.
// BENCH_ONLY=<word>,<word> times only the kinds whose caption or class name
// holds one of the words; BENCH_KEEP=<folder> keeps the books there (a later
// run with the same numbers opens them instead of filling new ones).
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/KeptRows.h"
#include "core/ListItemCollection.h"
#include "core/SynchronizeRoutines.h"
#include "core/TextSortOrder.h"
#include "core/ViewElement.h"
#include "data/DBCollection.h"
#include "data/SqlCollectionOp.h"
#include "data/SqliteBookCreator.h"
#include "data/SqliteDataConn.h"
#include "grid/CellView.h"
#include "grid/CellsetFunc.h"
#include "product/KindAllList.h"
#include "product/TavAccountBookElement.h"
#include "product/TavBookCreator.h"
#include "product/TavKindRegistry.h"
#include "reports/ProgramRegistration.h"

#include "BenchHome.h"
#include "BenchProductProgram.h"
#include "BenchStatements.h"
#include "BenchSupport.h"
#include "BenchTable.h"
#include "BenchUserSession.h"
#include "support/FixtureWrites.h"

namespace {

// A GUID literal per document number and kind of row: the number in the
// first group, the kind in the last.
QString RowGuid(const QString& number, int kind)
{
    return QStringLiteral("printf('{%08X-0000-4000-8000-%012X}', ") + number + QStringLiteral(", ") + QString::number(kind)
        + QLatin1Char(')');
}

enum RowKind { Host = 1, Cust = 2, Place = 100, Register = 200, Document = 1000 };

// The registers' rows every book holds, by the GUID columns that name them.
const struct TRegisterRow {
    const char* table;
    const char* nameColumn;
    const char* name;
    int number;
    QStringList columns;  // the document columns that name it
} kRegisterRows[] = {
    {"EProvider", "ProviderName", "山推厂", 1, {"Provider_IID"}},
    {"EModel", "ModelName", "SD16", 2, {"Host_model_IID"}},
    {"EBank", "ShortName", "农行", 3, {"Bank_IID"}},
    {"ECapitalAccount", "CapitalAccountName", "基本户", 4, {"CapitalAccount_IID"}},
    {"EPriceHeading", "HeadingName", "降价", 5, {"PriceHeadingIID"}},
    {"EAccountHeading", "HeadingName", "往来款", 6, {"AccountHeadIID"}},
    {"EWorkProcess", "WorkProcessName", "审批", 7, {"WorkProcessIID"}},
    {"ELinkMan", "LinkName", "王经理", 8, {"Employee_IID", "Business_IID", "CreditEmployee_IID", "Service_IID"}},
};

// The base book: ten sale places, the registers' rows, and a host and a
// customer for every document of a kind.
QStringList BaseFillSql(int documents)
{
    QStringList statements{
        QStringLiteral("CREATE TEMP TABLE Seq(i INTEGER PRIMARY KEY);"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO Seq SELECT i FROM n;")
            .arg(documents),
        QStringLiteral("INSERT INTO ESalePlace (IID, SalePlaceName) SELECT %1, '网点' || i FROM Seq WHERE i <= 10;")
            .arg(RowGuid(QStringLiteral("i"), Place)),
    };
    for (const TRegisterRow& row : kRegisterRows)
        statements << QStringLiteral("INSERT INTO %1 (IID, %2) VALUES (%3, '%4');")
                          .arg(QLatin1String(row.table), QLatin1String(row.nameColumn),
                               RowGuid(QString::number(row.number), Register), QString::fromUtf8(row.name));
    statements << QStringLiteral("INSERT INTO ECust (IID, CustomerName, Phone, Address) SELECT %1, '客户' || i, '0531-' || i, "
                                 "'济南市' || (i % 100) || '号' FROM Seq;")
                      .arg(RowGuid(QStringLiteral("i"), Cust))
               << QStringLiteral("INSERT INTO CHostObject (IID, Status, Provider_IID, Host_model_IID, Host_serial_number, "
                                 "Engine_model_Name, Engine_serial_number, Disposition, CompleteDate, Organ_IID, OrganType, Location, "
                                 "VrDate) SELECT %1, 0, %2, %3, 'S' || i, 'WD615', 'E' || i, '标准', %4, %5, 101, '一号库', %4 FROM Seq;")
                      .arg(RowGuid(QStringLiteral("i"), Host), RowGuid(QStringLiteral("1"), Register),
                           RowGuid(QStringLiteral("2"), Register),
                           QStringLiteral("printf('2025-%02d-%02d 00:00:00.000', 1 + i % 12, 1 + i % 28)"),
                           RowGuid(QStringLiteral("i % 10"), Place));
    return statements;
}

// What a document's column holds, by the column's kind and name, for
// document i (a column named as a register's GUID names that register's
// row; an amount of its own for each money column).
QString ColumnValueSql(const TKindColumnShape& column, int moneyIndex)
{
    const QString date = QStringLiteral("printf('2025-%02d-%02d 00:00:00.000', 1 + i % 12, 1 + i % 28)");
    switch (column.Kind) {
    case TColumnKind::Guid:
        if (column.Name == QLatin1String("Host_IID"))
            return RowGuid(QStringLiteral("i"), Host);
        if (column.Name == QLatin1String("Cust_IID"))
            return RowGuid(QStringLiteral("i"), Cust);
        if (column.Name == QLatin1String("ToLocIID"))
            return RowGuid(QStringLiteral("(i + 1) % 10"), Place);
        if (column.Name == QLatin1String("SalePlace_IID") || column.Name == QLatin1String("FromLocIID")
            || column.Name == QLatin1String("Organ_IID"))
            return RowGuid(QStringLiteral("i % 10"), Place);
        for (const TRegisterRow& row : kRegisterRows)
            if (row.columns.contains(column.Name))
                return RowGuid(QString::number(row.number), Register);
        return QStringLiteral("NULL");
    case TColumnKind::Money:
        return QStringLiteral("((i * 7919) % 90000 + 10000 + (i % 4) * 0.25 + ") + QString::number(moneyIndex * 100)
            + QLatin1Char(')');
    case TColumnKind::Int:
        if (column.Name == QLatin1String("PeriodIndex") || column.Name == QLatin1String("LoanMonth"))
            return QStringLiteral("1 + i % 12");
        if (column.Name.endsWith(QLatin1String("OrganType")) || column.Name.endsWith(QLatin1String("LocType")))
            return QStringLiteral("101");
        return QStringLiteral("0");
    case TColumnKind::DateTime:
    case TColumnKind::OptionalDate: return date;
    case TColumnKind::Bool: return QStringLiteral("i % 2");
    case TColumnKind::Text:
        if (column.Name.contains(QLatin1String("xml"), Qt::CaseInsensitive))
            return QStringLiteral("''");
        return QStringLiteral("'说明文字' || (i % 997)");
    }
    return QStringLiteral("NULL");
}

// The documents of the kind, one per host and customer of the base book.
QString KindFillSql(const TTavKindRow& kind, int documents)
{
    QStringList names{QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("SN"), QStringLiteral("VrDate"),
                      QStringLiteral("EstablishTime"), QStringLiteral("ModifiedTime"), QStringLiteral("Comments")};
    QStringList values{RowGuid(QStringLiteral("i"), Document + kind.Place),
                       QStringLiteral("CASE WHEN i % 50 = 0 THEN -1 WHEN i % 7 = 0 THEN 1 ELSE 0 END"),
                       QStringLiteral("'BL%1-' || i").arg(kind.Place),
                       QStringLiteral("printf('2025-%02d-%02d 00:00:00.000', 1 + i % 12, 1 + i % 28)"),
                       QStringLiteral("printf('2025-%02d-%02d %02d:%02d:%02d.%03d', 1 + i % 12, 1 + i % 28, i % 24, i % 60, "
                                      "(i / 60) % 60, i % 1000)"),
                       QStringLiteral("printf('2025-%02d-%02d %02d:%02d:%02d.%03d', 1 + i % 12, 1 + i % 28, i % 24, i % 60, "
                                      "(i / 60) % 60, i % 1000)"),
                       QStringLiteral("'单据备注 ' || i")};
    int money = 0;
    for (const TKindColumnShape& column : kind.Shape.Columns) {
        if (names.contains(column.Name))
            continue;
        names << column.Name;
        values << ColumnValueSql(column, column.Kind == TColumnKind::Money ? ++money : 0);
    }
    // Joined, not filled in with arg(): the values hold printf formats.
    return QStringLiteral("INSERT INTO ") + kind.Table.ViewName + QStringLiteral(" (") + names.join(QLatin1Char(','))
        + QStringLiteral(") SELECT ") + values.join(QLatin1Char(',')) + QStringLiteral(" FROM Seq WHERE i <= ")
        + QString::number(documents) + QLatin1Char(';');
}

bool RunFill(sqlite3* db, const QStringList& statements)
{
    // Filled under a rollback journal: a write-ahead log would hold a second
    // copy of the whole book until the end.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    for (const QString& sql : statements) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::fprintf(stderr, "cannot fill the book: %s\n%s\n", message, qPrintable(sql.left(2000)));
            sqlite3_free(message);
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            return false;
        }
    }
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "ANALYZE;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    return true;
}

const TTavKindRow* KindOfPlace(int place)
{
    for (const TTavKindRow& kind : TavKindRegistry::Rows())
        if (kind.Place == place)
            return &kind;
    return nullptr;
}

// The raw read of a list's first screen: the floor loop over its select,
// stopped after the first kFirstReadRows rows (the statement prepared and
// finished in the loop, as a reader that stops there does).
BenchSpan FirstRowsLoop(sqlite3* db, const char* sql)
{
    int count = 0;
    return FloorLoop(db, sql, count, kFirstReadRows);
}

// The first screen's raw read as the program's second reader meets it after
// any write to the book (a login's, a save's), which leaves it none of the
// book's pages: `reader`, a connection of its own, lets the pages it holds
// go (sqlite3_db_release_memory), then reads the first screen
// (FirstRowsLoop); the best of three.
BenchBest FirstRowsFromNoPages(sqlite3* reader, const char* sql)
{
    BenchBest best;
    for (int loop = 0; loop < 3; ++loop) {
        sqlite3_db_release_memory(reader);
        best.Keep(FirstRowsLoop(reader, sql));
    }
    return best;
}

// --first-screen-book <file> <select>: FirstRowsFromNoPages on the book
// opened as the program opens it, once it has read the book's schema;
// prints "<ms> <ms wall>".
int FirstScreenFloorMain(const char* file, const char* select)
{
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(QString::fromLocal8Bit(file)));
    if (!conn)
        return 1;
    FirstRowsLoop(conn->Database().Handle(), select);
    const BenchBest best = FirstRowsFromNoPages(conn->Database().Handle(), select);
    std::printf("%.3f %.3f\n", best.processorMs, best.wallMs);
    conn->Disconnect();
    return 0;
}

// The bench started again as a process of its own:
//   --base <file> <documents>         makes the base book
//   --kind <file> <place> <documents> writes the documents of the kind of
//                                     that place into a copy of a base book
//   --floor-book <file> <select>      the floor loop twice on the book opened
//                                     as the program opens it: "<ms> <ms wall>"
//   --first-screen-book <file> <select>  the first screen's rows read with
//                                     none of the book's pages held:
//                                     "<ms> <ms wall>"
// Answers the exit code of such a run, or -1 when the arguments ask for none.
int FillMain(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--base") == 0) {
        QString error;
        auto conn = TTavBookCreator::Create(QString::fromLocal8Bit(argv[2]), QStringLiteral("secret"), QStringLiteral("bench"), &error);
        if (!conn) {
            std::fprintf(stderr, "cannot make the base book: %s\n", qPrintable(error));
            return 1;
        }
        const bool filled = RunFill(conn->Database().Handle(), BaseFillSql(std::atoi(argv[3])));
        conn->Disconnect();
        return filled ? 0 : 1;
    }
    if (argc == 5 && std::strcmp(argv[1], "--kind") == 0) {
        const TTavKindRow* kind = KindOfPlace(std::atoi(argv[3]));
        auto conn = kind ? TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(QString::fromLocal8Bit(argv[2]))) : nullptr;
        if (!conn)
            return 1;
        const int documents = std::atoi(argv[4]);
        const bool filled = RunFill(conn->Database().Handle(),
                                    {QStringLiteral("CREATE TEMP TABLE Seq(i INTEGER PRIMARY KEY);"),
                                     QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                                    "INSERT INTO Seq SELECT i FROM n;")
                                         .arg(documents),
                                     KindFillSql(*kind, documents), QStringLiteral("DROP TABLE Seq;")});
        conn->Disconnect();
        return filled ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "--first-screen-book") == 0)
        return FirstScreenFloorMain(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--floor-book") == 0) {
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(QString::fromLocal8Bit(argv[2])));
        if (!conn)
            return 1;
        BenchBest best;
        int count = 0;
        for (int loop = 0; loop < 2; ++loop)
            best.Keep(FloorLoop(conn->Database().Handle(), argv[3], count));
        std::printf("%.3f %.3f\n", best.processorMs, best.wallMs);
        conn->Disconnect();
        return 0;
    }
    return -1;
}

// The floor of a list's read: a raw sqlite3 step loop over its select
// (FloorLoop) on the book's connection here, and in a process of its own
// that opens the book as the program opens it (the select may call the
// connection's own functions, moneysum()); the lower counts.
BenchBest Floor(sqlite3* db, const QString& file, const QString& select)
{
    BenchBest best;
    int count = 0;
    const QByteArray text = select.toUtf8();
    for (int loop = 0; loop < 2; ++loop)
        best.Keep(FloorLoop(db, text.constData(), count));
    const QList<QByteArray> own =
        RunBenchChild({QStringLiteral("--floor-book"), file, select}).simplified().split(' ');
    if (own.size() == 2) {
        best.processorMs = std::min(best.processorMs, own[0].toDouble());
        best.wallMs = std::min(best.wallMs, own[1].toDouble());
    }
    return best;
}

// The bytes the heap holds in use: its blocks in use and its mapped ones.
double HeapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// What the window showed of the list: its 合计 (when it sums) and 共 N 条.
struct TShown {
    bool sums = false;
    Currency sum;
    int count = 0;
    BenchStatementCount statements;
};

// Called where a timed showing of a list begins and ends (valgrind
// --tool=callgrind --dump-before='Bench*' counts each on its own).
extern "C" __attribute__((noinline)) void BenchListShowing()
{
    asm volatile("");
}

extern "C" __attribute__((noinline)) void BenchListShown()
{
    asm volatile("");
}

// The 合计 and 共 N 条 the window shows of the list now: false while they
// are being counted (the list reads on), and nothing is read for them.
bool KnownTotals(const Ref<IInterface>& list, TShown& shown)
{
    TListTotals totals;
    auto known = query<IListTotals>(list);
    if (!known || !known->GetKnownTotals(totals))
        return false;
    shown.sums = query<ISumAble>(list) != nullptr;
    shown.sum = totals.Sum;
    shown.count = totals.Count;
    return true;
}

// What the main window does when the list's node is clicked: the list read
// when it is not, or when this program wrote to its book since; its 合计 and
// 共 N 条 as far as they are known (the window's, then the page's); its
// first screen painted. A count of -1: still being counted.
BenchSpan ShowList(const Ref<IInterface>& list, TCellView& view, sqlite3* db, TShown& shown)
{
    view.SetCellSet(nullptr);
    LeaveVectorStateAsAWindowDoes();
    BenchListShowing();
    const BenchTimer timer;
    shown.statements = CountStatements(db, [&] {
        SynchronizeIfChanged(query<ISynchronizationAble>(list).get(), nullptr);
        for (int twice = 0; twice < 2; ++twice) {
            if (!KnownTotals(list, shown))
                shown.count = -1;
            if (twice == 0)
                view.SetCellSet(query<ICellSet>(list));
        }
        view.grab();
    });
    const BenchSpan span = timer.Stop();
    BenchListShown();
    return span;
}

// Every row of the list's read, as the shown list reads on: how many, and
// the sum of their ISumAble answers.
std::pair<int, Currency> ReadEveryRow(const Ref<IInterface>& list)
{
    auto items = query<ICollection>(list)->GetItems();
    CurrencySum sum;
    const int count = items ? items->Count() : 0;
    for (int i = 0; i < count; ++i)
        if (auto row = query<ISumAble>(items->Get(i)))
            sum.Add(row->GetSum());
    return {count, sum.Total()};
}

// The idle moments after a click, as a user's: the rows of the read before
// go from the event loop.
void IdleUntilOldRowsGo(const Ref<IInterface>& list)
{
    auto* dbList = dynamic_cast<TDBListBase*>(query<IAccountBookSyntax>(list).get());
    while (dbList && dbList->GetReadOp().HasRetiredRows())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

double Ms(const BenchSpan& span)
{
    return span.userMs + span.systemMs;
}

// The least a program pays to paint a list's first screen: its captions and
// the texts of its rows drawn with QPainter::drawText in the columns' widths
// and the rows' height, the grid's lines between them, and the scroll bar of
// a long list, the toolkit's own.
class TBareScreen : public QWidget {
public:
    // The texts of `view`'s first screen (its first kFirstReadRows rows),
    // its captions and its columns' widths, at its size.
    explicit TBareScreen(const TCellView& view)
    {
        const QAbstractItemModel* shown = view.model();
        const int rows = std::min(kFirstReadRows, shown->rowCount());
        for (int c = 0; c < shown->columnCount(); ++c) {
            captions_ << shown->headerData(c, Qt::Horizontal).toString();
            widths_.push_back(view.columnWidth(c));
        }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < shown->columnCount(); ++c)
                texts_ << shown->index(r, c).data(Qt::DisplayRole).toString();
        rowHeight_ = std::max(1, view.verticalHeader()->defaultSectionSize());
        resize(view.size());
        scrollBar_ = new QScrollBar(Qt::Vertical, this);
        const int width = scrollBar_->sizeHint().width();
        scrollBar_->setGeometry(this->width() - width, 0, width, height());
        scrollBar_->setRange(0, std::max(0, int(view.model()->rowCount())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        const int columns = int(widths_.size());
        const int right = width() - scrollBar_->width();
        for (int r = 0; columns && r <= texts_.size() / columns && r * rowHeight_ < height(); ++r) {
            int x = 0;
            for (int c = 0; c < columns && x < right; ++c) {
                const QRect cell(x, r * rowHeight_, widths_[std::size_t(c)], rowHeight_);
                const QString& text = r == 0 ? captions_[c] : texts_[(r - 1) * columns + c];
                painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
                painter.drawLine(cell.topRight(), cell.bottomRight());
                x += cell.width();
            }
            painter.drawLine(0, (r + 1) * rowHeight_ - 1, right, (r + 1) * rowHeight_ - 1);
        }
    }

private:
    QStringList captions_, texts_;
    std::vector<int> widths_;
    int rowHeight_ = 1;
    QScrollBar* scrollBar_ = nullptr;
};

// A first show against the floor of its first screen, the least a program
// that shows those rows pays: the first screen's rows read raw by a
// connection of its own that holds none of the book's pages, as the
// program's second reader after a login or a save (FirstRowsFromNoPages;
// here and in a process of its own, the lower counting), and the same
// screen painted bare (TBareScreen). Its aim: at most 2 times
// that floor, the median of the rounds after the first. Its ratio to the raw
// read alone is printed beside it.
struct TFirstScreenAim {
    BenchBest show, read, paint;
    std::vector<double> ratios, readRatios;
    Ref<TSqliteDataConn> second;

    void Round(int round, const BenchSpan& firstShow, const QString& file, const QString& select, const TCellView& view)
    {
        const QByteArray text = select.toUtf8();
        if (!second && (second = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file))))
            FirstRowsLoop(second->Database().Handle(), text.constData());
        BenchBest raw;
        if (second)
            raw = FirstRowsFromNoPages(second->Database().Handle(), text.constData());
        const QList<QByteArray> own =
            RunBenchChild({QStringLiteral("--first-screen-book"), file, select}).simplified().split(' ');
        if (own.size() == 2) {
            raw.processorMs = std::min(raw.processorMs, own[0].toDouble());
            raw.wallMs = std::min(raw.wallMs, own[1].toDouble());
        }
        TBareScreen bare(view);
        bare.show();
        BenchBest painted;
        for (int loop = 0; loop < 3; ++loop) {
            LeaveVectorStateAsAWindowDoes();
            const BenchTimer timer;
            bare.grab();
            painted.Keep(timer.Stop());
        }
        if (round == 0)
            return;
        show.Keep(firstShow);
        read.processorMs = std::min(read.processorMs, raw.processorMs);
        read.wallMs = std::min(read.wallMs, raw.wallMs);
        paint.processorMs = std::min(paint.processorMs, painted.processorMs);
        paint.wallMs = std::min(paint.wallMs, painted.wallMs);
        ratios.push_back(Ms(firstShow) / (raw.processorMs + painted.processorMs));
        readRatios.push_back(Ms(firstShow) / raw.processorMs);
    }
    // Prints the figures; false when the first show is over its aim.
    bool Print(const QString& key)
    {
        if (second)
            second->Disconnect();
        second.reset();
        const double ratio = Median(ratios);
        std::printf("  first show against its first screen: %.1f ms (%.1f ms wall); floor %.1f ms: its rows read raw from no "
                    "pages held %.2f ms (%.2f ms wall) and the same screen painted bare %.1f ms (%.1f ms wall): "
                    "%.2f (aim: at most 2.00; the median of the later rounds); against the raw read alone: %.1f\n",
                    show.processorMs, show.wallMs, read.processorMs + paint.processorMs, read.processorMs, read.wallMs,
                    paint.processorMs, paint.wallMs, ratio, Median(readRatios));
        PrintRatioLine(qPrintable(QStringLiteral("first show ratio to first screen %1:").arg(key)), ratio);
        return ratio <= 2.0;
    }
};

// A book kept from an earlier run gets the schema files added since, as the
// program gives them to a book it opens; false when it cannot.
bool UpgradeKeptBook(const QString& file)
{
    QString error;
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file), &error);
    if (conn && TSqliteBookCreator::Upgrade(*conn, &error) == S_OK)
        return true;
    std::fprintf(stderr, "cannot bring %s up to date: %s\n", qPrintable(file), qPrintable(error));
    return false;
}

// The kind's book at `documents`: a copy of the base book with the kind's
// documents, made by a process of its own; kept when BENCH_KEEP says so.
QString KindBook(const QString& folder, const QString& base, const TTavKindRow& kind, int documents, bool keep)
{
    const QString file = QDir(folder).filePath(QStringLiteral("kind%1-%2.tav").arg(kind.Place).arg(documents));
    if (keep && QFile::exists(file))
        return UpgradeKeptBook(file) ? file : QString();
    QFile::remove(file);
    if (!QFile::copy(base, file))
        return QString();
    if (RunBenchChild({QStringLiteral("--kind"), file, QString::number(kind.Place), QString::number(documents)}).isEmpty()) {
        QFile::remove(file);
        return QString();
    }
    return file;
}

// This program's write to the book: one document's comment.
void WriteAComment(const TTavKindRow& kind, const Ref<ISqlDataConn>& conn, const QString& comment)
{
    const QString write = QStringLiteral("update %1 set Comments=%2 where IID=(select IID from %1 where Status>=0 limit 1);")
                              .arg(kind.Table.ViewName, conn->QuotedStr(comment));
    if (Fixture(conn)->ExecuteNoRecords(write) != S_OK)
        std::fprintf(stderr, "the write failed: %s\n", qPrintable(conn->GetLastError()));
}

// Two cells of a sorted column as its sort compares them: amounts, times,
// numbers by their values, texts in the order of texts.
int CompareCells(const QVariant& a, const QVariant& b, const QCollator& collator)
{
    const auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.metaType() == QMetaType::fromType<Currency>() && b.metaType() == QMetaType::fromType<Currency>())
        return sign(a.value<Currency>(), b.value<Currency>());
    if (a.metaType().id() == QMetaType::QDateTime && b.metaType().id() == QMetaType::QDateTime)
        return sign(a.toDateTime(), b.toDateTime());
    if (a.metaType().id() == QMetaType::QString || b.metaType().id() == QMetaType::QString)
        return TextSortOrder::Compare(a.toString(), b.toString(), collator);
    bool numberA = false, numberB = false;
    const double x = a.toDouble(&numberA), y = b.toDouble(&numberB);
    if (numberA && numberB)
        return sign(x, y);
    return TextSortOrder::Compare(a.toString(), b.toString(), collator);
}

// The IID of a row; null without one.
QUuid RowIID(const Ref<IInterface>& row)
{
    auto unique = query<IUniqueObject>(row);
    return unique ? unique->GetIID() : QUuid();
}

// The visible column a clerk sorts the list by: of a text (the document's
// number, else the host's), or of a figure (金额 where the list shows it,
// else another its data base orders it by); -1 without one.
int ClerksColumn(const TTavKindRow& kind, IColumnsAble& columns, bool text)
{
    QStringList captions;
    if (!text)
        captions << QStringLiteral("金额");
    for (const TListOrder& order : kind.Table.ListOrders)
        if (order.Text == text)
            captions << order.Caption;
    for (const QString& caption : captions)
        for (int p = 0; p < columns.GetVisibleCount(); ++p)
            if (columns.GetVisibleCaption(p) == caption)
                return p;
    return -1;
}

// The list as a clerk keeps it: sorted by a header (ClerksColumn), the row
// at a third chosen and every row read on; then this program writes while
// another page shows, and the list is shown again. Times that show, the
// rows it read and its statements; then reads on until the row chosen is
// current again. False when over an aim.
bool TimeClerksList(const TTavKindRow& kind, const Ref<IInterface>& list, TCellView& view, sqlite3* db,
                    const Ref<ISqlDataConn>& conn, double showAim, bool text)
{
    auto cellSet = query<ICellSet>(list);
    auto columns = cellSet ? cellSet->GetColumns() : nullptr;
    auto func = cellSet ? cellSet->GetCellsetFunc() : nullptr;
    if (!columns || !func)
        return true;
    const int position = ClerksColumn(kind, *columns, text);
    if (position < 0) {
        std::printf("  a clerk's list: no column of a %s its data base orders it by\n", text ? "text" : "figure");
        return true;
    }
    const QString caption = columns->GetVisibleCaption(position);
    // The header clicked: the column sorted, every row read.
    TShown shown;
    ShowList(list, view, db, shown);
    view.SortByColumn(position);
    func->SortBySortColumn(nullptr);
    view.SyncWithCellSet();
    const int rows = view.Model()->rowCount();
    const int third = rows / 3;
    view.scrollTo(view.Model()->index(third, 0), QAbstractItemView::PositionAtCenter);
    view.selectionModel()->setCurrentIndex(view.Model()->index(third, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QUuid chosen = RowIID(view.GetFocusedRow());
    // Another page shows while this program writes.
    view.SetCellSet(nullptr);
    WriteAComment(kind, conn, QStringLiteral("职员改过"));
    TShown again;
    const BenchSpan span = ShowList(list, view, db, again);
    const int read = AvailableCount(query<ICollection>(list)->GetItems().get());
    // Read on from the event loop, as the window does, until the row chosen is back.
    const BenchTimer restoring;
    while (view.IsRestoring())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const BenchSpan back = restoring.Stop();
    const bool sameRow = RowIID(view.GetFocusedRow()) == chosen;
    ReadEveryRow(list);
    QCoreApplication::processEvents();
    // The rows in the header's order: each row's cell against the next one's.
    const bool down = columns->GetSortOrder() == 2;
    const QCollator collator = TextSortOrder::Collator();
    bool inOrder = true;
    const int column = view.Model()->SortColumn() >= 0 ? view.Model()->SortColumn() : position;
    for (int r = 1; r < view.Model()->rowCount() && inOrder; ++r) {
        const QVariant a = view.Model()->index(r - 1, column).data(Qt::UserRole);
        const QVariant b = view.Model()->index(r, column).data(Qt::UserRole);
        const int order = CompareCells(a, b, collator);
        inOrder = down ? order >= 0 : order <= 0;
    }
    IdleUntilOldRowsGo(list);
    const bool over = Ms(span) > showAim || !sameRow || !inOrder;
    std::printf("  a clerk's list (sorted by %s, row %d of %d chosen, read on), shown again after a write: %.1f ms (%.1f ms wall), "
                "%d rows read, %d statements (aim: at most %.0f ms, rows bounded by the screen); the row chosen current again "
                "after %.1f ms (%.1f ms wall) of reading on: %s; rows in the header's order: %s\n",
                qPrintable(caption), third, rows, Ms(span), span.wallMs, read, again.statements.asked, showAim, Ms(back),
                back.wallMs, sameRow ? "yes" : "NO", inOrder ? "yes" : "NO");
    const QString key = QStringLiteral("%1 %2").arg(kind.ClassName).arg(rows);
    PrintRatioLine(qPrintable(QStringLiteral("clerk's list by a %1 shown again after a write s %2:")
                                  .arg(text ? QStringLiteral("text") : QStringLiteral("figure"), key)),
                   Ms(span) / 1000);
    view.SetCellSet(nullptr);
    return !over;
}

// Times the kind's 所有 list on its book; false when it is over an aim.
bool TimeKind(const TTavKindRow& kind, const QString& file, int documents)
{
    QString error;
    auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file), &error);
    if (!conn) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(file), qPrintable(error));
        return false;
    }
    sqlite3* db = conn->Database().Handle();
    auto book = std::make_shared<TTavAccountBookElement>();
    book->SetDataConn(conn);
    // A login of its own for each round: its lists are made anew and not read.
    const auto logIn = [&]() -> bool {
        book->Logout();
        Ref<IAccountElement> account;
        if (book->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), account) != S_OK || !account) {
            std::fprintf(stderr, "cannot log in\n");
            return false;
        }
        book->Login(account, nullptr);
        return true;
    };
    const QString name = QStringLiteral("%1 (%2), %3 documents").arg(kind.Table.Caption, kind.ClassName).arg(documents);
    if (!logIn())
        return false;
    auto list = KindAllList(*book, kind.Table.TypeIID);
    if (!list) {
        std::printf("%s: no 所有 list\n", qPrintable(name));
        book->UnLoad();
        conn->Disconnect();
        return true;
    }
    const double showAim = documents > 100000 ? 2000 : 300;
    bool over = false;
    TCellView view;
    view.resize(900, 600);
    view.show();

    // First show, then every row read on, in rounds: each a new login's
    // list, set against the floor measured right after it. The first round
    // takes the list's memory from the system, as the first long list of a
    // program does: it is printed on its own; the ratio is the median of
    // the later rounds' ratios (their best times are printed).
    TShown first;
    BenchBest showBest, wholeBest, floorBest;
    std::vector<double> ratios;
    TFirstScreenAim firstScreen;
    const QString select = query<ISqlCollection>(list) ? query<ISqlCollection>(list)->GetSelectSql() : QString();
    const int rounds = std::max(2, BenchRounds(4));
    for (int round = 0; round < rounds; ++round) {
        if (round > 0) {
            view.SetCellSet(nullptr);
            list.reset();
            if (!logIn() || !(list = KindAllList(*book, kind.Table.TypeIID)))
                return false;
        }
        const BenchTimer whole;
        const BenchSpan firstShow = ShowList(list, view, db, first);
        ReadEveryRow(list);
        const BenchSpan firstWhole = whole.Stop();
        const BenchBest floor = Floor(db, file, select);
        firstScreen.Round(round, firstShow, file, select, view);
        if (round > 0) {
            showBest.Keep(firstShow);
            wholeBest.Keep(firstWhole);
            floorBest.processorMs = std::min(floorBest.processorMs, floor.processorMs);
            floorBest.wallMs = std::min(floorBest.wallMs, floor.wallMs);
        }
        ratios.push_back(Ms(firstWhole) / floor.processorMs);
    }
    const double firstRatio = Median(std::vector<double>(ratios.begin() + 1, ratios.end()));
    over |= firstRatio > 2.0;
    KnownTotals(list, first);
    std::printf("%s: list of %d rows (%s)\n", qPrintable(name), first.count,
                first.sums ? qPrintable(QStringLiteral("合计 ") + first.sum.ToString()) : "no 合计");
    QString roundRatios;
    for (std::size_t i = 1; i < ratios.size(); ++i)
        roundRatios += QStringLiteral(" %1").arg(ratios[i], 0, 'f', 2);
    std::printf("  first show: %.1f ms (%.1f ms wall), %d statements; then every row read: %.1f ms (%.1f ms wall); floor %.1f ms "
                "(%.1f ms wall): %.2f (aim: at most 2.00; the median of the later rounds'%s; the first round's: %.2f)\n",
                showBest.processorMs, showBest.wallMs, first.statements.asked, wholeBest.processorMs, wholeBest.wallMs,
                floorBest.processorMs, floorBest.wallMs, firstRatio, qPrintable(roundRatios), ratios.front());

    // Shown again with no write.
    TShown again;
    const BenchSpan shownAgain = ShowList(list, view, db, again);
    over |= Ms(shownAgain) > showAim;
    std::printf("  shown again, no write: %.1f ms (%.1f ms wall), %d statements (aim: at most %.0f ms)\n", Ms(shownAgain),
                shownAgain.wallMs, again.statements.asked, showAim);

    // Shown again after this program wrote to the book.
    WriteAComment(kind, conn, QStringLiteral("改过的备注"));
    TShown written;
    const BenchSpan afterWrite = ShowList(list, view, db, written);
    const auto [rows, sum] = ReadEveryRow(list);
    IdleUntilOldRowsGo(list);
    // The totals the window shows once the list has read on to its end.
    const bool asFresh = KnownTotals(list, written) && written.count == rows && (!written.sums || written.sum == sum);
    over |= Ms(afterWrite) > showAim || !asFresh;
    std::printf("  shown again after a write: %.1f ms (%.1f ms wall), %d statements (aim: at most %.0f ms); 合计 and 共 N 条 as "
                "every row of the read: %s (%d rows%s)\n",
                Ms(afterWrite), afterWrite.wallMs, written.statements.asked, showAim, asFresh ? "yes" : "NO", rows,
                written.sums ? qPrintable(QStringLiteral(", 合计 %1 against %2").arg(written.sum.ToString(), sum.ToString())) : "");

    // 刷新 ten times, every row read on after each.
    double heapFirst = 0, heapLast = 0;
    BenchSpan refreshFirst, refreshLast;
    int refreshes = 0;
    for (; refreshes < 10; ++refreshes) {
        LeaveVectorStateAsAWindowDoes();
        const BenchTimer timer;
        query<ISynchronizationAble>(list)->Synchronize(0, nullptr);
        TShown refreshed;
        ShowList(list, view, db, refreshed);
        const BenchSpan span = timer.Stop();
        ReadEveryRow(list);
        IdleUntilOldRowsGo(list);
        const double heap = HeapInUseMb();
        (refreshes == 0 ? refreshFirst : refreshLast) = span;
        (refreshes == 0 ? heapFirst : heapLast) = heap;
        // A heap that grows by whole lists would take the machine's memory.
        if (heap > heapFirst + 4096) {
            std::printf("  刷新 stopped after %d: the heap in use grew by %.0f MB\n", refreshes + 1, heap - heapFirst);
            heapLast = heap;
            ++refreshes;
            break;
        }
    }
    const double heapRatio = heapLast / heapFirst;
    over |= heapRatio > 1.10;
    std::printf("  刷新 %d times: %.1f ms the first (%.1f ms wall), %.1f ms the last (%.1f ms wall); heap in use after the first "
                "%.0f MB, after the last %.0f MB: %.2f (aim: at most 1.10)\n",
                refreshes, Ms(refreshFirst), refreshFirst.wallMs, Ms(refreshLast), refreshLast.wallMs, heapFirst, heapLast,
                heapRatio);
    const QString key = QStringLiteral("%1 %2").arg(kind.ClassName).arg(documents);
    PrintRatioLine(qPrintable(QStringLiteral("list ratio to floor %1:").arg(key)), firstRatio);
    PrintRatioLine(qPrintable(QStringLiteral("first-round list ratio to floor %1:").arg(key)), ratios.front());
    PrintRatioLine(qPrintable(QStringLiteral("shown again after a write s %1:").arg(key)), Ms(afterWrite) / 1000);
    PrintRatioLine(qPrintable(QStringLiteral("heap ratio after ten re-reads %1:").arg(key)), heapRatio);
    over |= !firstScreen.Print(key);
    over |= !TimeClerksList(kind, list, view, db, conn, showAim, false);
    over |= !TimeClerksList(kind, list, view, db, conn, showAim, true);
    view.SetCellSet(nullptr);
    list.reset();
    book->UnLoad();
    conn->Disconnect();
    return !over;
}

// The memory in use of this process (resident), in MB, once the heap gave
// back what it holds free (the program gives it back when it idles).
double ResidentMb()
{
    malloc_trim(0);
    unsigned long long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu %llu", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(getpagesize()) / (1024.0 * 1024.0);
}

// The idle moments after a click, until the rows every list let go of are
// gone from the event loop.
void IdleUntilOldRowsGo(const std::vector<Ref<IInterface>>& lists)
{
    for (const auto& list : lists)
        IdleUntilOldRowsGo(list);
}

// The walk of every kind's 所有 list on one book that holds `documents`
// documents of each kind: each list shown as a click on its node shows it,
// the lists of the pages before kept or let go as the main window keeps
// them (TKeptRows), every row read as the clerk waits for the list to read
// on, then the next; at the end the home page. The resident memory at the
// login, after the walk (on its last list) and on the home page, against
// the aim: at most 500 MB after the walk at 100,000 documents and fewer;
// above, at most twice the resident set with the largest list alone (the
// login's, and what reading that list to its end took). False when over.
bool WalkEveryList(const QList<const TTavKindRow*>& kinds, const QString& folder, const QString& base, int documents, bool keep)
{
    const QString file = QDir(folder).filePath(QStringLiteral("walk-%1.tav").arg(documents));
    if (!keep || !QFile::exists(file)) {
        const auto start = BenchClock::now();
        QFile::remove(file);
        if (!QFile::copy(base, file))
            return false;
        for (const TTavKindRow* kind : kinds)
            if (RunBenchChild({QStringLiteral("--kind"), file, QString::number(kind->Place), QString::number(documents)})
                    .isEmpty()) {
                std::printf("walk: the documents of %s could not be written\n", qPrintable(kind->Table.Caption));
                return false;
            }
        std::printf("walk book of %d documents of each of %d kinds made in %.1f s\n", documents, int(kinds.size()),
                    SecondsSince(start));
    }
    bool walked = false;
    {
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
        auto book = std::make_shared<TTavAccountBookElement>();
        Ref<IAccountElement> account;
        if (conn) {
            book->SetDataConn(conn);
            if (book->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), account) == S_OK && account)
                book->Login(account, nullptr);
        }
        if (!account) {
            std::printf("walk: cannot open or log in to %s\n", qPrintable(file));
            return false;
        }
        sqlite3* db = conn->Database().Handle();
        TCellView view;
        view.resize(900, 600);
        view.show();
        TKeptRows kept;
        std::vector<Ref<IInterface>> shown;
        const double atLogin = ResidentMb();
        double largest = 0, last = 0;
        QString largestCaption;
        const BenchTimer timer;
        for (const TTavKindRow* kind : kinds) {
            auto list = KindAllList(*book, kind->Table.TypeIID);
            if (!list)
                continue;
            TShown first;
            ShowList(list, view, db, first);
            kept.Shown(list);
            shown.push_back(list);
            IdleUntilOldRowsGo(shown);
            const double before = ResidentMb();
            ReadEveryRow(list);
            last = ResidentMb();
            if (last - before > largest) {
                largest = last - before;
                largestCaption = kind->Table.Caption;
            }
        }
        const BenchSpan walk = timer.Stop();
        // The home page: no list is shown.
        view.SetCellSet(nullptr);
        kept.Shown(std::make_shared<TFilterCollection>(QStringLiteral("主页")));
        IdleUntilOldRowsGo(shown);
        const double home = ResidentMb();
        const double alone = atLogin + largest;
        const bool small = documents <= 100000;
        const double figure = small ? last : last / alone;
        walked = small ? last <= 500 : figure <= 2.0;
        std::printf("walk of %d lists of %d documents: %.1f s (%.1f s processor time); resident at the login %.0f MB, after the walk "
                    "(on its last list) %.0f MB, on the home page %.0f MB; the largest list (%s) took %.0f MB, %.0f MB resident "
                    "with it alone; aim: %s: %s\n",
                    int(shown.size()), documents, walk.wallMs / 1000, Ms(walk) / 1000, atLogin, last, home,
                    qPrintable(largestCaption), largest, alone,
                    small ? "at most 500 MB after the walk" : "after the walk at most 2.00 times the list alone",
                    qPrintable(small ? QStringLiteral("%1 MB").arg(last, 0, 'f', 0) : QStringLiteral("%1").arg(figure, 0, 'f', 2)));
        PrintRatioLine(qPrintable(QStringLiteral("walk resident MB %1:").arg(documents)), last);
        PrintRatioLine(qPrintable(QStringLiteral("walk resident ratio to the largest list alone %1:").arg(documents)), last / alone);
        view.SetCellSet(nullptr);
        shown.clear();
        book->UnLoad();
        conn->Disconnect();
    }
    if (!keep) {
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
    }
    return walked;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int child = BenchChildMain(argc, argv); child >= 0)
        return child;
    if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0) {
        QCoreApplication app(argc, argv);
        return FillMain(argc, argv);
    }
    BenchStartAsTheProgramStarts();
    QTemporaryDir dir;
    UseBenchHome(dir);
    QApplication app(argc, argv);
    auto program = StartBenchProductProgram();
    RegisterProgramParts();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (std::atoi(argv[i]) > 0)
            sizes << std::atoi(argv[i]);
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    const QStringList only = qEnvironmentVariable("BENCH_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const bool keep = qEnvironmentVariableIsSet("BENCH_KEEP");
    // BENCH_WALK=0: no walk; BENCH_WALK=only: the walk alone.
    const QString walk = qEnvironmentVariable("BENCH_WALK");
    const QString folder = keep ? qEnvironmentVariable("BENCH_KEEP") : dir.path();
    QDir().mkpath(folder);
    PrintPinning();
    const TBenchUserSession session;
    session.Print();
    int over = 0, timed = 0;
    for (const int documents : sizes) {
        const QString base = QDir(folder).filePath(QStringLiteral("base-%1.tav").arg(documents));
        if (keep && QFile::exists(base) && !UpgradeKeptBook(base))
            return 1;
        if (!keep || !QFile::exists(base)) {
            QFile::remove(base);
            const auto start = BenchClock::now();
            if (RunBenchChild({QStringLiteral("--base"), base, QString::number(documents)}).isEmpty())
                return 1;
            std::printf("base book of %d hosts and customers made in %.1f s\n", documents, SecondsSince(start));
        }
        QList<const TTavKindRow*> walked;
        for (const TTavKindRow& kind : TavKindRegistry::Rows()) {
            const bool chosen = only.isEmpty() || std::any_of(only.begin(), only.end(), [&](const QString& word) {
                                    return kind.Table.Caption.contains(word) || kind.ClassName.contains(word);
                                });
            if (!chosen)
                continue;
            walked << &kind;
            if (walk == QLatin1String("only"))
                continue;
            const auto start = BenchClock::now();
            const QString file = KindBook(folder, base, kind, documents, keep);
            if (file.isEmpty()) {
                std::printf("%s: its book could not be made\n", qPrintable(kind.Table.Caption));
                ++over;
                continue;
            }
            std::printf("book of %d %s made in %.1f s\n", documents, qPrintable(kind.Table.Caption), SecondsSince(start));
            ++timed;
            over += TimeKind(kind, file, documents) ? 0 : 1;
            if (!keep) {
                QFile::remove(file);
                QFile::remove(file + QStringLiteral("-wal"));
                QFile::remove(file + QStringLiteral("-shm"));
            }
        }
        if (walk != QLatin1String("0")) {
            ++timed;
            over += WalkEveryList(walked, folder, base, documents, keep) ? 0 : 1;
        }
        if (!keep)
            QFile::remove(base);
    }
    std::printf("lists over an aim: %d of %d\n", over, timed);
    SetProgram(nullptr);
    return 0;
}
