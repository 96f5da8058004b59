// The register rows each document kind declares it names, held at both
// ends on a real book for every declaration of the registry: the column
// (and the condition's column) is one of the kind's table on both engines'
// schemas and the register a table of them; a live document naming a row
// is counted by the register's delete and a draft is not; and the save's
// check finds a document naming a row that is gone, and only then.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/RegisterRefs.h"
#include "product/TavAccountBookElement.h"
#include "product/TavKindRegistry.h"
#include "support/FixtureWrites.h"
#include "support/SchemaScripts.h"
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

} // namespace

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

TEST(RegisterRefs, ALiveDocumentNamingARowIsCountedAndOneNamingAGoneRowIsFound)
{
    QTemporaryDir dir;
    QString error;
    auto conn = NewTestBook(dir.filePath(QStringLiteral("refs.tav")), QStringLiteral("secret"), QStringLiteral("帐套"), &error);
    ASSERT_TRUE(conn) << error.toStdString();
    auto book = std::make_shared<TTavAccountBookElement>();
    book->SetDataConn(conn);
    TFixtureWrites writes(*conn);
    auto count = [&](const QString& sql) { return conn->QueryValue(sql).toInt(); };
    for (const TDeclaredRef& d : DeclaredRefs()) {
        SCOPED_TRACE(d.where.toStdString());
        const QUuid row = NewGUID(), document = NewGUID();
        ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("insert into %1 (IID) values (%2);").arg(d.ref.Register, conn->GuidToSql(row))), S_OK)
            << conn->GetLastError().toStdString();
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

        // The register's delete counts the live document, and not a draft.
        const TRegisterUse use{d.view, d.ref};
        EXPECT_EQ(count(RegisterRefs::LiveUseCountSql(*conn, use, row)), 1);
        EXPECT_EQ(count(RegisterRefs::LiveUseCountSql(*conn, use, NewGUID())), 0);
        ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("update %1 set Status=-1 where IID=%2").arg(d.view, conn->GuidToSql(document))), S_OK);
        EXPECT_EQ(count(RegisterRefs::LiveUseCountSql(*conn, use, row)), 0);

        // The save's check: the row is there, then it is gone.
        TRegisterRefCheck check(book, d.kind);
        ASSERT_FALSE(check.IsEmpty());
        EXPECT_EQ(check.Check(*conn, document), S_OK);
        ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("delete from %1 where IID=%2").arg(d.ref.Register, conn->GuidToSql(row))), S_OK);
        ASSERT_EQ(check.Check(*conn, document), S_FALSE);
        EXPECT_EQ(check.Missing().Register, d.ref.Register);
        EXPECT_EQ(check.Missing().Column, d.ref.Column);
        EXPECT_TRUE(TRegisterRefCheck::RefusalText(check.Missing()).contains(d.ref.Caption));
        // A document naming nothing names no gone row.
        ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("update %1 set %2=NULL where IID=%3").arg(d.view, d.ref.Column, conn->GuidToSql(document))),
                  S_OK);
        EXPECT_EQ(check.Check(*conn, document), S_OK);
    }
    book->UnLoad();
    conn->Disconnect();
}
