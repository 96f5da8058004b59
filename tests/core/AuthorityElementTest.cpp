// The rights item: its grid row, its rights bits and its XML.
#include <gtest/gtest.h>

#include "core/AuthorityElement.h"
#include "core/Guid.h"
#include "core/TagScanner.h"

namespace {

// Exercises one right with five operations through its grid cells, its integer mask and its XML.
// Column 0 stands for the whole mask and column n for bit n - 1, so five operations fill columns 1
// to 5 and a full grant is 31. Cell writes change the mask, and the caption styling and XML are
// then read from it. Each test builds its own right, so no state passes between tests.
class TestRight : public TAuthorityElement {
public:
    TestRight()
    {
        SetIID(QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")));
        // The order fixes the bits: the first operation weighs 1, then 2, 4, 8 and 16. Reordering
        // them changes what a stored mask means.
        SetOperations({QStringLiteral("浏览"), QStringLiteral("新建"), QStringLiteral("修改"), QStringLiteral("删除"),
                       QStringLiteral("审核")});
        SetCaption(QStringLiteral("销售单"));
        SetGroup(QStringLiteral("销售"));
    }
};

TEST(AuthorityElement, ColumnZeroTellsWholeOrPartialGrant)
{
    TestRight r;
    struct Case {
        int rights;
        QVariant value;
    };
    // 31 has the five bits set, 5 has two of them, 0 has none.
    const Case cases[] = {{31, true}, {5, QStringLiteral("Graped")}, {0, false}};
    for (const Case& c : cases) {
        r.SetRights(c.rights);
        EXPECT_EQ(r.GetValue(0), c.value) << c.rights;
    }
    r.SetRights(5);
    EXPECT_EQ(r.GetValue(1), QVariant(true));
    EXPECT_EQ(r.GetValue(2), QVariant(false));
    EXPECT_EQ(r.GetValue(3), QVariant(true));
    // Outside columns 0 to 5 the answer is an empty string, not an invalid QVariant.
    EXPECT_EQ(r.GetValue(6), QVariant(QString()));
    EXPECT_EQ(r.GetValue(-1), QVariant(QString()));
}

TEST(AuthorityElement, SetValueReadsBooleanTexts)
{
    TestRight r;
    r.SetValue(0, true);
    EXPECT_EQ(r.GetRights(), 31);
    // Column 3 is bit 2, so 31 - 4 = 27.
    r.SetValue(3, false);
    EXPECT_EQ(r.GetRights(), 27);
    // Unreadable, empty and null values must leave the mask at 27, through a single column and
    // through column 0.
    for (const QVariant& notBoolean : {QVariant(QStringLiteral("yes")), QVariant(QString()), QVariant()}) {
        r.SetValue(3, notBoolean);
        r.SetValue(0, notBoolean);
        EXPECT_EQ(r.GetRights(), 27);
    }
    r.SetValue(3, QStringLiteral("TRUE"));
    EXPECT_EQ(r.GetRights(), 31);
    r.SetValue(1, QStringLiteral("fAlSe"));
    EXPECT_EQ(r.GetRights(), 30);
    // A number other than zero counts as true, so bit 0 returns: 30 + 1 = 31.
    r.SetValue(1, 7);
    EXPECT_EQ(r.GetRights(), 31);
    r.SetValue(2, QStringLiteral("0"));
    EXPECT_EQ(r.GetRights(), 29);
    r.SetValue(6, true);   // beyond the operations
    // Column 40 would mean bit 39, past the width of a 32-bit int, so it must be turned away like
    // column 6.
    r.SetValue(40, true);
    EXPECT_EQ(r.GetRights(), 29);
    r.SetValue(0, QStringLiteral("false"));
    EXPECT_EQ(r.GetRights(), 0);
}

TEST(AuthorityElement, ColumnsCaptionsFlagsAndDisplay)
{
    TestRight r;
    // With bit 0 alone granted, column 1 shows its plain caption and column 2 the grey one.
    r.SetRights(1);
    EXPECT_EQ(r.GetColumnCount(), 6);
    EXPECT_EQ(r.GetColumnCaption(0), QStringLiteral("销售单"));
    EXPECT_EQ(r.GetColumnCaption(5), QStringLiteral("审核"));
    EXPECT_EQ(r.GetColumnCaption(6), QString());
    EXPECT_EQ(r.GetColumnFlags(0), 0x09020000u);
    EXPECT_EQ(r.GetColumnFlags(5), 0x09020000u);
    EXPECT_EQ(r.GetColumnFlags(6), 0x10000000u);
    EXPECT_EQ(r.GetDisplayHtml(0).toString(), QStringLiteral("<strong>销售单</strong>"));
    EXPECT_EQ(r.GetDisplayHtml(1).toString(), QStringLiteral("浏览"));
    EXPECT_EQ(r.GetDisplayHtml(2).toString(), QStringLiteral("<div style=\"color: #C0C0C0\">新建</div>"));
    EXPECT_EQ(r.GetDisplayHtml(9).toString(), QString());
    EXPECT_EQ(r.GetTypeName(), QStringLiteral("权限项"));
    EXPECT_EQ(r.GetHint(), QStringLiteral("销售单"));
    EXPECT_EQ(r.GetGroup(), QStringLiteral("销售"));
    EXPECT_TRUE(r.HasContent());
    int column = -1;
    QString message;
    EXPECT_TRUE(r.Validate(column, message));
}

TEST(AuthorityElement, HasRightsNeedsBitsAndGuid)
{
    auto plain = std::make_shared<TAuthorityElement>();
    EXPECT_EQ(plain->GetCaption(), QStringLiteral("TAuthorityElement"));
    EXPECT_TRUE(plain->GetOperations().isEmpty());
    EXPECT_EQ(plain->GetRights(), 0);
    // Bits are set, but this item was given no GUID, so it still reports no rights.
    plain->SetRights(7);
    EXPECT_FALSE(plain->HasRights());
    TestRight r;
    EXPECT_FALSE(r.HasRights());
    r.SetRights(2);
    EXPECT_TRUE(r.HasRights());
    // A subclass without its own caption shows its class name.
    class TUnnamedRight : public TAuthorityElement {};
    EXPECT_EQ(std::make_shared<TUnnamedRight>()->GetCaption(), QStringLiteral("TUnnamedRight"));
    EXPECT_TRUE(query<IRow>(std::static_pointer_cast<IInterface>(plain)));
}

TEST(AuthorityElement, XmlKeepsItsForm)
{
    TestRight r;
    // 2147483648 does not fit an int, so the lowest int is reached by subtraction.
    r.SetRights(-2147483647 - 1);  // bit 31: written as a signed integer
    const QString text = r.GetXmlText();
    EXPECT_EQ(text, QStringLiteral("<{6F9619FF-8B86-D011-B42D-00C04FC964FF}>-2147483648</{6F9619FF-8B86-D011-B42D-00C04FC964FF}>"));

    QDomDocument doc;
    QDomElement node = r.GetXmlNode(doc);
    doc.appendChild(node);
    // Indent -1 writes no line breaks between elements, which lets the DOM form equal the text
    // form.
    EXPECT_EQ(doc.toString(-1).trimmed(), text);

    TestRight back;
    EXPECT_EQ(back.LoadFromXmlNode(node), S_OK);
    EXPECT_EQ(back.GetRights(), r.GetRights());

    // The rights set's text form reads back through the tag scanner.
    const QString set = QStringLiteral("<__AuthorityElements>%1</__AuthorityElements>").arg(text);
    EXPECT_EQ(GetXmlTagValue(GUIDToString(r.GetIID()), set).toInt(), r.GetRights());

    // No number, no text, and a number beyond 32 bits: a failed load must leave the earlier 5
    // untouched.
    for (const char* bad : {"x", "", "99999999999"}) {
        QDomDocument d;
        QDomElement e = d.createElement(QStringLiteral("r"));
        e.appendChild(d.createTextNode(QString::fromUtf8(bad)));
        back.SetRights(5);
        EXPECT_EQ(back.LoadFromXmlNode(e), E_FAIL) << bad;
        EXPECT_EQ(back.GetRights(), 5);
    }
    QDomDocument d;
    QDomElement e = d.createElement(QStringLiteral("r"));
    // 2^32 - 1 fits only an unsigned 32-bit integer; it is accepted and its bits read as -1.
    e.appendChild(d.createTextNode(QStringLiteral("4294967295")));
    EXPECT_EQ(back.LoadFromXmlNode(e), S_OK);
    EXPECT_EQ(back.GetRights(), -1);
}

} // namespace
