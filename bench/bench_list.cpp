// Opens a list of 100,000 rows (or as many as the first argument says:
// bench_list 1000000) from an SQLite book: the data-base list reads its first
// rows into elements through the connection and the cell view paints its
// first screen offscreen; then the rest of the rows is read, as a count, a
// sum or an export reads it. The same SELECT is read with a raw sqlite3 step
// loop that builds nothing (the floor), in this process and in a process of
// its own; the lower counts. Prints the times and both ratios; the aim holds
// for the whole list. The first round starts as a user's first list does
// (BenchUserSession.h).
#include <cstdio>

#include <QApplication>
#include <QTemporaryDir>

#include "core/BaseElement.h"
#include "core/InterfaceList.h"
#include "data/AdoAccountBookElement.h"
#include "data/DBCollection.h"
#include "data/SqliteDataConn.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"

#include "BenchSupport.h"
#include "BenchTable.h"
#include "BenchUserSession.h"

namespace {

const char kSelect[] = "select IID,SN,VrDate,Status,Amount,Comments from V_Bench order by SN";

class BenchItem : public TBaseElement, public virtual IPriorityListItem {
public:
    QString sn;
    QDateTime vrDate;
    int status = 0;
    Currency amount;
    QString comments;

    int GetColumnCount() override { return 5; }
    QString GetColumnCaption(int c) override
    {
        static const QStringList captions{"单号", "日期", "状态", "金额", "备注"};
        return captions.value(c);
    }
    QVariant GetValue(int c) override
    {
        switch (c) {
        case 0: return sn;
        case 1: return vrDate;
        case 2: return status;
        case 3: return QVariant::fromValue(amount);
        default: return comments;
        }
    }
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int c) override
    {
        static const unsigned flags[] = {CellBit::Text, CellBit::DateTime, CellBit::Number, CellBit::Money, CellBit::Text};
        return flags[c];
    }
};

class BenchList : public TDBReadAbleCollection {
public:
    QString GetCaption() override { return QStringLiteral("单据列表"); }
    QString GetSelectSql() override { return QString::fromLatin1(kSelect); }
    QString GetCountSql() override { return QStringLiteral("select count(*) from V_Bench"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        auto item = std::make_shared<BenchItem>();
        item->SetIID(FieldValue::ToGuid(row[0]));
        item->sn = row[1].toString();
        item->vrDate = FieldValue::ToDateTime(row[2]);
        item->status = row[3].toInt();
        item->amount = FieldValue::ToCurrency(row[4]);
        item->comments = row[5].toString();
        element = std::move(item);
        return S_OK;
    }
};

class BenchBook : public TAdoAccountBookElement {
public:
    HResult LoginUser(const QString&, const QString&, Ref<IAccountElement>& a) override { return a.reset(), S_FALSE; }
    Ref<IElement> CreateMyCompany() override { return nullptr; }
};

struct ListTimes {
    BenchSpan firstScreen;  // the list opened until its first screen is painted
    BenchSpan wholeList;    // and then every row read into an element
};

ListTimes OpenList(const Ref<BenchBook>& book, int& count, qint64& cellsPainted)
{
    ListTimes times;
    LeaveVectorStateAsAWindowDoes();
    const BenchTimer timer;
    auto list = std::make_shared<BenchList>();
    list->SetAccountBook(book);
    TCellView view;
    view.resize(900, 600);
    view.show();
    if (auto sync = query<ISynchronizationAble>(list); !sync || sync->Synchronize(0, nullptr) != S_OK)
        std::fprintf(stderr, "read failed: %s\n", qPrintable(list->GetReadAbleCollectionOP().GetLastError()));
    view.SetCellSet(query<ICellSet>(list));
    view.grab();  // the first screen
    times.firstScreen = timer.Stop();
    cellsPainted = view.Model()->cellReads;
    // The rest of the rows, as a count, a sum or an export reads them.
    auto items = query<ICollection>(list) ? query<ICollection>(list)->GetItems() : nullptr;
    count = items ? items->Count() : -1;
    times.wholeList = timer.Stop();
    view.SetCellSet(nullptr);
    list->SetAccountBook(nullptr);
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int child = BenchChildMain(argc, argv); child >= 0)
        return child;
    BenchStartAsTheProgramStarts();
    QApplication app(argc, argv);
    RegisterCellSetOperations();
    const int rows = BenchRowCount(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    auto conn = OpenBenchBook(file, rows);
    if (!conn)
        return 1;
    auto book = std::make_shared<BenchBook>();
    book->SetDataConn(conn);
    const TBenchUserSession session;
    BenchBest firstScreen, wholeList;
    TBenchFloor floor(file, kSelect);
    int count = 0;
    qint64 cells = 0;
    double firstRoundScreenMs = 0;
    for (int round = 0; round < BenchRounds(5); ++round) {
        const ListTimes times = OpenList(book, count, cells);
        if (round == 0)
            firstRoundScreenMs = times.firstScreen.userMs + times.firstScreen.systemMs;
        firstScreen.Keep(times.firstScreen);
        wholeList.Keep(times.wholeList);
        if (!floor.Round(conn->Database().Handle(), times.wholeList))
            return 1;
    }
    PrintPinning();
    session.Print();
    std::printf("rows: list %d, floor %d; cells read for the first screen: %lld\n", count, floor.Count(), cells);
    std::printf("list read + cell view first screen: %.1f ms (%.1f ms wall)\n", firstScreen.processorMs, firstScreen.wallMs);
    std::printf("first screen, then every row read: %.1f ms (%.1f ms wall), %.2f us a row\n", wholeList.processorMs,
                wholeList.wallMs, wholeList.processorMs * 1000 / rows);
    PrintRatioLine("first screen ratio to floor:", firstScreen.processorMs / floor.Ms());
    PrintRatioLine("first-round first screen ratio to floor:", firstRoundScreenMs / floor.RoundMs(0));
    floor.Print(wholeList, 2.00);
    return count == rows && floor.Count() == rows ? 0 : 1;
}
