// Opens a list of 100,000 rows (or as many as the first argument says:
// bench_list 1000000) from an SQLite book: the data-base list reads every
// row into its elements through the connection, the cell view binds it and
// paints its first screen offscreen. The same SELECT is then read with a raw
// sqlite3 step loop that builds nothing (the floor). Prints both and the
// ratio.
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
#include "platform/FreedMemory.h"
#include "platform/LocalZone.h"

#include "BenchSupport.h"
#include "BenchTable.h"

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

double OpenList(const Ref<BenchBook>& book, int& count, qint64& cellsPainted)
{
    const auto start = BenchClock::now();
    auto list = std::make_shared<BenchList>();
    list->SetAccountBook(book);
    TCellView view;
    view.resize(900, 600);
    view.show();
    if (auto sync = query<ISynchronizationAble>(list); !sync || sync->Synchronize(0, nullptr) != S_OK)
        std::fprintf(stderr, "read failed: %s\n", qPrintable(list->GetReadAbleCollectionOP().GetLastError()));
    view.SetCellSet(query<ICellSet>(list));
    view.grab();  // the first screen
    const double ms = MsSince(start);
    count = view.GetRowCount();
    cellsPainted = view.Model()->cellReads;
    view.SetCellSet(nullptr);
    list->SetAccountBook(nullptr);
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    PinLocalZone();  // as the program starts
    KeepFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterCellSetOperations();
    const int rows = BenchRowCount(argc, argv);
    QTemporaryDir dir;
    auto conn = MakeBenchBook(dir.filePath(QStringLiteral("bench.db")), rows);
    if (!conn)
        return 1;
    auto book = std::make_shared<BenchBook>();
    book->SetDataConn(conn);
    double best[2] = {1e18, 1e18};
    int counts[2] = {0, 0};
    qint64 cells = 0;
    for (int round = 0; round < BenchRounds(5); ++round) {
        best[0] = std::min(best[0], OpenList(book, counts[0], cells));
        best[1] = std::min(best[1], FloorLoop(conn->Database().Handle(), kSelect, counts[1]));
    }
    std::printf("rows: list %d, floor %d; cells read for the first screen: %lld\n", counts[0], counts[1], cells);
    std::printf("list read + cell view first screen: %.1f ms, %.2f us a row\n", best[0], best[0] * 1000 / rows);
    PrintFloor(best[0], best[1], 3.00);
    return counts[0] == rows && counts[1] == rows ? 0 : 1;
}
