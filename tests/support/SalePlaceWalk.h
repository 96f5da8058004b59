// The walk of a clerk limited to one sale place over everything the book
// offers him, instead of lists written by hand: one posted document of every
// registered kind with a sale-place column is stored at 北京总店, then the
// clerk "shanghai" (every document right, 上海分店 only) opens every manager
// of his login and everything under it (child lists, chart bars and the
// lists behind them, link cells), exports every list (CSV, spreadsheet XML,
// .xlsx) and searches in every quick-search mode. None of it may hold a row,
// number, customer, place name or amount of 北京总店, nor may a chart bar
// count what its own list does not show, except what the book keeps
// whole-company on purpose (the allow-list below, each entry with its
// reason). The administrator walks the same and must meet every kind's
// document, so an empty walk proves nothing. A kind or list joins by being
// registered.
#pragma once

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "core/CellBits.h"
#include "core/ChartInterfaces.h"
#include "core/CollectionOp.h"
#include "core/ListItemInterfaces.h"
#include "core/ViewElement.h"
#include "data/DBCollection.h"
#include "grid/CellsetOp.h"
#include "support/CaughtWorkbooks.h"
#include "support/XlsxRead.h"

#include "crm/KindRegistryFixture.h"

// What the walk may find of 北京总店 because the book shows it to every
// place on purpose; matched against the path of captions that leads to a
// collection (a part of it is enough).
struct TWholeCompany {
    const char* path;
    const char* reason;
};
inline const TWholeCompany kWholeCompany[] = {
    {"本公司", "the company's own lists (本公司…) report the whole company by their purpose"},
    {"应收", "the three receivable charts and the lists behind them show what the whole company is owed"},
    {"客户融资垫款看板", "the advance kanban asks every customer the company advanced for, wherever the host was sold"},
    {"待查事项", "the to-check lists are the checker's work for every place"},
    {"主机交车单台分析", "the yearly profit analysis lists every host delivered in the year, whatever the user's sale places"},
    {"资金凭证", "fund vouchers have no sale-place column: they move the company's own money"},
};

class SalePlaceWalkFixture : public KindRegistryFixture {
protected:
    QUuid& beijing = salePlace;
    QUuid& shanghai = salePlace2;
    QUuid foreignCust;
    QTemporaryDir dir;
    int exports = 0;
    QSet<QString> walked;
    bool exporting = false;
    QStringList numbers;  // of 北京总店's documents
    // The limited user's walk exports every table.

    void SetUp() override
    {
        KindRegistryFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(conn->ExecuteBatch(conn->JoinSql(
                      {QStringLiteral("update ESalePlace set SalePlaceName='北京总店' where IID=%1;").arg(conn->GuidToSql(beijing)),
                       QStringLiteral("update ESalePlace set SalePlaceName='上海分店' where IID=%1;").arg(conn->GuidToSql(shanghai))})),
                  S_OK);
        foreignCust = AddCust(0, QStringLiteral("京户甲"), QString(), QStringLiteral("110101199001011234"), QStringLiteral("北京市"),
                              QStringLiteral("010-7131"));
        QList<std::pair<QUuid, int>> rights = MoreRights();
        for (const TVourcherTable& kind : Kinds()) {
            rights << std::pair{kind.TypeIID, 0xFF};
            if (!kind.RightIID.isNull())
                rights << std::pair{kind.RightIID, 0xFF};
        }
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"), rights, {shanghai}), S_OK);
        // The book's own documents are dated, as a save dates them.
        for (const TVourcherTable& kind : Kinds()) {
            if (!Columns(kind).contains(QStringLiteral("VrDate")))
                continue;
            ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("update %1 set VrDate=%2 where VrDate is null")
                                                 .arg(kind.ViewName, conn->DateTimeToSql(QDateTime(today, QTime(0, 0))))),
                      S_OK)
                << Named(kind) << ": " << U(conn->GetLastError());
        }
    }

    // Rights the clerk holds beside every kind's: the lists of folders that
    // are not kinds of their own.
    virtual QList<std::pair<QUuid, int>> MoreRights() const { return {}; }

    // A kind's document at 北京总店: numbered "BJ-…", for the customer 京户甲,
    // of a host received at 北京总店, every amount 7,131.
    QString StoreForeign(const TVourcherTable& kind)
    {
        const int n = ++serials;
        QMap<QString, QString> values{
            {QStringLiteral("SN"), conn->QuotedStr(QStringLiteral("BJ-%1").arg(n))},
            {QStringLiteral("Cust_IID"), conn->GuidToSql(foreignCust)},
            {QStringLiteral("Host_IID"), conn->GuidToSql(Receive(QStringLiteral("BJ-H%1").arg(n)))},
        };
        static const QRegularExpression amount(QStringLiteral("Amount|Price|Principay|Money|Forfeit|Leasing"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (const QString& column : Columns(kind))
            if (amount.match(column).hasMatch())
                values[column] = conn->CurrencyToSql(Currency::FromInt(7131));
        StoreRow(kind, VoucherStatus::Posted, values);
        numbers << QStringLiteral("BJ-%1").arg(n);
        return numbers.last();
    }

    // A text holds something of 北京总店: its number, customer, place or amount.
    static QStringList Foreign(const QString& text)
    {
        QStringList found;
        for (const char* mark : {"BJ-", "京户甲", "北京总店", "7131", "7,131"})
            if (text.contains(QString::fromUtf8(mark)))
                found << QString::fromUtf8(mark);
        return found;
    }

    // What one place of the walk showed: the path of captions to it and its texts.
    struct TShown {
        QString path;
        QString text;
        QString word;  // what a quick search looked for: its caption repeats it
        int rows = 0;
        QStringList bare;  // bars that count something their own list does not show
    };

    static QString CaptionOf(const Ref<IInterface>& element)
    {
        auto e = query<IElement>(element);
        return e ? e->GetCaption() : QString();
    }

    // How many rows a list holds once read; -1 when there is no list.
    static int RowsOf(const Ref<IInterface>& list)
    {
        auto collection = query<ICollection>(list);
        if (!collection)
            return -1;
        if (auto sync = query<ISynchronizationAble>(list))
            sync->Synchronize(0, nullptr);
        auto items = collection->GetItems();
        return items ? items->Count() : 0;
    }

    // The table's exports through the real export path: CSV and spreadsheet
    // XML files, and the workbook "导出至Excel" writes.
    QString Exported(TCellsetOP& table)
    {
        QString text;
        const int n = ++exports;
        for (const auto& [kind, suffix] : {std::pair{TExportKind::Csv, ".csv"}, std::pair{TExportKind::ExcelXml, ".xml"}}) {
            const QString file = dir.filePath(QStringLiteral("e%1%2").arg(n).arg(QLatin1String(suffix)));
            if (table.ExportToFile(file, kind, nullptr) != S_OK)
                continue;
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(f.readAll());
        }
        TCaughtWorkbooks caught(dir.filePath(QStringLiteral("x%1").arg(n)));
        caught.opens = true;
        table.AnalyseInExcel();
        for (const QString& workbook : caught.opened)
            text += QString::fromUtf8(XlsxPart(workbook, QStringLiteral("xl/*")));
        return text;
    }

    // Everything under a node: its rows and their texts, its exports, its
    // chart points and the lists behind them, its link cells and its children.
    void Walk(const Ref<IInterface>& node, const QString& path, int depth, QSet<const IInterface*>& seen, QList<TShown>& shown,
              const QString& word = QString())
    {
        if (!node || depth > 4 || seen.contains(node.get()))
            return;
        seen.insert(node.get());
        // A list or chart reached again by another link is the same one.
        const IInterface& object = *node;
        const QString same = QString::fromLatin1(typeid(object).name()) + QLatin1Char('/') + CaptionOf(node) + word;
        if (!CaptionOf(node).isEmpty() && walked.contains(same))
            return;
        walked.insert(same);
        if (auto sync = query<ISynchronizationAble>(node))
            sync->Synchronize(0, nullptr);
        TShown here{path, QString(), word, 0, {}};
        QList<std::pair<Ref<IInterface>, QString>> next;
        // An element that is no table shows its own text (a card, a folder).
        if (auto card = query<ITextAble>(node); card && !query<ICellSet>(node)) {
            QString text;
            if (card->GetText(nullptr, text) == S_OK)
                here.text += text;
        }
        if (auto cells = query<ICellSet>(node)) {
            if (auto table = dynamic_cast<TCellsetOP*>(query<ITextAble>(node).get())) {
                here.text += CellsetText(cells, QLatin1Char(','));
                if (exporting)
                    here.text += Exported(*table);
            }
            auto columns = cells->GetColumns();
            if (columns)
                columns->EnsureLoaded();
            auto rows = cells->GetRows();
            const int visible = columns ? columns->GetVisibleCount() : 0;
            for (int row = 0, n = rows ? rows->Count() : 0; row < n; ++row)
                for (int column = 0; column < visible; ++column)
                    if (cells->GetCellFlags(column, row) & CellBit::TextLink)
                        next << std::pair{VariantToInterface(cells->GetCellDisplay(column, row)),
                                          QStringLiteral("link cell %1,%2").arg(column).arg(row)};
        }
        if (auto collection = query<ICollection>(node)) {
            auto items = collection->GetItems();
            here.rows = items ? items->Count() : 0;
            for (int i = 0; i < here.rows; ++i) {
                const Ref<IInterface> item = items->Get(i);
                here.text += QLatin1Char('\n') + CaptionOf(item);
                if (auto point = query<TSimpleChartListItem>(item))
                    here.text += QStringLiteral("\n%1 %2 %3").arg(point->GetLabel(), point->GetHint()).arg(point->GetValue());
                if (auto bar = query<IMutiChartListItem>(item))
                    for (int series = 0; series < bar->GetSeriesCount(); ++series) {
                        const double value = bar->GetValue(series);
                        const QString caption = QStringLiteral("bar %1/%2").arg(bar->GetLabel(), bar->GetSeriesTitle(series));
                        here.text += QStringLiteral("\n%1 %2 %3").arg(bar->GetLabel(), bar->GetSeriesHint(series)).arg(value);
                        const Ref<IInterface> detail = bar->GetDetailCollection(series);
                        if (value != 0 && RowsOf(detail) == 0)
                            here.bare << QStringLiteral("%1 counts %2 over an empty list").arg(caption).arg(value);
                        next << std::pair{detail, caption};
                    }
                if (query<ICollection>(item))
                    next << std::pair{item, CaptionOf(item)};
            }
        }
        // The links of its navigation bars: the kind's charts and other lists.
        if (auto view = query<IViewElement2>(node); view && depth < 2) {
            auto bars = std::make_shared<TInterfaceList>();
            view->GetNavBars(bars);
            QList<Ref<IInterface>> links;
            for (int i = 0; i < bars->Count(); ++i) {
                links << bars->Get(i);
                if (auto group = query<ICollection>(bars->Get(i)))
                    if (auto items = group->GetItems())
                        for (int k = 0; k < items->Count(); ++k)
                            links << items->Get(k);
            }
            for (const Ref<IInterface>& link : links)
                if (auto shortcut = query<IShortCutElement>(link))
                    next << std::pair{shortcut->GetTarget(), QStringLiteral("bar link ") + shortcut->GetCaption()};
        }
        shown << here;
        for (const auto& [child, caption] : next)
            Walk(child, path + QStringLiteral(" > ") + caption, depth + 1, seen, shown, word);
    }

    // The whole walk of the logged-in user: every manager and what is under
    // it, and every quick-search mode for each of 北京总店's words.
    QList<TShown> WalkAll()
    {
        QList<TShown> shown;
        QSet<const IInterface*> seen;
        walked.clear();
        auto modules = book->GetSyntaxList();
        for (int i = 0, n = modules ? modules->Count() : 0; i < n; ++i)
            Walk(modules->Get(i), CaptionOf(modules->Get(i)), 0, seen, shown);
        // Every mode with 北京总店's words: its customer, its hosts' numbers
        // and each document's number.
        QList<std::pair<int, QString>> searches{{TTavAccountBookElement::SearchCustomers, QStringLiteral("京户甲")},
                                                {TTavAccountBookElement::SearchHostSerial, QStringLiteral("BJ-H")},
                                                {TTavAccountBookElement::SearchGuarantee, QStringLiteral("BJ-G")},
                                                {TTavAccountBookElement::SearchEngine, QStringLiteral("BJ-E")}};
        for (const QString& number : numbers)
            searches << std::pair{int(TTavAccountBookElement::SearchVouchers), number};
        for (const auto& [mode, word] : searches) {
            book->SetSearchMode(mode);
            Walk(book->Search(word, nullptr), QStringLiteral("quick search %1 (%2)").arg(book->GetSearchCaption(), word), 0, seen,
                 shown, word);
        }
        book->SetSearchMode(TTavAccountBookElement::SearchCustomers);
        return shown;
    }
    static const TWholeCompany* WholeCompany(const QString& path)
    {
        for (const TWholeCompany& entry : kWholeCompany)
            if (path.contains(QString::fromUtf8(entry.path)))
                return &entry;
        return nullptr;
    }

    // Stores one document of every kind with a sale-place column at 北京总店,
    // walks the book as the administrator (who must meet each of them) and
    // as the clerk (who must meet none outside the whole-company lists).
    // `everyList`: every list of the program is registered, so each
    // whole-company entry must be reached.
    void WalkAsAdministratorAndClerk(bool everyList)
    {
        QList<std::pair<TVourcherTable, QString>> kinds;  // a kind and its document's number
        for (const TVourcherTable& kind : Kinds())
            if (!kind.SalePlaceColumns.isEmpty())
                kinds << std::pair{kind, StoreForeign(kind)};
        ASSERT_FALSE(kinds.isEmpty());
        // Each host stands at 北京总店 with its numbers on it.
        ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("update CHostObject set HostGuaranteSn='BJ-G'||Host_serial_number, "
                                                        "Engine_serial_number='BJ-E'||Host_serial_number")),
                  S_OK)
            << U(conn->GetLastError());

        // The administrator meets every kind's document on the walk (logged in
        // again: the module tree is built at login from what is registered).
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        const QList<TShown> all = WalkAll();
        QString everything;
        for (const TShown& s : all) {
            everything += s.text;
            if (!s.word.isEmpty() && !s.path.contains(QStringLiteral(" > "))) {
                EXPECT_GT(s.rows, 0) << U(s.path) << ": the administrator's search finds 北京总店's";
            }
        }
        for (const auto& [kind, sn] : kinds)
            EXPECT_TRUE(everything.contains(QRegularExpression(sn + QStringLiteral("(?!\\d)"))))
                << Named(kind) << ": the administrator's walk never shows " << U(sn);
        // Each whole-company entry names something the walk reaches: one it
        // never reaches has outlived its list.
        for (const TWholeCompany& entry : kWholeCompany) {
            if (!everyList)
                break;
            EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const TShown& s) { return WholeCompany(s.path) == &entry; }))
                << "the whole-company entry \"" << entry.path << "\" is reached by no list of the administrator's walk";
        }

        ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
        exporting = true;
        const QList<TShown> mine = WalkAll();
        EXPECT_GT(mine.size(), 10) << "the clerk's walk reached his lists";
        QMap<const TWholeCompany*, int> kept;
        for (const TShown& s : mine) {
            QStringList found = Foreign(QString(s.text).remove(s.word)) + s.bare;
            if (!s.word.isEmpty() && s.rows > 0)
                found << QStringLiteral("%1 found").arg(s.rows);
            if (found.isEmpty())
                continue;
            if (const TWholeCompany* entry = WholeCompany(s.path)) {
                ++kept[entry];
                continue;
            }
            ADD_FAILURE() << U(s.path) << " shows 北京总店's " << U(found.join(QStringLiteral(", "))) << ":\n" << U(s.text.left(2000));
        }
        for (auto it = kept.begin(); it != kept.end(); ++it)
            std::cout << "whole company: " << it.key()->path << " (" << it.value() << ")\n";
        const auto bars = std::count_if(mine.begin(), mine.end(), [](const TShown& s) {
            const QString step = s.path.section(QStringLiteral(" > "), -1);
            return step.startsWith(QLatin1String("bar ")) && !step.startsWith(QLatin1String("bar link "));
        });
        std::cout << "the clerk's walk: " << mine.size() << " lists and charts, " << bars << " lists behind chart bars\n";
    }
};
