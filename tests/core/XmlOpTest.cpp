// Rows and lists written as XML text and DOM nodes and read back.
#include <gtest/gtest.h>

#include <QStringList>
#include <QXmlStreamReader>

#include "core/AggregateParentUniqueElement.h"
#include "core/AttrXmlOp.h"
#include "core/InterfaceList.h"
#include "core/TagXmlOp.h"
#include "core/XmlListOp.h"

namespace {

// A row of named values that hands its XML to an operation object of kind Op.
template <class Op>
class ValueRow : public TAggregateParentUniqueElement, public virtual IXmlAttrObject {
public:
    explicit ValueRow(QStringList names = {QStringLiteral("Name"), QStringLiteral("Note")})
        : names_(std::move(names))
    {
        // Gives each name a slot, because SetAttrValue ignores an index beyond the list. Tests may
        // later assign a shorter list; GetAttrValue then yields an invalid QVariant for the rest.
        values.resize(names_.size());
    }
    QString GetNodeName() override { return QStringLiteral("Fee"); }
    QString GetAttrName(int i) override { return names_.value(i); }
    QVariant GetAttrValue(int i) override { return values.value(i); }
    void SetAttrValue(int i, const QVariant& v) override
    {
        if (i >= 0 && i < values.size())
            values[i] = v;
    }
    int GetAttrCount() override { return static_cast<int>(names_.size()); }

    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        // The operation object is made on the first request for an XML interface and reused
        // afterwards. It gets a raw pointer to this row, which is sound because the row owns it
        // through op_. Other interfaces are answered by the base class.
        if (id.Is<IXmlAble>() || id.Is<IXmlNodeAble>()) {
            if (!op_)
                op_ = std::make_unique<Op>(this);
            return op_->QueryInterface(id);
        }
        return TAggregateParentUniqueElement::QueryInterface(id);
    }

private:
    QStringList names_;
    std::unique_ptr<Op> op_;

public:
    // Public so that tests can fill and inspect a row directly, without passing through the XML
    // code under test. The index matches names_.
    QList<QVariant> values;
};

using TagRow = ValueRow<TTagXmlOp>;
using AttrRow = ValueRow<TAttrXmlOp>;

// A list whose items are TagRow objects. TXmlListOp calls back into it for the tag names, for new
// items and for which items to write.
class RowList : public TAggregateParentUniqueElement, public virtual IXmlList {
public:
    QString GetListTag() override { return QStringLiteral("Fees"); }
    QString GetItemTag() override { return QStringLiteral("Fee"); }
    Ref<IInterface> NewItemFromXml(const QString& text) override
    {
        // A null result stands for an item that cannot be read. The list operation leaves such an
        // item out and goes on with the next, as the count of 2 in the last test shows.
        if (text.contains(QLatin1String("skip")))
            return nullptr;
        auto row = std::make_shared<TagRow>();
        query<IXmlAble>(row)->Set_XMLValue(text);
        return row;
    }
    // The excluded numbers are positions in items, so inserting or removing an item shifts what
    // they refer to.
    bool IsItemSaved(int index) override { return !excluded.contains(index); }
    // Hands out the shared list itself, not a copy, so what the operation clears or adds shows up
    // in items.
    Ref<IInterfaceList> GetItems() override { return items; }

    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        // Only the text interface is offered here; a request for IXmlNodeAble falls through to the
        // base class, unlike in ValueRow.
        if (id.Is<IXmlAble>()) {
            if (!op_)
                op_ = std::make_unique<TXmlListOp>(this);
            return op_->QueryInterface(id);
        }
        return TAggregateParentUniqueElement::QueryInterface(id);
    }

    Ref<IInterfaceList> items = std::make_shared<TInterfaceList>();
    QList<int> excluded;

private:
    std::unique_ptr<TXmlListOp> op_;
};

// Each value breaks a different shortcut: markup characters, non-ASCII text, a closing tag that
// would end Name early and supply a false Note, entities that must not be unescaped twice, a CR LF
// pair that an XML parser would normalise if written raw, and a null string, which compares equal
// to an empty one.
const QStringList HardValues = {
    QStringLiteral("a < b > c & d \" e ' f"),
    QStringLiteral("中文备注，含标点。"),
    QStringLiteral("</Name><Note>injected</Note>"),
    QStringLiteral("&amp; already &lt;escaped&gt;"),
    QStringLiteral("line1\r\nline2"),
    QString(),
};

TEST(TagXmlOp, TextRoundTripKeepsEveryValue)
{
    for (const QString& value : HardValues) {
        auto row = std::make_shared<TagRow>();
        row->values = {value, QStringLiteral("备注 <&>")};
        const QString xml = query<IXmlAble>(row)->Get_XMLValue();
        // Once escaped, the third value reads injected&lt;/Note&gt;, so the raw closing tag can
        // appear only if escaping was missed.
        EXPECT_FALSE(xml.contains(QLatin1String("injected</Note>"))) << xml.toStdString();
        auto back = std::make_shared<TagRow>();
        EXPECT_EQ(query<IXmlAble>(back)->Set_XMLValue(xml), S_OK);
        EXPECT_EQ(back->values.value(0).toString(), value);
        EXPECT_EQ(back->values.value(1).toString(), QStringLiteral("备注 <&>"));
        // Writing the row that was read gives identical text. It also shows that a tag row's
        // document form equals its value form, with no element around it, whereas a list adds its
        // own root.
        EXPECT_EQ(query<IXmlAble>(back)->Get_DocumentXml(), xml);
    }
}

TEST(TagXmlOp, TextFormAndEmptyRow)
{
    auto row = std::make_shared<TagRow>();
    row->values = {QStringLiteral("x"), 12.5};
    // Elements are separated by CR LF, with none after the last, and the number 12.5 is written as
    // plain text.
    EXPECT_EQ(query<IXmlAble>(row)->Get_XMLValue(), QStringLiteral("<Name>x</Name>\r\n<Note>12.5</Note>"));
    auto none = std::make_shared<TagRow>(QStringList{});
    EXPECT_EQ(query<IXmlAble>(none)->Get_XMLValue(), QString());

    // A tag missing from the text is read as empty; malformed text is no failure.
    for (const char* text : {"<Name>only</Name>", "<Name>unclosed", "garbage <<<>>> &&&", ""}) {
        auto r = std::make_shared<TagRow>();
        // Starting from "old" tells a value that was cleared from one that was left alone. Only
        // Note is checked, since Name may well be found, as in the first text.
        r->values = {QStringLiteral("old"), QStringLiteral("old")};
        EXPECT_EQ(query<IXmlAble>(r)->Set_DocumentXml(QString::fromUtf8(text)), S_OK);
        EXPECT_EQ(r->values.value(1).toString(), QString()) << text;
    }
}

TEST(TagXmlOp, DomRoundTrip)
{
    auto row = std::make_shared<TagRow>();
    row->values = {HardValues[0], HardValues[1]};
    QDomDocument doc;
    // The document creates the node but does not attach it; the caller has to append it before
    // serialising.
    QDomElement node = query<IXmlNodeAble>(row)->GetXmlNode(doc);
    EXPECT_EQ(node.tagName(), QStringLiteral("Fee"));
    doc.appendChild(node);
    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(doc.toString()));
    auto back = std::make_shared<TagRow>();
    // Placeholder values make sure the equality below comes from the load. The later load from an
    // empty Fee element then has to leave these loaded values as they are, where the text form
    // would have emptied them.
    back->values = {QStringLiteral("keep"), QStringLiteral("keep")};
    EXPECT_EQ(query<IXmlNodeAble>(back)->LoadFromXmlNode(reread.documentElement()), S_OK);
    EXPECT_EQ(back->values, row->values);
    // Children that are missing keep their values.
    QDomElement partial = doc.createElement(QStringLiteral("Fee"));
    EXPECT_EQ(query<IXmlNodeAble>(back)->LoadFromXmlNode(partial), S_OK);
    EXPECT_EQ(back->values, row->values);
}

TEST(AttrXmlOp, RowTextIsWellFormedAndReadsBack)
{
    auto row = std::make_shared<AttrRow>(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    row->values = {1, QStringLiteral("it's")};
    const QString xml = query<IXmlAble>(row)->Get_XMLValue();
    // The text form uses the fixed element name row, not the "Fee" from GetNodeName. Values stand
    // in single quotes, so an apostrophe must become &apos; or it would end the attribute.
    EXPECT_EQ(xml, QStringLiteral("<row a='1' b='it&apos;s'/>"));
    for (const QString& value : HardValues) {
        row->values = {value, QStringLiteral("中文")};
        auto back = std::make_shared<AttrRow>(QStringList{QStringLiteral("a"), QStringLiteral("b")});
        EXPECT_EQ(query<IXmlAble>(back)->Set_XMLValue(query<IXmlAble>(row)->Get_XMLValue()), S_OK);
        EXPECT_EQ(back->values.value(0).toString(), value);
        EXPECT_EQ(back->values.value(1).toString(), QStringLiteral("中文"));
    }
    auto back = std::make_shared<AttrRow>(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    back->values = {QStringLiteral("keep"), QStringLiteral("keep")};
    // Unlike the tag form, malformed text is reported with S_FALSE and changes nothing. The first
    // text already shows a = 1 before it breaks off, yet that must not reach the row. The same row
    // goes through all four texts, so one check afterwards covers them.
    for (const char* bad : {"<row a='1", "not xml", "", "<row a='1' a='2'/>"})
        EXPECT_EQ(query<IXmlAble>(back)->Set_XMLValue(QString::fromUtf8(bad)), S_FALSE) << bad;
    EXPECT_EQ(back->values.value(0).toString(), QStringLiteral("keep"));
}

// Characters XML cannot carry once made the attribute row unreadable, and
// every value of the row was lost on reading it back.
TEST(AttrXmlOp, CharactersXmlCannotCarryAreDroppedOnWrite)
{
    const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    auto row = std::make_shared<AttrRow>(names);
    row->values = {QStringLiteral("x\u0001y"), QStringLiteral("p\uFFFEq\uFFFF"), QStringLiteral("中文\t")};
    const QStringList kept{QStringLiteral("xy"), QStringLiteral("pq"), QStringLiteral("中文\t")};

    const QString text = query<IXmlAble>(row)->Get_XMLValue();
    // Qt's own parser judges the text independently of the reading code under test. The loop also
    // ends on a parse error, because atEnd is then true, so hasError has to be asked afterwards.
    QXmlStreamReader check(text);
    while (!check.atEnd())
        check.readNext();
    EXPECT_FALSE(check.hasError()) << text.toStdString();
    auto back = std::make_shared<AttrRow>(names);
    EXPECT_EQ(query<IXmlAble>(back)->Set_XMLValue(text), S_OK);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back->values.value(i).toString(), kept[i]) << i;

    // The DOM form, serialised and parsed again.
    QDomDocument doc;
    doc.appendChild(query<IXmlNodeAble>(row)->GetXmlNode(doc));
    QDomDocument parsed;
    ASSERT_TRUE(parsed.setContent(doc.toString())) << doc.toString().toStdString();
    auto fromDom = std::make_shared<AttrRow>(names);
    EXPECT_EQ(query<IXmlNodeAble>(fromDom)->LoadFromXmlNode(parsed.documentElement()), S_OK);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fromDom->values.value(i).toString(), kept[i]) << i;

    // A row stored with such a character before still reads its values.
    auto old = std::make_shared<AttrRow>(names);
    // Here the raw character is in the stored text itself, so the reader has to drop it rather
    // than reject the row. Checking c as well shows that reading goes on past the damaged
    // attribute.
    EXPECT_EQ(query<IXmlAble>(old)->Set_XMLValue(QStringLiteral("<row a='x\u0001y' b='2' c='3'/>")), S_OK);
    EXPECT_EQ(old->values.value(0).toString(), QStringLiteral("xy"));
    EXPECT_EQ(old->values.value(2).toString(), QStringLiteral("3"));
}

TEST(AttrXmlOp, DomKeepsMissingAttributes)
{
    auto row = std::make_shared<AttrRow>(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    row->values = {QStringLiteral("x<y"), QStringLiteral("中")};
    QDomDocument doc;
    QDomElement node = query<IXmlNodeAble>(row)->GetXmlNode(doc);
    // A DOM attribute holds the plain value; escaping belongs to serialising, so "<" must not be
    // escaped already at this point.
    EXPECT_EQ(node.attribute(QStringLiteral("a")), QStringLiteral("x<y"));
    // With b gone, only a is overwritten on loading, and b keeps its "old".
    node.removeAttribute(QStringLiteral("b"));
    auto back = std::make_shared<AttrRow>(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    back->values = {QStringLiteral("old"), QStringLiteral("old")};
    EXPECT_EQ(query<IXmlNodeAble>(back)->LoadFromXmlNode(node), S_OK);
    EXPECT_EQ(back->values.value(0).toString(), QStringLiteral("x<y"));
    EXPECT_EQ(back->values.value(1).toString(), QStringLiteral("old"));
}

TEST(XmlListOp, DocumentRoundTripInOrder)
{
    auto list = std::make_shared<RowList>();
    for (const QString& value : HardValues) {
        auto row = std::make_shared<TagRow>();
        row->values = {value, QStringLiteral("备注")};
        list->items->Add(row);
    }
    list->items->Add(std::make_shared<TInterfaceList>());  // not XML-able: skipped
    const QString doc = query<IXmlAble>(list)->Get_DocumentXml();
    // Items follow the root tag directly, with no white space between; the line break comes only
    // after the closing root tag.
    EXPECT_TRUE(doc.startsWith(QLatin1String("<Fees><Fee><Name>")));
    EXPECT_TRUE(doc.endsWith(QLatin1String("</Fees>\r\n")));

    auto back = std::make_shared<RowList>();
    back->items->Add(std::make_shared<TagRow>());  // previous items are dropped
    EXPECT_EQ(query<IXmlAble>(back)->Set_DocumentXml(doc), S_OK);
    // Seven objects were added but only the six rows come back. This is an ASSERT because the loop
    // below fetches items by these positions.
    ASSERT_EQ(back->items->Count(), HardValues.size());
    for (int i = 0; i < HardValues.size(); ++i) {
        // The cast proves that the item came from NewItemFromXml as a TagRow and gives access to
        // its values.
        auto row = std::dynamic_pointer_cast<TagRow>(back->items->Get(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->values.value(0).toString(), HardValues[i]);
    }
}

TEST(XmlListOp, EmptyExcludedAndUnreadableItems)
{
    auto list = std::make_shared<RowList>();
    EXPECT_EQ(query<IXmlAble>(list)->Get_DocumentXml(), QStringLiteral("<Fees></Fees>\r\n"));
    for (int i = 0; i < 3; ++i) {
        auto row = std::make_shared<TagRow>();
        row->values = {QString::number(i), QString()};
        list->items->Add(row);
    }
    list->excluded = {1};
    // The value form leaves out the Fees root that the document form has. Excluding index 1 drops
    // the middle row, so 0 and 2 stand side by side.
    EXPECT_EQ(query<IXmlAble>(list)->Get_XMLValue(),
              QStringLiteral("<Fee><Name>0</Name>\r\n<Note></Note></Fee><Fee><Name>2</Name>\r\n<Note></Note></Fee>"));

    // Set_XMLValue accepts the text with its root, though Get_XMLValue writes none. Of the three
    // items, the one containing "skip" is turned down, leaving a and b.
    auto back = std::make_shared<RowList>();
    EXPECT_EQ(query<IXmlAble>(back)->Set_XMLValue(
                  QStringLiteral("<Fees><Fee><Name>a</Name></Fee><Fee>skip</Fee><Fee><Name>b</Name></Fee></Fees>")),
              S_OK);
    EXPECT_EQ(back->items->Count(), 2);
    for (const char* bad : {"", "no root", "<Fees>unclosed", "<?xml version=\"1.0\"?><Fees><Fee/></Fees>"}) {
        // Gives each round something to clear. A refused text still empties the list, in contrast
        // to the attribute row, which keeps its values. The last text is well-formed but is
        // refused too, as it starts with an XML declaration instead of the root tag.
        back->items->Add(std::make_shared<TagRow>());
        EXPECT_EQ(query<IXmlAble>(back)->Set_XMLValue(QString::fromUtf8(bad)), S_FALSE) << bad;
        EXPECT_EQ(back->items->Count(), 0) << bad;
    }
}

} // namespace
