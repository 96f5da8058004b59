// A clerk of one sale place exports every kind's lists while the processor
// is busy: each list opened first (its first screen read, the rest of its
// read left open, as a window leaves a list the clerk has not scrolled), then
// exported before it has read on and again after: each export holds every
// row the list holds, the same before and after, and nothing of another
// place. The administrator's lists, read as far as their first screens, keep
// their own reads open meanwhile, so the book's reading handles are all
// taken and rests are read to their ends while the clerk reads.
#include <atomic>
#include <thread>

#include "support/SalePlaceWalk.h"

namespace {

// Threads that keep the processors busy for as long as the value lives.
class TBusyProcessors {
public:
    explicit TBusyProcessors(int threads)
    {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this] {
                volatile std::uint64_t spin = 0;
                while (!done_.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~TBusyProcessors()
    {
        done_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }
    TBusyProcessors(const TBusyProcessors&) = delete;
    TBusyProcessors& operator=(const TBusyProcessors&) = delete;

private:
    std::atomic<bool> done_{false};
    std::vector<std::thread> threads_;
};

class ClerkListExportsTest : public SalePlaceWalkFixture {
protected:
    // Rows of each place per kind: more than a list reads before its first screen.
    static constexpr int kRows = kFirstReadRows + 6;

    // `copies` more rows like the kind's row numbered `sn`, each with its own
    // IID, number and one-live keys.
    void Copy(const TVourcherTable& kind, const QString& sn, int copies)
    {
        QStringList columns;
        ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select name from pragma_table_info('%1')").arg(kind.ViewName), columns), S_OK);
        QStringList keys;
        for (const TOneLiveRule& rule : kind.OneLiveRules)
            keys << rule.KeyColumns;
        QStringList values;
        for (const QString& column : columns)
            values << (column.compare(QLatin1String("IID"), Qt::CaseInsensitive) == 0 || keys.contains(column) ? QStringLiteral("newid()")
                       : column == QLatin1String("SN")                                                      ? QStringLiteral("SN||'-'||k")
                                                                                                            : column);
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      QStringLiteral("with recursive n(k) as (select 1 union all select k+1 from n where k<%1) "
                                     "insert into %2(%3) select %4 from %2, n where SN=%5")
                          .arg(copies)
                          .arg(kind.ViewName, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')), conn->QuotedStr(sn))),
                  S_OK)
            << Named(kind) << ": " << U(conn->GetLastError());
    }

    // A kind's lists: the lists of its node, the lists their navigation bars
    // lead to and the lists behind the bars of the charts there.
    static QList<std::pair<QString, Ref<IInterface>>> ListsOf(const Ref<IInterface>& node)
    {
        QList<std::pair<QString, Ref<IInterface>>> lists;
        auto collection = query<ICollection>(node);
        if (auto sync = query<ISynchronizationAble>(node))
            sync->Synchronize(0, nullptr);
        auto items = collection ? collection->GetItems() : nullptr;
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
            const Ref<IInterface> list = items->Get(i);
            lists << std::pair{CaptionOf(list), list};
            auto view = query<IViewElement2>(list);
            auto bars = std::make_shared<TInterfaceList>();
            if (view)
                view->GetNavBars(bars);
            for (int b = 0; b < bars->Count(); ++b) {
                auto shortcut = query<IShortCutElement>(bars->Get(b));
                const Ref<IInterface> target = shortcut ? shortcut->GetTarget() : nullptr;
                if (!target || SameObject(target.get(), node.get()))
                    continue;
                const QString path = CaptionOf(list) + QStringLiteral(" > ") + shortcut->GetCaption();
                if (!IsChart(target)) {
                    lists << std::pair{path, target};
                    continue;
                }
                if (auto sync = query<ISynchronizationAble>(target))
                    sync->Synchronize(0, nullptr);
                auto chart = query<ICollection>(target);
                auto points = chart ? chart->GetItems() : nullptr;
                for (int p = 0, m = points ? points->Count() : 0; p < m; ++p)
                    if (auto bar = query<IMutiChartListItem>(points->Get(p)))
                        lists << std::pair{path + QStringLiteral(" > ") + bar->GetLabel(), bar->GetDetailCollection(0)};
            }
        }
        return lists;
    }

    // The rows of an export's CSV text (its lines past the titles; a line
    // break inside quotes is the cell's own).
    static int CsvRows(const QString& csv)
    {
        int lines = 0;
        bool quoted = false;
        for (const QChar c : csv) {
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char('\n') && !quoted)
                ++lines;
        }
        return qMax(0, lines - 1);
    }

    // The table's CSV and spreadsheet XML exports, as the export command writes them.
    QString Export(TCellsetOP& table, TExportKind kind)
    {
        const QString file = dir.filePath(QStringLiteral("e%1").arg(++exports));
        QString error;
        EXPECT_EQ(table.ExportToFile(file, kind, nullptr, &error), S_OK) << U(error);
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(ClerkListExportsTest, EveryListExportsItsWholeRowsBeforeAndAfterItReadsOn)
{
    QList<TVourcherTable> kinds;
    for (const TVourcherTable& kind : Kinds()) {
        if (kind.SalePlaceColumns.isEmpty() || !Columns(kind).contains(QStringLiteral("SN")))
            continue;
        kinds << kind;
        const QString foreign = StoreForeign(kind);
        const QString own = QStringLiteral("SH-%1").arg(++serials);
        QMap<QString, QString> mine{{QStringLiteral("SN"), conn->QuotedStr(own)}};
        for (const QString& column : kind.SalePlaceColumns)
            mine[column] = conn->GuidToSql(shanghai);
        StoreRow(kind, VoucherStatus::Posted, mine);
        ASSERT_NO_FATAL_FAILURE(Copy(kind, foreign, kRows - 1));
        ASSERT_NO_FATAL_FAILURE(Copy(kind, own, kRows - 1));
    }
    ASSERT_FALSE(kinds.isEmpty());

    // Spare threads keep the processors busy while the lists are read.
    const TBusyProcessors busy(2);

    ASSERT_NO_FATAL_FAILURE(LogInOnTheDay(QStringLiteral("Administrator"), QStringLiteral("secret")));
    QList<Ref<IInterface>> kept;
    for (const TVourcherTable& kind : kinds) {
        Ref<IInterface> node;
        book->GetSyntax(GUIDToString(kind.TypeIID), node);
        for (const auto& [path, list] : ListsOf(node)) {
            if (auto sync = query<ISynchronizationAble>(list))
                sync->Synchronize(0, nullptr);
            kept << list;
        }
    }

    ASSERT_NO_FATAL_FAILURE(LogInOnTheDay(QStringLiteral("shanghai"), QStringLiteral("pw")));
    int lists = 0, unread = 0, full = 0;
    for (const TVourcherTable& kind : kinds) {
        Ref<IInterface> node;
        book->GetSyntax(GUIDToString(kind.TypeIID), node);
        const auto opened = ListsOf(node);
        EXPECT_FALSE(opened.isEmpty()) << Named(kind);
        // Every list of the kind opened first: their reads stay open together.
        for (const auto& [path, list] : opened)
            if (auto sync = query<ISynchronizationAble>(list)) {
                EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK) << Named(kind) << " " << U(path);
            }
        for (const auto& [path, list] : opened) {
            SCOPED_TRACE(Named(kind) + " " + U(path));
            // The query view asks its range first: its lists are the charts'.
            auto table = dynamic_cast<TCellsetOP*>(query<ITextAble>(list).get());
            auto collection = query<ICollection>(list);
            if (!table || !collection)
                continue;
            auto items = collection->GetItems();
            ++lists;
            if (auto* partial = InterfaceCast<IPartialList>(items.get()); partial && !partial->IsComplete())
                ++unread;
            const QString before = Export(*table, TExportKind::Csv);
            const QString sheet = Export(*table, TExportKind::ExcelXml);
            const int rows = items->Count();
            const QString after = Export(*table, TExportKind::Csv);
            full += rows >= kRows ? 1 : 0;
            EXPECT_EQ(CsvRows(before), rows) << "exported before the list read on";
            EXPECT_TRUE(before == after) << "the export after the list read on is another";
            // The captions' row, an empty list's too, and the rows.
            EXPECT_EQ(sheet.count(QStringLiteral("<Row")), rows + 1);
            for (const QString& text : {before, sheet})
                EXPECT_EQ(Foreign(text), QStringList()) << U(text.left(2000));
            // Read again at once, the list holds what its exports held.
            ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
            EXPECT_EQ(items->Count(), rows);
        }
    }
    EXPECT_GT(unread, kinds.size()) << "lists exported before they had read on";
    EXPECT_GT(full, kinds.size()) << "lists holding the clerk's rows past a first screen";
    std::cout << lists << " lists exported, " << unread << " of them before they had read on, " << full << " holding "
              << kRows << " rows or more\n";
}

}  // namespace
