// The T-SQL script of SQL Server books (resources/schema-mssql) kept in step
// with the SQLite schema that the book creator applies: every table, view,
// trigger and index of a new SQLite book must be in the script as it stands
// after all its files (later files drop, alter and make objects again), with
// the same column types, NULLability, defaults and keys, the same index
// columns, uniqueness and filter, and triggers on the same table and events;
// the script holds nothing the SQLite schema lacks, and its texts are
// Unicode literals. A failure names the object and the schema file it comes
// from.
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/AccountBookInfo.h"
#include "data/SqliteBookCreator.h"
#include "support/SchemaScripts.h"
#include "support/TsqlCapture.h"

namespace {

using namespace SchemaScripts;

QString SchemaColumnText(const TSchemaColumn& c)
{
    return QStringLiteral("%1%2%3%4").arg(c.type, c.notNull ? QStringLiteral(" not null") : QString(),
                                          c.key ? QStringLiteral(" key") : QString(),
                                          c.fallback.isEmpty() ? QString() : QStringLiteral(" default ") + c.fallback);
}

// What differs between one object of the SQLite book and its T-SQL twin.
void CompareSchemaObject(const TSchemaObject& mine, const TSchemaObject& theirs, QStringList& problems)
{
    const QString from = QStringLiteral(" (made by resources/schema/%1, resources/schema-mssql/%2)").arg(mine.file, theirs.file);
    if (theirs.kind != mine.kind) {
        problems << QStringLiteral("%1 is a %2 in the T-SQL script but a %3%4").arg(mine.name, theirs.kind, mine.kind, from);
        return;
    }
    if (mine.kind == QLatin1String("trigger")) {
        if (mine.table != theirs.table || mine.events != theirs.events)
            problems << QStringLiteral("trigger %1: on %2 %3 in SQLite, on %4 %5 in the T-SQL script%6")
                            .arg(mine.name, mine.table, mine.events.join(QLatin1Char(',')), theirs.table,
                                 theirs.events.join(QLatin1Char(',')), from);
        return;
    }
    for (const TSchemaColumn& column : mine.columns) {
        const auto twin = std::find_if(theirs.columns.begin(), theirs.columns.end(), [&](const TSchemaColumn& c) {
            return c.name.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        if (twin == theirs.columns.end())
            problems << QStringLiteral("%1 %2: the T-SQL script lacks column %3%4").arg(mine.kind, mine.name, column.name, from);
        else if (mine.kind == QLatin1String("table") && SchemaColumnText(column) != SchemaColumnText(*twin))
            problems << QStringLiteral("table %1 column %2: %3 in SQLite, %4 in the T-SQL script%5")
                            .arg(mine.name, column.name, SchemaColumnText(column), SchemaColumnText(*twin), from);
    }
    for (const TSchemaColumn& column : theirs.columns)
        if (std::none_of(mine.columns.begin(), mine.columns.end(),
                         [&](const TSchemaColumn& c) { return c.name.compare(column.name, Qt::CaseInsensitive) == 0; }))
            problems << QStringLiteral("%1 %2: the T-SQL script has column %3, the SQLite schema has not%4")
                            .arg(mine.kind, mine.name, column.name, from);
}

QString SchemaIndexText(const TSchemaIndex& index)
{
    return QStringLiteral("%1on %2(%3)%4").arg(index.unique ? QStringLiteral("unique ") : QString(), index.table,
                                               index.columns.join(QLatin1Char(',')),
                                               index.filter.isEmpty() ? QString() : QStringLiteral(" where ") + index.filter);
}

} // namespace

TEST(MsSqlSchema, ScriptHasEveryObjectOfTheSqliteSchemaWithItsTypesKeysIndexesAndTriggerEvents)
{
    QTemporaryDir dir;
    TSchema lite, server;
    ASSERT_NO_FATAL_FAILURE(ReadBothSchemas(dir, lite, server));
    ASSERT_FALSE(lite.objects.isEmpty());
    ASSERT_FALSE(lite.indexes.isEmpty());
    // What both readers see of the host identity and the move log.
    for (const TSchema* schema : {&lite, &server}) {
        const TSchemaIndex identity = schema->indexes.value(QStringLiteral("ux_chostobject_modelserial"));
        EXPECT_EQ(SchemaIndexText(identity), QStringLiteral("unique on chostobject(host_model_iid,host_serial_number) where "
                                                            "host_serial_numberisnotnullandhost_serial_number<>''"));
        EXPECT_EQ(schema->objects.value(QStringLiteral("tr_rhostmovelog_keepchain")).events, QStringList{QStringLiteral("DELETE")});
        EXPECT_EQ(SchemaColumnText(schema->objects.value(QStringLiteral("chostobject")).columns.value(0)),
                  QStringLiteral("guid not null key default newguid"));
    }

    QStringList problems;
    for (auto it = lite.objects.cbegin(); it != lite.objects.cend(); ++it) {
        if (!server.objects.contains(it.key()))
            problems << QStringLiteral("the T-SQL script has no %1 %2 (made by resources/schema/%3)")
                            .arg(it->kind, it->name, it->file);
        else
            CompareSchemaObject(*it, server.objects[it.key()], problems);
    }
    for (auto it = server.objects.cbegin(); it != server.objects.cend(); ++it)
        if (!lite.objects.contains(it.key()))
            problems << QStringLiteral("the T-SQL script (%1) has %2 %3, the SQLite schema has not").arg(it->file, it->kind, it->name);
    for (auto it = lite.indexes.cbegin(); it != lite.indexes.cend(); ++it) {
        if (!server.indexes.contains(it.key()))
            problems << QStringLiteral("the T-SQL script has no index %1 (made by resources/schema/%2)").arg(it->name, it->file);
        else if (SchemaIndexText(*it) != SchemaIndexText(server.indexes[it.key()]))
            problems << QStringLiteral("index %1: %2 in SQLite, %3 in the T-SQL script (%4)")
                            .arg(it->name, SchemaIndexText(*it), SchemaIndexText(server.indexes[it.key()]),
                                 server.indexes[it.key()].file);
    }
    for (auto it = server.indexes.cbegin(); it != server.indexes.cend(); ++it)
        if (!lite.indexes.contains(it.key()))
            problems << QStringLiteral("the T-SQL script (%1) has index %2, the SQLite schema has not").arg(it->file, it->name);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(MsSqlSchema, ScriptFilesMatchTheSqliteFilesAndRecordTheirNumbers)
{
    QStringList sqliteNumbers, serverNumbers;
    for (const QString& path : TSqliteBookCreator::SchemaFiles())
        sqliteNumbers << QString::number(TSqliteBookCreator::FileNumber(path));
    for (const QString& path : TransactSqlFiles()) {
        const int number = TSqliteBookCreator::FileNumber(path);
        serverNumbers << QString::number(number);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The last statement of each file records its number as the schema version.
        const QString row = GUIDToString(DbValueRows::SchemaVersion());
        EXPECT_TRUE(text.trimmed().endsWith(
            QStringLiteral("VALUES ('%1', N'SchemaVersion', N'%2');\nGO").arg(row).arg(number)))
            << path.toStdString();
        // Every text the script writes keeps its characters on any server.
        const QStringList bare = BareTsqlTextLiterals(text);
        EXPECT_TRUE(bare.isEmpty()) << path.toStdString() << ": text literals without N: "
                                    << bare.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_EQ(serverNumbers, sqliteNumbers) << "every file under resources/schema needs its T-SQL twin under "
                                               "resources/schema-mssql with the same number";
}

TEST(MsSqlSchema, HostSerialNumbersAreCaseSensitiveOnTheServer)
{
    // SQLite compares the serial numbers as written; the server does so only
    // in a case-sensitive collation, which the host identity's script gives
    // every serial-number column of a host.
    const QRegularExpression serialColumn(
        QStringLiteral("ALTER\\s+TABLE\\s+(\\w+)\\s+ALTER\\s+COLUMN\\s+Host_serial_number\\s+nvarchar\\(200\\)\\s+COLLATE\\s+(\\w+)"),
        kNoCase);
    QStringList tables;
    for (const QString& path : TransactSqlFiles()) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (auto it = serialColumn.globalMatch(SchemaWithoutComments(QString::fromUtf8(f.readAll()))); it.hasNext();) {
            const auto m = it.next();
            EXPECT_TRUE(m.captured(2).contains(QLatin1String("_CS_"))) << m.captured(0).toStdString();
            tables << m.captured(1);
        }
    }
    tables.sort();
    EXPECT_EQ(tables, (QStringList{QStringLiteral("CHostObject"), QStringLiteral("V_HostInStorage")}));
}
