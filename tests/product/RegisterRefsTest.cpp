// The register rows each document kind declares it names, held at both
// ends on a real book for every declaration of the registry: every column
// of a kind's table on both engines' schemas that holds a register's IID
// (or an XML list of them) is declared, and every declared column (and the
// condition's column) is one of the kind's table and the register a table;
// a document standing in the books naming a row is counted by the register's
// delete where the reference keeps the row, and a draft or a voided one is
// not; and the save's check finds a document naming a row that is gone, the
// first or a later one of a list, and only then.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/LinkManInterfaces.h"
#include "data/RegisterRefs.h"
#include "data/RvDatabaseModel.h"
#include "product/TavAccountBookElement.h"
#include "product/TavKindRegistry.h"
#include "support/FixtureWrites.h"
#include "support/SchemaScripts.h"
#include "support/StandingStatuses.h"
#include "support/TestBook.h"

namespace {

// Every declared reference with its kind, as "<caption> <column>" for the messages.
struct TDeclaredRef {
    QUuid kind;
    QString view;
    TRegisterRef ref;
    QString where;
};

QList<TDeclaredRef> DeclaredRefs()
{
    QList<TDeclaredRef> refs;
    for (const TTavKindRow& row : TavKindRegistry::Rows())
        for (const TRegisterRef& ref : row.Table.RegisterRefs)
            refs << TDeclaredRef{row.Table.TypeIID, row.Table.ViewName, ref,
                                 QStringLiteral("%1 %2 -> %3").arg(row.Table.Caption, ref.Column, ref.Register)};
    return refs;
}

// The column and value of a condition written "<column>=<number>".
std::pair<QString, QString> ConditionOf(const TRegisterRef& ref)
{
    const auto m = QRegularExpression(QStringLiteral("^(\\w+)=(\\d+)$")).match(ref.When);
    return m.hasMatch() ? std::make_pair(m.captured(1), m.captured(2)) : std::make_pair(QString(), QString());
}

// What a column of a kind's table that holds an IID (its name ends in
// "IID") or an XML list (its name ends in "XML") names: a register's table;
// for a column naming several registers, the column of the organisation code
// that says which; for an XML list, the attribute of its rows; nothing of a
// register: an empty table.
struct TNamingColumn {
    const char* column;
    const char* table;
    const char* typeColumn = nullptr;
    const char* attribute = nullptr;
};

const QList<TNamingColumn>& NamingColumns()
{
    static const QList<TNamingColumn> columns{
        {"SalePlace_IID", "ESalePlace"},
        {"Provider_IID", "EProvider"},
        {"Host_model_IID", "EModel"},
        {"Cust_IID", "ECust"},
        {"Bank_IID", "EBank"},
        {"CapitalAccount_IID", "ECapitalAccount"},
        {"AccountHeadIID", "EAccountHeading"},
        {"PriceHeadingIID", "EPriceHeading"},
        {"WorkProcessIID", "EWorkProcess"},
        {"Employee_IID", "ELinkMan"},
        {"CreditEmployee_IID", "ELinkMan"},
        {"Business_IID", "ELinkMan"},
        {"Credit_IID", "ELinkMan"},
        {"Service_IID", "ELinkMan"},
        {"Organ_IID", "", "OrganType"},
        {"FromLocIID", "", "FromLocType"},
        {"ToLocIID", "", "ToLocType"},
        {"ChargeXml", "EHostCharge", nullptr, "HostChargeIID"},
        {"FeeSetXML", "EAccountHeading", nullptr, "AccountHeadingIID"},
        // The document itself, its host (no register), the documents it
        // comes from or takes money from, and a kind.
        {"IID", ""},
        {"Host_IID", ""},
        {"VPreReceiveIID", ""},
        {"VPrePaidIID", ""},
        {"VSourceIID", ""},
        {"VSourceTypeIID", ""},
        // Terms and prices, no register rows.
        {"Instalment_XML", ""},
        {"Initial_Instalment_XML", ""},
        {"HostPriceXML", ""},
    };
    return columns;
}

// The registers an organisation code names.
const QList<std::pair<int, QString>>& OrganRegisters()
{
    static const QList<std::pair<int, QString>> registers{
        {OrganTypeCode::SalePlace, QStringLiteral("ESalePlace")}, {OrganTypeCode::Provider, QStringLiteral("EProvider")},
        {OrganTypeCode::Cust, QStringLiteral("ECust")},           {OrganTypeCode::Bank, QStringLiteral("EBank")},
        {OrganTypeCode::RefOrgan, QStringLiteral("ERefOrgan")},   {OrganTypeCode::LinkMan, QStringLiteral("ELinkMan")},
    };
    return registers;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A reference of `refs` to `table` through `column`, under `when` (empty: always) and by `attribute`.
bool Declares(const QList<TRegisterRef>& refs, const QString& column, const QString& table, const QString& when,
              const QString& attribute)
{
    return std::any_of(refs.begin(), refs.end(), [&](const TRegisterRef& r) {
        return SameName(r.Column, column) && SameName(r.Register, table) && r.When == when && SameName(r.XmlAttribute, attribute);
    });
}

// A book made with the real schema, bound to the product book.
struct TRefsBook {
    QTemporaryDir dir;
    Ref<TSqliteDataConn> conn;
    std::shared_ptr<TTavAccountBookElement> book;

    TRefsBook()
    {
        QString error;
        conn = NewTestBook(dir.filePath(QStringLiteral("refs.tav")), QStringLiteral("secret"), QStringLiteral("帐套"), &error);
        EXPECT_TRUE(conn) << error.toStdString();
        book = std::make_shared<TTavAccountBookElement>();
        book->SetDataConn(conn);
    }
    ~TRefsBook()
    {
        book->UnLoad();
        if (conn)
            conn->Disconnect();
    }
    // A row of the register stored with just its IID.
    QUuid AddRow(const QString& table)
    {
        const QUuid row = NewGUID();
        EXPECT_EQ(conn->ExecuteNoRecords(QStringLiteral("insert into %1 (IID) values (%2);").arg(table, conn->GuidToSql(row))), S_OK)
            << conn->GetLastError().toStdString();
        return row;
    }
};

} // namespace

// A kind whose table gains a column naming a register, or a new kind, is
// held by being registered: every column of its table on both engines that
// holds a register's IID, or an XML list of them, is declared with that
// register (a column naming several registers by an organisation code once
// per register of the code), and a column this test does not know fails
// until the test is told what it names.
TEST(RegisterRefs, EveryColumnOfAKindNamingARegisterRowIsDeclared)
{
    QTemporaryDir dir;
    SchemaScripts::TSchema lite, server;
    ASSERT_NO_FATAL_FAILURE(SchemaScripts::ReadBothSchemas(dir, lite, server));
    QStringList problems;
    int walked = 0;
    for (const TTavKindRow& row : TavKindRegistry::Rows()) {
        const QList<TRegisterRef>& refs = row.Table.RegisterRefs;
        for (const auto* schema : {&lite, &server}) {
            const QString engine = schema == &lite ? QStringLiteral("SQLite") : QStringLiteral("T-SQL");
            const auto table = schema->objects.find(row.Table.ViewName.toLower());
            if (table == schema->objects.end()) {
                problems << QStringLiteral("%1: no table %2 (%3)").arg(row.Table.Caption, row.Table.ViewName, engine);
                continue;
            }
            for (const SchemaScripts::TSchemaColumn& column : table->columns) {
                if (!column.name.endsWith(QStringLiteral("IID"), Qt::CaseInsensitive)
                    && !column.name.endsWith(QStringLiteral("XML"), Qt::CaseInsensitive))
                    continue;
                ++walked;
                const QString where = QStringLiteral("%1 %2.%3 (%4)").arg(row.Table.Caption, row.Table.ViewName, column.name, engine);
                const auto known = std::find_if(NamingColumns().begin(), NamingColumns().end(),
                                                [&](const TNamingColumn& c) { return SameName(QString::fromLatin1(c.column), column.name); });
                if (known == NamingColumns().end()) {
                    problems << where + QStringLiteral(": a column this test does not know; tell it which register it names");
                    continue;
                }
                const QString attribute = known->attribute ? QString::fromLatin1(known->attribute) : QString();
                if (known->typeColumn) {
                    for (const auto& [code, organ] : OrganRegisters())
                        if (!Declares(refs, column.name, organ, QStringLiteral("%1=%2").arg(QString::fromLatin1(known->typeColumn)).arg(code),
                                      attribute))
                            problems << where + QStringLiteral(": not declared naming %1 when %2=%3")
                                                    .arg(organ, QString::fromLatin1(known->typeColumn))
                                                    .arg(code);
                } else if (*known->table && !Declares(refs, column.name, QString::fromLatin1(known->table), QString(), attribute)) {
                    problems << where + QStringLiteral(": not declared naming %1").arg(QString::fromLatin1(known->table));
                }
            }
        }
    }
    EXPECT_GE(walked, 100);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(RegisterRefs, EveryDeclaredReferenceIsAColumnOfItsKindNamingATableOfBothEngines)
{
    const QList<TDeclaredRef> refs = DeclaredRefs();
    // The banks, customers, loan steps, price headings, charge kinds and counterparts.
    ASSERT_GE(refs.size(), 20);
    QTemporaryDir dir;
    SchemaScripts::TSchema lite, server;
    ASSERT_NO_FATAL_FAILURE(SchemaScripts::ReadBothSchemas(dir, lite, server));
    QStringList problems;
    for (const TDeclaredRef& d : refs) {
        EXPECT_FALSE(d.ref.Caption.isEmpty()) << d.where.toStdString();
        EXPECT_TRUE(d.ref.When.isEmpty() || !ConditionOf(d.ref).first.isEmpty()) << d.where.toStdString();
        for (const auto* schema : {&lite, &server}) {
            const QString engine = schema == &lite ? QStringLiteral("SQLite") : QStringLiteral("T-SQL");
            auto has = [&](const QString& table, const QString& column) {
                const auto found = schema->objects.find(table.toLower());
                return found != schema->objects.end()
                       && std::any_of(found->columns.begin(), found->columns.end(),
                                      [&](const SchemaScripts::TSchemaColumn& c) { return c.name.compare(column, Qt::CaseInsensitive) == 0; });
            };
            for (const QString& column : {d.ref.Column, ConditionOf(d.ref).first})
                if (!column.isEmpty() && !has(d.view, column))
                    problems << QStringLiteral("%1: %2 has no column %3 (%4)").arg(d.where, d.view, column, engine);
            if (!has(d.ref.Register, QStringLiteral("IID")))
                problems << QStringLiteral("%1: no register table %2 (%3)").arg(d.where, d.ref.Register, engine);
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// Each declaration on a real book: a document standing in the books
// (posted, rechecked, either half of a red pair) is counted by the
// register's delete where the reference keeps the row, a draft or a voided
// one never; the save's check finds the document naming the row once it is
// gone, and not while it is there or when the document names nothing.
TEST(RegisterRefs, AStandingDocumentNamingARowIsCountedAndOneNamingAGoneRowIsFound)
{
    TRefsBook b;
    ASSERT_TRUE(b.conn);
    auto& conn = b.conn;
    TFixtureWrites writes(*conn);
    auto model = query<IDataBaseModel>(b.book->GetDataBaseModel());
    ASSERT_TRUE(model);
    auto count = [&](const QString& sql) { return conn->QueryValue(sql).toInt(); };
    for (const TDeclaredRef& d : DeclaredRefs()) {
        SCOPED_TRACE(d.where.toStdString());
        const QUuid row = b.AddRow(d.ref.Register), document = NewGUID();
        const QString named = d.ref.XmlAttribute.isEmpty()
                                  ? conn->GuidToSql(row)
                                  : conn->QuotedStr(QStringLiteral("<Set><Row IID=\"%1\" %2=\"%3\"/></Set>")
                                                        .arg(GUIDToString(NewGUID()), d.ref.XmlAttribute, GUIDToString(row)));
        QStringList columns{QStringLiteral("IID"), QStringLiteral("Status"), d.ref.Column};
        QStringList values{conn->GuidToSql(document), QStringLiteral("0"), named};
        if (const auto [column, value] = ConditionOf(d.ref); !column.isEmpty()) {
            columns << column;
            values << value;
        }
        ASSERT_EQ(conn->ExecuteNoRecords(conn->InsertSql(d.view, columns, values)), S_OK) << conn->GetLastError().toStdString();

        // The register's delete counts the reference only where it keeps the row.
        const QList<TRegisterUse> uses = model->GetRegisterUses(d.ref.Register);
        const bool counted = std::any_of(uses.begin(), uses.end(), [&](const TRegisterUse& u) {
            return u.View == d.view && u.Ref.Column == d.ref.Column && u.Ref.When == d.ref.When;
        });
        EXPECT_EQ(counted, d.ref.KeepsRow);
        const TRegisterUse use{d.view, d.ref};
        for (const TStatusStanding& s : EveryStoredStatus()) {
            ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("update %1 set Status=%2 where IID=%3").arg(d.view).arg(s.status).arg(conn->GuidToSql(document))),
                      S_OK);
            EXPECT_EQ(count(RegisterRefs::StandingUseCountSql(*conn, use, row)), s.stands ? 1 : 0) << "status " << s.status;
        }
        EXPECT_EQ(count(RegisterRefs::StandingUseCountSql(*conn, use, NewGUID())), 0);

        // The save's check: the row is there, then it is gone.
        TRegisterRefCheck check(b.book, d.kind);
        ASSERT_FALSE(check.IsEmpty());
        EXPECT_EQ(check.Check(*conn, document), S_OK);
        ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("delete from %1 where IID=%2").arg(d.ref.Register, conn->GuidToSql(row))), S_OK);
        ASSERT_EQ(check.Check(*conn, document), S_FALSE);
        EXPECT_EQ(check.Missing().Register, d.ref.Register);
        EXPECT_EQ(check.Missing().Column, d.ref.Column);
        EXPECT_EQ(check.Missing().When, d.ref.When);
        EXPECT_TRUE(TRegisterRefCheck::RefusalText(check.Missing()).contains(d.ref.Caption));
        // A document naming nothing names no gone row.
        ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("update %1 set %2=NULL where IID=%3").arg(d.view, d.ref.Column, conn->GuidToSql(document))),
                  S_OK);
        EXPECT_EQ(check.Check(*conn, document), S_OK);
    }
}

// A list of several rows (charge kinds, fee headings) is refused when any
// row it names is gone, the first, a later one or all, also when a row is
// named twice; and it is kept from the register's delete by each of them.
TEST(RegisterRefs, AListNamingSeveralRowsIsRefusedWhenAnyOfThemIsGone)
{
    TRefsBook b;
    ASSERT_TRUE(b.conn);
    auto& conn = b.conn;
    TFixtureWrites writes(*conn);
    const struct {
        const char* what;
        QList<int> gone;  // which of the three rows are deleted
    } cases[] = {{"none", {}}, {"the first", {0}}, {"the second", {1}}, {"the last", {2}}, {"all", {0, 1, 2}}};
    int lists = 0;
    for (const TDeclaredRef& d : DeclaredRefs()) {
        if (d.ref.XmlAttribute.isEmpty())
            continue;
        ++lists;
        for (const auto& c : cases) {
            SCOPED_TRACE(d.where.toStdString() + ", gone: " + c.what);
            const QList<QUuid> rows{b.AddRow(d.ref.Register), b.AddRow(d.ref.Register), b.AddRow(d.ref.Register)};
            // The rows in order, the first named again last.
            QString xml = QStringLiteral("<Set>");
            for (const QUuid& row : rows + QList<QUuid>{rows[0]})
                xml += QStringLiteral("<Row IID=\"%1\" %2=\"%3\" Amount=\"1\"/>").arg(GUIDToString(NewGUID()), d.ref.XmlAttribute, GUIDToString(row));
            xml += QStringLiteral("</Set>");
            EXPECT_EQ(RegisterRefs::NamedInXml(xml, d.ref.XmlAttribute), rows);
            const QUuid document = NewGUID();
            ASSERT_EQ(conn->ExecuteNoRecords(conn->InsertSql(d.view, {QStringLiteral("IID"), QStringLiteral("Status"), d.ref.Column},
                                                             {conn->GuidToSql(document), QStringLiteral("0"), conn->QuotedStr(xml)})),
                      S_OK)
                << conn->GetLastError().toStdString();
            for (const QUuid& row : rows)
                EXPECT_EQ(conn->QueryValue(RegisterRefs::StandingUseCountSql(*conn, {d.view, d.ref}, row)).toInt(), 1);
            for (const int i : c.gone)
                ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("delete from %1 where IID=%2").arg(d.ref.Register, conn->GuidToSql(rows[i]))), S_OK);
            TRegisterRefCheck check(b.book, d.kind);
            EXPECT_EQ(check.Check(*conn, document), c.gone.isEmpty() ? S_OK : S_FALSE);
            if (!c.gone.isEmpty()) {
                EXPECT_EQ(check.Missing().Column, d.ref.Column);
            }
            ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("delete from %1 where IID=%2").arg(d.view, conn->GuidToSql(document))), S_OK);
        }
    }
    // The charge kinds of a charge list and the fee headings of a fee request.
    EXPECT_GE(lists, 2);
}
