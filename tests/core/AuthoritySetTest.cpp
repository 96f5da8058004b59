/*
 * Binds rights sets to a small in-memory book and checks what they give as text, DOM, grid cells,
 * sum, hash, menu and painted pixels. The bits live in the book's right objects, not in the set: a
 * write through the set shows in the right, and a change to the right shows in the set's next
 * text. SetAccountBook is the step that gives a set its rows and enters it in the book's list, so
 * the tests that need rows call it first. Passing null takes the set out of that list again.
 */
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/AuthoritySet.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "support/ProgramFixture.h"

namespace {
// A right with a chosen number of operations; n of them use bits 0 to n - 1, so three give a full
// mask of 7.
class TTestRight : public TAuthorityElement {
public:
    TTestRight(const QString& id, const QString& caption, int operations)
    {
        SetIID(QUuid(id));
        SetCaption(caption);
        QStringList ops;
        // Captions count from 1, so the number in a caption is also its grid column.
        for (int i = 0; i < operations; ++i)
            ops << QStringLiteral("操作%1").arg(i + 1);
        SetOperations(ops);
    }
};

// The least a set needs from a book. The getters hand out the same two lists on every call, so
// what a set enters in its book can be counted here directly.
class TRightsBook : public TInterfacedObject, public IAuthorityBook {
public:
    Ref<IInterfaceList> rights = std::make_shared<TInterfaceList>();
    Ref<IInterfaceList> sets = std::make_shared<TInterfaceList>();
    Ref<IInterfaceList> GetAuthorityItems() override { return rights; }
    Ref<IInterfaceList> GetAuthoritySets() override { return sets; }
};

// Braced upper-case text is the form the set writes as tag names, so these constants can go
// straight into expected XML.
const QString kA = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
const QString kB = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
}

TEST(AuthoritySetTest, WritesAndScansTheRightsText)
{
    auto book = std::make_shared<TRightsBook>();
    auto a = std::make_shared<TTestRight>(kA.toLower(), QStringLiteral("销售"), 3);
    auto b = std::make_shared<TTestRight>(kB, QStringLiteral("采购"), 6);
    book->rights->Add(a);
    book->rights->Add(b);
    auto set = std::make_shared<TAuthoritySet>();
    set->SetAccountBook(book);
    // Binding alone enters the set in the book's list.
    EXPECT_EQ(book->sets->Count(), 1);
    // The set is not told of this change; GetXML reads the right when called. The second right was
    // never granted anything and is still written, as 0.
    a->SetRights(5);
    EXPECT_EQ(set->GetXML(), QStringLiteral("<__AuthorityElements><%1>5</%1><%2>0</%2></__AuthorityElements>").arg(kA, kB));

    // Without a book there are no rights to write, yet the outer tag remains.
    auto empty = std::make_shared<TAuthoritySet>();
    EXPECT_EQ(empty->GetXML(), QStringLiteral("<__AuthorityElements></__AuthorityElements>"));

    // A missing tag or a bad number keeps the bits; unknown tags are ignored.
    set->LoadXML(QStringLiteral("<__AuthorityElements><%1>abc</%1><{00000000-0000-0000-0000-000000000001}>7</{00000000-0000-0000-0000-000000000001}></__AuthorityElements>").arg(kA));
    EXPECT_EQ(a->GetRights(), 5);
    // 33 is 32 + 1: the first and the sixth operation of the second right.
    set->LoadXML(QStringLiteral("<__AuthorityElements><%1>3</%1><%2>33</%2></__AuthorityElements>").arg(kA, kB));
    EXPECT_EQ(a->GetRights(), 3);
    EXPECT_EQ(b->GetRights(), 33);

    // Moving to another book leaves the first one's list.
    auto other = std::make_shared<TRightsBook>();
    set->SetAccountBook(other);
    EXPECT_EQ(book->sets->Count(), 0);
    EXPECT_EQ(other->sets->Count(), 1);
    // Rows follow the bound book, and this one has no rights.
    EXPECT_EQ(set->RowCount(), 0);
    // A book holds its sets and a set its book: unbinding, as unloading a
    // book does, ends the cycle.
    set->SetAccountBook(nullptr);
    EXPECT_EQ(other->sets->Count(), 0);
}

TEST(AuthoritySetTest, EditedAsAGrid)
{
    auto book = std::make_shared<TRightsBook>();
    // The GUIDs are new on each run, so the tag expected further down is built from the item
    // itself.
    for (int i = 0; i < 5; ++i)
        book->rights->Add(std::make_shared<TTestRight>(GUIDToString(NewGUID()), QStringLiteral("R%1").arg(i), 6));
    auto set = std::make_shared<TAuthoritySet>();
    set->SetAccountBook(book);
    auto rows = query<IRowSet>(set);
    ASSERT_TRUE(rows);
    // One column for the right itself and one for each of the six operations.
    EXPECT_EQ(rows->GetColumnCount(), 7);
    EXPECT_EQ(rows->GetColumnCaption(0), QStringLiteral("项"));
    EXPECT_EQ(rows->GetColumnCaption(3), QStringLiteral("C"));
    // Letters start at column 1, so 7 gives G, although the last column here is 6.
    EXPECT_EQ(rows->GetColumnCaption(7), QStringLiteral("G"));
    EXPECT_EQ(rows->GetColumnFlags(2), 0x01000000u);
    EXPECT_EQ(rows->GetRow(-1), nullptr);
    EXPECT_EQ(rows->GetRow(5), nullptr);

    // Cells are addressed column first, as the row-set grid writes them.
    rows->SetCellValue(2, 1, true);
    rows->SetCellValue(4, 1, true);
    EXPECT_TRUE(rows->GetCellValue(2, 1).toBool());
    EXPECT_FALSE(rows->GetCellValue(3, 1).toBool());
    const auto second = query<IAuthorityELement>(set->GetItems()->Get(1));
    // Columns 2 and 4 of row 1 are bits 1 and 3: 2 + 8 = 10. With the arguments swapped, the
    // writes would land in rows 2 and 4 instead.
    EXPECT_EQ(second->GetRights(), 0b1010);
    EXPECT_TRUE(set->GetXML().contains(QStringLiteral("<%1>10</%1>").arg(GUIDToString(second->GetIID()))));
    // Four captions are listed and the fifth becomes the dots.
    EXPECT_EQ(set->GetHint(), QStringLiteral("R0,R1,R2,R3..."));

    auto fresh = std::make_shared<TAuthoritySet>();
    // Both sets are now bound to one book and reach the same right objects.
    fresh->SetAccountBook(book);
    fresh->LoadXML(set->GetXML());
    EXPECT_EQ(query<IAuthorityELement>(fresh->GetItems()->Get(1))->GetRights(), 10);
    set->SetAccountBook(nullptr);
    fresh->SetAccountBook(nullptr);
    EXPECT_EQ(book->sets->Count(), 0);
}

TEST(AuthoritySetTest, RowSetCellsComeFromTheRightsAndNoRowsAreMade)
{
    auto book = std::make_shared<TRightsBook>();
    book->rights->Add(std::make_shared<TTestRight>(kA, QStringLiteral("销售"), 3));
    book->rights->Add(std::make_shared<TTestRight>(kB, QStringLiteral("采购"), 6));
    auto set = std::make_shared<TAuthoritySet>();
    set->SetAccountBook(book);
    auto rows = query<IRowSet>(set);
    ASSERT_TRUE(rows);
    rows->SetCellValue(0, 0, true);  // column 0 grants every operation of the right
    // Text is read as a boolean here too. Column 2 is bit 1, so the second right holds 2 of a
    // possible 63 and its column 0 shows a partial grant.
    rows->SetCellValue(2, 1, QStringLiteral("1"));

    // Two kinds of empty cell are told apart: past a right's own operations the value is an empty
    // string, while a missing row gives an invalid QVariant. Both carry the same flag word.
    struct Case {
        int column, row;
        QVariant value, display;
        quint32 flags;
    } cases[] = {
        {0, 0, true, QStringLiteral("<strong>销售</strong>"), 0x09020000u},
        {3, 0, true, QStringLiteral("操作3"), 0x09020000u},
        {4, 0, QString(), QString(), 0x10000000u},  // beyond the right's three operations
        {0, 1, QStringLiteral("Graped"), QStringLiteral("<strong>采购</strong>"), 0x09020000u},
        {1, 1, false, QStringLiteral("<div style=\"color: #C0C0C0\">操作1</div>"), 0x09020000u},
        {2, 1, true, QStringLiteral("操作2"), 0x09020000u},
        {1, 2, QVariant(), QVariant(), 0x10000000u},  // no such row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rows->GetCellValue(c.column, c.row), c.value) << c.column << "," << c.row;
        EXPECT_EQ(rows->GetCellDisplay(c.column, c.row), c.display) << c.column << "," << c.row;
        EXPECT_EQ(rows->GetCellFlags(c.column, c.row), c.flags) << c.column << "," << c.row;
        EXPECT_TRUE(rows->GetCellHint(c.column, c.row).isEmpty());
    }
    // A column of rights has no total: the answer is an empty string, not 0.
    EXPECT_EQ(rows->GetColumnSum(1), QVariant(QString()));
    EXPECT_EQ(rows->GetRow(1)->GetCaption(), QStringLiteral("采购"));

    // A rights set holds the book's rights and nothing else.
    EXPECT_EQ(rows->AddRow(), nullptr);
    EXPECT_EQ(rows->InsertRow(0), nullptr);
    EXPECT_EQ(query<IRowCollection>(set)->NewRow(), nullptr);
    // Starts out non-null so that the check below proves the call resets it.
    Ref<IInterfaceList> picked = std::make_shared<TInterfaceList>();
    EXPECT_EQ(rows->SelectElements(nullptr, QStringLiteral("x"), picked), S_FALSE);
    EXPECT_EQ(picked, nullptr);
    EXPECT_EQ(rows->GetItems()->Count(), 2);
    EXPECT_EQ(rows->GetItems(), set->GetItems());
    EXPECT_EQ(rows->GetIID(), set->GetIID());
    // 7 is the whole grant of three operations, 1 + 2 + 4. The refused rows above left no trace in
    // the text.
    EXPECT_EQ(set->GetXML(), QStringLiteral("<__AuthorityElements><%1>7</%1><%2>2</%2></__AuthorityElements>").arg(kA, kB));
}

namespace {
// A row that also carries an amount, and an amount that is no row.
class TAmountRight : public TTestRight, public virtual ISumAble {
public:
    // Every instance gets its own GUID and a single operation; the sum test depends on the amount
    // and the content flag.
    TAmountRight(const QString& caption, std::int64_t amount, bool content)
        : TTestRight(GUIDToString(::NewGUID()), caption, 1), amount_(Currency::FromRaw(amount)), content_(content)
    {
    }
    Currency GetSum() override { return amount_; }
    bool HasContent() override { return content_; }

private:
    Currency amount_;
    // Returned by HasContent; false keeps the amount out of the set's sum.
    bool content_;
};

// Offers an amount but no row interface, so the sum cannot ask it for HasContent and counts it as
// it is.
class TAmount : public TInterfacedObject, public ISumAble {
public:
    explicit TAmount(std::int64_t amount) : amount_(Currency::FromRaw(amount)) {}
    Currency GetSum() override { return amount_; }

private:
    Currency amount_;
};
}  // namespace

TEST(AuthoritySetTest, SumAddsTheItemsThatHoldAValue)
{
    auto set = std::make_shared<TAuthoritySet>();
    auto sum = query<ISumAble>(set);
    ASSERT_TRUE(sum);
    EXPECT_TRUE(sum->GetSum().IsZero());
    // No book is bound, so the items go straight into the set's own list.
    set->GetItems()->Add(std::make_shared<TTestRight>(kA, QStringLiteral("销售"), 3));  // no amount
    set->GetItems()->Add(std::make_shared<TAmountRight>(QStringLiteral("甲"), 123456, true));
    set->GetItems()->Add(std::make_shared<TAmountRight>(QStringLiteral("乙"), 10000000, false));  // holds nothing
    set->GetItems()->Add(std::make_shared<TAmount>(1));                                   // not a row
    // 123456 + 1: the plain right has no amount to give, and the 10000000 is left out because its
    // row reports no content.
    EXPECT_EQ(sum->GetSum(), Currency::FromRaw(123457));
}

TEST(AuthoritySetTest, DomFormRoundTripsAndKeepsBadValues)
{
    auto book = std::make_shared<TRightsBook>();
    auto a = std::make_shared<TTestRight>(kA, QStringLiteral("销售"), 3);
    auto b = std::make_shared<TTestRight>(kB, QStringLiteral("采购"), 6);
    book->rights->Add(a);
    book->rights->Add(b);
    auto set = std::make_shared<TAuthoritySet>();
    set->SetAccountBook(book);
    a->SetRights(5);
    b->SetRights(33);
    auto node = query<IXmlNodeAble>(set);
    ASSERT_TRUE(node);
    QDomDocument doc;
    doc.appendChild(node->GetXmlNode(doc));
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("Authorityset"));
    // One child element for each right of the book.
    EXPECT_EQ(doc.documentElement().childNodes().count(), 2);

    // A second book with separate right objects under the same GUIDs: the bits can reach them only
    // through the XML, matched by GUID.
    auto otherBook = std::make_shared<TRightsBook>();
    auto a2 = std::make_shared<TTestRight>(kA, QStringLiteral("销售"), 3);
    auto b2 = std::make_shared<TTestRight>(kB, QStringLiteral("采购"), 6);
    otherBook->rights->Add(a2);
    otherBook->rights->Add(b2);
    auto copy = std::make_shared<TAuthoritySet>();
    copy->SetAccountBook(otherBook);
    // Takes the whole document here and its root element further down; both are accepted.
    EXPECT_EQ(query<IXmlNodeAble>(copy)->LoadFromXmlNode(doc), S_OK);
    EXPECT_EQ(a2->GetRights(), 5);
    EXPECT_EQ(b2->GetRights(), 33);

    // A value that is no number, and a missing node, leave the bits alone.
    doc.documentElement().firstChildElement().firstChild().setNodeValue(QStringLiteral("abc"));
    // Drops the second right's element, while the first keeps its element with unreadable text.
    doc.documentElement().removeChild(doc.documentElement().lastChild());
    // These differ from the 5 and 33 loaded before, so a value changed by the next load would
    // show.
    a2->SetRights(1);
    b2->SetRights(2);
    // A bad or missing value is passed over and does not make the load fail.
    EXPECT_EQ(query<IXmlNodeAble>(copy)->LoadFromXmlNode(doc.documentElement()), S_OK);
    EXPECT_EQ(a2->GetRights(), 1);
    EXPECT_EQ(b2->GetRights(), 2);
}

TEST(AuthoritySetTest, HashTellsWhetherTheStoredTextStillMatches)
{
    const QString text = QStringLiteral("<__AuthorityElements><%1>3</%1></__AuthorityElements>").arg(kA);
    auto set = std::make_shared<TAuthoritySet>();
    // The set keeps its hash as an int, so the text's hash is cast the same way on both sides of
    // the comparison.
    set->SetHash(static_cast<int>(TextHashCode(text)));
    EXPECT_EQ(query<IHashObject>(set)->GetHash(), static_cast<int>(TextHashCode(text)));
    EXPECT_TRUE(HashMatches(text, set.get()));
    // A single added space is enough for a mismatch, and a null object counts as one as well.
    EXPECT_FALSE(HashMatches(text + u' ', set.get()));
    EXPECT_FALSE(HashMatches(text, nullptr));
}

TEST(AuthoritySetTest, MenuOffersCopyOnlyToTheHtmlPageAndTheRowGrid)
{
    auto set = std::make_shared<TAuthoritySet>();
    auto able = query<IContextMenuAble>(set);
    ASSERT_TRUE(able);
    struct Case {
        const InterfaceId& view;
        bool items;
    } cases[] = {{InterfaceId::Of<IHtmlAble>(), true},
                 {InterfaceId::Of<IRowSet>(), true},
                 {InterfaceId::Of<ICellView>(), false},
                 {InterfaceId::Of<IPrintAble>(), false}};
    // Goes up on each pass, and its negative is the second argument, so a stale pair or swapped
    // arguments would show in GetMenuTarget.
    int target = 0;
    for (const Case& c : cases) {
        QMenu menu;
        ++target;
        // S_OK comes back even for views that get no items, and the target pair is stored for them
        // too.
        EXPECT_EQ(able->AddMenuItems(menu, c.view, target, -target), S_OK);
        EXPECT_EQ(set->GetMenuTarget(), qMakePair(target, -target));
        QStringList texts;
        for (QAction* action : menu.actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        const QStringList expected = c.items ? QStringList{QStringLiteral("复制(&C)"), QStringLiteral("-"),
                                                           QStringLiteral("用Microsoft Excel 分析(&E)"),
                                                           QStringLiteral("用Microsoft Word 发布(&P)")}
                                             : QStringList{};
        EXPECT_EQ(texts, expected) << c.view.type.name();
    }
}

TEST(AuthoritySetTest, BookListsItsSetsWithoutKeepingThem)
{
    auto book = std::make_shared<TRightsBook>();
    book->rights->Add(std::make_shared<TTestRight>(kA, QStringLiteral("销售"), 3));
    auto set = std::make_shared<TAuthoritySet>();
    set->SetAccountBook(book);
    ASSERT_EQ(book->sets->Count(), 1);
    EXPECT_EQ(query<IAuthoritySet>(book->sets->Get(0)), set);
    EXPECT_EQ(set->GetAccountBook(), book);

    // Watches the set without owning it.
    std::weak_ptr<TAuthoritySet> gone = set;
    // This was the last owning reference outside the book. If the book's list held one too, the
    // set would outlive the test's use of it; instead it is destroyed and its entry disappears.
    set.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(book->sets->Count(), 0);
}

TEST(AuthoritySetTest, CellsArePaintedAsCheckBoxesWithTheirCaptions)
{
    auto book = std::make_shared<TRightsBook>();
    auto a = std::make_shared<TTestRight>(kA, QStringLiteral("销售"), 3);
    book->rights->Add(a);
    auto set = std::make_shared<TAuthoritySet>();
    set->SetAccountBook(book);
    // Grants the first and third of three operations, so column 0 is a partial grant, columns 1
    // and 3 are ticked and column 2 is not.
    a->SetRights(0b101);
    auto draw = query<IGridDrawAble>(set);
    ASSERT_TRUE(draw);

    // The height matters twice below: the box is taken as 24 - 6 = 18 pixels square, and the
    // caption is looked for from x = 24 within the cell.
    const QSize cell(110, 24);
    QImage sheet(cell.width() * 4, cell.height(), QImage::Format_RGB32);
    // The ink count below treats every pixel that is not white as drawn.
    sheet.fill(Qt::white);
    {
        // Scoped so that painting has ended before the sheet is saved and its pixels are read.
        QPainter painter(&sheet);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(draw->DrawCell(painter, column, QRect(QPoint(column * cell.width(), 0), cell), 0), S_OK);
        // A row the set does not have paints nothing and fails nothing.
        EXPECT_EQ(draw->DrawCell(painter, 1, QRect(QPoint(0, 0), cell), 7), S_OK);
    }
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // mkpath also succeeds when the folder is already there, so repeated runs pass.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(sheet.save(folder + QStringLiteral("/rights-drawn-cells.png")));

    // The box of a cell: granted (column 1) and withheld (column 2) differ;
    // granted ones look alike; each cell carries its caption beside the box.
    auto box = [&](int column) { return sheet.copy(column * cell.width() + 3, 3, cell.height() - 6, cell.height() - 6); };
    EXPECT_NE(box(1), box(2));
    EXPECT_EQ(box(1), box(3));
    // Starts counting one cell height in from the left edge, past the box, so the box itself
    // cannot pass for a caption.
    auto inked = [&](int column) {
        int n = 0;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = column * cell.width() + cell.height(); x < (column + 1) * cell.width(); ++x)
                n += sheet.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    // The withheld column 2 is included: its caption must still be visible.
    for (int column = 0; column < 4; ++column)
        EXPECT_GT(inked(column), 20) << column;
}
