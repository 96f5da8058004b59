// The walk of a clerk limited to one sale place over everything the book
// offers him, instead of lists written by hand: one posted document of every
// registered kind with a sale-place column is stored at 北京总店, then the
// clerk "shanghai" (every document right, 上海分店 only) opens every manager
// of his login and everything under it (child lists, chart bars and the
// lists behind them, link cells), exports every list (CSV, spreadsheet XML,
// .xlsx) and searches in every quick-search mode. None of it may hold a row,
// number, customer, place name or amount of 北京总店, except what the book
// keeps whole-company on purpose (the allow-list below: a list named by its
// module and its exact caption, each with its reason).
// Sums are seen too: on every walk each chart point and each figure of a
// link cell must add up to the list it opens (its row count or the total of
// one of its columns), and a clerk of both places ("both", limited to
// 北京总店 and 上海分店, with the clerk's rights) must see every chart point
// and every figure of a report page as the administrator does. The
// administrator walks the same and must meet every kind's document, and every
// list the clerk of both places reaches (the clerk's lists, with 北京总店's
// rows) must hold a row but those the allow-list of empty lists names, each
// with its reason: an empty list proves nothing of the clerk's. A kind or
// list joins by being registered.
#pragma once

#include <cmath>
#include <optional>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "core/CellBits.h"
#include "core/ChartInterfaces.h"
#include "core/CollectionOp.h"
#include "core/Currency.h"
#include "core/ListItemInterfaces.h"
#include "core/ViewElement.h"
#include "data/ApprovalProcess.h"
#include "data/DBCollection.h"
#include "grid/CellsetOp.h"
#include "support/CaughtWorkbooks.h"
#include "support/XlsxRead.h"

#include "crm/KindRegistryFixture.h"
#include "support/FixtureWrites.h"

// What the walk may find of 北京总店 because the book shows it to every
// place on purpose: a list by the module that holds it (the first caption of
// its path) and its own caption (a step of the path), both exactly; what is
// opened from it is covered with it.
struct TWholeCompany {
    const char* module;
    const char* caption;
    const char* reason;
};
inline const TWholeCompany kWholeCompany[] = {
    {"代垫还款单", "客户融资垫款看板", "the advance kanban asks every customer the company advanced for, wherever the host was sold"},
    {"主机经营图表", "2024年 主机交车单台分析", "the yearly profit analysis lists every host delivered in the year, whatever the user's sale places"},
};

// Lists the walk may find empty: what the walk's book never holds by its
// purpose. A list by its module and its exact caption (a step of its path:
// what is opened from it is covered with it); no caption: every list of the
// module; no module: the list in every module.
struct TEmptyOnPurpose {
    const char* module;
    const char* caption;
    const char* reason;
};
// The documents of a kind without a sale-place column are every place's
// alike: the walk stores none of them.
#define TAV_WALK_KIND_OF_NO_PLACE(module) {module, nullptr, "a kind without a sale-place column: nothing of a place to hide"}
inline const TEmptyOnPurpose kEmptyOnPurpose[] = {
    TAV_WALK_KIND_OF_NO_PLACE("预付主机款单"),
    TAV_WALK_KIND_OF_NO_PLACE("主机付款单"),
    TAV_WALK_KIND_OF_NO_PLACE("主机进项发票"),
    TAV_WALK_KIND_OF_NO_PLACE("运费进项发票"),
    TAV_WALK_KIND_OF_NO_PLACE("主机结算合同"),
    TAV_WALK_KIND_OF_NO_PLACE("主机结算调价单"),
    TAV_WALK_KIND_OF_NO_PLACE("主机资金凭证"),
    TAV_WALK_KIND_OF_NO_PLACE("一般资金凭证"),
    TAV_WALK_KIND_OF_NO_PLACE("主机融资进度"),
    {nullptr, "bar link <", "the period before a period list's: the book's documents are of one day"},
    {nullptr, "bar link >", "the period after a period list's: the book's documents are of one day"},
    {"主机应收应付", "本公司主机应付账款明细表", "the payables are the provider side's, which has no sale place: the walk stores none"},
    {"主机应收应付", "本公司主机应付账款计划表", "the payables are the provider side's, which has no sale place: the walk stores none"},
    {"价格科目", nullptr, "a group of registers, which are no place's: the walk's users hold no register right"},
    {"资金科目", nullptr, "a group of registers, which are no place's: the walk's users hold no register right"},
    {"组织机构", nullptr, "a group of registers, which are no place's: the walk's users hold no register right"},
    {"待批复的申请明细", "待批复的申请明细", "the approval centre lists the user's own turns and requests: the walk's users have none"},
    {"待批复的申请明细", "已批复的申请明细", "the approval centre lists the user's own turns and requests: the walk's users have none"},
    {"待批复的申请明细", "我发起的申请明细", "the approval centre lists the user's own turns and requests: the walk's users have none"},
    {"待批复的申请明细", "待录入进项发票主机明细", "hosts whose provider invoice is missing: the walk stores no provider-side document"},
    {"待批复的申请明细", "待录入进项运费发票明细", "hosts whose freight invoice is missing: the walk stores no provider-side document"},
    {"待批复的申请明细", "待录入调拨单主机明细", "a host delivered away from where it stands: the walk's hosts stand at their documents' place"},
    {"待批复的申请明细", "待检查多收款主机明细", "the to-check lists find faults of the book: the walk's book holds none"},
    {"待批复的申请明细", "待检查网点客户一致性", "the to-check lists find faults of the book: the walk's book holds none"},
    {"待批复的申请明细", "待检查融资金额主机明细", "the to-check lists find faults of the book: the walk's book holds none"},
    {"主机收款单", "上月主机收款单", "the month before the book's day: the book's documents are of one day"},
    {"主机费用清单", "上月主机费用清单", "the month before the book's day: the book's documents are of one day"},
    {"主机融资合同", "link cell 8,0", "a host's advance account: the walk's advance is a mortgage-back row alone, without the deductions behind it"},
};
#undef TAV_WALK_KIND_OF_NO_PLACE

class SalePlaceWalkFixture : public KindRegistryFixture {
protected:
    QUuid& beijing = salePlace;
    QUuid& shanghai = salePlace2;
    QUuid foreignCust;
    QTemporaryDir dir;
    int exports = 0;
    QSet<QString> walked;
    // The nodes of the walk under way.
    QList<Ref<IInterface>> held;
    bool exporting = false;
    QStringList numbers;  // of 北京总店's documents
    // The limited user's walk exports every table.

    void SetUp() override
    {
        KindRegistryFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(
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
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("both"), rights, {beijing, shanghai}), S_OK);
        // The book's own documents are dated, as a save dates them.
        for (const TVourcherTable& kind : Kinds()) {
            if (!Columns(kind).contains(QStringLiteral("VrDate")))
                continue;
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update %1 set VrDate=%2 where VrDate is null")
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
            if (amount.match(column).hasMatch() && column != QLatin1String("MoneySource"))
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

    // A place the walk goes on to from another: what is there, the caption
    // of the step, and whether a point or figure of 0 leads there (its list
    // may well be empty).
    struct TNext {
        Ref<IInterface> node;
        QString caption;
        bool behindZero = false;
    };
    // What one place of the walk showed: the path of captions to it (each
    // step one caption) and its texts.
    struct TShown {
        QStringList steps;
        QString text;
        QString word;  // what a quick search looked for: its caption repeats it
        int rows = -1;  // -1: no list
        QStringList bare;  // points and figures that do not add up to the list they open
        // The figures a clerk of every place must see as the administrator
        // does: chart points and the numbers of a report page, by their label.
        QMap<QString, double> figures;
        bool behindZero = false;

        QString Path() const { return steps.join(QStringLiteral(" > ")); }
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

    // A cell's number (money or a count), if it holds one.
    static std::optional<double> NumberOf(const QVariant& value)
    {
        if (value.userType() == qMetaTypeId<Currency>())
            return value.value<Currency>().ToDouble();
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double: return value.toDouble();
        default: return std::nullopt;
        }
    }

    static bool IsChart(const Ref<IInterface>& element)
    {
        auto view = query<IViewElement>(element);
        return view && (view->GetViewKind() == ViewKindChart || view->GetViewKind() == ViewKindPie);
    }

    // What the rows of a list add up to that `value` may be: their number,
    // and the total of each numeric column. Empty when there is nothing to
    // add up (no list, or a chart, whose own points are summed when it is
    // walked).
    static QList<double> AddsUpTo(const Ref<IInterface>& list)
    {
        QList<double> sums;
        if (!list || IsChart(list))
            return sums;
        const int rows = RowsOf(list);
        if (rows < 0)
            return sums;
        sums << rows;
        auto cells = query<ICellSet>(list);
        auto columns = cells ? cells->GetColumns() : nullptr;
        if (columns)
            columns->EnsureLoaded();
        for (int column = 0, n = columns ? columns->GetVisibleCount() : 0; column < n; ++column) {
            double total = 0;
            bool numeric = false;
            for (int row = 0; row < rows; ++row)
                if (const auto number = NumberOf(cells->GetCellValue(column, row))) {
                    total += *number;
                    numeric = true;
                }
            if (numeric)
                sums << total;
        }
        return sums;
    }

    // Whether `value` is what the list it opens adds up to; the text that
    // says it does not, else empty.
    static QString Unequal(const QString& what, double value, const Ref<IInterface>& list)
    {
        const QList<double> sums = AddsUpTo(list);
        if (sums.isEmpty() || std::any_of(sums.begin(), sums.end(), [&](double sum) { return std::abs(sum - value) < 0.00005; }))
            return QString();
        QStringList texts;
        for (double sum : sums.mid(1))
            texts << QString::number(sum, 'f', 4);
        return QStringLiteral("%1 is %2, its list holds %3 rows adding up to %4")
            .arg(what)
            .arg(value, 0, 'f', 4)
            .arg(sums.first())
            .arg(texts.isEmpty() ? QStringLiteral("nothing") : texts.join(QStringLiteral(" / ")));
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

    // Its cells: their texts, the figures of a report page, and the link
    // cells to follow (a numeric one must add up to the list it opens).
    void WalkCells(const Ref<IInterface>& node, TShown& here, QList<TNext>& next)
    {
        auto cells = query<ICellSet>(node);
        if (!cells)
            return;
        if (auto table = dynamic_cast<TCellsetOP*>(query<ITextAble>(node).get())) {
            here.text += CellsetText(cells, QLatin1Char(','));
            if (exporting)
                here.text += Exported(*table);
        }
        auto columns = cells->GetColumns();
        if (columns)
            columns->EnsureLoaded();
        auto rows = cells->GetRows();
        auto view = query<IViewElement>(node);
        const bool report = view && view->GetViewKind() == ViewKindGridView;
        const int visible = columns ? columns->GetVisibleCount() : 0;
        for (int row = 0, n = rows ? rows->Count() : 0; row < n; ++row)
            for (int column = 0; column < visible; ++column) {
                const quint32 flags = cells->GetCellFlags(column, row);
                const auto number = (flags & CellBit::Percent) ? std::nullopt : NumberOf(cells->GetCellValue(column, row));
                const QString label = QStringLiteral("%1/%2").arg(cells->GetCellValue(0, row).toString()).arg(column);
                if (report && number)
                    here.figures[QStringLiteral("cell ") + label] += *number;
                if (!(flags & CellBit::TextLink))
                    continue;
                const Ref<IInterface> target = VariantToInterface(cells->GetCellDisplay(column, row));
                if (number)
                    if (const QString unequal = Unequal(QStringLiteral("cell ") + label, *number, target); !unequal.isEmpty())
                        here.bare << unequal;
                next << TNext{target, QStringLiteral("link cell %1,%2").arg(column).arg(row), number && *number == 0};
            }
    }

    // Its items: their captions, each chart point (which must add up to the
    // list it opens) and the lists behind them.
    void WalkItems(const Ref<IInterface>& node, TShown& here, QList<TNext>& next)
    {
        auto collection = query<ICollection>(node);
        if (!collection)
            return;
        auto items = collection->GetItems();
        here.rows = items ? items->Count() : 0;
        for (int i = 0; i < here.rows; ++i) {
            const Ref<IInterface> item = items->Get(i);
            here.text += QLatin1Char('\n') + CaptionOf(item);
            if (auto point = query<TSimpleChartListItem>(item)) {
                const QString caption = QStringLiteral("slice ") + point->GetLabel();
                here.text += QStringLiteral("\n%1 %2 %3").arg(point->GetLabel(), point->GetHint()).arg(point->GetValue());
                here.figures[caption] += point->GetValue();
                if (auto shortcut = query<IShortCutElement>(item)) {
                    const Ref<IInterface> detail = shortcut->GetTarget();
                    if (const QString unequal = Unequal(caption, point->GetValue(), detail); !unequal.isEmpty())
                        here.bare << unequal;
                    next << TNext{detail, caption, point->GetValue() == 0};
                }
            }
            if (auto bar = query<IMutiChartListItem>(item))
                for (int series = 0; series < bar->GetSeriesCount(); ++series) {
                    const double value = bar->GetValue(series);
                    const QString caption = QStringLiteral("bar %1/%2").arg(bar->GetLabel(), bar->GetSeriesTitle(series));
                    here.text += QStringLiteral("\n%1 %2 %3").arg(bar->GetLabel(), bar->GetSeriesHint(series)).arg(value);
                    here.figures[caption] += value;
                    const Ref<IInterface> detail = bar->GetDetailCollection(series);
                    if (const QString unequal = Unequal(caption, value, detail); !unequal.isEmpty())
                        here.bare << unequal;
                    next << TNext{detail, caption, value == 0};
                }
            if (query<ICollection>(item))
                next << TNext{item, CaptionOf(item)};
        }
    }

    // Everything under a node: its rows and their texts, its exports, its
    // chart points and the lists behind them, its link cells and its children.
    void Walk(const Ref<IInterface>& node, const QStringList& steps, int depth, QSet<const IInterface*>& seen, QList<TShown>& shown,
              const QString& word = QString(), bool behindZero = false)
    {
        if (!node || depth > 4 || seen.contains(node.get()))
            return;
        seen.insert(node.get());
        // Held while the walk lasts: a node let go of could leave its
        // address to a new one, which the walk would then take as seen.
        held << node;
        // A list or chart reached again by another link is the same one.
        const IInterface& object = *node;
        const QString same = QString::fromLatin1(typeid(object).name()) + QLatin1Char('/') + CaptionOf(node) + word;
        if (!CaptionOf(node).isEmpty() && walked.contains(same))
            return;
        walked.insert(same);
        if (auto sync = query<ISynchronizationAble>(node))
            sync->Synchronize(0, nullptr);
        TShown here{steps, QString(), word, -1, {}, {}, behindZero};
        QList<TNext> next;
        // An element that is no table shows its own text (a card, a folder).
        if (auto card = query<ITextAble>(node); card && !query<ICellSet>(node)) {
            QString text;
            if (card->GetText(nullptr, text) == S_OK)
                here.text += text;
        }
        WalkCells(node, here, next);
        WalkItems(node, here, next);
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
                    next << TNext{shortcut->GetTarget(), QStringLiteral("bar link ") + shortcut->GetCaption()};
        }
        shown << here;
        for (const TNext& step : next)
            Walk(step.node, steps + QStringList{step.caption}, depth + 1, seen, shown, word, step.behindZero);
    }

    // The whole walk of the logged-in user: every manager and what is under
    // it, and every quick-search mode for each of 北京总店's words.
    QList<TShown> WalkAll()
    {
        QList<TShown> shown;
        QSet<const IInterface*> seen;
        walked.clear();
        held.clear();
        auto modules = book->GetSyntaxList();
        for (int i = 0, n = modules ? modules->Count() : 0; i < n; ++i)
            Walk(modules->Get(i), {CaptionOf(modules->Get(i))}, 0, seen, shown);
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
            // A mode the user may not search in is not his to search: the
            // search runs by host number instead, which has its own turn.
            if (book->SearchModeOfUser() != mode)
                continue;
            Walk(book->Search(word, nullptr), {QStringLiteral("quick search %1 (%2)").arg(book->GetSearchCaption(), word)}, 0, seen,
                 shown, word);
        }
        book->SetSearchMode(TTavAccountBookElement::SearchCustomers);
        held.clear();
        return shown;
    }
    // Whether the path leads to the list of `module` captioned `caption` or
    // to what is opened from it (the module itself is the list only when it is
    // the whole path).
    static bool UnderList(const QStringList& steps, const char* module, const char* caption)
    {
        if (module && steps.value(0) != QString::fromUtf8(module))
            return false;
        if (!caption)
            return true;
        const QString list = QString::fromUtf8(caption);
        return steps.size() == 1 ? steps[0] == list : steps.mid(1).contains(list);
    }
    static const TWholeCompany* WholeCompany(const QStringList& steps)
    {
        for (const TWholeCompany& entry : kWholeCompany)
            if (UnderList(steps, entry.module, entry.caption))
                return &entry;
        return nullptr;
    }
    static const TEmptyOnPurpose* EmptyOnPurpose(const QStringList& steps)
    {
        for (const TEmptyOnPurpose& entry : kEmptyOnPurpose)
            if (UnderList(steps, entry.module, entry.caption))
                return &entry;
        return nullptr;
    }
    // The points and figures that do not add up to the list they open.
    static void ExpectEveryFigureAddsUp(const QList<TShown>& walk, const char* who)
    {
        for (const TShown& s : walk)
            for (const QString& bare : s.bare)
                ADD_FAILURE() << who << ": " << U(s.Path()) << ": " << U(bare);
    }

    // Stores one document of every kind with a sale-place column at 北京总店
    // (a request of each kind also in its flow and approved) and the records
    // they keep, walks the book as the administrator (who must meet each of
    // them), as the clerk of both places (who must meet a row in every list
    // and every point and report figure as the administrator) and as the
    // clerk (who must meet none outside the whole-company lists). `everyList`:
    // every list of the program is registered, so each entry of the
    // allow-lists must be reached.
    void WalkAsAdministratorAndClerk(bool everyList)
    {
        QList<std::pair<TVourcherTable, QString>> kinds;  // a kind and its document's number
        for (const TVourcherTable& kind : Kinds()) {
            if (kind.SalePlaceColumns.isEmpty())
                continue;
            kinds << std::pair{kind, StoreForeign(kind)};
            // A request also in its approval flow, and one approved.
            if (kind.ViewName.startsWith(QLatin1String("Req_"))) {
                for (const QUuid& step : {QUuid(), FlowStepStatus::Approved}) {
                    StoreForeign(kind);
                    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into CFlow(VIID,StepIID) select IID,%1 from %2 where SN=%3")
                                                         .arg(step.isNull() ? QStringLiteral("NULL") : conn->GuidToSql(step), kind.ViewName,
                                                              conn->QuotedStr(numbers.last()))),
                              S_OK)
                        << U(conn->GetLastError());
                }
            }
        }
        ASSERT_FALSE(kinds.isEmpty());
        ASSERT_NO_FATAL_FAILURE(StoreRecords());
        // Each host stands at 北京总店 with its numbers on it.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CHostObject set HostGuaranteSn='BJ-G'||Host_serial_number, "
                                                        "Engine_serial_number='BJ-E'||Host_serial_number")),
                  S_OK)
            << U(conn->GetLastError());

        // The administrator meets every kind's document on the walk (logged in
        // again: the module tree is built at login from what is registered).
        ASSERT_NO_FATAL_FAILURE(LogInOnTheDay(QStringLiteral("Administrator"), QStringLiteral("secret")));
        const QList<TShown> all = WalkAll();
        QString everything;
        for (const TShown& s : all) {
            everything += s.text;
            if (!s.word.isEmpty() && s.steps.size() == 1) {
                EXPECT_GT(s.rows, 0) << U(s.Path()) << ": the administrator's search finds 北京总店's";
            }
        }
        for (const auto& [kind, sn] : kinds)
            EXPECT_TRUE(everything.contains(QRegularExpression(sn + QStringLiteral("(?!\\d)"))))
                << Named(kind) << ": the administrator's walk never shows " << U(sn);
        ExpectEveryFigureAddsUp(all, "the administrator");
        // Each entry of the allow-lists names something the walk reaches: one
        // it never reaches has outlived its list.
        for (const TWholeCompany& entry : kWholeCompany) {
            if (!everyList)
                break;
            EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const TShown& s) { return WholeCompany(s.steps) == &entry; }))
                << "the whole-company entry " << entry.module << " > " << entry.caption << " is reached by no list of the administrator's walk";
        }

        // The clerk of both places: every figure as the administrator's.
        ASSERT_NO_FATAL_FAILURE(LogInOnTheDay(QStringLiteral("both"), QStringLiteral("pw")));
        const QList<TShown> both = WalkAll();
        ExpectEveryFigureAddsUp(both, "the clerk of both places");
        // What he meets is what the clerk meets, with 北京总店's rows too: a
        // list empty for him would prove nothing of the clerk's.
        for (const TShown& s : both)
            if (s.rows == 0 && !s.behindZero && !EmptyOnPurpose(s.steps))
                ADD_FAILURE() << U(s.Path()) << ": the walk's book holds no row of the list, so the walk proves nothing of it";
        QMap<QString, const TShown*> administrators;
        for (const TShown& s : all)
            administrators.insert(s.Path(), &s);
        int compared = 0;
        for (const TShown& s : both) {
            const TShown* his = administrators.value(s.Path());
            if (!his)
                continue;
            for (auto it = his->figures.begin(); it != his->figures.end(); ++it) {
                ++compared;
                EXPECT_TRUE(s.figures.contains(it.key()) && std::abs(s.figures.value(it.key()) - it.value()) < 0.00005)
                    << U(s.Path()) << ": " << U(it.key()) << " is " << it.value() << " for the administrator, "
                    << (s.figures.contains(it.key()) ? QString::number(s.figures.value(it.key())).toStdString() : std::string("none"))
                    << " for the clerk of both places";
            }
        }
        EXPECT_GT(compared, 0) << "the clerk of both places met the administrator's figures";
        for (const TEmptyOnPurpose& entry : kEmptyOnPurpose) {
            if (!everyList)
                break;
            EXPECT_TRUE(std::any_of(both.begin(), both.end(), [&](const TShown& s) { return s.rows == 0 && EmptyOnPurpose(s.steps) == &entry; }))
                << "the empty list " << (entry.module ? entry.module : "…") << " > " << (entry.caption ? entry.caption : "…")
                << " is not met empty by the walk";
        }

        ASSERT_NO_FATAL_FAILURE(LogInOnTheDay(QStringLiteral("shanghai"), QStringLiteral("pw")));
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
            if (const TWholeCompany* entry = WholeCompany(s.steps)) {
                ++kept[entry];
                continue;
            }
            ADD_FAILURE() << U(s.Path()) << " shows 北京总店's " << U(found.join(QStringLiteral(", "))) << ":\n" << U(s.text.left(2000));
        }
        for (auto it = kept.begin(); it != kept.end(); ++it)
            std::cout << "whole company: " << it.key()->module << " > " << it.key()->caption << " (" << it.value() << ")\n";
        const auto bars = std::count_if(mine.begin(), mine.end(), [](const TShown& s) {
            const QString step = s.steps.last();
            return (step.startsWith(QLatin1String("bar ")) && !step.startsWith(QLatin1String("bar link "))) || step.startsWith(QLatin1String("slice "));
        });
        std::cout << "the clerk's walk: " << mine.size() << " lists and charts, " << bars << " lists behind chart points, " << compared
                  << " figures of the clerk of both places compared\n";
    }

    // Logs the user in, the book's business date the day of its documents
    // (the period lists count from it).
    void LogInOnTheDay(const QString& user, const QString& password)
    {
        ASSERT_TRUE(LogIn(user, password));
        dated->SetOpNow(today);
    }

    // What the receivable lists, the to-do lists and the kanbans of a place
    // read: 北京总店's customer agreement sold on a mortgage (without its
    // mortgage agreement yet) with one part due on the book's day (an open
    // credit sale), the mortgaged host's bank deductions
    // under way and advance to the bank; and the line of its charge
    // agreement the charge lists show.
    void StoreRecords()
    {
        const QString bj = conn->GuidToSql(beijing);
        const QUuid charge = NewGUID();
        for (const QString& sql :
             {QStringLiteral("insert into R_CustAgreement_PeriodPrice(VAgreementIID,SalePlace_IID,Host_IID,Cust_IID,PayStyleEx,HostPrice,"
                             "PeriodIndex,PeriodPrice,MaturityPrice,MaturityDate) select IID,SalePlace_IID,Host_IID,Cust_IID,1,HostPrice,1,"
                             "HostPrice,HostPrice,VrDate from V_HostCustAgreement where SalePlace_IID=%1")
                  .arg(bj),
              QStringLiteral("update V_HostCustAgreement set PayStyleEx=1,X_CustPrice=HostPrice where SalePlace_IID=%1").arg(bj),
              QStringLiteral("insert into CHostObject_MortgageBack(Host_IID,SalePlace_IID,Cust_IID,Bank_IID,LoanAmount,LoanMonth,"
                             "BackPeriodIndex,LeasingCnt,LeasingTotal) select Host_IID,SalePlace_IID,Cust_IID,Bank_IID,LoanAmount,12,1,1,7131 "
                             "from V_HostMortgageAgreement where SalePlace_IID=%1")
                  .arg(bj),
              QStringLiteral("insert into EHostCharge(IID,ChargeName) values (%1,'上牌费')").arg(conn->GuidToSql(charge)),
              QStringLiteral("update V_HostChargeAgreement set ChargeXml='<HostChargeSet><HostChargeRow IID=\"%1\" HostChargeIID=\"%2\" "
                             "Amount=\"7131\"/></HostChargeSet>',ChargeAmount=7131,ChargeLineCnt=1 where SalePlace_IID=%3")
                  .arg(GUIDToString(NewGUID()), GUIDToString(charge), bj)})
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(sql), S_OK) << U(conn->GetLastError());
    }
};
