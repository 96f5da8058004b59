// Fee sets, host lists, model sets and host charge sets as documents keep
// them: built by the book from the stored text, edited cell by cell as the
// grid does, written back byte for byte, summarised, validated, summed,
// copied from their menu and shown in the cell view.
#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QMenu>
#include <gtest/gtest.h>

#include "core/InterfaceList.h"
#include "core/XmlAble.h"
#include "grid/CellView.h"
#include "product/FeeRow.h"
#include "product/FeeSet.h"
#include "product/HostChargeRow.h"
#include "product/XmlRowSet.h"
#include "product/RowSetTestBook.h"
#include "support/GrowthCheck.h"

namespace {

// Text form used in the stored attributes: braces around the identifier, as in the all-zero one
// that rows without an identity write.
QString G(const QUuid& id)
{
    return GUIDToString(id);
}

// A text that does not parse is reported as a failed expectation and the function still returns a
// value, so the calling test runs on. ASSERT macros could not be used here because they need a
// function returning void.
Currency Money(const char* text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(text), c)) << text;
    return c;
}

// A stored text, what reading it answers and the rows it gives.
struct TextCase {
    const char* what;
    QString text;
    // S_OK for a text read to its end, S_FALSE for a text that is not this kind of set, E_FAIL for
    // a set that holds a row with a bad identifier.
    HResult result;
    // Rows in the set afterwards, whether or not they have content. After E_FAIL these are the
    // rows ahead of the bad one.
    int rows;
};

// Fills the base's book with a small register of two headings, two models, one host and two
// charges. The tests type these names into cells to get a match, and names outside the register,
// such as 会议费 or SY215, to get a miss.
class XmlRowSetsTest : public RowSetBookFixture {
protected:
    void SetUp() override
    {
        // Comes first because the lines below already fill the base's book.
        RowSetBookFixture::SetUp();
        travel = std::make_shared<TTestHeading>(QStringLiteral("差旅费"));
        meals = std::make_shared<TTestHeading>(QStringLiteral("业务招待费"));
        book->headings = {travel, meals};
        loader = std::make_shared<TTestModel>(QStringLiteral("ZL50G"), QStringLiteral("装载机"));
        digger = std::make_shared<TTestModel>(QStringLiteral("PC200-8"), QStringLiteral("挖掘机"));
        book->models = {loader, digger};
        // The host belongs to the loader and carries serial A1001, so a host row matches only with
        // ZL50G and A1001 together. The third text is the caption that rows and hints show.
        host = std::make_shared<TTestHost>(loader, QStringLiteral("A1001"), QStringLiteral("ZL50G A1001"));
        book->hosts = {host};
        // The two charges differ on purpose: freight has a formula text and proposes 200, plates
        // has no formula and proposes 80.
        freight = std::make_shared<TTestCharge>(QStringLiteral("运输费用"), QStringLiteral("厂家至门店"), Currency::FromInt(200));
        plates = std::make_shared<TTestCharge>(QStringLiteral("上牌费"), QString(), Currency::FromInt(80));
        book->charges = {freight, plates};
    }

    // Reads a fee set and passes the answer on when the caller asks for it. A set is expected
    // whatever the text was, so callers look at hr and the row count to tell a rejected text from
    // an empty set.
    Ref<IFeeSet> Fees(const QString& text, HResult* hr = nullptr)
    {
        Ref<IFeeSet> set;
        const HResult r = book->GetFeeSetFromXml(text, set);
        if (hr)
            *hr = r;
        EXPECT_TRUE(set);
        return set;
    }
    // An object that cannot write itself gives a marker no stored text equals, so the comparison
    // in the test fails with a readable difference instead of a crash on a null reference.
    static QString Xml(const Ref<IInterface>& set)
    {
        auto text = query<IXmlRowSetText>(set);
        return text ? text->GetXmlText() : QStringLiteral("<none>");
    }
    // Another interface of the same object, not a copy: what is edited through it shows up in
    // Xml(set), and holding it keeps the set alive.
    static Ref<IRowSet> Rows(const Ref<IInterface>& set) { return query<IRowSet>(set); }

    Ref<TTestHeading> travel, meals;
    Ref<TTestModel> loader, digger;
    Ref<TTestHost> host;
    Ref<TTestCharge> freight, plates;
};

}  // namespace

// ---- Stored texts --------------------------------------------------------------

TEST_F(XmlRowSetsTest, StoredTextsComeBackByteForByteInAnyLocale)
{
    const QString a = G(NewGUID()), b = G(NewGUID()), c = G(NewGUID());
    struct Case {
        const char* what;
        QString text;
    };
    // The texts are spelled exactly as the sets write them: fixed attribute order, empty Comments
    // kept, a line break as a character reference. The large amount is 9223372036854775 in units
    // of 0.0001, which lies beyond 2^53, so a detour through a double would lose its last digit.
    const QList<Case> cases{
        {"fee set",
         QStringLiteral("<FeeSet><FeeRow IID=\"%1\" AccountHeadingIID=\"%2\" Number=\"2\" Amount=\"150\" Comments=\"\"/>"
                        "<FeeRow IID=\"%3\" AccountHeadingIID=\"%4\" Number=\"1\" Amount=\"3333.3333\" "
                        "Comments=\"餐费 &amp; &quot;茶&quot; &lt;b&gt;&#10;第二行\"/></FeeSet>")
             .arg(a, G(travel->GetIID()), b, G(meals->GetIID()))},
        {"fee set with a negative and a large amount",
         QStringLiteral("<FeeSet><FeeRow IID=\"%1\" AccountHeadingIID=\"%2\" Number=\"3\" Amount=\"-12.5\" Comments=\"x\"/>"
                        "<FeeRow IID=\"%3\" AccountHeadingIID=\"%2\" Number=\"1\" Amount=\"922337203685.4775\" Comments=\"\"/></FeeSet>")
             .arg(a, G(travel->GetIID()), b)},
        {"host list",
         QStringLiteral("<HostList><HostRow IID=\"%1\" HostIID=\"%2\" SrvHostIID=\"%2\" Amount=\"5000\" Comments=\"首台\"/></HostList>")
             .arg(a, G(host->GetIID()))},
        {"model set",
         QStringLiteral("<ModelSet><ModelRow IID=\"%1\" ModelIID=\"%2\" EngineMode=\"WD615\" Number=\"2\" Disposition=\"标准\" Comments=\"\"/>"
                        "<ModelRow IID=\"%3\" ModelIID=\"%4\" EngineMode=\"\" Number=\"1\" Disposition=\"加长臂\" Comments=\"急\"/></ModelSet>")
             .arg(a, G(loader->GetIID()), b, G(digger->GetIID()))},
        {"charge set",
         QStringLiteral("<HostChargeSet><HostChargeRow IID=\"%1\" HostChargeIID=\"%2\" Formula=\"厂家至门店\" Amount=\"200\" Comments=\"\"/>"
                        "<HostChargeRow IID=\"%3\" HostChargeIID=\"%4\" Formula=\"\" Amount=\"-50.05\" Comments=\"退\"/></HostChargeSet>")
             .arg(a, G(freight->GetIID()), c, G(plates->GetIID()))},
    };
    // Picks the book's reader from the root name. Only S_OK counts as built; any other answer
    // falls through to null and stops the test at the assertion that names the case.
    auto build = [this](const Case& k) -> Ref<IInterface> {
        const QString t = k.text;
        Ref<IFeeSet> fee;
        Ref<IHostList> hosts;
        Ref<IModelSet> models;
        Ref<IHostChargeSet> charges;
        if (t.startsWith(QStringLiteral("<FeeSet")) && book->GetFeeSetFromXml(t, fee) == S_OK)
            return fee;
        if (t.startsWith(QStringLiteral("<HostList")) && book->GetHostListFromXml(t, hosts) == S_OK)
            return hosts;
        if (t.startsWith(QStringLiteral("<ModelSet")) && book->GetModelSetFromXml(t, models) == S_OK)
            return models;
        if (t.startsWith(QStringLiteral("<HostChargeSet")) && book->GetHostChargeSetFromXml(t, charges) == S_OK)
            return charges;
        return nullptr;
    };
    // German and French write a decimal comma. An amount such as 3333.3333 has to be read and
    // written with a point whatever the default locale is.
    for (const QLocale& locale : {QLocale(QLocale::C), QLocale(QLocale::German), QLocale(QLocale::French)}) {
        QLocale::setDefault(locale);
        for (const Case& k : cases) {
            auto set = build(k);
            ASSERT_TRUE(set) << k.what;
            EXPECT_EQ(Xml(set), k.text) << k.what << " in " << locale.name().toStdString();
            // The hash is compared for the sets that offer one. Fee sets have no IHashObject, so
            // for them the second half of the condition lets the check pass.
            EXPECT_TRUE(HashMatches(k.text, set.get()) || !query<IHashObject>(set)) << k.what;
        }
    }
    // The default locale belongs to the whole process; left at French, it would carry over into
    // the tests that run after this one.
    QLocale::setDefault(QLocale(QLocale::C));
}

TEST_F(XmlRowSetsTest, RowsKeepTheirAttributeOrderAndRowsWithoutContentAreLeftOut)
{
    // An empty text is the usual way here to get a new, empty set bound to the book.
    auto set = Fees(QString());
    auto rows = Rows(set);
    ASSERT_TRUE(rows);
    EXPECT_EQ(Xml(set), QStringLiteral("<FeeSet/>"));
    auto first = rows->AddRow();
    rows->AddRow();  // never filled
    // Typing a known heading name binds the heading and also sets the receipt count to 1, which is
    // why the text below has Number="1" although nobody filled that column.
    first->SetValue(0, QStringLiteral("差旅费"));
    first->SetValue(2, QStringLiteral("88.8"));
    // The row was added by hand and never got an identifier, so the all-zero one is written out in
    // full. The attribute is not dropped.
    EXPECT_EQ(Xml(set), QStringLiteral("<FeeSet><FeeRow IID=\"{00000000-0000-0000-0000-000000000000}\" AccountHeadingIID=\"%1\" "
                                       "Number=\"1\" Amount=\"88.8\" Comments=\"\"/></FeeSet>")
                            .arg(G(travel->GetIID())));
    // The DOM form carries the same rows and values.
    QDomDocument document;
    const QDomElement node = query<IXmlNodeAble>(set)->GetXmlNode(document);
    EXPECT_EQ(node.tagName(), QStringLiteral("FeeSet"));
    // Two rows exist in the set; the one never filled is left out of the DOM form just as it is
    // left out of the text.
    EXPECT_EQ(node.elementsByTagName(QStringLiteral("FeeRow")).count(), 1);
    EXPECT_EQ(node.firstChildElement().attribute(QStringLiteral("Amount")), QStringLiteral("88.8"));
    // Characters XML cannot carry are left out; tabs and line breaks come back.
    first->SetValue(3, QStringLiteral("a") + QChar(1) + QStringLiteral("b\tc\r\nd"));
    // At this point the comment holds a control character, a tab and a CR LF pair, so the written
    // text has to drop the first and keep the others in a form that survives reading.
    const QString written = Xml(set);
    EXPECT_FALSE(written.contains(QChar(1)));
    auto again = Fees(written);
    ASSERT_EQ(again->GetItems()->Count(), 1);
    // An XML parser turns a literal tab or line break inside an attribute into a space. They come
    // back here only because they are written as character references.
    EXPECT_EQ(query<IRow>(again->GetItems()->Get(0))->GetValue(3).toString(), QStringLiteral("ab\tc\r\nd"));
    // Clearing takes the heading away, and without a heading a fee row has no content and is not
    // written.
    first->Clear();
    EXPECT_EQ(Xml(set), QStringLiteral("<FeeSet/>"));
}

TEST_F(XmlRowSetsTest, TextsThatAreNotTheSetsGiveAnEmptySetAndSaySo)
{
    // Well-formed XML with a valid row, wrong only in its root name. It shows that the root alone
    // decides whether a text belongs to the set.
    const QString foreignRow = QStringLiteral("<HostList><HostRow IID=\"%1\" HostIID=\"%2\" Amount=\"5\"/></HostList>")
                                   .arg(G(NewGUID()), G(host->GetIID()));
    // Unknown attributes and elements are skipped, and the row with Number 4 counts although it
    // has no heading. In the last case the first of three rows is kept, the second has the bad IID
    // and ends the reading, and the third is never added, which leaves 1.
    const QList<TextCase> cases{
        {"empty text", QString(), S_FALSE, 0},
        {"blanks", QStringLiteral("  \r\n "), S_FALSE, 0},
        {"no XML", QStringLiteral("差旅费=100"), S_FALSE, 0},
        {"broken XML", QStringLiteral("<FeeSet><FeeRow IID=\"{"), S_FALSE, 0},
        {"another set's text", foreignRow, S_FALSE, 0},
        {"an empty set", QStringLiteral("<FeeSet/>"), S_OK, 0},
        {"unknown attributes and elements", QStringLiteral("<FeeSet><Other/><FeeRow Colour=\"red\" Number=\"4\"/></FeeSet>"), S_OK, 1},
        {"an identifier that is no GUID",
         QStringLiteral("<FeeSet><FeeRow AccountHeadingIID=\"%1\" Number=\"1\"/><FeeRow IID=\"12345\"/><FeeRow/></FeeSet>")
             .arg(G(travel->GetIID())),
         E_FAIL, 1},
    };
    for (const TextCase& k : cases) {
        HResult hr = S_OK;
        auto set = Fees(k.text, &hr);
        ASSERT_TRUE(set) << k.what;
        EXPECT_EQ(hr, k.result) << k.what;
        EXPECT_EQ(set->GetItems()->Count(), k.rows) << k.what;
    }
    // The row that was read before the bad identifier is whole.
    HResult hr = S_OK;
    // Relies on the bad-identifier case being the last in the list; new cases have to go in front
    // of it.
    auto set = Fees(cases.last().text, &hr);
    // Compares references, so the row must hand out the book's own heading element and not another
    // one with the same name.
    EXPECT_EQ(query<IFeeRow>(set->GetItems()->Get(0))->GetAccountHeading(), travel);
}

// The book reads a stored text as a stream; a set read from a document of
// the same text (the form the sets also take) must come out the same.
TEST_F(XmlRowSetsTest, TextsReadAsAStreamGiveWhatTheirDocumentGives)
{
    const QString h = G(travel->GetIID());
    // The row has no IID, so the same text can be repeated within one set by using %1 several
    // times.
    const QString row = QStringLiteral("<FeeRow AccountHeadingIID=\"%1\" Number=\"2\" Amount=\"10\"/>").arg(h);
    // Worked case for nesting: the row inside Group does not count, the one after it does, and the
    // FeeRow with Number 3 does but not the row inside it, which makes 2. In the last case the
    // broken XML outweighs the bad identifier: the answer is S_FALSE with no rows, so the rows
    // gathered up to the fault must be dropped once it is met.
    const QList<TextCase> cases{
        {"no XML", QStringLiteral("差旅费=100"), S_FALSE, 0},
        {"a root of another name", QStringLiteral("<HostList>%1</HostList>").arg(row), S_FALSE, 0},
        {"a prefixed root", QStringLiteral("<x:FeeSet xmlns:x=\"urn:x\">%1</x:FeeSet>").arg(row), S_FALSE, 0},
        {"a declaration, a comment and a processing instruction",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- kept --><FeeSet><?p q?>%1<!--x-->%1</FeeSet>").arg(row),
         S_OK, 2},
        {"a byte order mark", QChar(0xFEFF) + QStringLiteral("<FeeSet>%1</FeeSet>").arg(row), S_OK, 1},
        {"rows nested deeper are no rows",
         QStringLiteral("<FeeSet><Group>%1</Group>%1<FeeRow Number=\"3\">%1</FeeRow></FeeSet>").arg(row), S_OK, 2},
        {"prefixed rows and attributes are others",
         QStringLiteral("<FeeSet xmlns:x=\"urn:x\"><x:FeeRow Number=\"1\"/><FeeRow x:Number=\"7\" Number=\"5\"/></FeeSet>"), S_OK,
         1},
        {"text, blanks and character data between rows",
         QStringLiteral("<FeeSet>\n  a<![CDATA[<FeeRow/>]]>%1\n</FeeSet>").arg(row), S_OK, 1},
        {"references in values",
         QStringLiteral("<FeeSet><FeeRow Comments=\"a&amp;b&#x4E2D;&lt;\" Number=\"&#52;\"/></FeeSet>"), S_OK, 1},
        {"an entity of the document's own",
         QStringLiteral("<!DOCTYPE FeeSet [<!ENTITY n \"6\">]><FeeSet><FeeRow Number=\"&n;\"/></FeeSet>"), S_OK, 1},
        {"an entity no one declared", QStringLiteral("<FeeSet><FeeRow Number=\"&n;\"/></FeeSet>"), S_FALSE, 0},
        {"a repeated attribute", QStringLiteral("<FeeSet><FeeRow Number=\"1\" Number=\"2\"/></FeeSet>"), S_FALSE, 0},
        {"content after the root", QStringLiteral("<FeeSet>%1</FeeSet><FeeSet/>").arg(row), S_FALSE, 0},
        {"an unclosed root", QStringLiteral("<FeeSet>%1").arg(row), S_FALSE, 0},
        {"a bad identifier, then more rows",
         QStringLiteral("<FeeSet>%1<FeeRow IID=\"12345\"/>%1</FeeSet>").arg(row), E_FAIL, 1},
        {"a bad identifier, then broken XML", QStringLiteral("<FeeSet>%1<FeeRow IID=\"12345\"/><FeeRow>").arg(row), S_FALSE,
         0},
    };
    for (const TextCase& k : cases) {
        HResult streamed = S_OK;
        auto set = Fees(k.text, &streamed);
        ASSERT_TRUE(set) << k.what;

        // The second reading bypasses the book's text reader and fills a set directly from a DOM
        // element. It gets the same book, so headings resolve against the same register.
        auto read = std::make_shared<TFeeSet>();
        read->SetAccountBook(book);
        QDomDocument document;
        // Stays S_FALSE when the text does not parse or its root has another name. A prefixed root
        // fails the name test too, since its tag name here is x:FeeSet.
        HResult documented = S_FALSE;
        // Any answer of the node reader other than S_OK is folded into E_FAIL, which leaves the
        // same three answers the text reader gives.
        if (document.setContent(k.text) && document.documentElement().tagName() == read->RootName())
            documented = read->LoadFromXmlNode(document.documentElement()) == S_OK ? S_OK : E_FAIL;
        if (documented == S_FALSE)
            read->GetItems()->Clear();

        // Both readings are held against the expected answer and not only against each other, so
        // an error they share would show as well.
        EXPECT_EQ(streamed, k.result) << k.what;
        EXPECT_EQ(documented, k.result) << k.what;
        EXPECT_EQ(set->GetItems()->Count(), k.rows) << k.what;
        EXPECT_EQ(read->GetItems()->Count(), k.rows) << k.what;
        // Equal row counts could still hide different values, so the written texts are compared
        // too.
        EXPECT_EQ(Xml(set), Xml(read)) << k.what;
    }
}

TEST_F(XmlRowSetsTest, RowsWithMissingAttributesKeepTheirDefaults)
{
    HResult hr = E_FAIL;
    auto set = Fees(QStringLiteral("<FeeSet><FeeRow AccountHeadingIID=\"%1\"/></FeeSet>").arg(G(meals->GetIID())), &hr);
    EXPECT_EQ(hr, S_OK);
    auto row = query<IFeeRow>(set->GetItems()->Get(0));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->GetIID().isNull());
    // Reading applies no editing defaults: choosing a heading in the grid would set the count to
    // 1, but a stored row without Number stays at 0 and so fails validation at column 1.
    EXPECT_EQ(row->GetNumber(), 0);
    EXPECT_EQ(row->GetAmount(), Currency());
    TRowSetPosition at;
    // Filled beforehand to show that this failure leaves the caller's message untouched. A row
    // that fails for want of a heading empties it.
    QString message = QStringLiteral("unchanged");
    EXPECT_FALSE(set->Validate(at, message));
    EXPECT_EQ(at.column, 1);
    EXPECT_EQ(message, QStringLiteral("unchanged"));
}

// ---- Fee sets ------------------------------------------------------------------

TEST_F(XmlRowSetsTest, FeeAmountsTakeMoneyAndArithmeticAndKeepTheOldValueOtherwise)
{
    struct Case {
        QVariant typed;
        const char* amount;
    };
    // The order matters, because all cases go into the same cell and a refused input shows the
    // value left by the one before. 12.34567 is rounded to four decimals, 12.3457, and that is
    // still there after 1e30, which is out of range, and after the division by zero.
    const QList<Case> cases{
        {QStringLiteral("1,234.5"), "1234.5"}, {QStringLiteral("100*3"), "300"},     {QStringLiteral("(1+2)*3.5"), "10.5"},
        {QStringLiteral(""), "0"},              {QStringLiteral("abc"), "0"},         {QStringLiteral("-25.25"), "-25.25"},
        {QStringLiteral("12.34567"), "12.3457"}, {QStringLiteral("1e30"), "12.3457"}, {QStringLiteral("7/0"), "12.3457"},
        {QVariant::fromValue(Currency::FromInt(9)), "9"},
    };
    // The set itself is held by nothing else here; the IRowSet reference shares its ownership and
    // keeps it alive.
    auto rows = Rows(Fees(QString()));
    auto row = rows->AddRow();
    row->SetValue(2, QStringLiteral("55"));
    for (const Case& k : cases) {
        row->SetValue(2, k.typed);
        EXPECT_EQ(query<IFeeRow>(row)->GetAmount(), Money(k.amount)) << k.typed.toString().toStdString();
    }
}

TEST_F(XmlRowSetsTest, ChoosingAHeadingCountsOneReceiptAndUnknownNamesStayTyped)
{
    auto set = Fees(QString());
    auto rows = Rows(set);
    auto row = rows->AddRow();
    auto fee = query<IFeeRow>(row);
    // The picker hands the element itself.
    rows->SetCellValue(0, 0, InterfaceToVariant(travel));
    // A new row starts with a count of 0, and binding its first heading raises it to 1.
    EXPECT_EQ(fee->GetNumber(), 1);
    EXPECT_EQ(row->GetColumnFlags(0), 0x10000000u);
    // A count of 4 tells a kept value from a reset one. Choosing the same heading again, as an
    // element or by name, keeps the 4; changing to another heading puts the count back to 1.
    fee->SetNumber(4);
    rows->SetCellValue(0, 0, InterfaceToVariant(travel));
    EXPECT_EQ(fee->GetNumber(), 4);
    rows->SetCellValue(0, 0, QStringLiteral("差旅费"));
    EXPECT_EQ(fee->GetNumber(), 4);
    rows->SetCellValue(0, 0, QStringLiteral("业务招待费"));
    EXPECT_EQ(fee->GetAccountHeading(), meals);
    EXPECT_EQ(fee->GetNumber(), 1);

    // A name the book does not know removes the bound heading, so the row loses its content, but
    // the cell goes on showing what was typed.
    rows->SetCellValue(0, 0, QStringLiteral("会议费"));
    EXPECT_FALSE(row->HasContent());
    EXPECT_EQ(rows->GetCellValue(0, 0).toString(), QStringLiteral("会议费"));
    // Against the 0x10000000 of a bound heading, 0x800000 is added while no heading is bound and
    // 0x40 while the cell holds a name that was not found. Emptying the cell removes the 0x40
    // alone.
    EXPECT_EQ(rows->GetCellFlags(0, 0), 0x10800040u);
    rows->SetCellValue(0, 0, QString());
    EXPECT_EQ(rows->GetCellFlags(0, 0), 0x10800000u);

    struct Case {
        int column;
        quint32 flags;
        const char* caption;
    };
    // Columns run from 0 to 3. Column 4 is one past the end and must answer with plain flags and
    // an empty caption instead of failing.
    for (const Case& k : {Case{1, 0x44000000u, "单据张数"}, Case{2, 0x24000000u, "费用金额"}, Case{3, 0x10000000u, "备注"},
                          Case{4, 0x10000000u, ""}}) {
        EXPECT_EQ(row->GetColumnFlags(k.column), k.flags) << k.column;
        EXPECT_EQ(rows->GetColumnCaption(k.column), QString::fromUtf8(k.caption)) << k.column;
    }
}

TEST_F(XmlRowSetsTest, FeeTotalsCountRowsWithAHeadingAndTheSummarySaysWhatTheFeesWere)
{
    auto set = Fees(QString());
    auto rows = Rows(set);
    // The second entry has no heading but does have a count and an amount, so each total below
    // shows whether it includes such rows.
    const struct {
        Ref<IAccountHeadingElement> heading;
        int number;
        const char* amount;
    } fees[] = {{travel, 2, "150"}, {nullptr, 3, "999"}, {meals, 1, "1234.5"}, {travel, 1, "0.05"}, {meals, 2, "10"}};
    for (const auto& f : fees) {
        auto row = rows->AddRow();
        row->SetValue(0, f.heading ? InterfaceToVariant(f.heading) : QVariant(QString()));
        // Has to follow the heading, because binding a heading sets the count to 1 and would
        // overwrite it.
        query<IFeeRow>(row)->SetNumber(f.number);
        row->SetValue(2, QString::fromLatin1(f.amount));
    }
    // 150 + 1234.5 + 0.05 + 10 = 1394.55; the 999 of the row without a heading is left out. The
    // receipts, 2 + 1 + 1 + 2 = 6, and the row count of 4 skip that row as well.
    EXPECT_EQ(set->GetTotalAmount(), Money("1394.55"));
    EXPECT_EQ(set->GetTotalNumber(), 6);
    EXPECT_EQ(set->GetRowCount(), 4);
    // The general sum interface answers zero for a fee set although its total is not zero. Callers
    // that want the fees have to ask for GetTotalAmount.
    EXPECT_EQ(query<ISumAble>(set)->GetSum(), Currency());
    // The hint names the first three rows that have a heading, with grouped two-decimal amounts,
    // and ends in dots because a fourth exists. The row without a heading leaves no gap.
    EXPECT_EQ(query<IElement>(set)->GetHint(),
              QStringLiteral("差旅费=150.00,业务招待费=1,234.50,差旅费=0.05..."));
    QString text;
    ASSERT_EQ(query<ITextAble>(set)->GetText(nullptr, text), S_OK);
    // This form gives receipt counts, not amounts, and cuts names to three characters, so 业务招待费
    // becomes 业务招. The row without a heading leaves an empty entry, hence the two commas in a row.
    EXPECT_EQ(text, QStringLiteral("差旅费=2,,业务招=1,差旅费=1,业务招=2"));
    EXPECT_EQ(query<IElement>(set)->GetTypeName(), QStringLiteral("按揭办理费用单"));
    // The column sum goes by the cells alone and takes in the row without a heading: 1394.55 + 999
    // = 2393.55.
    EXPECT_EQ(query<IRowSet>(set)->GetColumnSum(2).value<Currency>(), Money("2393.55"));

    TRowSetPosition at;
    QString message;
    // The row without a heading does not make the set invalid; once other rows have content, it is
    // passed over.
    EXPECT_TRUE(set->Validate(at, message));
    // Index 3 is the travel row of 0.05. The reported position counts the row without a heading
    // too, so it can be used directly as a grid row.
    query<IFeeRow>(set->GetItems()->Get(3))->SetNumber(0);
    EXPECT_FALSE(set->Validate(at, message));
    EXPECT_EQ(at.row, 3);
    EXPECT_EQ(at.column, 1);
}

TEST_F(XmlRowSetsTest, ValidationNeedsARowWithContent)
{
    auto set = Fees(QString());
    // Starts away from the origin so that the reset to row 0, column 0 can be seen.
    TRowSetPosition at{3, 3};
    QString message;
    EXPECT_FALSE(set->Validate(at, message));
    EXPECT_EQ(at.column, 0);
    EXPECT_EQ(at.row, 0);
    // Empty rows do not help: the set needs at least one row with content, not merely a row.
    Rows(set)->AddRow();
    Rows(set)->AddRow();
    EXPECT_FALSE(set->Validate(at, message));
    // A row without a heading fails at the heading with no message.
    auto row = Rows(set)->GetRow(1);
    int column = -1;
    // Prefilled so that the check for an empty message proves the row cleared it.
    message = QStringLiteral("x");
    EXPECT_FALSE(row->Validate(column, message));
    EXPECT_EQ(column, 0);
    EXPECT_TRUE(message.isEmpty());
}

// ---- Host lists ----------------------------------------------------------------

TEST_F(XmlRowSetsTest, HostRowsFindTheirHostByModelAndSerial)
{
    Ref<IHostList> list;
    ASSERT_EQ(book->GetHostListFromXml(QString(), list), S_FALSE);
    auto rows = Rows(list);
    auto found = rows->AddRow();
    found->SetValue(0, QStringLiteral("ZL50G"));
    found->SetValue(1, QStringLiteral("A1001"));
    found->SetValue(2, QStringLiteral("5000"));
    // The model is in the register but no host of it has the serial B9, so the failure belongs to
    // the serial in column 1 and not to the model.
    auto missing = rows->AddRow();
    missing->SetValue(0, QStringLiteral("PC200-8"));
    missing->SetValue(1, QStringLiteral("B9"));
    missing->SetValue(2, QStringLiteral("70"));
    int column = -1;
    QString message;
    EXPECT_TRUE(found->Validate(column, message));
    EXPECT_EQ(found->GetColumnFlags(1), 0x10000000u);
    EXPECT_EQ(found->GetCaption(), QStringLiteral("ZL50G A1001"));
    EXPECT_FALSE(missing->Validate(column, message));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(missing->GetColumnFlags(1), 0x10000040u);
    // Unlike fee sets, a host list counts and sums rows whose host was not found: 5000 + 70 =
    // 5070.
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(list->GetTotalAmount(), Currency::FromInt(5070));
    // The unmatched row is written with the all-zero identifier in both host attributes. The typed
    // model and serial have no attribute of their own, so they do not survive storing.
    EXPECT_EQ(Xml(list), QStringLiteral("<HostList><HostRow IID=\"%1\" HostIID=\"%2\" SrvHostIID=\"%2\" Amount=\"5000\" Comments=\"\"/>"
                                        "<HostRow IID=\"%1\" HostIID=\"%1\" SrvHostIID=\"%1\" Amount=\"70\" Comments=\"\"/></HostList>")
                             .arg(G(QUuid()), G(host->GetIID())));
    missing->Clear();
    // Clear does not empty a host row as it does a fee row: the row still has content, and the
    // amount of 70 is still there below after a text that is no money has been refused.
    EXPECT_TRUE(missing->HasContent());
    missing->SetValue(2, QStringLiteral("no money"));
    EXPECT_EQ(query<IHostRow>(missing)->GetAmount(), Currency::FromInt(70));

    // A stored host restores model and serial whatever the row held; an
    // unknown host leaves the row as it was.
    const QString stored = QStringLiteral("<HostList><HostRow HostIID=\"%1\" Amount=\"1\"/><HostRow HostIID=\"not a guid\" Amount=\"2\"/></HostList>")
                               .arg(G(host->GetIID()));
    HResult hr = book->GetHostListFromXml(stored, list);
    // An unreadable HostIID is milder than an unreadable row IID: the reading goes on and answers
    // S_OK. The row is counted but has no content.
    EXPECT_EQ(hr, S_OK);
    ASSERT_EQ(list->GetItems()->Count(), 2);
    EXPECT_EQ(Rows(list)->GetCellValue(0, 0).toString(), QStringLiteral("ZL50G"));
    EXPECT_EQ(Rows(list)->GetCellValue(1, 0).toString(), QStringLiteral("A1001"));
    EXPECT_FALSE(Rows(list)->GetRow(1)->HasContent());
    EXPECT_EQ(query<IElement>(list)->GetHint(), QStringLiteral("ZL50G A1001"));
}

// ---- Model sets ----------------------------------------------------------------

TEST_F(XmlRowSetsTest, ModelRowsBindByNameWithOneStandardMachine)
{
    Ref<IModelSet> set;
    book->GetModelSetFromXml(QString(), set);
    auto rows = Rows(set);
    auto row = rows->AddRow();
    // Typing a model name fills the rest of the row from the register: the model's name in column
    // 1, a number of 1 and the disposition 标准.
    row->SetValue(0, QStringLiteral("PC200-8"));
    auto model = query<IModelRow>(row);
    EXPECT_EQ(model->GetModel(), digger);
    EXPECT_EQ(model->GetNumber(), 1);
    // The set's cell calls take the column first and the row second, the reverse of the Qt model
    // index used in the cell view test.
    EXPECT_EQ(rows->GetCellValue(3, 0).toString(), QStringLiteral("标准"));
    EXPECT_EQ(rows->GetCellValue(1, 0).toString(), QStringLiteral("挖掘机"));
    row->SetValue(4, QStringLiteral("2"));
    row->SetValue(3, QStringLiteral("加长臂"));
    // Typing the name already bound must be recognised without asking the book again, and it must
    // not put the number and disposition, just changed to 2 and 加长臂, back to their defaults.
    const int asked = book->lookups;
    row->SetValue(0, QStringLiteral("PC200-8"));
    EXPECT_EQ(book->lookups, asked);
    EXPECT_EQ(model->GetNumber(), 2);
    EXPECT_EQ(rows->GetCellValue(3, 0).toString(), QStringLiteral("加长臂"));
    EXPECT_EQ(row->GetCaption(), QStringLiteral("PC200-8=2"));

    auto other = rows->AddRow();
    other->SetValue(0, QStringLiteral("ZL50G"));
    other->SetValue(4, QStringLiteral("3"));
    // Text that is no number leaves the 3 in place, so the total is 2 + 3 = 5.
    other->SetValue(4, QStringLiteral("three"));
    EXPECT_EQ(set->GetTotalNumber(), 5);

    // With no model bound, the typed name stays visible in column 0 while columns 1 to 4 give
    // invalid variants, not empty strings or zeros.
    auto unknown = rows->AddRow();
    unknown->SetValue(0, QStringLiteral("SY215"));
    EXPECT_EQ(unknown->GetColumnFlags(0), 0x10800040u);
    EXPECT_EQ(unknown->GetValue(0).toString(), QStringLiteral("SY215"));
    for (int c = 1; c <= 4; ++c)
        EXPECT_FALSE(unknown->GetValue(c).isValid()) << c;

    // A stored model that names nothing: the row has content, shows nothing.
    book->GetModelSetFromXml(QStringLiteral("<ModelSet><ModelRow ModelIID=\"%1\" Number=\"2\" EngineMode=\"6BT\"/></ModelSet>")
                                 .arg(G(NewGUID())),
                             set);
    // The rows are fetched again because set now refers to a new object, while the earlier rows
    // reference still belongs to the old one.
    auto stored = Rows(set)->GetRow(0);
    // Content depends on the stored identifier, not on finding the model, so the row is not lost
    // on saving. Its engine 6BT stays hidden, and the display form shows a fixed text in that
    // cell.
    EXPECT_TRUE(stored->HasContent());
    EXPECT_EQ(stored->GetValue(0).toString(), QString());
    EXPECT_FALSE(stored->GetValue(2).isValid());
    EXPECT_EQ(stored->GetDisplayHtml(2).toString(), QStringLiteral("发动机型号"));
}

// ---- Charge sets ---------------------------------------------------------------

TEST_F(XmlRowSetsTest, ChargeRowsProposeTheItemsAmountAndColourIt)
{
    Ref<IHostChargeSet> set;
    const QString text = QStringLiteral("<HostChargeSet/>");
    ASSERT_EQ(book->GetHostChargeSetFromXml(text, set), S_OK);
    EXPECT_TRUE(HashMatches(text, set.get()));
    auto rows = Rows(set);
    auto first = query<IHostChargeRow>(rows->AddRow());
    // Binding a charge copies its proposed amount and formula into the row; both can then be
    // changed.
    first->SetHostCharge(freight);
    EXPECT_EQ(first->GetAmount(), Currency::FromInt(200));
    EXPECT_EQ(first->GetValue(1).toString(), QStringLiteral("厂家至门店"));
    // 180 differs from the proposed 200, so the next lines show that binding the same charge again
    // does not overwrite an agreed amount.
    first->SetValue(2, QStringLiteral("180"));
    first->SetHostCharge(freight);
    EXPECT_EQ(first->GetAmount(), Currency::FromInt(180));
    first->SetValue(4, QStringLiteral("已付"));
    // Emptying the name unbinds the charge and blanks the formula, but the amount and comment
    // typed by the user stay.
    first->SetValue(0, QString());
    EXPECT_FALSE(first->HasContent());
    EXPECT_EQ(first->GetValue(1).toString(), QString());
    EXPECT_EQ(first->GetAmount(), Currency::FromInt(180));
    EXPECT_EQ(first->GetValue(4).toString(), QStringLiteral("已付"));
    EXPECT_EQ(first->GetColumnFlags(0), 0x10800000u);

    first->SetHostCharge(freight);
    // Typed explicitly so that the sum below does not depend on whether binding the charge again
    // proposed its amount.
    first->SetValue(2, QStringLiteral("200"));
    auto refund = query<IHostChargeRow>(rows->AddRow());
    refund->SetHostCharge(plates);
    refund->SetValue(2, QStringLiteral("-50"));
    // Has an amount but no charge, so it has no part in the sum or the row count.
    auto loose = query<IHostChargeRow>(rows->AddRow());
    loose->SetValue(2, QStringLiteral("30"));
    auto zero = query<IHostChargeRow>(rows->AddRow());
    zero->SetHostCharge(plates);
    zero->SetValue(2, QStringLiteral("0"));
    // 200 - 50 + 0 = 150. The 30 without a charge is left out, while the row with amount 0 still
    // counts, which gives 3 rows.
    EXPECT_EQ(query<ISumAble>(set)->GetSum(), Currency::FromInt(150));
    EXPECT_EQ(set->GetRowCount(), 3);
    // Asks for the colour of the amount column. The answer follows the amount: 0 for the 200, 255
    // for the negative one and 0x8000 for zero. The name column of the same refund row stays at 0.
    auto colour = [](const Ref<IHostChargeRow>& r) { return query<IColorRow>(r)->GetColor(2); };
    EXPECT_EQ(colour(first), 0u);
    EXPECT_EQ(colour(refund), 255u);
    EXPECT_EQ(colour(zero), 0x8000u);
    EXPECT_EQ(query<IColorRow>(refund)->GetColor(0), 0u);
    EXPECT_EQ(first->GetValue(3).toString(), QStringLiteral("元"));
    // Row texts cut the name to three characters, so 运输费用 becomes 运输费, and give the amount with
    // two decimals.
    EXPECT_EQ(set->GetRowText(0), QStringLiteral("运输费=200.00"));
    EXPECT_EQ(set->GetRowText(1), QStringLiteral("上牌费=-50.00"));
    // Four rows exist, so -1 and 4 are the first indexes outside on either side; both give an
    // empty text.
    EXPECT_EQ(set->GetRowText(-1), QString());
    EXPECT_EQ(set->GetRowText(4), QString());
    EXPECT_EQ(query<IElement>(set)->GetHint(), QString());
    // Clearing the whole row resets the amount as well, unlike emptying only the name cell above.
    query<IRow>(refund)->Clear();
    EXPECT_EQ(refund->GetAmount(), Currency());
    EXPECT_FALSE(refund->HasContent());
}

// ---- Tagged texts ----------------------------------------------------------------

TEST_F(XmlRowSetsTest, OlderTaggedTextsReadAndWriteTheSameRows)
{
    Ref<IModelSet> set;
    book->GetModelSetFromXml(QString(), set);
    auto row = Rows(set)->AddRow();
    row->SetValue(0, QStringLiteral("ZL50G"));
    // Holds the characters that need escaping in XML, to show that element content is escaped and
    // read back as the attribute form is.
    row->SetValue(5, QStringLiteral("<急> & \"快\""));
    Rows(set)->AddRow();  // no model: not saved
    auto tagged = query<IXmlAble>(set);
    ASSERT_TRUE(tagged);
    const QString text = tagged->Get_DocumentXml();
    // The tagged form puts values in child elements instead of attributes, and its root is
    // Modelset with a small s, so the two forms do not share a root name.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<Modelset><ModelRow><IID>{00000000-0000-0000-0000-000000000000}</IID>\r\n<ModelIID>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</ModelRow></Modelset>\r\n")));

    Ref<IModelSet> again;
    book->GetModelSetFromXml(QString(), again);
    ASSERT_EQ(query<IXmlAble>(again)->Set_DocumentXml(text), S_OK);
    ASSERT_EQ(again->GetItems()->Count(), 1);
    EXPECT_EQ(query<IModelRow>(again->GetItems()->Get(0))->GetModel(), loader);
    EXPECT_EQ(query<IModelRow>(again->GetItems()->Get(0))->GetComments(), QStringLiteral("<急> & \"快\""));
    // Writing the set just read must give the same text again, which covers the fields not checked
    // one by one.
    EXPECT_EQ(query<IXmlAble>(again)->Get_DocumentXml(), text);
    // A tagged row whose identity is no GUID ends the reading.
    EXPECT_EQ(query<IXmlAble>(again)->Set_DocumentXml(
                  QStringLiteral("<Modelset><ModelRow><IID>{oops}</IID></ModelRow></Modelset>")),
              E_FAIL);
    // The set held one row before this call. A failed reading leaves it empty and does not bring
    // the old row back.
    EXPECT_EQ(again->GetItems()->Count(), 0);

    // The fee set has no tagged form; the charge set answers its hash.
    EXPECT_FALSE(query<IXmlAble>(Fees(QString())));
    EXPECT_FALSE(query<IHashObject>(Fees(QString())));
    Ref<IHostChargeSet> charges;
    book->GetHostChargeSetFromXml(QString(), charges);
    EXPECT_TRUE(query<IXmlList>(charges));
    EXPECT_EQ(query<IXmlList>(charges)->GetRootTag(), QStringLiteral("HostChargeset"));
}

// ---- Menu, grid and cell view ----------------------------------------------------

TEST_F(XmlRowSetsTest, MenuCopiesTheSetForTheGridAndTheHtmlPageOnly)
{
    auto set = Fees(QStringLiteral("<FeeSet><FeeRow AccountHeadingIID=\"%1\" Number=\"2\" Amount=\"150\" Comments=\"出差\"/></FeeSet>")
                        .arg(G(travel->GetIID())));
    // The HTML page of the set is its table.
    QString html;
    ASSERT_EQ(query<IHtmlAble>(set)->GetHtml(nullptr, html), S_OK);
    EXPECT_TRUE(html.contains(QStringLiteral("费用类型")));
    EXPECT_TRUE(html.contains(QStringLiteral("出差")));
    EXPECT_TRUE(query<IColumnsAble>(set));
    auto menuAble = query<IContextMenuAble>(set);
    ASSERT_TRUE(menuAble);
    QMenu other;
    // A view the set has no commands for still gets S_OK; the empty menu is the only sign of it.
    EXPECT_EQ(menuAble->AddMenuItems(other, InterfaceId::Of<ICellView>(), 0, 0), S_OK);
    EXPECT_TRUE(other.actions().isEmpty());
    for (const InterfaceId* view : {&InterfaceId::Of<IRowSet>(), &InterfaceId::Of<IHtmlAble>()}) {
        QMenu menu;
        ASSERT_EQ(menuAble->AddMenuItems(menu, *view, 0, 0), S_OK);
        QStringList texts;
        for (QAction* a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_EQ(texts, (QStringList{QStringLiteral("复制(&C)"), QStringLiteral("-"), QStringLiteral("用Microsoft Excel 分析(&E)"),
                                      QStringLiteral("用Microsoft Word 发布(&P)")}));
        // Emptied in each pass, so text copied for the first view cannot satisfy the checks for
        // the second.
        QApplication::clipboard()->clear();
        // Runs the copy command, which the check above has just shown to be the first entry.
        menu.actions().first()->trigger();
        // Lines end in CR LF; skipping empty parts drops the piece after the last line end.
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("费用类型\t单据张数\t费用金额\t备注"));
        // Only the beginning is compared, which leaves open how many decimals follow the 150.
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("差旅费\t2\t150")));
    }
}

TEST_F(XmlRowSetsTest, CellViewShowsTheSetsRowsAndCaptions)
{
    Ref<IHostChargeSet> set;
    book->GetHostChargeSetFromXml(
        QStringLiteral("<HostChargeSet><HostChargeRow HostChargeIID=\"%1\" Formula=\"厂家至门店\" Amount=\"1200\" Comments=\"\"/>"
                       "<HostChargeRow HostChargeIID=\"%2\" Formula=\"\" Amount=\"-80.5\" Comments=\"退回\"/></HostChargeSet>")
            .arg(G(freight->GetIID()), G(plates->GetIID())),
        set);
    // The view works on the set through this interface, so no separate table of cells is built for
    // it.
    auto cellSet = query<ICellSet>(set);
    ASSERT_TRUE(cellSet);
    TCellView view;
    view.resize(560, 200);
    view.SetCellSet(cellSet);
    view.show();
    // Lets the pending show and layout events run before the model is read and the picture is
    // taken.
    QApplication::processEvents();
    ASSERT_EQ(view.Model()->rowCount(), 2);
    ASSERT_EQ(view.Model()->columnCount(), 5);
    QStringList captions;
    for (int c = 0; c < 5; ++c)
        captions << view.Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("费用名称"), QStringLiteral("费用说明"), QStringLiteral("金额"),
                                     QStringLiteral("单位"), QStringLiteral("备注")}));
    EXPECT_EQ(view.Model()->index(0, 0).data().toString(), QStringLiteral("运输费用"));
    // The view shows grouped amounts with two decimals, while the stored text has a plain 1200 and
    // -80.5.
    EXPECT_EQ(view.Model()->index(0, 2).data().toString(), QStringLiteral("1,200.00"));
    EXPECT_EQ(view.Model()->index(1, 2).data().toString(), QStringLiteral("-80.50"));
    EXPECT_EQ(view.Model()->index(1, 4).data().toString(), QStringLiteral("退回"));
    SaveScreenshot(view, QStringLiteral("charge-set-cell-view.png"));
}

// ---- The real book's look-ups and large sets ---------------------------------------

TEST_F(XmlRowSetsTest, TheBookFindsNoRegisterElementsUntilTheRegistersExist)
{
    // The other tests look things up in the test book's lists; here the real book asks its
    // connection, where the registers do not exist yet. Each look-up must then answer with
    // nothing.
    auto real = std::make_shared<TTavAccountBookElement>();
    real->SetDataConn(conn);
    EXPECT_FALSE(real->FindModelByName(QStringLiteral("ZL50G")));
    // A name containing quotes has to be treated as an ordinary name that matches no heading.
    EXPECT_FALSE(real->FindAccountHeadingByNameAndDirection(QStringLiteral("x' or '1'='1")));
    EXPECT_FALSE(real->GetModel(loader->GetIID()));
    EXPECT_FALSE(real->GetHostCharge(freight->GetIID()));
    EXPECT_FALSE(real->FindHostByModelAndSerial(loader->GetIID(), QStringLiteral("A1001")));
    Ref<IFeeSet> set;
    const QString text = QStringLiteral("<FeeSet><FeeRow AccountHeadingIID=\"%1\" Number=\"2\" Amount=\"150\" Comments=\"\"/></FeeSet>")
                             .arg(G(travel->GetIID()));
    ASSERT_EQ(real->GetFeeSetFromXml(text, set), S_OK);
    auto rows = Rows(set);
    // The stored heading stays (and is written back) though it cannot be read.
    EXPECT_TRUE(rows->GetRow(0)->HasContent());
    EXPECT_EQ(rows->GetCellValue(0, 0).toString(), QString());
    EXPECT_EQ(Xml(set), QStringLiteral("<FeeSet><FeeRow IID=\"%1\" AccountHeadingIID=\"%2\" Number=\"2\" Amount=\"150\" Comments=\"\"/></FeeSet>")
                            .arg(G(QUuid()), G(travel->GetIID())));
    // The picker of the heading cell starts at the expense headings' folder,
    // which is not there either.
    EXPECT_FALSE(VariantToInterface(rows->GetCellDisplay(0, 0)));
    EXPECT_EQ(rows->GetCellDisplay(2, 0).toString(), QStringLiteral("费用金额"));
    // Once a name is typed, the stored identifier is no longer kept: the look-up finds nothing, so
    // the row loses its heading and its content.
    rows->SetCellValue(0, 0, QStringLiteral("差旅费"));
    EXPECT_FALSE(rows->GetRow(0)->HasContent());
    EXPECT_EQ(rows->GetCellFlags(0, 0), 0x10800040u);
    // Failed look-ups stay quiet; none of the calls above may have raised a message.
    EXPECT_TRUE(messages.isEmpty());
    // A set holds its book; the book does not hold its sets.
    std::weak_ptr<IInterface> gone = set;
    // set and rows are two owners of one object, so both must let go before it can expire. A
    // reference to it held by the book would keep it alive and fail the check.
    set.reset();
    rows.reset();
    EXPECT_TRUE(gone.expired());
}

TEST_F(XmlRowSetsTest, TenThousandRowsReadWriteAndAddUpQuickly)
{
    // The first arg call fills the two identifiers and the second puts i in both places marked %3.
    // Headings alternate between meals for even rows and travel for odd ones.
    auto feeText = [&](int rows) {
        QString text = QStringLiteral("<FeeSet>");
        for (int i = 0; i < rows; ++i)
            text += QStringLiteral("<FeeRow IID=\"%1\" AccountHeadingIID=\"%2\" Number=\"1\" Amount=\"%3.0001\" Comments=\"第%3笔\"/>")
                        .arg(G(NewGUID()), G((i % 2 ? travel : meals)->GetIID()))
                        .arg(i);
        return text + QStringLiteral("</FeeSet>");
    };
    const QString text = feeText(10000);
    auto set = Fees(text);
    ASSERT_EQ(set->GetItems()->Count(), 10000);
    EXPECT_EQ(Xml(set), text);
    // The whole parts 0 to 9999 add up to 49995000, and ten thousand times 0.0001 adds exactly 1.
    // Rounding the fractions away would lose that 1.
    EXPECT_EQ(set->GetTotalAmount(), Money("49995001"));
    EXPECT_EQ(set->GetRowCount(), 10000);
    TRowSetPosition at;
    QString message;
    EXPECT_TRUE(set->Validate(at, message));

    // Four times the rows take about four times as long (sixteen if the work
    // were quadratic).
    const QString small = feeText(2500);
    // Both texts are built before the timing, so only reading, writing, summing and validating are
    // measured. The thread's CPU time is used so that other load on the machine weighs less.
    const double growth = TimeGrowth(
        [&](int rows) {
            auto read = Fees(rows == 2500 ? small : text);
            Xml(read);
            read->GetTotalAmount();
            TRowSetPosition where;
            QString why;
            read->Validate(where, why);
        },
        2500, 10000, kBusyMachineTries, GrowthClock::ThreadCpu);
    // The lower bound checks the measurement itself: a ratio near 1 would mean that fixed costs or
    // clock noise had swamped the work on the rows.
    EXPECT_GT(growth, 1.5) << "four times the rows cannot take less than twice the time";
    EXPECT_LT(growth, kFourTimesTheWorkAtMost);
}
