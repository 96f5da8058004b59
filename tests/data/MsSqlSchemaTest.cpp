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
#include "support/TsqlCapture.h"

namespace {

struct TSchemaColumn {
    QString name;
    QString type;   // "guid", "integer", "real", "blob" or "text"
    bool notNull = false;
    bool key = false;
    QString fallback;  // the default: "now", "newguid", a number, a 'text'; empty for none
};

struct TSchemaObject {
    QString name;
    QString kind;  // "table", "view" or "trigger"
    QString file;  // the schema file that makes it
    QList<TSchemaColumn> columns;
    QString table;        // a trigger's table
    QStringList events;   // a trigger's events, sorted
};

struct TSchemaIndex {
    QString name;
    QString table;
    bool unique = false;
    QStringList columns;
    QString filter;  // normalized
    QString file;
};

struct TSchema {
    QMap<QString, TSchemaObject> objects;  // by lower-case name
    QMap<QString, TSchemaIndex> indexes;   // by lower-case name
};

const QRegularExpression::PatternOption kNoCase = QRegularExpression::CaseInsensitiveOption;

QString SchemaUnbracket(QString name)
{
    name = name.trimmed();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.mid(dot + 1);
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

QString SchemaWithoutComments(const QString& text)
{
    QString out = text;
    out.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    out.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    return out;
}

// The text between the '(' at `open` and its matching ')'.
QString SchemaParenthesised(const QString& text, qsizetype open)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return text.mid(open + 1, i - open - 1);
    }
    return QString();
}

QStringList SchemaTopLevelItems(const QString& body)
{
    QStringList items;
    int depth = 0;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            items << body.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    items << body.mid(start).trimmed();
    return items;
}

QStringList SchemaNames(const QString& list)
{
    QStringList names;
    for (const QString& item : SchemaTopLevelItems(list))
        names << SchemaUnbracket(item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0)).toLower();
    return names;
}

// A default as both engines can be compared: the current time, a new GUID,
// a number or a quoted text (without the N of a Unicode literal).
QString SchemaDefault(QString expression)
{
    expression = expression.trimmed();
    while (expression.startsWith(QLatin1Char('(')) && expression.endsWith(QLatin1Char(')'))
           && SchemaParenthesised(expression, 0).size() == expression.size() - 2)
        expression = expression.mid(1, expression.size() - 2).trimmed();
    const QString lower = expression.toLower();
    if (lower.contains(QLatin1String("getdate()")) || lower.contains(QLatin1String("'now'")))
        return QStringLiteral("now");
    if (lower.contains(QLatin1String("newid()")) || lower.contains(QLatin1String("randomblob")))
        return QStringLiteral("newguid");
    if (expression.startsWith(QLatin1String("N'")))
        expression = expression.mid(1);
    return expression;
}

QString SchemaFilter(QString filter)
{
    filter = filter.trimmed().toLower();
    filter.replace(QRegularExpression(QStringLiteral("\\bn'")), QStringLiteral("'"));
    filter.remove(QRegularExpression(QStringLiteral("[\\s\\[\\]()]")));
    return filter;
}

// A column of a CREATE TABLE body, or of ALTER TABLE ADD / ALTER COLUMN.
TSchemaColumn SchemaColumnOf(const QString& item)
{
    TSchemaColumn column;
    column.name = SchemaUnbracket(item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0));
    const QString type = item.section(QRegularExpression(QStringLiteral("\\s+")), 1, 1).toLower();
    if (type.startsWith(QLatin1String("uniqueidentifier")))
        column.type = QStringLiteral("guid");
    else if (QRegularExpression(QStringLiteral("^(int|bigint|smallint|tinyint|bit)\\b")).match(type).hasMatch())
        column.type = QStringLiteral("integer");
    else if (QRegularExpression(QStringLiteral("^(money|smallmoney|decimal|numeric|float|real)\\b")).match(type).hasMatch())
        column.type = QStringLiteral("real");
    else if (QRegularExpression(QStringLiteral("^(varbinary|binary|image)\\b")).match(type).hasMatch())
        column.type = QStringLiteral("blob");
    else
        column.type = QStringLiteral("text");
    column.notNull = item.contains(QRegularExpression(QStringLiteral("\\bNOT\\s+NULL\\b"), kNoCase));
    column.key = item.contains(QRegularExpression(QStringLiteral("\\bPRIMARY\\s+KEY\\b"), kNoCase));
    const auto fallback = QRegularExpression(QStringLiteral("\\bDEFAULT\\s+(.*)$"), kNoCase | QRegularExpression::DotMatchesEverythingOption)
                              .match(item);
    if (fallback.hasMatch())
        column.fallback = SchemaDefault(fallback.captured(1));
    return column;
}

// Index texts of both engines: CREATE [UNIQUE] [NON]CLUSTERED INDEX
// [IF NOT EXISTS] name ON table(columns) [WHERE filter].
const QRegularExpression& SchemaIndexHead()
{
    static const QRegularExpression head(
        QStringLiteral("\\bCREATE\\s+(UNIQUE\\s+)?(?:(?:NON)?CLUSTERED\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([\\w\\[\\]]+)"
                       "\\s+ON\\s+([\\w\\[\\].]+)\\s*\\(([^)]*)\\)(?:\\s*WHERE\\s+([^;]*?)\\s*(?:;|\\bGO\\b|$))?"),
        kNoCase);
    return head;
}

TSchemaIndex SchemaIndexOf(const QRegularExpressionMatch& m, const QString& file)
{
    TSchemaIndex index;
    index.unique = m.capturedLength(1) > 0;
    index.name = SchemaUnbracket(m.captured(2));
    index.table = SchemaUnbracket(m.captured(3)).toLower();
    index.columns = SchemaNames(m.captured(4));
    index.filter = SchemaFilter(m.captured(5));
    index.file = file;
    return index;
}

// A trigger's table and events, from either engine's text.
void SchemaTriggerOf(const QString& sql, TSchemaObject& object)
{
    static const QRegularExpression sqlite(
        QStringLiteral("\\b(?:BEFORE|AFTER|INSTEAD\\s+OF)\\s+(INSERT|DELETE|UPDATE)\\b(?:\\s+OF\\s+[\\w\\s,]+?)?\\s+ON\\s+([\\w\\[\\]]+)"),
        kNoCase);
    static const QRegularExpression server(
        QStringLiteral("\\bON\\s+([\\w\\[\\].]+)\\s+(?:AFTER|FOR|INSTEAD\\s+OF)\\s+((?:INSERT|DELETE|UPDATE)(?:\\s*,\\s*(?:INSERT|DELETE|UPDATE))*)"),
        kNoCase);
    const auto s = server.match(sql);
    const auto l = sqlite.match(sql);
    if (s.hasMatch() && (!l.hasMatch() || s.capturedStart() < l.capturedStart())) {
        object.table = SchemaUnbracket(s.captured(1)).toLower();
        for (const QString& e : s.captured(2).split(QLatin1Char(',')))
            object.events << e.trimmed().toUpper();
    } else if (l.hasMatch()) {
        object.table = SchemaUnbracket(l.captured(2)).toLower();
        object.events << l.captured(1).toUpper();
    }
    object.events.sort();
}

// The objects of the T-SQL files as they stand after every file, in order.
TSchema ReadTransactSql(const QStringList& files)
{
    TSchema schema;
    const QRegularExpression statement(
        QStringLiteral("\\b(?:CREATE\\s+(TABLE|VIEW|TRIGGER)\\s+([\\w\\[\\].]+)"
                       "|DROP\\s+(TABLE|VIEW|TRIGGER)\\s+([\\w\\[\\].]+)"
                       "|DROP\\s+INDEX\\s+([\\w\\[\\]]+)\\s+ON\\b"
                       "|ALTER\\s+TABLE\\s+([\\w\\[\\].]+)\\s+(ALTER\\s+COLUMN|ADD)\\s+([^;]*?)\\s*(?:;|\\bGO\\b))"),
        kNoCase);
    const QStringList constraintWords = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                         QStringLiteral("UNIQUE"),     QStringLiteral("FOREIGN"),
                                         QStringLiteral("CHECK"),      QStringLiteral("INDEX")};
    for (const QString& path : files) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString file = QFileInfo(path).fileName();
        const QString text = SchemaWithoutComments(QString::fromUtf8(f.readAll()));
        // Statements and indexes in the order they stand in the file.
        QMap<qsizetype, QRegularExpressionMatch> steps;
        for (auto it = statement.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            steps.insert(m.capturedStart(), m);
        }
        for (auto it = SchemaIndexHead().globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            steps.insert(m.capturedStart(), m);
        }
        for (const QRegularExpressionMatch& m : std::as_const(steps)) {
            if (m.regularExpression() == SchemaIndexHead()) {
                const TSchemaIndex index = SchemaIndexOf(m, file);
                schema.indexes.insert(index.name.toLower(), index);
            } else if (m.capturedLength(1) > 0) {
                TSchemaObject object;
                object.kind = m.captured(1).toLower();
                object.file = file;
                object.name = SchemaUnbracket(m.captured(2));
                const qsizetype after = m.capturedEnd(2);
                if (object.kind == QLatin1String("trigger")) {
                    SchemaTriggerOf(text.mid(after, 400), object);
                } else {
                    const qsizetype open = text.indexOf(QLatin1Char('('), after);
                    const bool listed = open >= 0 && text.mid(after, open - after).trimmed().isEmpty();
                    QStringList keys;
                    for (const QString& item : listed ? SchemaTopLevelItems(SchemaParenthesised(text, open)) : QStringList()) {
                        const QString first = item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
                        if (first.isEmpty())
                            continue;
                        if (constraintWords.contains(first)) {
                            const auto key = QRegularExpression(QStringLiteral("PRIMARY\\s+KEY[^(]*\\(([^)]*)\\)"), kNoCase).match(item);
                            if (key.hasMatch())
                                keys << SchemaNames(key.captured(1));
                            continue;
                        }
                        TSchemaColumn column = object.kind == QLatin1String("view") ? TSchemaColumn{} : SchemaColumnOf(item);
                        column.name = SchemaUnbracket(item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0));
                        object.columns << column;
                    }
                    for (TSchemaColumn& column : object.columns)
                        column.key = column.key || keys.contains(column.name.toLower());
                }
                schema.objects.insert(object.name.toLower(), object);
            } else if (m.capturedLength(3) > 0) {
                schema.objects.remove(SchemaUnbracket(m.captured(4)).toLower());
            } else if (m.capturedLength(5) > 0) {
                schema.indexes.remove(SchemaUnbracket(m.captured(5)).toLower());
            } else if (m.capturedLength(6) > 0) {
                auto table = schema.objects.find(SchemaUnbracket(m.captured(6)).toLower());
                EXPECT_NE(table, schema.objects.end()) << file.toStdString() << ": ALTER TABLE of an unknown table";
                if (table == schema.objects.end())
                    continue;
                const TSchemaColumn column = SchemaColumnOf(m.captured(8));
                const bool adding = m.captured(7).toUpper() == QLatin1String("ADD");
                bool found = false;
                for (TSchemaColumn& c : table->columns) {
                    if (c.name.compare(column.name, Qt::CaseInsensitive) != 0)
                        continue;
                    found = true;
                    c.type = column.type;
                    c.notNull = column.notNull;  // a default stays with its constraint
                }
                if (adding && !found)
                    table->columns << column;
                EXPECT_TRUE(adding || found) << file.toStdString() << ": ALTER COLUMN of an unknown column";
            }
        }
    }
    return schema;
}

// The objects and indexes of a new SQLite book, each with the schema file
// that makes it.
TSchema ReadSqliteBook(ISqlDataConn& conn)
{
    QMap<QString, QString> fileOf;
    const QRegularExpression create(
        QStringLiteral("\\bCREATE\\s+(?:UNIQUE\\s+)?(?:TABLE|VIEW|TRIGGER|INDEX)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"), kNoCase);
    for (const QString& path : TSqliteBookCreator::SchemaFiles()) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (auto it = create.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
            fileOf.insert(it.next().captured(1).toLower(), QFileInfo(path).fileName());
    }
    TSchema schema;
    struct Row {
        QString type, name, sql;
    };
    QList<Row> rows;
    TSqlAdoTaskRec master;
    master.Sql = QStringLiteral("select type, name, sql from sqlite_master where type in ('table','view','trigger','index') "
                                "and name not like 'sqlite_%' and sql is not null");
    master.Reader = [&](const ISqlFields& f) -> Ref<IInterface> {
        rows.append({f.AsString(0), f.AsString(1), f.AsString(2)});
        return nullptr;
    };
    EXPECT_EQ(conn.Read(master, nullptr), S_OK);
    for (const Row& row : rows) {
        const QString file = fileOf.value(row.name.toLower(), QStringLiteral("?"));
        if (row.type == QLatin1String("index")) {
            const auto m = SchemaIndexHead().match(row.sql);
            EXPECT_TRUE(m.hasMatch()) << row.sql.toStdString();
            schema.indexes.insert(row.name.toLower(), SchemaIndexOf(m, file));
            continue;
        }
        TSchemaObject object;
        object.kind = row.type;
        object.name = row.name;
        object.file = file;
        if (object.kind == QLatin1String("trigger")) {
            SchemaTriggerOf(row.sql, object);
        } else {
            // GUID columns are the IID texts compared without letter case.
            QStringList guids;
            if (object.kind == QLatin1String("table")) {
                const QString body = SchemaParenthesised(row.sql, row.sql.indexOf(QLatin1Char('(')));
                for (const QString& item : SchemaTopLevelItems(body)) {
                    const QString name = SchemaUnbracket(item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0));
                    if (name.contains(QLatin1String("IID"), Qt::CaseInsensitive)
                        && item.contains(QRegularExpression(QStringLiteral("\\bCOLLATE\\s+NOCASE\\b"), kNoCase)))
                        guids << name.toLower();
                }
            }
            TSqlAdoTaskRec task;
            task.Sql = QStringLiteral("pragma table_info(%1)").arg(row.name);
            task.Reader = [&](const ISqlFields& f) -> Ref<IInterface> {
                TSchemaColumn column;
                column.name = SchemaUnbracket(f.AsString(1));
                const QString type = f.AsString(2).toUpper();
                column.type = guids.contains(column.name.toLower()) ? QStringLiteral("guid")
                    : type == QLatin1String("INTEGER")             ? QStringLiteral("integer")
                    : type == QLatin1String("REAL")                ? QStringLiteral("real")
                    : type == QLatin1String("BLOB")                ? QStringLiteral("blob")
                                                                   : QStringLiteral("text");
                column.notNull = f.AsInt(3) != 0;
                column.fallback = f.IsNull(4) ? QString() : SchemaDefault(f.AsString(4));
                column.key = f.AsInt(5) > 0;
                object.columns << column;
                return nullptr;
            };
            EXPECT_EQ(conn.Read(task, nullptr), S_OK) << row.name.toStdString();
        }
        schema.objects.insert(row.name.toLower(), object);
    }
    return schema;
}

QStringList TransactSqlFiles()
{
    QDir dir(QStringLiteral(TAV_SOURCE_DIR "/resources/schema-mssql"));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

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
    ASSERT_TRUE(dir.isValid());
    auto conn = TSqliteBookCreator::Create(dir.filePath(QStringLiteral("schema.tav")), TSqliteBookSeed{});
    ASSERT_TRUE(conn);
    const TSchema lite = ReadSqliteBook(*conn);
    const TSchema server = ReadTransactSql(TransactSqlFiles());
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
