// Collections of elements: deleting, summing, filtering and looking up their
// children, in-memory lists seen as tables, row sets and money digit cells.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <QPainter>

#include "core/CellDraw.h"
#include "core/CellSetFactory.h"
#include "core/CollectionOp.h"
#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "core/RowCollectionOp.h"
#include "core/TickCount.h"
#include "support/ProgramFixture.h"
#include "support/RecordingProgress.h"
#include "support/TestListRows.h"

namespace {

// Both lists hold the same row objects: list is what the operations work on, while rows keeps each
// one reachable by its creation index even after it has left list. The message box answer and the
// recorded messages come from the base fixture.
class CollectionOpTest : public ProgramFixture {
protected:
    Ref<TFilterCollection> list = std::make_shared<TFilterCollection>();
    QList<Ref<TTestListRow>> rows;

    // Appends to whatever list already holds, so a child added before the call stays first.
    // Amounts start at 1: Fill(3) makes 行0, 行1, 行2 with 1, 2, 3, which is where the sum of 6
    // further down comes from.
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i) {
            auto row = std::make_shared<TTestListRow>(QStringLiteral("行%1").arg(i), MoneyValue(QString::number(i + 1)));
            // The row takes itself out of list when it is deleted, which the counts after a delete
            // rely on. The callback keeps a bare pointer to the fixture, so it must not run once
            // the test is over.
            row->onDelete = [this](TTestListRow* r) { list->GetItems()->Remove(RefOf(r)); };
            rows << row;
            list->GetItems()->Add(row);
        }
    }
};

// Offers a caption but neither a delete, a sum nor list columns, so it serves as the child that
// those operations have to refuse or pass over.
class PlainChild : public TInterfacedObject, public IElement {
public:
    QString GetCaption() override { return QStringLiteral("plain"); }
};

// Carries what the HTML reading combines for one document: a link target, a hint, a caption and a
// body. The caption holds angle brackets to make escaping visible, while the body is real markup
// that has to come through unchanged.
class DocChild : public TInterfacedObject, public IDoc, public IHrefElement, public IElement {
public:
    explicit DocChild(int i) : i_(i) {}
    QString GetDocHtml() override { return QStringLiteral("<p>%1</p>").arg(i_); }
    QString GetHref() override { return QStringLiteral("a.items[%1]").arg(i_); }
    QString GetCaption() override { return QStringLiteral("单<据>%1").arg(i_); }
    QString GetHint() override { return QStringLiteral("hint"); }

private:
    int i_;
};

TEST_F(CollectionOpTest, NothingToDeleteIsRefusedWithItsMessage)
{
    // The list is not empty, yet its one child cannot be deleted. The list still answers the query
    // for IDelAble, and the refusal comes from CanDelete together with its text.
    list->GetItems()->Add(std::make_shared<PlainChild>());
    auto del = query<IDelAble>(list);
    ASSERT_TRUE(del);
    QString message;
    EXPECT_FALSE(del->CanDelete(message));
    EXPECT_EQ(message, QStringLiteral("无可删除的数据"));
}

TEST_F(CollectionOpTest, DeleteAskedAndDeclinedDeletesNothing)
{
    Fill(5);
    answer = MsgBox::IdNo;
    // A result of 1 means not done. The question counts the children, hence the 5 in its text, and
    // after a No all five are still there.
    EXPECT_EQ(query<IDelAble>(list)->Delete(false), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("确认要删除这 5 项\r\n警告:该操作不可恢复!"));
    EXPECT_EQ(messages[0].flags, 52);
    EXPECT_EQ(list->GetItems()->Count(), 5);
}

TEST_F(CollectionOpTest, QuietDeleteStopsAtTheFirstRefusalFromTheEnd)
{
    Fill(5);
    // Deletion runs from the end: rows 4 and 3 go, row 2 refuses, and rows 1 and 0 are left alone.
    // That leaves 5 - 2 = 3 in the list.
    rows[2]->refuse = true;  // the third from the end
    EXPECT_EQ(query<IDelAble>(list)->Delete(true), 1);  // interrupted: not done
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(rows[4]->deleted);
    EXPECT_TRUE(rows[3]->deleted);
    EXPECT_FALSE(rows[1]->deleted);
    EXPECT_EQ(list->GetItems()->Count(), 3);

    // Not quiet, the refusal is told.
    answer = MsgBox::IdYes;
    // Row 2 is now the last child, so the second run stops at once. messages[0] is the question
    // answered with Yes, and messages[1] is the refusal naming the row.
    EXPECT_EQ(query<IDelAble>(list)->Delete(false), 1);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].text, QStringLiteral("删除中断:不能删除行2"));
    EXPECT_EQ(messages[1].flags, 16);
}

TEST_F(CollectionOpTest, FilterByTextNeedsEveryWordAndFindByIIDFindsTheChild)
{
    Fill(3);
    // Column 4 is one the row reports as hidden in the table test below, so a match here shows
    // that the filter reads hidden columns too.
    rows[1]->Set(4, QStringLiteral("红色 大号"));
    auto filter = query<IFilterAble>(list);
    ASSERT_TRUE(filter);
    Ref<IInterfaceList> found;
    // The two words are found in different columns of the same row: 行1 is its name and 红色 stands
    // in column 4. Rows 0 and 2 lack both.
    ASSERT_EQ(filter->FilterByText(QStringLiteral("行1 红色"), nullptr, found), S_OK);
    ASSERT_EQ(found->Count(), 1);
    EXPECT_TRUE(SameObject(found->Get(0).get(), rows[1].get()));
    // 行 is in all three names but 蓝色 is in none, so the result is empty. Matching on either word
    // would have returned three.
    ASSERT_EQ(filter->FilterByText(QStringLiteral("行 蓝色"), nullptr, found), S_OK);
    EXPECT_EQ(found->Count(), 0);
    // An empty text filters nothing out. found is filled afresh by each call, so this is 3 and not
    // a total over the calls.
    ASSERT_EQ(filter->FilterByText(QString(), nullptr, found), S_OK);
    EXPECT_EQ(found->Count(), 3);
    // Outer blanks are dropped, but each blank inside separates, so the double blank between a and
    // b leaves an empty word in the middle.
    EXPECT_EQ(TCollectoinOp::SplitWords(QStringLiteral(" a  b ")), (QStringList{"a", "", "b"}));

    Ref<IInterface> element;
    EXPECT_EQ(filter->FindByIID(rows[2]->GetIID(), nullptr, element), S_OK);
    EXPECT_TRUE(SameObject(element.get(), rows[2].get()));
    // element still holds row 2 from the look-up above. A miss has to clear it as well as return
    // S_FALSE, or a caller could go on with the earlier row.
    EXPECT_EQ(filter->FindByIIDNoSync(QUuid::createUuid(), element), S_FALSE);
    EXPECT_FALSE(element);
}

TEST_F(CollectionOpTest, SumIsOfferedOnlyWhenTheFirstItemHasOne)
{
    EXPECT_FALSE(query<ISumAble>(list));
    // The plain child goes in before the rows, so it is the first item and hides the sum of the
    // three after it. Once it is deleted, 行0 comes first and the sum is 1 + 2 + 3 = 6.
    list->GetItems()->Add(std::make_shared<PlainChild>());
    Fill(3);
    EXPECT_FALSE(query<ISumAble>(list));
    list->GetItems()->Delete(0);
    auto sum = query<ISumAble>(list);
    ASSERT_TRUE(sum);
    EXPECT_EQ(sum->GetSum(), Currency::FromInt(6));
}

TEST_F(CollectionOpTest, HtmlOfDocumentsIsEscapedAndAStopKeepsWhatWasRead)
{
    for (int i = 0; i < 100; ++i)
        list->GetItems()->Add(std::make_shared<DocChild>(i));
    std::int64_t now = 0;
    // Each look at the clock is 101 later than the one before, so time seems to pass between
    // documents without any waiting. The source refers to the local now and is therefore taken out
    // again while now still exists.
    SetTickSource([&now] { return now += 101; });
    auto progress = std::make_shared<RecordingProgress>();
    int asked = 0;
    // The 25th question answers stop. Documents 0 to 24 have been read by then, 25 of 100, which
    // gives the 25% in the notice and <p>24</p> as the last text.
    progress->stopWhen = [&asked] { return ++asked == 25; };
    QString html;
    ASSERT_EQ(query<IHtmlAble>(list)->GetHtml(progress, html), S_OK);
    SetTickSource(nullptr);
    // The notice of the break comes before the text kept. The link gets the zuride: prefix that
    // GetHref leaves out, the caption is escaped, and the document's own markup is not.
    EXPECT_TRUE(html.startsWith(QStringLiteral("中断读取,25%的数据<A title=\"hint\" href=\"zuride:a.items[0]\">单&lt;据&gt;0</A><p>0</p>")))
        << html.left(120).toStdString();
    EXPECT_TRUE(html.endsWith(QStringLiteral("<p>24</p>")));
    EXPECT_EQ(progress->begun, QStringList{QStringLiteral("文本")});
    // The progress is ended once even though the reading was broken off.
    EXPECT_EQ(progress->ended, 1);
}

TEST_F(CollectionOpTest, ListsAsDataSideOfATable)
{
    // A precondition: were a table maker registered, the query for ICellSet below could succeed
    // and the check for no table would mean nothing.
    ASSERT_FALSE(HasCellSetOpMaker());
    auto empty = std::make_shared<TFilterCollection>();
    EXPECT_EQ(empty->GetCaption(), QStringLiteral("搜索过滤结果"));
    EXPECT_EQ(empty->GetTypeName(), QStringLiteral("数据过滤"));
    // Columns are taken from the children, so an empty list has none. Asking for a caption or
    // flags anyway gives a stand-by answer instead of failing.
    EXPECT_EQ(empty->GetColumnCount(), 0);
    EXPECT_EQ(empty->GetColumnCaption(0), QStringLiteral("未知"));
    EXPECT_EQ(empty->GetCellFlags(0, -1), CellBit::Text);
    // Without the grid layer there is no table, plainly.
    EXPECT_FALSE(query<ICellSet>(empty));

    Fill(2);
    // A child that is both a collection and a folder. Its GetColumnValue returns x for each
    // column, yet the checks below expect the caption in column 0 and a blank in column 1, so the
    // table does not use that value.
    class FolderElement : public TFilterCollection, public IFolder {
    public:
        using TFilterCollection::TFilterCollection;
        Ref<ICollection> GetChildFolders() override { return nullptr; }
        Ref<ICollection> GetChildDocuments() override { return nullptr; }
        QVariant GetColumnValue(int) override { return QStringLiteral("x"); }
    };
    list->GetItems()->Add(std::make_shared<FolderElement>(QStringLiteral("子目录")));
    EXPECT_EQ(list->GetColumnCount(), 5);
    EXPECT_EQ(list->GetColumnCaption(1), QStringLiteral("金额"));
    EXPECT_EQ(list->IsColumnHidden(4), 1);
    // A fresh view of the list selects no row.
    EXPECT_EQ(query<IDesignAbleCellset>(list)->GetDefaultIndex(), -1);
    EXPECT_FALSE(query<IDesignAbleCellset>(list)->GetDefaultFlag());
    // Arguments are column, then row: column 1 of row 1 is the amount of 行1, which Fill set to 1 +
    // 1 = 2.
    EXPECT_EQ(list->GetCellValue(1, 1), MoneyValue("2"));
    EXPECT_EQ(list->GetCellFlags(1, 0), CellBit::Money | CellBit::Summed);
    EXPECT_EQ(list->GetCellValue(0, 2).toString(), QStringLiteral("子目录"));
    EXPECT_EQ(list->GetCellValue(1, 2).toString(), QString());
    EXPECT_EQ(list->GetCellFlags(1, 2), CellBit::Text);

    auto recent = TRecentElementList::Create();
    EXPECT_EQ(recent->GetViewKind(), ViewKindHtml);
    recent->SetStyle(1);
    EXPECT_EQ(recent->GetViewKind(), ViewKindCellView);
    auto found = TFilterVoucherElementList::CreateFromList(list->GetItems().get());
    // The two lists number their styles the other way round: style 0 is HTML for the recent
    // elements but the cell view here. The lines of GetStyleNames follow the style numbers, so
    // their order has to match this.
    EXPECT_EQ(found->GetViewKind(), ViewKindCellView);
    found->SetStyle(1);
    EXPECT_EQ(found->GetViewKind(), ViewKindHtml);
    EXPECT_EQ(found->GetItems()->Count(), 3);
    EXPECT_EQ(found->GetStyleNames(), QStringLiteral("列表模式\r\n单据模式"));
}

// items is public so that a test can change the list or put another in its place behind an
// operation that is already bound to the holder.
class ItemHolder : public TInterfacedObject, public ICollection {
public:
    Ref<IInterfaceList> GetItems() override { return items; }
    Ref<TInterfaceList> items = std::make_shared<TInterfaceList>();
};

// A table finds a row once for its cells read one after another; whatever
// changes the list (rows exchanged, removed, put in or replaced, cleared and
// filled again) or a row's values, the next read shows what is there now.
TEST_F(CollectionOpTest, ACellReadAfterTheListOrTheRowChangedShowsWhatIsThereNow)
{
    struct Case {
        const char* name;
        std::function<void(IInterfaceList&, QList<Ref<TTestListRow>>&)> change;
        const char* nameInRow1;  // column 0 of row 1 afterwards
        quint32 flagsInRow1;     // column 1
    };
    const auto fresh = [](const char* name) {
        return std::make_shared<TTestListRow>(QString::fromUtf8(name), MoneyValue("9"));
    };
    const quint32 money = CellBit::Money | CellBit::Summed;
    // The order matters at the end: the check after the loop expects 乙 in row 1, as the last case
    // leaves it. In the removal case row 0 goes, so 行1 moves up and 行2 stands in row 1.
    const Case cases[] = {
        {"nothing", [](IInterfaceList&, QList<Ref<TTestListRow>>&) {}, "行1", money},
        {"the row's own value", [](IInterfaceList&, QList<Ref<TTestListRow>>& r) { r[1]->Set(0, QStringLiteral("改")); },
         "改", money},
        {"rows exchanged", [](IInterfaceList& l, QList<Ref<TTestListRow>>&) { l.Exchange(1, 2); }, "行2", money},
        {"a row removed", [](IInterfaceList& l, QList<Ref<TTestListRow>>& r) { l.Remove(r[0]); }, "行2", money},
        {"a row put in", [&](IInterfaceList& l, QList<Ref<TTestListRow>>&) { l.Insert(1, fresh("新")); }, "新", money},
        {"a row replaced", [&](IInterfaceList& l, QList<Ref<TTestListRow>>&) { l.Put(1, fresh("换")); }, "换", money},
        {"a row that is no list item",
         [&](IInterfaceList& l, QList<Ref<TTestListRow>>&) { l.Put(1, std::make_shared<PlainChild>()); }, "未知",
         CellBit::Text},
        {"the rows cleared and added again",
         [&](IInterfaceList& l, QList<Ref<TTestListRow>>&) {
             l.Clear();
             l.Add(fresh("甲"));
             l.Add(fresh("乙"));
         },
         "乙", money},
    };
    auto holder = std::make_shared<ItemHolder>();
    // One operation serves all the cases, so anything it remembers from one is still there in the
    // next. It is given a bare pointer, and holder is declared first so that it outlives it.
    TLIstItemCollectionOP op(static_cast<ICollection*>(holder.get()));
    for (const Case& c : cases) {
        IInterfaceList& items = *holder->items;
        items.Clear();
        QList<Ref<TTestListRow>> made;
        for (int i = 0; i < 4; ++i) {
            made << std::make_shared<TTestListRow>(QStringLiteral("行%1").arg(i), MoneyValue(QString::number(i + 1)));
            items.Add(made.back());
        }
        // Row 1 read cell by cell, as a screen and a width sample read it.
        for (int column = 0; column < 3; ++column) {
            // These reads make row 1 the row read last. An answer kept from here would show up as
            // a wrong name or wrong flags after the change.
            EXPECT_EQ(op.GetCellFlags(column, 1), made[1]->GetColumnFlags(column)) << c.name;
            EXPECT_EQ(op.GetCellValue(column, 1), made[1]->GetValue(column)) << c.name;
        }
        c.change(items, made);
        EXPECT_EQ(op.GetCellValue(0, 1).toString(), QString::fromUtf8(c.nameInRow1)) << c.name;
        EXPECT_EQ(op.GetCellFlags(1, 1), c.flagsInRow1) << c.name;
        // Each row answers its own cells, and a row past the end none; a
        // cell's flags and value read in one call are the two read apart.
        for (int row = 0; row < items.Count(); ++row) {
            if (auto list = query<IPriorityListItem>(items.Get(row))) {
                EXPECT_EQ(op.GetCellValue(0, row), list->GetValue(0)) << c.name << " row " << row;
            }
        }
        EXPECT_EQ(op.GetCellValue(0, items.Count()), QVariant()) << c.name;
        EXPECT_EQ(op.GetCellFlags(0, items.Count()), 0u) << c.name;
        // Covers one row past the end and row -1 as well as the real ones: with four items, rows 4
        // down to -1.
        for (int row = items.Count(); row >= -1; --row)
            for (int column = 0; column < 3; ++column) {
                // A marker that no cell holds. Where there is no row the call must still overwrite
                // it with an empty value, or the comparison below fails.
                QVariant value = QStringLiteral("before");
                EXPECT_EQ(op.GetCellFlagsAndValue(column, row, value), op.GetCellFlags(column, row))
                    << c.name << " row " << row << " column " << column;
                EXPECT_EQ(value, op.GetCellValue(column, row)) << c.name << " row " << row << " column " << column;
            }
    }
    // Another list in the first one's place, the row read last read again.
    EXPECT_EQ(op.GetCellValue(0, 1).toString(), QStringLiteral("乙"));
    auto other = std::make_shared<TInterfaceList>();
    other->Add(fresh("丙"));
    other->Add(fresh("丁"));
    holder->items = other;
    EXPECT_EQ(op.GetCellValue(0, 1).toString(), QStringLiteral("丁"));
    EXPECT_EQ(op.GetCellFlags(1, 1), money);
}

// ---- Row sets ---------------------------------------------------------------

class TestRow : public TInterfacedObject, public IRow {
public:
    QUuid GetIID() override { return QUuid(); }
    QString GetCaption() override { return QStringLiteral("row"); }
    int GetColumnCount() override { return 2; }
    QString GetColumnCaption(int c) override { return c == 0 ? QStringLiteral("科目") : QStringLiteral("金额"); }
    std::uint32_t GetColumnFlags(int c) override { return c == 0 ? CellBit::Text : (CellBit::Money | CellBit::Summed | CellBit::MoneyDigits); }
    QVariant GetDisplayHtml(int c) override { return QStringLiteral("<b>%1</b>").arg(c); }
    // The array is indexed without a range check, so c must be 0 or 1, in line with
    // GetColumnCount.
    QVariant GetValue(int c) override { return values[c]; }
    void SetValue(int c, const QVariant& v) override { values[c] = v; }
    bool HasContent() override { return true; }
    bool Validate(int&, QString&) override { return true; }
    void Clear() override {}
    QVariant values[2];
};

class TestRowCollection : public TAggregateParentUniqueElement, public IRowCollection, public IElement {
public:
    TestRowCollection() : items_(std::make_shared<TInterfaceList>()) {}
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        // Row set and drawing are both answered by the one member op_, so they work on the same
        // rows. Other interfaces go to the base class.
        if (id.Is<IRowSet>() || id.Is<IGridDrawAble>())
            return Aggregate(&op_);
        return TAggregateParentUniqueElement::QueryInterface(id);
    }
    Ref<IInterfaceList> GetItems() override { return items_; }
    // Makes a row without putting it into items_; the row set places it, at the end or at the
    // index asked for.
    Ref<IInterface> NewRow() override { return std::make_shared<TestRow>(); }
    int PasteData(int, const QMimeData*) override { return 0; }
    QString GetCaption() override { return QStringLiteral("费用"); }

private:
    Ref<TInterfaceList> items_;
    // Declared after items_, so the list exists before op_ is made and is destroyed after it.
    TRowCollectionOP op_{this};
};

TEST_F(CollectionOpTest, RowSetAnswersColumnsCellsTotalsAndNewRows)
{
    auto owner = std::make_shared<TestRowCollection>();
    auto set = query<IRowSet>(owner);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetColumnCount(), 2);
    EXPECT_EQ(set->GetColumnCaption(1), QStringLiteral("金额"));
    EXPECT_EQ(set->GetCaption(), QStringLiteral("费用"));
    auto a = set->AddRow();
    auto b = set->InsertRow(-1);
    auto c = set->InsertRow(0);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(set->GetItems()->Count(), 3);
    EXPECT_TRUE(SameObject(set->GetItems()->Get(0).get(), c.get()));
    set->SetCellValue(1, 1, MoneyValue("10"));
    set->SetCellValue(1, 2, MoneyValue("-10"));
    // Rows 1 and 2 add up to 10 - 10 = 0 and row 0 has no amount yet. A zero total is an empty
    // string, not a 0; with 2.5 in row 0 the total shows again.
    EXPECT_EQ(set->GetColumnSum(1), QVariant(QString()));
    set->SetCellValue(1, 0, MoneyValue("2.5"));
    EXPECT_EQ(set->GetColumnSum(1), MoneyValue("2.5"));
    EXPECT_FALSE(set->GetCellValue(0, 5).isValid());
    // A missing row counts as plain text here, whereas the list operation tested above answers 0
    // for a row past its end.
    EXPECT_EQ(set->GetCellFlags(0, 5), CellBit::Text);
    EXPECT_EQ(set->GetCellDisplay(0, 0).toString(), QStringLiteral("<b>0</b>"));

    // Painting a money cell into digit cells and a marked text cell.
    QImage image(200, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    auto draw = query<IGridDrawAble>(owner);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->DrawCell(painter, 1, QRect(0, 0, 200, 24), 0), S_OK);
    // Both calls paint into the same rectangle, so the red line checked below must still be there
    // after this one.
    EXPECT_EQ(draw->DrawCell(painter, 0, QRect(0, 0, 200, 24), 9), S_OK);
    painter.end();
    // The red decimal line stands between cell 7 and cell 8.
    const TCurrencyCellGeometry g = CurrencyCellGeometry(QRect(0, 0, 200, 24), TCurrencyViewOption());
    // Each cell takes its width plus one pixel for the line after it, and extra is the space
    // before the first. With an extra of 10 and a width of 18, the line after the eighth cell
    // would be at 10 + 8 * 19 - 1 = 161.
    const int x = g.extra + 8 * (g.cellWidth + 1) - 1;
    EXPECT_EQ(image.pixelColor(x, 12), QColor(255, 0, 0));
}

TEST(CurrencyCells, DigitsFallIntoTheirCells)
{
    struct Case {
        const char* value;
        QStringList cells;
    };
    const QString e;
    // Ten cells: eight for the whole part and two for decimals. 1234.5 fills the last six as 1 2 3
    // 4 5 0, a minus takes the cell before the first digit, nine whole digits do not fit and turn
    // all cells to stars, and zero keeps one whole digit.
    const QList<Case> cases = {
        {"1234.5", {e, e, e, e, "1", "2", "3", "4", "5", "0"}},
        {"-12.3", {e, e, e, e, e, "-", "1", "2", "3", "0"}},
        {"123456789", {"*", "*", "*", "*", "*", "*", "*", "*", "*", "*"}},
        {"0", {e, e, e, e, e, e, e, "0", "0", "0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrencyCellTexts(MoneyValue(c.value).value<Currency>(), TCurrencyViewOption()), c.cells) << c.value;
    TCurrencyViewOption hide;
    // With HideZero a zero gives ten blank cells, not an empty list, so the cell count stays the
    // same.
    hide.HideZero = true;
    EXPECT_EQ(CurrencyCellTexts(Currency(), hide), QStringList(10, QString()));
}

}  // namespace
