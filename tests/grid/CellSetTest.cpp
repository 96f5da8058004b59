// Lists, folders and row sets as tables: column mapping, totals texts,
// automatic widths, sorting, filtering, sums and the per-user column layouts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCollator>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>

#include "CellSetTestSupport.h"
#include "core/CellSetFactory.h"
#include "core/CollectionOp.h"
#include "core/FormatRoutines.h"
#include "core/TickCount.h"
#include "core/InterfaceList.h"
#include "core/Option.h"
#include "core/RowCollectionOp.h"
#include "grid/CellView.h"
#include "grid/CellsetRoutines.h"
#include "grid/ColumnsAbleOp.h"
#include "grid/DesignAbleCellsetOp.h"
#include "grid/FmDesignColumns.h"
#include "grid/FolderOp.h"
#include "grid/RowsetOp.h"
#include "grid/SelectedRange.h"
#include "support/RecordingProgress.h"

namespace {

// Tables are reached by querying objects for ICellSet; its column layout maps visible positions to
// source columns, and its ICellsetFunc measures, sorts, filters and sums. Sorting reorders the
// items of the list itself, so tests read the order back either as texts through ColumnTexts or as
// object identities. Layouts are written to the program's options under a key, and a second table
// with the same key must read them back. The later tests put the same interface over folders, row
// collections and ranges of selected rows, using small classes that pass queries on to operation
// objects they own.
QStringList ColumnTexts(const Ref<ICellSet>& cells, int column)
{
    QStringList out;
    for (int r = 0; r < cells->GetRows()->Count(); ++r)
        out << VariantToText(cells->GetCellValue(column, r));
    return out;
}

class CellSetTest : public CellSetFixture {};

TEST_F(CellSetTest, ListAnswersAsATableThroughItsVisibleColumns)
{
    auto list = MakeList(SampleRows());
    auto cells = query<ICellSet>(list);
    ASSERT_TRUE(cells);
    auto columns = cells->GetColumns();
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->GetVisibleCount(), 4);  // the note starts hidden
    EXPECT_EQ(cells->GetCaption(), QStringLiteral("测试列表"));
    // Cells, flags and captions are addressed by visible position, so hiding a column shifts all
    // three for the columns behind it.
    columns->SetVisible(1, false);  // hide the amount: position 1 is now the count
    EXPECT_EQ(cells->GetCellValue(1, 0).toInt(), 3);
    EXPECT_EQ(cells->GetCellFlags(1, 0), CellBit::Number);
    EXPECT_EQ(columns->GetVisibleCaption(1), QStringLiteral("数量"));
    // A position past the visible columns answers source column 0 instead of failing.
    EXPECT_EQ(columns->GetSourceIndex(7), 0);
    EXPECT_TRUE(cells->IsSumAble());
    EXPECT_TRUE(query<IColumnsAble>(list));
    EXPECT_TRUE(query<ICopyToClipboardAAble>(list));

    QString text;
    // Rows count from 0 and both ends are included, so 0 to 2 is shown as items 1-3.
    cells->GetSumText(0, 2, text);
    EXPECT_EQ(text, QStringLiteral("1-3项 合计(金额大写):壹佰零伍元伍角  合计(金额小写):105.5元  "));
    EXPECT_EQ(cells->GetSumTextAll(), QStringLiteral("合计(金额大写):壹佰零伍元伍角  合计(金额小写):105.5元  "));
    // A print-total column sums its texts as money; texts that are no number count 0.
    columns->SetPrintSumColumn(2);
    cells->GetSumText(0, 1, text);
    EXPECT_EQ(text, QStringLiteral("1-2项 数量(金额大写):肆元整  数量(金额小写):4元  "));
    columns->SetPrintSumColumn(0);
    // The names are not numbers, so this total is 0 and no error.
    cells->GetSumText(0, 2, text);
    EXPECT_TRUE(text.contains(QStringLiteral("名称(金额小写):0元"))) << text.toStdString();

    auto empty = MakeList({});
    // Without rows there is nothing to sum, even though the money column is there.
    EXPECT_FALSE(query<ICellSet>(empty)->IsSumAble());
}

TEST_F(CellSetTest, AutomaticWidthSamplesRowsAndPadsByTheirSpread)
{
    struct Case {
        const char* what;
        QString caption;
        QStringList samples;
        quint32 flags;
        QString expected;
    };
    const QString ten = QStringLiteral("abcdefghij");
    // With no rows the text is seven A's, or the caption when that is longer. Samples of equal
    // length get three spare A's, unless the flags forbid them; lengths 4, 12, 8 and 6 are spread
    // out, and there the longest stands without padding.
    const QList<Case> cases = {
        {"empty table, short caption", QStringLiteral("名称"), {}, CellBit::Text, QStringLiteral("AAAAAAA")},
        {"empty table, long caption", QStringLiteral("很长很长的列标题名"), {}, CellBit::Text, QStringLiteral("很长很长的列标题名")},
        {"31 equal samples", QStringLiteral("x"), QStringList(40, ten), CellBit::Text, ten + "AAA"},
        {"one sample", QStringLiteral("abcdef"), {QStringLiteral("12345")}, CellBit::Text, QStringLiteral("abcdefAAA")},
        {"no spare characters", QStringLiteral("x"), {ten, ten}, CellBit::Text | CellBit::NoSpareWidth, ten},
        {"spread out", QStringLiteral("x"), {"abcd", "abcdefghijkl", "abcdefgh", "abcdef"}, CellBit::Text, "abcdefghijkl"},
    };
    for (const Case& c : cases) {
        TAutoWidthInput input;
        input.caption = c.caption;
        input.rowCount = c.samples.size();
        const QStringList samples = c.samples;
        const quint32 flags = c.flags;
        // Indexes the samples directly, so the function under test must not ask for a row at or
        // past rowCount; in the empty cases it must not ask at all.
        input.value = [samples](int, int r) { return QVariant(samples[r]); };
        input.flags = [flags](int, int) { return flags; };
        EXPECT_EQ(AutoWidthText(input), c.expected) << c.what;
    }
    auto list = MakeList(SampleRows());
    auto func = query<ICellSet>(list)->GetCellsetFunc();
    const QFontMetrics metrics(QApplication::font());
    // The same rule as in the table above, seen through a real list: the short caption and names
    // fall under the minimum of seven A's.
    EXPECT_EQ(func->GetAutoWidth(metrics, 0), metrics.horizontalAdvance(QStringLiteral("AAAAAAA")));
    EXPECT_GE(func->GetAutoWidthMultiLine(metrics, 0), metrics.horizontalAdvance(QStringLiteral("AAAAAAAA")));
}

// The width is the widest of the sample text, the caption and every sampled
// value as drawn (plus a character), whatever repeats; each sampled cell is
// read once.
TEST_F(CellSetTest, AutomaticWidthTakesTheWidestSampledValueReadingEachCellOnce)
{
    struct Case {
        const char* what;
        QString caption;
        QList<QVariant> values;
        quint32 flags;
    };
    const QString chinese = QStringLiteral("北京市朝阳区建国路八十八号现代城工程机械销售服务有限公司");
    QList<QVariant> repeated;
    // Forty rows of two texts: a width may be remembered per text, but the read counts below still
    // have to hold for every row.
    for (int i = 0; i < 40; ++i)
        repeated << QVariant(i % 3 == 0 ? QStringLiteral("三一重工") : QStringLiteral("SY215C"));
    const QList<Case> cases = {
        {"long Chinese text among short ones", QStringLiteral("客户"), {"甲", chinese, "乙", chinese, "WWWW"}, CellBit::Text},
        {"amounts", QStringLiteral("金额"), {MoneyValue("100000"), MoneyValue("-5.5"), MoneyValue("100000"), MoneyValue("0")},
         CellBit::Money},
        {"large numbers", QStringLiteral("数"), {QVariant(12), QVariant(3.5), QVariant(12)}, CellBit::Number | CellBit::LargeNumber},
        {"empty cells", QStringLiteral("很长很长的列标题名称"), {QVariant(), QString(), QVariant()}, CellBit::Text},
        {"repeated values past the sampled rows", QStringLiteral("型号"), repeated, CellBit::Text},
        {"caption wider than every value", QStringLiteral("  非常非常长的一个列标题  "), {"a", "b"}, CellBit::Text},
    };
    const QFontMetrics metrics(QApplication::font());
    for (const Case& c : cases) {
        TAutoWidthInput input;
        input.caption = c.caption;
        input.rowCount = c.values.size();
        const QList<QVariant> values = c.values;
        const quint32 flags = c.flags;
        // One counter per row. The lambda holds it by reference, which is fine because both live
        // until the end of this loop step.
        QList<int> reads(values.size(), 0);
        input.value = [&values, &reads](int, int r) {
            ++reads[r];
            return values[r];
        };
        input.flags = [flags](int, int) { return flags; };
        const QString sampleText = AutoWidthText(input);
        // AutoWidthText has read cells as well; clearing the counters leaves just the reads made
        // by AutoWidth.
        reads.fill(0);
        const int width = AutoWidth(metrics, input);
        // Every value as drawn, measured one by one.
        int widest = std::max(metrics.horizontalAdvance(sampleText), metrics.horizontalAdvance(c.caption.trimmed()));
        // Rows past kAutoWidthRows may not influence the width, so the expected value leaves them
        // out too.
        for (int r = 0; r < std::min<int>(values.size(), kAutoWidthRows); ++r) {
            QString text;
            // Large numbers are measured as whole numbers of at least 1000000: 12 and 3.5 both
            // count as 1000000, which keeps room for seven digits. The program formats them when
            // there is one, otherwise FormatCellText does.
            if ((flags & CellBit::LargeNumber) && GetProgram())
                GetProgram()->FormatValue(flags, QVariant(qint64(std::max(1000000.0, std::trunc(VariantToDouble(values[r]))))),
                                          text);
            else if (flags & CellBit::LargeNumber)
                text = FormatCellText(flags, QVariant(qint64(std::max(1000000.0, std::trunc(VariantToDouble(values[r]))))));
            else
                text = FormatCellText(flags, values[r]);
            // The added character applies to cell values alone; the sample text and the trimmed
            // caption go in without it.
            widest = std::max(widest, metrics.horizontalAdvance(text) + metrics.averageCharWidth());
        }
        EXPECT_EQ(width, widest) << c.what;
        // Exactly one read for a sampled row and none for the rest; a second pass over the cells
        // would show up as 2.
        for (int r = 0; r < values.size(); ++r)
            EXPECT_EQ(reads[r], r < kAutoWidthRows ? 1 : 0) << c.what << " row " << r;
    }
}

TEST_F(CellSetTest, SortOrdersByEveryKeyWithEmptyValuesFirstAscending)
{
    QList<Ref<TTestListRow>> rows;
    const QList<QPair<QString, int>> data = {{"b", 2}, {"a", 2}, {"", 1}, {"c", 1}, {"a", 1}};
    for (const auto& d : data)
        rows << std::make_shared<TTestListRow>(d.first, MoneyValue("1"), d.second);
    auto list = MakeList(rows);
    auto cells = query<ICellSet>(list);
    auto func = cells->GetCellsetFunc();
    // Count first, then name: the rows with 1 give empty, a, c, and the rows with 2 give a, b.
    EXPECT_EQ(func->Sort({2, 0}, false, nullptr), 0);
    EXPECT_EQ(ColumnTexts(cells, 0), (QStringList{"", "a", "c", "a", "b"}));
    // The flag true sorts descending, which turns the empty name from first to last.
    EXPECT_EQ(func->Sort({0}, true, nullptr), 0);
    EXPECT_EQ(ColumnTexts(cells, 0).last(), QString());
    EXPECT_EQ(ColumnTexts(cells, 0).first(), QStringLiteral("c"));

    // Header clicks: A, A again, A a third time; then B in front of A.
    auto layout = cells->GetColumns();
    // Clicking the column that already leads switches between 1, ascending, and 2, descending.
    layout->SetSortColumnAt(0);
    EXPECT_EQ(layout->GetSortOrder(), 1);
    layout->SetSortColumnAt(0);
    EXPECT_EQ(layout->GetSortOrder(), 2);
    layout->SetSortColumnAt(0);
    EXPECT_EQ(layout->GetSortOrder(), 1);
    // A different column goes to the front and starts ascending again, while the former first key
    // moves behind it to settle ties.
    layout->SetSortColumnAt(2);
    EXPECT_EQ(layout->GetSortColumns(), (TIntegerArray{2, 0}));
    EXPECT_EQ(layout->GetSortOrder(), 1);
    EXPECT_EQ(layout->GetSortColumnPosition(), 2);
    // Sorts by the keys and direction the clicks have left in the layout.
    EXPECT_EQ(func->SortBySortColumn(nullptr), 0);
    EXPECT_EQ(ColumnTexts(cells, 2), (QStringList{"1", "1", "1", "2", "2"}));
}

TEST_F(CellSetTest, HeaderClicksKeepEachColumnOnceAndSortAsIfEveryClickCounted)
{
    // Many ties in every column; texts that differ in case only, numeric
    // texts and empty texts among the names.
    const QStringList names = {"b", "A", "a", "10", "9", "", "c", "B"};
    const char* const amounts[] = {"1", "2.5", "-3", "2.5"};
    QList<Ref<TTestListRow>> rows;
    // The columns repeat after 8, 4, 3, 5 and 2 rows, so the whole row repeats after 120. Every
    // combination thus occurs five times in 600 rows, and those five can be told apart by their
    // original order alone.
    for (int i = 0; i < 600; ++i)
        rows << std::make_shared<TTestListRow>(names[i % names.size()], MoneyValue(amounts[i % 4]), i % 3,
                                               QDateTime(QDate(2024, 1, 1 + i % 5), QTime(i % 2, 0)));
    auto list = MakeList(rows);
    auto cells = query<ICellSet>(list);
    auto layout = cells->GetColumns();
    // Thirty clicks on the four columns, some twice in a row.
    const int clicks[] = {0, 2, 2, 1, 3, 0, 1, 1, 2, 3, 3, 0, 2, 1, 0, 3, 3, 2, 1, 0, 0, 2, 3, 1, 2, 0, 3, 1, 1, 2};
    QList<int> everyClick;  // each new first column in front, older places kept
    for (const int position : clicks) {
        const int source = layout->GetSourceIndex(position);
        // A repeated click on the leading column changes the direction, not the list of keys, so
        // it is not recorded again.
        if (everyClick.isEmpty() || everyClick.first() != source)
            everyClick.prepend(source);
        layout->SetSortColumnAt(position);
    }
    const TIntegerArray keys = layout->GetSortColumns();
    // Reading the clicks from the end gives 2, 1, 3 and then 0 as the last appearances.
    EXPECT_EQ(keys, (TIntegerArray{2, 1, 3, 0}));  // each column once, the last clicked first
    // The last click brought column 2 to the front anew, so the direction is ascending whatever
    // the earlier double clicks did.
    EXPECT_EQ(layout->GetSortOrder(), 1);
    ASSERT_EQ(cells->GetCellsetFunc()->SortBySortColumn(nullptr), 0);

    // The order of a stable sort by every click's column in turn.
    QCollator collator;
    // Makes A and a tie, as well as B and b, so that the next key or the old order decides between
    // them.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Written apart from the sort under test, for use as its yardstick. Texts are ranked first:
    // empty, then numeric, then the rest; 9 comes before 10 because numeric texts compare as
    // numbers.
    auto compare = [&collator](const QVariant& a, const QVariant& b) {
        if (a.metaType() == QMetaType::fromType<QString>()) {
            const QString x = a.toString(), y = b.toString();
            double nx = 0, ny = 0;
            const bool numberX = TryTextToFloat(x, nx), numberY = TryTextToFloat(y, ny);
            const int rankX = x.isEmpty() ? 0 : numberX ? 1 : 3, rankY = y.isEmpty() ? 0 : numberY ? 1 : 3;
            if (rankX != rankY)
                return rankX < rankY ? -1 : 1;
            if (rankX == 1)
                return nx < ny ? -1 : ny < nx ? 1 : 0;
            return rankX == 0 ? 0 : collator.compare(x, y) < 0 ? -1 : collator.compare(x, y) > 0 ? 1 : 0;
        }
        return CompareVariants(a, b) == VariantLess ? -1 : CompareVariants(a, b) == VariantGreater ? 1 : 0;
    };
    QList<Ref<TTestListRow>> expected = rows;
    // Walks the clicks from newest to oldest. When a column turns up a second time its values have
    // already tied, so the repeat can't change anything; that is why the layout may keep each
    // column once and still give this order.
    std::stable_sort(expected.begin(), expected.end(), [&](const Ref<TTestListRow>& a, const Ref<TTestListRow>& b) {
        for (const int column : everyClick)
            if (const int c = compare(a->GetValue(column), b->GetValue(column)); c != 0)
                return c < 0;
        return false;
    });
    // Compares the objects and not their texts, so two equal rows in swapped places fail the test.
    for (int i = 0; i < rows.size(); ++i)
        ASSERT_EQ(list->GetItems()->Get(i).get(), static_cast<IInterface*>(expected[i].get())) << i;
}

// A row that counts the cells read from it.
class TCountedRow : public TTestListRow {
public:
    // The counter belongs to the caller and is shared by all rows given it, so it has to outlive
    // them.
    TCountedRow(const QString& name, int amount, int count, int& reads)
        : TTestListRow(name, MoneyValue(QString::number(amount)), count), reads_(reads)
    {
    }
    QVariant GetValue(int index) override
    {
        // Counts reads that come through the virtual call; a call qualified with TTestListRow goes
        // past it.
        ++reads_;
        return TTestListRow::GetValue(index);
    }

private:
    int& reads_;
};

// Every header click once read and collated every key column again: a
// table keeps each column's keys from one sort to the next, until its rows
// change or it is told that their data did.
TEST_F(CellSetTest, SortKeysAreReadOnceUntilTheRowsChange)
{
    // Declared before the rows, so it is destroyed after the local lists that hold them.
    int reads = 0;
    QList<Ref<TTestListRow>> rows;
    for (int i = 0; i < 400; ++i)
        rows << std::make_shared<TCountedRow>(QStringLiteral("客户%1").arg(i % 7), i % 5, i % 3, reads);
    auto list = MakeList(rows);
    auto cells = query<ICellSet>(list);
    auto func = cells->GetCellsetFunc();
    TCellView view;  // hears of every sort; what it is told of changed data forgets the keys
    view.SetCellSet(cells);
    // Tells whether the list stands in ascending order of the keys, without relying on the sort's
    // own result.
    auto sortedBy = [&](const TIntegerArray& keys) {
        auto key = [&](int row, int column) {
            // The qualified call skips the counting override, so this check leaves reads
            // untouched.
            const QVariant v = std::dynamic_pointer_cast<TTestListRow>(list->GetItems()->Get(row))->TTestListRow::GetValue(column);
            // Money is compared by its raw whole number.
            return column == 1 ? QVariant(qlonglong(v.value<Currency>().Raw())) : v;
        };
        // Neighbours are enough: at the first key that differs, a greater value above means
        // disorder, a smaller one settles the pair, and equality passes on to the next key.
        for (int r = 1; r < list->GetItems()->Count(); ++r)
            for (const int column : keys) {
                const auto c = CompareVariants(key(r - 1, column), key(r, column));
                if (c == VariantGreater)
                    return false;
                if (c == VariantLess)
                    break;
            }
        return true;
    };
    struct Case {
        TIntegerArray keys;
        int reads;  // cells read by the sort
    };
    // The order of these cases matters, since each builds on the keys kept by those before it. By
    // the third sort columns 0 and 1 are already known, so 400 reads cover column 2 alone.
    const Case clicks[] = {
        {{0}, 400},        // the first column read
        {{1, 0}, 400},     // only the new one
        {{2, 1, 0}, 400},  // only the new one
        {{0, 1, 2}, 0},    // nothing: every key is kept
        {{1, 2, 0}, 0},
    };
    for (const Case& c : clicks) {
        reads = 0;
        ASSERT_EQ(func->Sort(c.keys, false, nullptr), 0);
        EXPECT_EQ(reads, c.reads) << c.keys.size();
        EXPECT_TRUE(sortedBy(c.keys)) << c.keys.size();
    }

    // A value changed where it stands, and the view told so.
    auto changed = std::dynamic_pointer_cast<TTestListRow>(list->GetItems()->Get(200));
    ASSERT_TRUE(changed);
    // The list can't notice this, as the row object stays the same; without the next call the sort
    // would go by the old name.
    changed->Set(0, QString());
    view.SyncWithCellSet();
    reads = 0;
    ASSERT_EQ(func->Sort({0, 1, 2}, false, nullptr), 0);
    // Being told of changed data forgets all columns and not just the edited one, hence 1200
    // reads.
    EXPECT_EQ(reads, 3 * 400);
    // Its name is now the one empty text, and empty sorts first.
    EXPECT_EQ(list->GetItems()->Get(0).get(), static_cast<IInterface*>(changed.get()));
    EXPECT_TRUE(sortedBy({0, 1, 2}));

    // A row added: the list changed, nobody needs to say so.
    auto added = std::make_shared<TCountedRow>(QString(), -1, 0, reads);
    list->GetItems()->Add(added);
    reads = 0;
    ASSERT_EQ(func->Sort({0, 1, 2}, false, nullptr), 0);
    // A lower bound: at least the first key must be read anew for all 401 rows, and the test
    // leaves open how many further columns are.
    EXPECT_GE(reads, 401);
    EXPECT_EQ(list->GetItems()->Get(0).get(), static_cast<IInterface*>(added.get()));
    EXPECT_TRUE(sortedBy({0, 1, 2}));
    view.SetCellSet(nullptr);
}

TEST_F(CellSetTest, SortOfMixedValuesIsConsistentAndCanBeStopped)
{
    // Texts, numbers, numeric texts, money, dates and empty values in one
    // column: the order must be total, so sorting twice changes nothing.
    QList<Ref<TTestListRow>> rows;
    // The values differ from run to run, so the checks below ask for properties of the order and
    // never for a fixed sequence.
    auto* random = QRandomGenerator::global();
    for (int i = 0; i < 3000; ++i) {
        QVariant v;
        // Seven kinds of value take turns, which gives each 428 or 429 of the 3000 rows.
        switch (i % 7) {
        case 0: v = QString::number(random->bounded(100)); break;
        case 1: v = random->bounded(100); break;
        case 2: v = QStringLiteral("t%1").arg(random->bounded(50)); break;
        case 3: v = QVariant(); break;
        case 4: v = MoneyValue(QString::number(random->bounded(1000) / 10.0)); break;
        case 5: v = QDateTime(QDate(2024, 1, 1 + random->bounded(28)), QTime(0, 0)); break;
        default: v = random->bounded(10) / 3.0; break;
        }
        auto row = std::make_shared<TTestListRow>(QString::number(i), MoneyValue("1"));
        row->Set(2, v);
        rows << row;
    }
    auto list = MakeList(rows);
    auto cells = query<ICellSet>(list);
    ASSERT_EQ(cells->GetCellsetFunc()->Sort({2}, false, nullptr), 0);
    // Plain pointers will do, because rows keeps the objects alive to the end of the test.
    QList<IInterface*> first;
    for (int i = 0; i < 3000; ++i)
        first << list->GetItems()->Get(i).get();
    // A comparison that contradicts itself across types, such as a before b, b before c, c before
    // a, could shuffle the rows in this second pass.
    ASSERT_EQ(cells->GetCellsetFunc()->Sort({2}, false, nullptr), 0);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(list->GetItems()->Get(i).get(), first[i]) << i;
    // Every row is still there once.
    QSet<IInterface*> seen(first.begin(), first.end());
    // A set drops duplicates, so a row lost or doubled by the sort would make it smaller than
    // 3000.
    EXPECT_EQ(seen.size(), 3000);
    // Numbers (and numeric texts) come in numeric order.
    double last = -1e300;
    for (int i = 0; i < 3000; ++i) {
        const QVariant v = cells->GetCellValue(2, i);
        double d = 0;
        // Dates, empty values and texts such as t7 are passed over. For a numeric text the
        // condition itself fills d, which the next line then keeps.
        if (IsNumericVariant(v) || (v.metaType().id() == QMetaType::QString && TryTextToFloat(v.toString(), d))) {
            // Money needs its own conversion, as it is not one of the variant's built-in number
            // types.
            d = IsNumericVariant(v) ? (v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().ToDouble() : v.toDouble()) : d;
            EXPECT_GE(d, last);
            last = d;
        }
    }
    auto progress = std::make_shared<RecordingProgress>();
    // Asks to stop at the first opportunity.
    progress->stopWhen = [] { return true; };
    std::int64_t now = 0;
    // Each reading moves the clock on by 1000, so anything in the sort that waits for time to pass
    // comes due without real waiting.
    SetTickSource([&now] { return now += 1000; });
    // The answer 1 means stopped, against 0 for a finished sort.
    EXPECT_EQ(cells->GetCellsetFunc()->Sort({0}, true, progress), 1);
    // The source refers to the local now, so it has to be taken out before the test returns.
    SetTickSource(nullptr);
    // A stopped sort leaves the former order whole, with no part of the new one applied.
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(list->GetItems()->Get(i).get(), first[i]);
}

// A book hands money over as floating values; the column total adds them as
// money, to the ten-thousandth (as doubles they drift by cents).
TEST_F(CellSetTest, MoneyColumnTotalsAreExact)
{
    QList<Ref<TTestListRow>> rows;
    std::int64_t exact = 0;
    for (std::int64_t i = 1; i <= 100000; ++i) {
        // The second remainder applies to i * i alone. For i = 100 that is 791900 + 27 = 791927,
        // which stands for 79.1927.
        const std::int64_t raw = (i * 7919 + i * i % 9973) % 100000000000;
        exact += raw;
        // The amount goes in as a double, while exact adds the whole ten-thousandths it was made
        // from.
        rows.append(std::make_shared<TTestListRow>(QStringLiteral("r"), QVariant(double(raw) / 10000.0), QVariant(qint64(i))));
    }
    auto list = MakeList(rows);
    auto func = query<ICellSet>(list)->GetCellsetFunc();
    QVariant sum;
    // False is the answer of a sum that ran to its end; the total comes back through the last
    // argument.
    EXPECT_FALSE(func->SumColumn(0, 1, nullptr, sum));
    ASSERT_EQ(sum.metaType(), QMetaType::fromType<Currency>());
    EXPECT_EQ(sum.value<Currency>().Raw(), exact);
    EXPECT_FALSE(func->SumColumn(0, 2, nullptr, sum));
    // The total is 5000050000, beyond 32 bits, so the product has to be formed in 64 bits.
    EXPECT_EQ(sum, QVariant(qint64(100000) * 100001 / 2));  // a number column stays an integer total
}

TEST_F(CellSetTest, FilterSumsAndRanges)
{
    auto list = MakeList(SampleRows());
    auto cells = query<ICellSet>(list);
    auto func = cells->GetCellsetFunc();
    TCellsetFilterData condition;
    condition.Column = 1;
    // The text is read as money because of the flags; the column to test is set separately on the
    // line before.
    ParseFilterCondition(QStringLiteral(">=10"), CellBit::Money, condition);
    auto result = func->Filter(condition, nullptr);
    auto filtered = query<ICellSet>(result);
    ASSERT_TRUE(filtered);
    // The amounts are 10.5, -5 and 100, so the middle row drops out and the others keep their
    // order.
    EXPECT_EQ(ColumnTexts(filtered, 0), (QStringList{"甲", "丙"}));
    EXPECT_EQ(query<IElement>(result)->GetCaption(), QStringLiteral("搜索过滤结果"));
    EXPECT_EQ(filtered->GetColumns()->GetVisibleCount(), 4);

    QVariant sum;
    EXPECT_FALSE(func->SumColumn(0, 1, nullptr, sum));
    EXPECT_EQ(sum, MoneyValue("105.5"));
    EXPECT_FALSE(func->SumColumn(0, 2, nullptr, sum));
    EXPECT_EQ(sum.toLongLong(), 6);
    // The rectangle holds columns in x and rows in y, corners included: 10.5 and -5 make 5.5.
    EXPECT_EQ(func->SumRange(QRect(QPoint(1, 0), QPoint(1, 1))), MoneyValue("5.5"));
    // A text column yields an empty text, so that a grid can tell no sum from a sum of 0.
    EXPECT_EQ(func->SumRange(QRect(QPoint(0, 0), QPoint(0, 2))), QVariant(QString()));
    EXPECT_EQ(func->GetCellFlagsAt(QPoint(1, 0)), CellBit::Money | CellBit::Summed);

    cells->GetColumns()->SetSortColumnAt(1);
    // Takes the column from the layout's sort column, set on the line before, and so matches the
    // total of column 1 above.
    EXPECT_FALSE(func->SumSortColumn(0, nullptr, sum));
    EXPECT_EQ(sum, MoneyValue("105.5"));

    // Grids attach change sinks; removing one clears every entry it holds.
    class Sink : public TInterfacedObject, public ICellsetAdviseSink {
    public:
        void CellsetChanged() override { ++changed; }
        void RowsChanged() override {}
        int changed = 0;
    };
    auto sink = std::make_shared<Sink>();
    // Advising and notifying are done on the operation object behind the interface, hence the cast
    // to its concrete class.
    auto* op = dynamic_cast<TDesignAbleCellsetOP*>(cells.get());
    ASSERT_TRUE(op);
    op->AddAdviseSink(sink);
    // Adding the same sink again makes a second entry, so one notification reaches it twice.
    op->AddAdviseSink(sink);
    op->NotifyCellsetChanged();
    EXPECT_EQ(sink->changed, 2);
    op->RemoveAdviseSink(sink);
    op->NotifyCellsetChanged();
    EXPECT_EQ(sink->changed, 2);
    // Removal clears the entries but keeps their places, so this count is not the number of sinks
    // still listening.
    EXPECT_EQ(op->SinkCount(), 2);

    auto empty = query<ICellSet>(MakeList({}));
    EXPECT_FALSE(empty->GetCellsetFunc()->SumColumn(0, 0, nullptr, sum));
    EXPECT_EQ(sum.toLongLong(), 0);
    // An empty table filters to an empty collection rather than to null.
    EXPECT_EQ(query<ICollection>(empty->GetCellsetFunc()->Filter(condition, nullptr))->GetItems()->Count(), 0);
}

TEST_F(CellSetTest, ColumnLayoutIsKeptPerUserAndRestored)
{
    {
        // Table and layout end with this block, so what the second table shows further down must
        // have come from the stored text.
        auto cells = query<ICellSet>(MakeList(SampleRows()));
        auto layout = cells->GetColumns();
        TCellColumns columns = layout->GetColumnList();
        // The source order becomes 2, 1, 0, 3, 4, and index 1 on the next line is still the
        // amount.
        columns.swapItemsAt(0, 2);
        columns[1].Visible = false;
        // Holds the very characters that delimit the stored tags, to show that a caption comes
        // back unharmed.
        columns[0].DisplayCaption = QStringLiteral("件数<&>");
        // The list worked on is a copy; the layout takes it over here.
        layout->SetColumnList(columns);
        // Synchronize with 1 is the call that writes the layout to the options.
        ASSERT_EQ(layout->GetSynchronizationAble()->Synchronize(1, nullptr), S_OK);
    }
    QString stored;
    ASSERT_TRUE(TOption(program->GetRegistryKey()).ReadColumnOption(QStringLiteral("TestLayout"), stored));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("<AbsoluteIndexSequence>2\r\n1\r\n0\r\n3\r\n4</AbsoluteIndexSequence>\r\n")))
        << stored.toStdString();

    auto cells = query<ICellSet>(MakeList(SampleRows()));
    auto layout = cells->GetColumns();
    // Of five columns the note was hidden from the start and the amount by the user, which leaves
    // three.
    EXPECT_EQ(layout->GetVisibleCount(), 3);
    EXPECT_EQ(layout->GetVisibleCaption(0), QStringLiteral("件数<&>"));
    EXPECT_EQ(layout->GetVisibleCaption(1), QStringLiteral("名称"));
    EXPECT_EQ(cells->GetCellValue(0, 0).toInt(), 3);

    // Reset: the source layout comes back and the stored text is gone.
    QMenu menu;
    // The reset command is looked up by its text below, so the order of the menu may change, apart
    // from the first entry, which must be disabled.
    ASSERT_EQ(layout->BuildColumnsMenu(menu, nullptr), S_OK);
    QAction* reset = nullptr;
    for (QAction* a : menu.actions())
        if (a->text() == QStringLiteral("重置显示列(&D)"))
            reset = a;
    ASSERT_TRUE(reset);
    EXPECT_FALSE(menu.actions().first()->isEnabled());
    // Acts on the open layout and on the stored text together, as the next two checks show.
    reset->trigger();
    EXPECT_EQ(layout->GetVisibleCaption(0), QStringLiteral("名称"));
    EXPECT_FALSE(TOption(program->GetRegistryKey()).ReadColumnOption(QStringLiteral("TestLayout"), stored));
}

// A table of n text columns.
class WideSet : public TAggregateParentUniqueElement, public IDesignAbleCellset, public IColumnUniqueElement {
public:
    explicit WideSet(int n) : n_(n), rows_(std::make_shared<TInterfaceList>()) {}
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        // The table interface is served by the member op_, which was given this object as its
        // source of columns and cells; other queries go to the base class.
        if (id.Is<ICellSet>())
            return Aggregate(&op_);
        return TAggregateParentUniqueElement::QueryInterface(id);
    }
    // The same for every instance, so tables made one after another share one stored layout.
    QString GetColumnOptionKey() override { return QStringLiteral("Wide"); }
    QString GetCaption() override { return QStringLiteral("宽表"); }
    int GetColumnCount() override { return n_; }
    QString GetColumnCaption(int c) override { return QStringLiteral("列%1").arg(c); }
    int IsColumnHidden(int) override { return 0; }
    Ref<IInterfaceList> GetRows() override { return rows_; }
    QVariant GetCellDisplay(int, int) override { return QVariant(); }
    QVariant GetCellValue(int c, int r) override { return c * 100 + r; }
    quint32 GetCellFlags(int, int) override { return CellBit::Number; }
    int GetSortColumn() override { return -1; }
    int GetSortOrder() override { return 0; }
    Ref<ISynchronizationAble> GetSynchronizationAble() override { return nullptr; }

private:
    int n_;
    Ref<TInterfaceList> rows_;
    // Declared last, so it is created after the members it may ask for through this object, and
    // destroyed before them.
    TDesignAbleCellsetOP op_{this};
};

TEST_F(CellSetTest, StoredLayoutsKeepEveryColumnAndReadTheOlderText)
{
    {
        auto wide = std::make_shared<WideSet>(40);
        auto layout = query<ICellSet>(wide)->GetColumns();
        layout->EnsureLoaded();
        // The index counts hidden columns too: after both calls, 35 and 3 still name the same two
        // columns. Column 35 also lies beyond what a 32-bit set could hold.
        layout->SetVisible(35, false);
        layout->SetVisible(3, false);
        TCellColumns columns = layout->GetColumnList();
        columns[1].DisplayCaption = QStringLiteral("第二列");  // the last caption stays empty
        layout->SetColumnList(columns);
        layout->GetSynchronizationAble()->Synchronize(1, nullptr);
    }
    auto wide = std::make_shared<WideSet>(40);
    auto layout = query<ICellSet>(wide)->GetColumns();
    ASSERT_EQ(layout->EnsureLoaded(), S_OK);
    EXPECT_FALSE(layout->IsVisible(35));
    // The neighbour stays visible, which rules out a shift by one when the layout is read back.
    EXPECT_TRUE(layout->IsVisible(36));
    EXPECT_FALSE(layout->IsVisible(3));
    EXPECT_EQ(layout->GetColumnList()[1].DisplayCaption, QStringLiteral("第二列"));

    // The older text: four tags, visibility of the first 32 columns only.
    TOption(program->GetRegistryKey())
        .WriteColumnOption(QStringLiteral("Wide"), QStringLiteral("<AbsoluteIndexSequence>x</AbsoluteIndexSequence>\r\n"
                                                                  "<DisplayCaptions></DisplayCaptions>\r\n"
                                                                  "<Captions></Captions>\r\n<VisibleSet>5</VisibleSet>"));
    auto old = std::make_shared<WideSet>(40);
    auto oldLayout = query<ICellSet>(old)->GetColumns();
    // The stored order is no number and the captions are empty, yet loading succeeds. The visible
    // set 5 is 1 + 4, so columns 0 and 2 show, and those from 32 up, for which the text holds
    // nothing, are hidden.
    ASSERT_EQ(oldLayout->EnsureLoaded(), S_OK);
    EXPECT_EQ(oldLayout->GetVisibleCount(), 2);  // bits 0 and 2
    EXPECT_TRUE(oldLayout->IsVisible(2));
    EXPECT_FALSE(oldLayout->IsVisible(33));
}

TEST_F(CellSetTest, ColumnChooserWorksOffscreen)
{
    auto list = MakeList(SampleRows());
    auto layout = query<ICellSet>(list)->GetColumns();
    // Stands in for the question about a new name, so that no second dialog has to be answered;
    // returning true accepts the name.
    TFmDesignColumns::NameAsker() = [](const QString& caption, QString& name) {
        name = caption + QStringLiteral("(新)");
        return true;
    };
    // Must be arranged before DesignColumns is called, since that call does not return until the
    // dialog is closed from in here.
    WhenModalShown<TFmDesignColumns>([](TFmDesignColumns* dialog) {
        dialog->List()->item(0)->setCheckState(Qt::Unchecked);  // the first stays shown
        dialog->List()->item(2)->setCheckState(Qt::Unchecked);
        // Row 1 is the amount. Moving it down brings the count, unchecked just before, up to row
        // 1.
        dialog->List()->setCurrentRow(1);
        dialog->DownButton()->click();  // amount moves to the third place
        dialog->List()->setCurrentRow(0);
        dialog->RenameButton()->click();
        // Together with OK this also stores the layout, which the read at the end of this part
        // confirms.
        dialog->DefaultCheck()->setChecked(true);
        dialog->OkButton()->click();
    });
    // Zero reports that the dialog was accepted; the cancelled one below gives 1.
    EXPECT_EQ(layout->DesignColumns(), 0);
    const TCellColumns columns = layout->GetColumnList();
    // The first row was unchecked too, but the dialog does not let the first column be hidden.
    EXPECT_TRUE(columns[0].Visible);
    EXPECT_EQ(columns[0].DisplayCaption, QStringLiteral("名称(新)"));
    EXPECT_EQ(columns[1].SourceIndex, 2);
    EXPECT_FALSE(columns[1].Visible);
    EXPECT_EQ(columns[2].SourceIndex, 1);
    QString stored;
    EXPECT_TRUE(TOption(program->GetRegistryKey()).ReadColumnOption(QStringLiteral("TestLayout"), stored));

    // "系统缺省" removes the stored layout even when the dialog is cancelled.
    WhenModalShown<TFmDesignColumns>([](TFmDesignColumns* dialog) {
        dialog->SystemButton()->click();
        dialog->CancelButton()->click();
    });
    EXPECT_EQ(layout->DesignColumns(), 1);
    EXPECT_FALSE(TOption(program->GetRegistryKey()).ReadColumnOption(QStringLiteral("TestLayout"), stored));
}

// ---- Folders ------------------------------------------------------------------------

class TestFolder : public TFilterCollection, public IFolder {
public:
    explicit TestFolder(const QString& caption)
        : TFilterCollection(caption), folders_(std::make_shared<TFilterCollection>()), documents_(std::make_shared<TFilterCollection>()),
          op_(NewCellSetOp(TCellSetOpKind::Folder, static_cast<ICollection*>(this)))
    {
    }
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        // One operation object answers all four interfaces, so table, search, synchronizing and
        // sorting work on the same rows.
        if (id.Is<ICellSet>() || id.Is<IFilterAble>() || id.Is<ISynchronizationAble>() || id.Is<ICellsetFunc>())
            return Aggregate(op_.get());
        return TFilterCollection::QueryInterface(id);
    }
    Ref<ICollection> GetChildFolders() override { return folders_; }
    Ref<ICollection> GetChildDocuments() override { return documents_; }
    // Column 0 is the folder's caption; the others carry a marked text, so a cell that wrongly
    // shows folder data is easy to spot.
    QVariant GetColumnValue(int column) override { return column == 0 ? QVariant(GetCaption()) : QVariant(QStringLiteral("目录值%1").arg(column)); }
    int GetColumnCount() override { return 2; }
    QString GetColumnText(int column) override { return column == 0 ? QStringLiteral("目录") : QStringLiteral("说明"); }

    Ref<TFilterCollection> folders_, documents_;

private:
    // Comes after the collections in declaration order, so it is created once they exist and
    // destroyed before they are.
    std::unique_ptr<IInterface> op_;
};

class FolderColumns : public TFilterCollection {
public:
    // A child-folder collection whose data side is the folders' columns.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<IDesignAbleCellset>())
            return Aggregate(&op_);
        return TFilterCollection::QueryInterface(id);
    }

private:
    TChildFolderCollectionOP op_{static_cast<ICollection*>(this)};
};

TEST_F(CellSetTest, FolderShowsSubFoldersThenElementsByMode)
{
    auto folder = std::make_shared<TestFolder>(QStringLiteral("根"));
    auto a = std::make_shared<TestFolder>(QStringLiteral("子甲"));
    auto b = std::make_shared<TestFolder>(QStringLiteral("子乙"));
    folder->folders_->GetItems()->Add(a);
    folder->folders_->GetItems()->Add(b);
    auto deep = std::make_shared<TTestListRow>(QStringLiteral("深处的行"), MoneyValue("1"));
    // Placed one level down, where the root's table must not show it but the search must find it.
    b->documents_->GetItems()->Add(deep);

    auto cells = query<ICellSet>(folder);
    ASSERT_TRUE(cells);
    // Gathers the rows from both child collections; the state then reads 1.
    ASSERT_EQ(query<ISynchronizationAble>(folder)->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(query<ISynchronizationAble>(folder)->GetSyncState(), 1);
    EXPECT_EQ(cells->GetRows()->Count(), 2);
    auto* op = dynamic_cast<TFolderOp*>(cells.get());
    ASSERT_TRUE(op);
    // Mode 1 stands for sub-folders alone, 0 for a folder that also has elements, and -1 for an
    // empty one.
    EXPECT_EQ(op->CurrentMode(), 1);
    EXPECT_EQ(cells->GetSumTextAll(), QString());
    EXPECT_FALSE(cells->IsSumAble());

    for (const auto& row : SampleRows())
        folder->documents_->GetItems()->Add(row);
    // Run again after the additions, so that rows and mode are gathered anew: two folders and
    // three elements make five rows.
    query<ISynchronizationAble>(folder)->Synchronize(0, nullptr);
    EXPECT_EQ(cells->GetRows()->Count(), 5);
    EXPECT_EQ(op->CurrentMode(), 0);
    EXPECT_EQ(cells->GetCellValue(0, 0).toString(), QStringLiteral("子甲"));
    // With elements present the columns are theirs, so a folder row fills the first with its
    // caption and leaves the others empty.
    EXPECT_EQ(cells->GetCellValue(1, 0).toString(), QString());
    // Row 2 is the first element, right behind the two folders.
    EXPECT_EQ(cells->GetCellValue(1, 2), MoneyValue("10.5"));

    // The search goes down through every level.
    Ref<IInterfaceList> found;
    ASSERT_EQ(query<IFilterAble>(folder)->FilterByText(QStringLiteral("深处"), nullptr, found), S_OK);
    ASSERT_EQ(found->Count(), 1);
    Ref<IInterface> element;
    EXPECT_EQ(query<IFilterAble>(folder)->FindByIID(deep->GetIID(), nullptr, element), S_OK);
    // Compares identity through SameObject, because pointers to different interfaces of one object
    // need not be equal.
    EXPECT_TRUE(SameObject(element.get(), deep.get()));

    auto empty = std::make_shared<TestFolder>(QStringLiteral("空"));
    query<ISynchronizationAble>(empty)->Synchronize(0, nullptr);
    EXPECT_EQ(dynamic_cast<TFolderOp*>(query<ICellSet>(empty).get())->CurrentMode(), -1);
    EXPECT_EQ(query<ICellSet>(empty)->GetRows()->Count(), 0);
}

// ---- Row sets and selected ranges -------------------------------------------------

class FeeRow : public TInterfacedObject, public IRow {
public:
    QUuid GetIID() override { return iid; }
    QString GetCaption() override { return QStringLiteral("费用行"); }
    int GetColumnCount() override { return 2; }
    QString GetColumnCaption(int c) override { return c == 0 ? QStringLiteral("科目") : QStringLiteral("金额"); }
    std::uint32_t GetColumnFlags(int c) override { return c == 0 ? CellBit::Text : (CellBit::Money | CellBit::Summed); }
    QVariant GetDisplayHtml(int) override { return QVariant(); }
    QVariant GetValue(int c) override { return values[c]; }
    void SetValue(int c, const QVariant& v) override { values[c] = v; }
    // A row counts as filled once it has an id, whatever its values hold.
    bool HasContent() override { return !iid.isNull(); }
    bool Validate(int&, QString&) override { return true; }
    void Clear() override {}
    QUuid iid;
    QVariant values[2];
};

class FeeSet : public TAggregateParentUniqueElement, public IRowCollection, public IElement {
public:
    FeeSet() : items_(std::make_shared<TInterfaceList>()) {}
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        // Three members share the work: one is the row set, one describes rows as columns and
        // cells, and one turns that into a table. All of them are given this object.
        if (id.Is<IRowSet>())
            return Aggregate(&rows_);
        if (id.Is<IDesignAbleCellset>())
            return rowsetOp_.SelfRef();
        if (id.Is<ICellSet>())
            return Aggregate(&cells_);
        return TAggregateParentUniqueElement::QueryInterface(id);
    }
    Ref<IInterfaceList> GetItems() override { return items_; }
    // Also serves a table that has no rows yet, since the columns can be learned from a fresh row.
    Ref<IInterface> NewRow() override { return std::make_shared<FeeRow>(); }
    int PasteData(int, const QMimeData*) override { return 0; }
    QString GetCaption() override { return QStringLiteral("费用明细"); }

private:
    Ref<TInterfaceList> items_;
    TRowCollectionOP rows_{this};
    TRowsetOP rowsetOp_{this};
    TDesignAbleCellsetOP cells_{this};
};

TEST_F(CellSetTest, RowSetAndSelectedRangeAreTables)
{
    auto fees = std::make_shared<FeeSet>();
    auto cells = query<ICellSet>(fees);
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->GetColumns()->GetVisibleCount(), 2);  // from the template row, with no rows
    EXPECT_EQ(cells->GetCaption(), QStringLiteral("费用明细"));
    auto set = query<IRowSet>(fees);
    set->AddRow()->SetValue(1, MoneyValue("3"));
    set->AddRow()->SetValue(1, MoneyValue("4"));
    // Column 1 of the second row; the table sees rows added through the row set without being
    // told.
    EXPECT_EQ(cells->GetCellValue(1, 1), MoneyValue("4"));
    QVariant sum;
    cells->GetCellsetFunc()->SumColumn(0, 1, nullptr, sum);
    EXPECT_EQ(sum, MoneyValue("7"));

    // A range of two list rows keeps the source's layout.
    auto list = MakeList(SampleRows());
    auto source = query<ICellSet>(list);
    // Done before the range is made, so the range starts with three of the four visible columns.
    source->GetColumns()->SetVisible(2, false);
    auto picked = std::make_shared<TInterfaceList>();
    // Picked in reverse on purpose: the range keeps the order of picking and not that of the
    // source.
    picked->Add(list->GetItems()->Get(2));
    picked->Add(list->GetItems()->Get(0));
    auto range = CreateSelectedRange(picked.get(), source);
    auto rangeCells = query<ICellSet>(range);
    ASSERT_TRUE(rangeCells);
    EXPECT_EQ(rangeCells->GetColumns()->GetVisibleCount(), 3);
    EXPECT_EQ(ColumnTexts(rangeCells, 0), (QStringList{"丙", "甲"}));
    QMenu menu;
    range->AddMenuItems(menu, InterfaceId::Of<ICellView>(), 0, 0);
    QStringList texts;
    // Separators have no text worth comparing, so a dash marks them and their places are checked
    // as well.
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"复制 ", "-", "删除", "-", "用 Microsoft Excel 分析(&E)", "保存为Excel Xml电子表格(&S)"}));
    EXPECT_TRUE(menu.actions()[2]->isEnabled());
    // One element: its own delete; ending the range releases the rows.
    picked->Delete(1);
    auto single = CreateSelectedRange(picked.get(), source);
    // With a single row the range passes the query on to that row, so deleting follows the row's
    // own rules.
    EXPECT_TRUE(SameObject(query<IDelAble>(single).get(), list->GetItems()->Get(2).get()));
    EXPECT_EQ(single->EndLife(), S_OK);
    // After EndLife the range has no item list at all, so callers have to expect null here.
    EXPECT_FALSE(single->GetItems());
}

}  // namespace
