// Reading a list as a table in passes: a row's interfaces are looked up once
// while the list stays as it is, again after it changed, and the cells read
// are those of the rows as they stand.
#include <gtest/gtest.h>

#include <vector>

#include "core/CellReader.h"
#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "support/TestListRows.h"

namespace {

// Counts the capability questions it is asked.
class TCountingRow : public TTestListRow {
public:
    using TTestListRow::TTestListRow;
    int questions = 0;
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        ++questions;
        return TTestListRow::QueryInterface(id);
    }
};

QStringList Column(IDesignAbleCellset& table, int column)
{
    QStringList out;
    auto reader = table.NewSourceReader();
    for (int r = 0, n = table.GetRows()->Count(); r < n; ++r)
    {
        const QVariant value = reader->Value(column, r);
        out << (value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>().ToPlainString()
                                                                       : value.toString());
    }
    return out;
}

TEST(CellReader, RowsAreLookedUpOncePerChangeOfTheList)
{
    auto list = std::make_shared<TFilterCollection>(QStringLiteral("表"));
    QList<Ref<TCountingRow>> rows;
    for (const char* name : {"甲", "乙", "丙", "丁"}) {
        rows << std::make_shared<TCountingRow>(QString::fromUtf8(name), MoneyValue(QStringLiteral("1")));
        list->GetItems()->Add(rows.last());
    }
    auto questions = [&rows] {
        int n = 0;
        for (const auto& row : rows)
            n += std::exchange(row->questions, 0);
        return n;
    };
    questions();
    IDesignAbleCellset& table = *list;
    EXPECT_EQ(Column(table, 0), (QStringList{"甲", "乙", "丙", "丁"}));
    EXPECT_EQ(questions(), 4);  // one per row, not one per cell
    {
        auto reader = table.NewSourceReader();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                reader->Value(c, r);
                reader->Flags(c, r);
            }
    }
    EXPECT_EQ(questions(), 0);  // the list did not change: nothing asked again

    list->GetItems()->Exchange(0, 3);
    list->GetItems()->Delete(1);
    questions();  // letting go of a row asks it whether it is contained
    EXPECT_EQ(Column(table, 0), (QStringList{"丁", "丙", "甲"}));
    EXPECT_EQ(questions(), 3);
    auto extra = std::make_shared<TCountingRow>(QStringLiteral("戊"), MoneyValue(QStringLiteral("2")));
    list->GetItems()->Insert(0, extra);
    rows << extra;
    questions();
    EXPECT_EQ(Column(table, 0), (QStringList{"戊", "丁", "丙", "甲"}));
    EXPECT_EQ(Column(table, 1), (QStringList{"2", "1", "1", "1"}));
    EXPECT_EQ(questions(), 4);
    // Released rows are let go of.
    std::weak_ptr<TCountingRow> gone = extra;
    extra.reset();
    rows.removeLast();
    list->ReleaseItems();
    EXPECT_TRUE(gone.expired());
}

TEST(CellReader, AListMadeAnewIsReadAnew)
{
    TListItemCache cache;
    auto first = std::make_shared<TInterfaceList>();
    first->Add(std::make_shared<TTestListRow>(QStringLiteral("旧"), QVariant()));
    {
        TListItemReader reader(first, TListItemReader::Fallback::CaptionOfFolder, cache);
        EXPECT_EQ(reader.Value(0, 0).toString(), QStringLiteral("旧"));
    }
    first.reset();
    // A new list with as many changes, perhaps where the old one was.
    auto second = std::make_shared<TInterfaceList>();
    second->Add(std::make_shared<TTestListRow>(QStringLiteral("新"), QVariant()));
    TListItemReader reader(second, TListItemReader::Fallback::CaptionOfFolder, cache);
    EXPECT_EQ(reader.Value(0, 0).toString(), QStringLiteral("新"));
    EXPECT_EQ(reader.Value(0, 1), QVariant());
    EXPECT_EQ(reader.Flags(0, 1), CellBit::Text);
}

}  // namespace

namespace {

TEST(CellReader, AListChangedDuringAPassIsReadAsItStands)
{
    TListItemCache cache;
    auto list = std::make_shared<TInterfaceList>();
    for (const char* name : {"甲", "乙", "丙"})
        list->Add(std::make_shared<TTestListRow>(QString::fromUtf8(name), QVariant()));
    TListItemReader reader(list, TListItemReader::Fallback::CaptionOfFolder, cache);
    EXPECT_EQ(reader.Value(0, 0).toString(), QStringLiteral("甲"));
    EXPECT_EQ(reader.Value(0, 1).toString(), QStringLiteral("乙"));
    // The rows read are let go of while the reader still stands on row 1.
    list->Delete(1);
    list->Delete(0);
    EXPECT_EQ(reader.Value(0, 1), QVariant());
    EXPECT_EQ(reader.Value(0, 0).toString(), QStringLiteral("丙"));
    list->Put(0, std::make_shared<TTestListRow>(QStringLiteral("丁"), QVariant()));
    EXPECT_EQ(reader.Value(0, 0).toString(), QStringLiteral("丁"));
    // A second reader on the same list in the same pass.
    TListItemReader other(list, TListItemReader::Fallback::CaptionOfFolder, cache);
    EXPECT_EQ(other.Value(0, 0).toString(), QStringLiteral("丁"));
    EXPECT_EQ(reader.Flags(1, 0), CellBit::Money | CellBit::Summed);
}

}  // namespace

namespace {

// Answers its list-item interface with an object of its own making each
// time, which the row does not own.
class TTearOffRow : public TInterfacedObject {
public:
    explicit TTearOffRow(const QString& name) : name_(name) {}
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<IPriorityListItem>())
            return std::make_shared<TTestListRow>(name_, QVariant());
        return TInterfacedObject::QueryInterface(id);
    }

private:
    QString name_;
};

TEST(CellReader, AnswersTheRowsDoNotOwnLiveWhileAReaderStandsOnThem)
{
    TListItemCache cache;
    auto first = std::make_shared<TInterfaceList>();
    auto second = std::make_shared<TInterfaceList>();
    first->Add(std::make_shared<TTearOffRow>(QStringLiteral("甲")));
    second->Add(std::make_shared<TTearOffRow>(QStringLiteral("乙")));
    TListItemReader reader(first, TListItemReader::Fallback::CaptionOfFolder, cache);
    EXPECT_EQ(reader.Value(0, 0).toString(), QStringLiteral("甲"));
    {
        // Another list read with the same cache while the first reader stands.
        TListItemReader other(second, TListItemReader::Fallback::CaptionOfFolder, cache);
        EXPECT_EQ(other.Value(0, 0).toString(), QStringLiteral("乙"));
        cache.Forget();
        EXPECT_EQ(other.Value(0, 0).toString(), QStringLiteral("乙"));
    }
    EXPECT_EQ(reader.Value(0, 0).toString(), QStringLiteral("甲"));
    EXPECT_EQ(reader.Flags(1, 0), CellBit::Money | CellBit::Summed);
}

TEST(CellReader, AReaderMovingOnAfterAnotherListWasReadReadsItsOwnRows)
{
    TListItemCache cache;
    auto first = std::make_shared<TInterfaceList>();
    auto second = std::make_shared<TInterfaceList>();
    for (const char* name : {"甲", "乙", "丙"})
        first->Add(std::make_shared<TTestListRow>(QString::fromUtf8(name), QVariant()));
    for (const char* name : {"丁", "戊"})
        second->Add(std::make_shared<TTestListRow>(QString::fromUtf8(name), QVariant()));
    TListItemReader reader(first, TListItemReader::Fallback::CaptionOfFolder, cache);
    EXPECT_EQ(reader.Value(0, 0).toString(), QStringLiteral("甲"));
    {
        TListItemReader other(second, TListItemReader::Fallback::CaptionOfFolder, cache);
        EXPECT_EQ(other.Value(0, 0).toString(), QStringLiteral("丁"));
        EXPECT_EQ(other.Value(0, 1).toString(), QStringLiteral("戊"));
        // Both stand on their rows; each answers its own.
        EXPECT_EQ(reader.Value(0, 1).toString(), QStringLiteral("乙"));
        EXPECT_EQ(other.Value(0, 0).toString(), QStringLiteral("丁"));
        EXPECT_EQ(reader.Value(0, 0).toString(), QStringLiteral("甲"));
        EXPECT_EQ(other.Value(0, 1).toString(), QStringLiteral("戊"));
        EXPECT_EQ(other.Value(0, 2), QVariant());
    }
    QStringList read;
    for (int r = 0; r < 3; ++r)
        read << reader.Value(0, r).toString();
    EXPECT_EQ(read, (QStringList{"甲", "乙", "丙"}));
}

}  // namespace

// A row whose name column shows its display (the flag says so).
class TDisplayRow : public TTestListRow {
public:
    using TTestListRow::TTestListRow;
    unsigned GetColumnFlags(int index) override
    {
        return index == 0 ? CellBit::Text | CellBit::UseDisplay : TTestListRow::GetColumnFlags(index);
    }
};

// The combined call answers what the two calls answer, cell by cell, on list
// rows, on a row that is no list item and past the last row; a cell whose
// display is shown leaves the value as it was.
TEST(CellReader, FlagsAndValueAnswerWhatFlagsAndValueDo)
{
    auto list = std::make_shared<TFilterCollection>(QStringLiteral("表"));
    list->GetItems()->Add(std::make_shared<TTestListRow>(QStringLiteral("甲"), MoneyValue(QStringLiteral("1.5")), 3,
                                                         QDateTime(QDate(2024, 3, 5), QTime(8, 0)), QStringLiteral("注")));
    list->GetItems()->Add(std::make_shared<TDisplayRow>(QStringLiteral("乙"), MoneyValue(QStringLiteral("2"))));
    list->GetItems()->Add(std::make_shared<TInterfaceList>());  // no list item
    IDesignAbleCellset& table = *list;
    const int rows = table.GetRows()->Count();
    auto single = table.NewSourceReader();
    auto combined = table.NewSourceReader();
    int compared = 0;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
            const quint32 flags = single->Flags(c, r);
            QVariant value = QStringLiteral("before");
            EXPECT_EQ(combined->FlagsAndValue(c, r, value), flags);
            if (flags & CellBit::UseDisplay) {
                EXPECT_EQ(value, QVariant(QStringLiteral("before")));
            } else {
                EXPECT_EQ(value, single->Value(c, r));
            }
            ++compared;
        }
    EXPECT_EQ(compared, (rows + 1) * 6);
    EXPECT_TRUE(single->Flags(0, 1) & CellBit::UseDisplay);
}

// A row read at once answers what the cell calls answer, for any choice and
// order of columns (one asked twice, one past the last), on list rows, on a
// row that is no list item and past the last row; a cell whose display is
// shown leaves its value as it was.
TEST(CellReader, ARowReadAtOnceAnswersWhatItsCellsAnswer)
{
    auto list = std::make_shared<TFilterCollection>(QStringLiteral("表"));
    list->GetItems()->Add(std::make_shared<TTestListRow>(QStringLiteral("甲"), MoneyValue(QStringLiteral("-1.5")), 3,
                                                         QDateTime(QDate(2024, 3, 5), QTime(8, 0)), QStringLiteral("注")));
    list->GetItems()->Add(std::make_shared<TDisplayRow>(QStringLiteral("乙"), MoneyValue(QStringLiteral("2"))));
    list->GetItems()->Add(std::make_shared<TInterfaceList>());  // no list item
    list->GetItems()->Add(std::make_shared<TTestListRow>(QString(), QVariant(), QStringLiteral("三")));
    IDesignAbleCellset& table = *list;
    const int rows = table.GetRows()->Count();
    const std::vector<std::vector<int>> choices{{0, 1, 2, 3, 4}, {4, 2, 0}, {1, 1, 5}, {}};
    auto single = table.NewSourceReader();
    auto whole = table.NewSourceReader();
    int compared = 0;
    for (const std::vector<int>& columns : choices) {
        const int count = int(columns.size());
        std::vector<quint32> flags(columns.size(), 0xFFFF);
        std::vector<QVariant> values(columns.size());
        for (int r = 0; r <= rows; ++r) {
            for (QVariant& value : values)
                value = QStringLiteral("before");
            whole->FlagsAndValues(r, columns.data(), count, flags.data(), values.data());
            for (int i = 0; i < count; ++i) {
                SCOPED_TRACE(testing::Message() << "row " << r << ", column " << columns[size_t(i)]);
                const quint32 expected = single->Flags(columns[size_t(i)], r);
                EXPECT_EQ(flags[size_t(i)], expected);
                EXPECT_EQ(values[size_t(i)], expected & CellBit::UseDisplay ? QVariant(QStringLiteral("before"))
                                                                            : single->Value(columns[size_t(i)], r));
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, (rows + 1) * 11);
}
