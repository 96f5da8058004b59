// URL encoding, the text hash, small text helpers, tag XML of published
// settings, the standard HTML page, HTML templates and length units.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "core/Guid.h"
#include "core/TextRoutines.h"
#include "platform/GbkCodec.h"
#include "support/TestText.h"

namespace {

// Both encoders escape a text byte by byte and leave only ASCII letters and digits as they are.
// This is stricter than the usual rule for URLs, which would let the characters in "-_.~" through,
// and a space becomes %20, not a plus sign. The encoders differ only in the code page the bytes
// are taken from.
TEST(UrlEncode, KeepsOnlyLettersAndDigits)
{
    struct Case {
        const char* text;
        const char* utf8;
        const char* gbk;
    };
    // The sign 中 is the three bytes E4 B8 AD in UTF-8 but the two bytes D6 D0 in GBK, hence three
    // escapes against two. A character that GBK lacks turns into a question mark first, and that
    // mark is then escaped like other punctuation, which gives %3F.
    const Case cases[] = {
        {"a b", "a%20b", "a%20b"},
        {"中", "%E4%B8%AD", "%D6%D0"},
        {"中国", "%E4%B8%AD%E5%9B%BD", "%D6%D0%B9%FA"},
        {"", "", ""},
        {"-_.~", "%2D%5F%2E%7E", "%2D%5F%2E%7E"},
        {"Az09", "Az09", "Az09"},
        {"a=1&b=2", "a%3D1%26b%3D2", "a%3D1%26b%3D2"},
        {"😀", "%F0%9F%98%80", "%3F"},  // GBK has no emoji
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(U(UrlEncodeUtf8(text)), c.utf8) << c.text;
        EXPECT_EQ(U(UrlEncodeAnsi(text)), c.gbk) << c.text;
    }
}

// The values are pinned, so a change to the hash that gives other numbers for the same text shows
// up here. An empty text hashes to 0, and texts beyond ASCII have fixed values too.
TEST(TextHashCode, Values)
{
    struct Case {
        const char* text;
        quint32 hash;
    };
    const Case cases[] = {
        {"", 0u},
        {"a", 1322254433u},
        {"abc", 2617308870u},
        {"中", 1213349705u},
        {"中国银行", 707814221u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextHashCode(QString::fromUtf8(c.text)), c.hash) << c.text;
    // The same number as 2617308870 in the table. It lies above 2147483647, so the result has to
    // be held as an unsigned 32-bit value; in a signed int it would turn negative.
    EXPECT_EQ(TextHashCode(QStringLiteral("abc")), 0x9C00F6C6u);
    // Two texts of equal length that differ in one digit must not share a hash. This holds for
    // this pair; a 32-bit hash can't promise it for every pair.
    EXPECT_NE(TextHashCode(QStringLiteral("<rows><row a=\"1\"/></rows>")),
              TextHashCode(QStringLiteral("<rows><row a=\"2\"/></rows>")));
}

// The path names the parent first, then the item within its items. Ids are written in braces and
// in upper case, whatever case they were read from.
TEST(TextHelpers, FormatItemPath)
{
    const QUuid parent(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    const QUuid item(QStringLiteral("{7c9e6679-7425-40de-944b-e07fc1f90ae7}"));
    EXPECT_EQ(U(FormatItemPath(parent, item)),
              "{0F8FAD5B-D9CB-469F-A165-70867728950E}.items[{7C9E6679-7425-40DE-944B-E07FC1F90AE7}]");
    // Null ids are written out as zeros, not left empty, so the path keeps its form.
    EXPECT_EQ(U(FormatItemPath(QUuid(), QUuid())),
              "{00000000-0000-0000-0000-000000000000}.items[{00000000-0000-0000-0000-000000000000}]");
}

TEST(TextHelpers, JoinNonEmptyLines)
{
    // Blankness is judged on the trimmed text, but what is kept is joined untrimmed. Of the five
    // entries the space, the null string and the tab with its line break drop out; "b\t" keeps its
    // tab. The line break stands between entries only, with none after the last.
    EXPECT_EQ(U(JoinNonEmptyLines({QStringLiteral("a"), QStringLiteral(" "), QString(), QStringLiteral("b\t"),
                                   QStringLiteral("\t\r\n")})),
              "a\r\nb\t");
    // An empty list gives an empty text, and a single entry, as in the next check, gets no line
    // break.
    EXPECT_EQ(U(JoinNonEmptyLines({})), "");
    EXPECT_EQ(U(JoinNonEmptyLines({QStringLiteral(" x ")})), " x ");
}

// The width counts digits and leaves the sign out: -5 at width 3 becomes -005, four characters
// long. A number longer than the width is never cut, as 12345 at width 3 shows.
TEST(TextHelpers, ZeroPad)
{
    struct Case {
        qint64 number;
        int width;
        const char* expected;
    };
    // Zero at width 0 still gives one digit, and a negative width pads nothing. The largest 64-bit
    // value guards against a narrowing to int on the way.
    const Case cases[] = {
        {42, 10, "0000000042"}, {12345, 3, "12345"}, {0, 0, "0"}, {0, 3, "000"},
        {-5, 3, "-005"},        {7, -1, "7"},        {9223372036854775807LL, 1, "9223372036854775807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(ZeroPad(c.number, c.width)), c.expected) << c.number;
}

TEST(TextHelpers, MaxIntOf)
{
    EXPECT_EQ(MaxIntOf({3, -1, 7, 2}), 7);
    // With negative numbers only, a search that started from 0 would wrongly answer 0 instead of
    // -2.
    EXPECT_EQ(MaxIntOf({-5, -2}), -2);
    // An empty list answers 0, which a caller can't tell from a list whose greatest value is 0.
    EXPECT_EQ(MaxIntOf({}), 0);
}

// Tags are dropped, character references are resolved and the blanks around the text are trimmed.
// A lone ampersand or less-than sign that begins neither a reference nor a tag stays as it is.
TEST(TextHelpers, HtmlFragmentText)
{
    struct Case {
        QString html, text;
    };
    // The references cover the named, the decimal and the hexadecimal form: 20013 is 4E2D in
    // hexadecimal, the code of 中, and 6587 is that of 文. A null string gives an empty text.
    const QList<Case> cases{
        {QStringLiteral("<strong>账户</strong>"), QStringLiteral("账户")},
        {QStringLiteral("<div style=\"color: #C0C0C0\">新增</div>"), QStringLiteral("新增")},
        {QStringLiteral("A&amp;B &lt;c&gt; &quot;d&quot; &#20013;&#x6587;"), QStringLiteral("A&B <c> \"d\" 中文")},
        {QStringLiteral("R&D & 1 < 2"), QStringLiteral("R&D & 1 < 2")},  // no tag, no reference
        {QStringLiteral("  纯文本  "), QStringLiteral("纯文本")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlFragmentText(c.html), c.text) << c.html.toStdString();
}

// The value is the text between the first opening tag and the closing tag after it. A closing tag
// that comes before the opening one is passed over, so "</a><a>2</a>" gives 2. Tag names are
// compared with regard to case, and a tag that is never closed counts as not found.
TEST(TagXml, ExtractXmlTagValue)
{
    struct Case {
        const char* tag;
        const char* text;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        {"a", "<a>1</a>", true, "1"},
        {"a", "<a></a>", true, ""},
        {"a", "x<a>1</b>", false, "old"},
        {"a", "</a><a>2</a>", true, "2"},
        {"a", "<a>x</a><a>y</a>", true, "x"},
        {"a", "<b>1</b>", false, "old"},
        {"a", "<A>1</A>", false, "old"},
        {"__Width", "\r\n<__Width>120</__Width>", true, "120"},
    };
    for (const Case& c : cases) {
        // The variable starts as "old" so that a failed search can be seen to leave it alone,
        // while an empty element does replace it with an empty text.
        QVariant value = QStringLiteral("old");
        EXPECT_EQ(ExtractXmlTagValue(QString::fromLatin1(c.tag), QString::fromLatin1(c.text), value), c.found)
            << c.text;
        EXPECT_EQ(U(value.toString()), c.value) << c.text;
    }
}

class Settings : public TInterfacedObject, public IPublishedSettings {
public:
    // The order of this list decides the order of the tags in the XML.
    QStringList names;
    QMap<QString, QString> values;
    QStringList GetSettingNames() override { return names; }
    // A name without a value gives a null string, not an error; the round trip below uses this for
    // "__Empty".
    QString GetSettingText(const QString& name) override { return values.value(name); }
    void SetSettingText(const QString& name, const QString& value) override { values[name] = value; }
};

// An object that exists but has no IPublishedSettings, so that this case is tested apart from a
// null pointer.
class NoSettings : public TInterfacedObject {};

TEST(TagXml, SelectedSettings)
{
    struct Case {
        const char* name;
        bool selected;
    };
    // The first occurrence of the selector counts. In "___x" it is found at the very start, though
    // it also occurs one place later; in "a__b" it first stands after a letter, and a single
    // underscore doesn't match.
    const Case cases[] = {
        {"__Width", true}, {"___x", true}, {"__", true}, {"Width", false},
        {"a__b", false},   {"_x", false},  {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSelectedSetting(QString::fromLatin1(c.name), kTagXmlSelector), c.selected) << c.name;
    // The rule in general: the selector first occurs at its length less one.
    EXPECT_TRUE(IsSelectedSetting(QStringLiteral("xabc"), QStringLiteral("abc")));
    // Positions count from 1 here. In "xabc" the selector of three characters first stands at 2,
    // its length less one; in "abc" it stands at 1 and so doesn't match. For a selector of two
    // characters the rule comes down to a plain test for a prefix.
    EXPECT_FALSE(IsSelectedSetting(QStringLiteral("abc"), QStringLiteral("abc")));
    // An empty selector selects nothing, although an empty text can be found in any other.
    EXPECT_FALSE(IsSelectedSetting(QStringLiteral("abc"), QString()));
}

// Settings go from one object to XML and from there into another. Only selected names take part in
// either direction, and the escaping has to survive a value that contains its own closing tag.
TEST(TagXml, SettingsRoundTrip)
{
    auto source = std::make_shared<Settings>();
    source->names = {QStringLiteral("__Width"), QStringLiteral("Caption"), QStringLiteral("__Name"),
                     QStringLiteral("a__b"), QStringLiteral("__Empty")};
    // "__Empty" is listed among the names but has no value here. The value of "__Name" holds
    // markup characters and the text of its own closing tag, which would end the element too early
    // if it were written unescaped.
    source->values = {{QStringLiteral("__Width"), QStringLiteral("120")},
                      {QStringLiteral("Caption"), QStringLiteral("not kept")},
                      {QStringLiteral("__Name"), QStringLiteral("a<b>&c</__Name>")},
                      {QStringLiteral("a__b"), QStringLiteral("not kept")}};
    QString xml;
    EXPECT_EQ(ObjectPropsToXml(source.get(), xml), 0);
    // Each element is preceded by a line break, the first one included, and there is no root
    // element around them. A setting without a value still gets its tag, so that reading it back
    // can clear the target.
    EXPECT_EQ(U(xml),
              "\r\n<__Width>120</__Width>"
              "\r\n<__Name>a&lt;b&gt;&amp;c&lt;/__Name&gt;</__Name>"
              "\r\n<__Empty></__Empty>");

    auto target = std::make_shared<Settings>();
    target->names = source->names;
    // Both entries are set beforehand to tell apart what is left alone from what is overwritten:
    // "Caption" isn't selected and must stay, while "__Empty" has a tag and must lose its old
    // text.
    target->values = {{QStringLiteral("Caption"), QStringLiteral("mine")},
                      {QStringLiteral("__Empty"), QStringLiteral("was set")}};
    XmlToObjectProps(target.get(), xml);
    EXPECT_EQ(U(target->values.value(QStringLiteral("__Width"))), "120");
    EXPECT_EQ(U(target->values.value(QStringLiteral("__Name"))), "a<b>&c</__Name>");
    EXPECT_EQ(U(target->values.value(QStringLiteral("__Empty"))), "");
    EXPECT_EQ(U(target->values.value(QStringLiteral("Caption"))), "mine");
    // This asks for the key, since a lookup would give an empty text both for a name never set and
    // for one set to nothing.
    EXPECT_FALSE(target->values.contains(QStringLiteral("a__b")));

    // A setting whose tag is missing keeps its value.
    XmlToObjectProps(target.get(), QStringLiteral("<__Width>80</__Width>"));
    EXPECT_EQ(U(target->values.value(QStringLiteral("__Width"))), "80");
    EXPECT_EQ(U(target->values.value(QStringLiteral("__Name"))), "a<b>&c</__Name>");
}

TEST(TagXml, ObjectWithoutSettings)
{
    // The answer 1 means that there was nothing to write, whether the object lacks the interface
    // or is null. The text passed in isn't cleared in that case, which is why it starts as "kept".
    auto plain = std::make_shared<NoSettings>();
    QString xml = QStringLiteral("kept");
    EXPECT_EQ(ObjectPropsToXml(plain.get(), xml), 1);
    EXPECT_EQ(ObjectPropsToXml(nullptr, xml), 1);
    EXPECT_EQ(U(xml), "kept");
    XmlToObjectProps(plain.get(), QStringLiteral("<__a>1</__a>"));  // changes nothing, does not fail
    XmlToObjectProps(nullptr, QStringLiteral("<__a>1</__a>"));
}

TEST(HtmlPage, StandardPage)
{
    // Both builders have to give the same frame around the body, so the same pieces are looked for
    // in each page.
    for (const QString& page : {FormatHtmlPage(QStringLiteral("<p>正文</p>")), FormatHtmlDocument(QStringLiteral("<p>正文</p>"))}) {
    const char* const pieces[] = {
        "<!DOCtype HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
        "<HTML><HEAD>",
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">",
        "<META http-equiv=Content-type content=\"text/html; charset=gb2312\">",
        "<STYLE><!--",
        "--></STYLE>",
        "</HEAD>",
        "<BODY style=\"font-size: x-small; onContextMenu=\"return true\"><p>正文</p></BODY></HTML>",
    };
    // The start of the last piece found. Each search begins there, which proves the order of the
    // pieces; no piece begins with the text of another, so two can't match at the same place.
    qsizetype at = 0;
    for (const char* piece : pieces) {
        const qsizetype found = page.indexOf(QString::fromUtf8(piece), at);
        EXPECT_GE(found, at) << piece;
        // A missing piece answers -1, which as a start would make the next search begin at the
        // last character. The old position is kept instead, so one missing piece doesn't fail
        // those after it.
        if (found >= 0)
            at = found;
    }
    EXPECT_TRUE(page.endsWith(QStringLiteral("</BODY></HTML>")));
    }
    // The two pages differ only in their style sheets.
    QString document = FormatHtmlDocument(QStringLiteral("x"));
    // Both texts are copies that replace() changes in place. Once each has its own style sheet
    // swapped for the same letter, what remains must be equal.
    QString page = FormatHtmlPage(QStringLiteral("x"));
    EXPECT_EQ(document.replace(GetHtmlStyleText(), QStringLiteral("S")), page.replace(GetHtmlPageStyleText(), QStringLiteral("S")));
}

TEST(HtmlPage, BrowserPageStyleOrderAndButtonClass)
{
    const QString style = GetHtmlPageStyleText();
    EXPECT_TRUE(style.startsWith(QStringLiteral("<!--\r")));
    EXPECT_TRUE(style.endsWith(QStringLiteral("\r-->")));
    EXPECT_FALSE(style.contains(QLatin1Char('\n')));
    // The opening "<!--" with its carriage return takes 5 characters and the closing part 4, so
    // the middle is the size less 9. What is left is one rule per line.
    const QStringList lines = style.mid(5, style.size() - 9).split(QLatin1Char('\r'));
    const QStringList selectors{"h2", "a", "table", "pre", ".oo", ".tf", ".th", ".reverse", ".title", ".btn"};
    // The check has to stop the test on a mismatch, since the lines are read by index below, up to
    // the tenth.
    ASSERT_EQ(lines.size(), selectors.size()) << style.toStdString();
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(selectors[i] + QStringLiteral(" { "))) << lines[i].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("a { text-decoration: none; }"));
    // Percent signs reach the page as written, and every declaration of the
    // button class stands after a tab.
    EXPECT_TRUE(lines[4].contains(QStringLiteral("line-height: 100%;")));
    // A doubled percent sign is how format strings write a single one; it must not be left over in
    // the finished sheet.
    EXPECT_FALSE(lines[4].contains(QStringLiteral("%%")));
    EXPECT_EQ(lines[9], QStringLiteral(".btn { \tborder-style: outset;\tborder-width: thin;\tbackground-color: #F0F0F0;"
                                       "\tpadding-left: 5px;\tpadding-right: 5px;\tmargin-left: 10px;\tmargin-right: 10px; }"));
    EXPECT_TRUE(FormatHtmlPage(QStringLiteral("<p>x</p>")).contains(QStringLiteral("<STYLE>") + style + QStringLiteral("</STYLE>")));
    // The button class belongs to the browser page's sheet alone; the plain document does without
    // it.
    EXPECT_FALSE(FormatHtmlDocument(QStringLiteral("<p>x</p>")).contains(QStringLiteral(".btn")));
}

TEST(HtmlPage, StyleSheet)
{
    // The block comes with its STYLE tags around it, ready to be put into a head, unlike the bare
    // text from GetHtmlPageStyleText.
    const QString block = GetHtmlStyleBlock();
    EXPECT_TRUE(block.startsWith(QStringLiteral("<STYLE><!--\r")));
    EXPECT_TRUE(block.endsWith(QStringLiteral("\r--></STYLE>")));
    EXPECT_TRUE(block.contains(QStringLiteral("line-height: 100%;")));
    EXPECT_FALSE(block.contains(QStringLiteral("%%")));
    EXPECT_FALSE(block.contains(QLatin1Char('\n')));
    // The order differs from that of the browser page's sheet: here the link rule comes after the
    // table classes.
    const char* const selectors[] = {"h2 {", ".oo {", "table {", ".tf {", ".th {", ".reverse {",
                                     "a {", "pre {", ".title {"};
    qsizetype at = 0;
    for (const char* s : selectors) {
        // The carriage return in front ties the match to the start of a line, so a selector isn't
        // found in the middle of another rule.
        const qsizetype found = block.indexOf(QLatin1String("\r") + QLatin1String(s), at);
        EXPECT_GE(found, at) << s;
        if (found >= 0)
            at = found;
    }
    EXPECT_TRUE(block.contains(QStringLiteral(
        ".th { font-size:x-small; text-align: center; background-color:whitesmoke; font-weight:bold; }")));
}

// The same template text is stored once in UTF-8 and once in GBK and must be read alike, without
// the caller naming the encoding.
TEST(HtmlResource, LoadsTemplatesInUtf8OrGbk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is closed, and so flushed, when the lambda ends, before a loader opens it. A failed
    // ASSERT_TRUE leaves only the lambda; the test itself goes on.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("Card.htm"), QStringLiteral("<b>客户</b>").toUtf8());
    // In GBK these two signs are the bytes BF CD BB A7, which aren't valid UTF-8, so the file can
    // be told from the one above by its content.
    write(QStringLiteral("Old.htm"), ToGbk(QStringLiteral("<b>客户</b>")));
    write(QStringLiteral("Bom.htm"), QByteArray("\xEF\xBB\xBF") + QByteArray("<i>x</i>"));

    QString text = QStringLiteral("unchanged");
    EXPECT_TRUE(LoadHtmlResource(dir.path(), QStringLiteral("Card.htm"), text));
    EXPECT_EQ(U(text), "<b>客户</b>");
    EXPECT_TRUE(LoadHtmlResource(dir.path(), QStringLiteral("Old.htm"), text));
    EXPECT_EQ(U(text), "<b>客户</b>");
    EXPECT_TRUE(LoadHtmlResource(dir.path(), QStringLiteral("Bom.htm"), text));
    // The byte order mark is taken off; otherwise an invisible character would stand before the
    // first tag.
    EXPECT_EQ(U(text), "<i>x</i>");

    // A missing file, a missing directory and an empty directory name all answer false and leave
    // the caller's text as it was.
    text = QStringLiteral("unchanged");
    EXPECT_FALSE(LoadHtmlResource(dir.path(), QStringLiteral("Missing.htm"), text));
    EXPECT_FALSE(LoadHtmlResource(dir.filePath(QStringLiteral("nowhere")), QStringLiteral("Card.htm"), text));
    EXPECT_FALSE(LoadHtmlResource(QString(), QStringLiteral("Card.htm"), text));
    EXPECT_EQ(U(text), "unchanged");
}

TEST(LengthUnits, ConvertUnits)
{
    struct Case {
        int value;
        int ppi;
        int from;
        int to;
        int expected;
    };
    // Conversions between metric units and inches, or with pixels, round to the nearest: 100 * 254
    // / 96 is 264.58 and gives 265, with the sign mirrored for -100. Units that are a whole
    // multiple of each other are divided as integers towards zero: 105 / 10 gives 10, -105 / 10
    // gives -10 and 59 / 20 gives 2. An unknown unit on either side gives the value back
    // unchanged.
    const Case cases[] = {
        {100, 96, UnitPixels, UnitTenthMillimetres, 265},   // 264.58
        {-100, 96, UnitPixels, UnitTenthMillimetres, -265},
        {265, 96, UnitTenthMillimetres, UnitPixels, 100},   // 100.16
        {96, 96, UnitPixels, UnitPoints, 72},
        {72, 96, UnitPoints, UnitPixels, 96},
        {300, 300, UnitPixels, UnitThousandthInches, 1000},
        {10, 0, UnitTenthMillimetres, UnitHundredthMillimetres, 100},
        {105, 0, UnitHundredthMillimetres, UnitTenthMillimetres, 10},  // an integer division
        {-105, 0, UnitHundredthMillimetres, UnitTenthMillimetres, -10},
        {7, 0, UnitHundredthInches, UnitThousandthInches, 70},
        {79, 0, UnitThousandthInches, UnitHundredthInches, 7},
        {3, 0, UnitPoints, UnitTwips, 60},
        {59, 0, UnitTwips, UnitPoints, 2},
        {1440, 0, UnitTwips, UnitHundredthInches, 100},
        {254, 0, UnitTenthMillimetres, UnitHundredthInches, 100},
        {1, 0, UnitTenthMillimetres, UnitTwips, 6},    // 5.67
        {5, 96, 7, UnitTenthMillimetres, 5},           // unknown unit
        {5, 96, UnitTenthMillimetres, -1, 5},
        {5, 96, UnitTwips, UnitTwips, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertUnits(c.value, c.ppi, c.from, c.to), c.expected)
            << c.value << " from " << c.from << " to " << c.to;
    // Pixels without a given resolution use the screen's.
    const int screenPixels = ConvertUnits(254, 0, UnitTenthMillimetres, UnitPixels);
    EXPECT_GT(screenPixels, 0);
    // 254 tenths of a millimetre are one inch, so the first call gives the screen's pixels per
    // inch, n. The way back is n * 254 / n, which returns 254 on a screen of any whole resolution,
    // so the test doesn't depend on the machine.
    EXPECT_EQ(ConvertUnits(screenPixels, 0, UnitPixels, UnitTenthMillimetres), 254);
}

}  // namespace

// A placeholder is a percent sign, an index from 0, a colon and an s. One may be repeated or stand
// out of order. The pattern is gone through once: with the values "%1:s" and "x", filling one
// index after the other would turn "%0:s|%1:s" into "x|x", while the right answer keeps the first
// value as it is.
TEST(FormatIndexed, FillsPlaceholdersInOnePass)
{
    struct Case {
        const char* pattern;
        QStringList values;
        const char* expected;
    };
    // The index is read with all its digits, so %10:s takes the eleventh value. With a single
    // value at hand, %2:s has nothing to take and stays in the text.
    const Case cases[] = {
        {"<h2>%0:s</h2>%1:s", {"甲", "乙"}, "<h2>甲</h2>乙"},
        {"%1:s-%0:s-%1:s", {"a", "b"}, "b-a-b"},
        // A value is never read as a placeholder.
        {"%0:s|%1:s", {"%1:s", "x"}, "%1:s|x"},
        // Placeholders without a value and other percent signs stay.
        {"100% of %2:s %:s %0 %0:x %", {"a"}, "100% of %2:s %:s %0 %0:x %"},
        {"%10:s", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "十"}, "十"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatIndexed(QString::fromUtf8(c.pattern), c.values), QString::fromUtf8(c.expected)) << c.pattern;
}
