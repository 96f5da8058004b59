// The T-SQL script of SQL Server books (resources/schema-mssql) kept in step
// with the SQLite schema that the book creator applies: every table, view and
// trigger of a new SQLite book, with its columns and their defaults, must be
// in the script, and the script must hold nothing the SQLite schema lacks. A
// failure names the missing table or column and the schema file it comes from.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/AccountBookInfo.h"
#include "data/SqliteBookCreator.h"

namespace {

struct TSchemaObject {
    QString name;
    QString kind;   // "table", "view" or "trigger"
    QString file;   // the schema file that makes it
    QStringList columns;
    QStringList defaults;  // the columns with a default
};
using TSchema = QMap<QString, TSchemaObject>;  // by lower-case name

QString SchemaUnbracket(QString name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    const qsizetype dot = name.lastIndexOf(QLatin1String("].["));
    return dot >= 0 ? name.mid(dot + 3) : name;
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
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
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

// Tables, views (with the column list of their head) and triggers of the
// T-SQL files.
TSchema ReadTransactSql(const QStringList& files)
{
    TSchema schema;
    const QRegularExpression head(
        QStringLiteral("\\bCREATE\\s+(TABLE|VIEW|TRIGGER)\\s+((?:\\[[^\\]]+\\]|[\\w.])+)\\s*(\\()?"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList constraintWords = {QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                         QStringLiteral("UNIQUE"),     QStringLiteral("FOREIGN"),
                                         QStringLiteral("CHECK"),      QStringLiteral("INDEX")};
    for (const QString& path : files) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = SchemaWithoutComments(QString::fromUtf8(f.readAll()));
        for (auto it = head.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            TSchemaObject object;
            object.kind = m.captured(1).toLower();
            object.file = QFileInfo(path).fileName();
            const QString name = SchemaUnbracket(m.captured(2));
            object.name = name;
            if (object.kind != QLatin1String("trigger") && m.capturedLength(3) > 0) {
                for (const QString& item : SchemaTopLevelItems(SchemaParenthesised(text, m.capturedStart(3)))) {
                    const QString first = item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
                    if (first.isEmpty() || constraintWords.contains(first.toUpper()))
                        continue;
                    const QString column = SchemaUnbracket(first);
                    object.columns << column;
                    if (item.contains(QRegularExpression(QStringLiteral("\\bDEFAULT\\b"),
                                                         QRegularExpression::CaseInsensitiveOption)))
                        object.defaults << column.toLower();
                }
            }
            schema.insert(name.toLower(), object);
        }
    }
    return schema;
}

// The objects of a new SQLite book, each with the schema file that makes it.
TSchema ReadSqliteBook(ISqlDataConn& conn)
{
    QMap<QString, QString> fileOf;
    const QRegularExpression create(QStringLiteral("\\bCREATE\\s+(?:TABLE|VIEW|TRIGGER)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"),
                                    QRegularExpression::CaseInsensitiveOption);
    for (const QString& path : TSqliteBookCreator::SchemaFiles()) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (auto it = create.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
            fileOf.insert(it.next().captured(1).toLower(), QFileInfo(path).fileName());
    }
    TSchema schema;
    QStringList objects;
    EXPECT_EQ(conn.ReadIntoList(QStringLiteral("select type || ' ' || name from sqlite_master where type in "
                                               "('table','view','trigger') and name not like 'sqlite_%'"),
                                objects),
              S_OK);
    for (const QString& line : objects) {
        TSchemaObject object;
        object.kind = line.section(QLatin1Char(' '), 0, 0);
        const QString name = line.section(QLatin1Char(' '), 1);
        object.name = name;
        object.file = fileOf.value(name.toLower(), QStringLiteral("?"));
        if (object.kind != QLatin1String("trigger")) {
            TSqlAdoTaskRec task;
            task.Sql = QStringLiteral("pragma table_info(%1)").arg(name);
            task.Reader = [&](const ISqlFields& f) -> Ref<IInterface> {
                object.columns << SchemaUnbracket(f.AsString(1));
                if (!f.IsNull(4))
                    object.defaults << SchemaUnbracket(f.AsString(1)).toLower();
                return nullptr;
            };
            EXPECT_EQ(conn.Read(task, nullptr), S_OK) << name.toStdString();
        }
        schema.insert(name.toLower(), object);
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

} // namespace

TEST(MsSqlSchema, ScriptHasEveryTableViewColumnAndDefaultOfTheSqliteSchema)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto conn = TSqliteBookCreator::Create(dir.filePath(QStringLiteral("schema.tav")), TSqliteBookSeed{});
    ASSERT_TRUE(conn);
    const TSchema lite = ReadSqliteBook(*conn);
    const TSchema server = ReadTransactSql(TransactSqlFiles());
    ASSERT_FALSE(lite.isEmpty());

    QStringList problems;
    for (auto it = lite.cbegin(); it != lite.cend(); ++it) {
        const TSchemaObject& mine = it.value();
        const QString from = QStringLiteral(" (made by resources/schema/%1)").arg(mine.file);
        if (!server.contains(it.key())) {
            problems << QStringLiteral("the T-SQL script has no %1 %2%3").arg(mine.kind, mine.name, from);
            continue;
        }
        const TSchemaObject& theirs = server[it.key()];
        if (theirs.kind != mine.kind)
            problems << QStringLiteral("%1 is a %2 in the T-SQL script but a %3%4").arg(mine.name, theirs.kind, mine.kind, from);
        QStringList theirColumns;
        for (const QString& c : theirs.columns)
            theirColumns << c.toLower();
        for (const QString& column : mine.columns) {
            if (!theirColumns.contains(column.toLower()))
                problems << QStringLiteral("%1 %2: the T-SQL script lacks column %3%4").arg(mine.kind, mine.name, column, from);
            else if (mine.defaults.contains(column.toLower()) && !theirs.defaults.contains(column.toLower()))
                problems << QStringLiteral("%1 %2: column %3 has a default in SQLite but none in the T-SQL script%4")
                                .arg(mine.kind, mine.name, column, from);
        }
        for (const QString& column : theirs.columns) {
            bool known = false;
            for (const QString& c : mine.columns)
                known = known || c.compare(column, Qt::CaseInsensitive) == 0;
            if (!known)
                problems << QStringLiteral("%1 %2: the T-SQL script has column %3, the SQLite schema has not")
                                .arg(mine.kind, mine.name, column);
        }
    }
    for (auto it = server.cbegin(); it != server.cend(); ++it)
        if (!lite.contains(it.key()))
            problems << QStringLiteral("the T-SQL script (%1) has %2 %3, the SQLite schema has not")
                            .arg(it.value().file, it.value().kind, it.value().name);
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
            QStringLiteral("VALUES ('%1', 'SchemaVersion', '%2');\nGO").arg(row).arg(number)))
            << path.toStdString();
    }
    EXPECT_EQ(serverNumbers, sqliteNumbers) << "every file under resources/schema needs its T-SQL twin under "
                                               "resources/schema-mssql with the same number";
}
