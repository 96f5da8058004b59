// The schema of a book as its two scripts make it: the objects, columns and
// indexes of a new SQLite book (read back from the book) and of the T-SQL
// script of SQL Server books (resources/schema-mssql, read as text, as it
// stands after all its files: later files drop, alter and make objects
// again). Column types are compared in the common words "guid", "integer",
// "real", "blob" and "text"; `declared` keeps the type as the script writes it.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/SqlDataConn.h"
#include "data/SqliteBookCreator.h"

namespace SchemaScripts {

// Both readers fill this so that the two engines can be compared field by field. A column of a
// T-SQL view gets only its name, because the view's column list holds nothing else; its type stays
// empty.
struct TSchemaColumn {
    QString name;
    QString type;   // "guid", "integer", "real", "blob" or "text"
    bool notNull = false;
    bool key = false;
    QString fallback;  // the default: "now", "newguid", a number, a 'text'; empty for none
    QString declared;  // the type as the script writes it, in lower case ("nvarchar(200)", "text")
};

// A table or view leaves `table` and `events` empty, and a trigger leaves `columns` empty. `name`
// keeps the letter case of the script, while `table` is in lower case so that it can be looked up
// in TSchema::objects.
struct TSchemaObject {
    QString name;
    QString kind;  // "table", "view" or "trigger"
    QString file;  // the schema file that makes it
    QList<TSchemaColumn> columns;
    QString table;        // a trigger's table
    QStringList events;   // a trigger's events, sorted
};

// Table and column names are in lower case and the filter is stripped to its bare text, so two
// indexes can be compared with plain string equality. `columns` keeps the order of the index,
// which is part of its meaning.
struct TSchemaIndex {
    QString name;
    QString table;
    bool unique = false;
    QStringList columns;
    QString filter;  // normalized
    QString file;
};

// An insert under a name already present replaces the earlier entry, which is how an object made
// again by a later file wins. Indexes are keyed by name alone, without their table, so index names
// must be unique over the whole schema, as SQLite demands.
struct TSchema {
    QMap<QString, TSchemaObject> objects;  // by lower-case name
    QMap<QString, TSchemaIndex> indexes;   // by lower-case name
};

inline const QRegularExpression::PatternOption kNoCase = QRegularExpression::CaseInsensitiveOption;

// Takes the last part of a dotted name and then its brackets: "[dbo].[Person]" becomes "[Person]"
// and then "Person". The dot has to go first, since the whole text also starts with '[' and ends
// with ']'.
inline QString SchemaUnbracket(QString name)
{
    name = name.trimmed();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.mid(dot + 1);
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

inline QString SchemaWithoutComments(const QString& text)
{
    QString out = text;
    // Block comments go first. Were the line comments removed first, a "--" inside a block comment
    // could take the closing mark with it, and the block would then run on to the next one's end.
    // The match is lazy, so that two blocks do not swallow the statements between them.
    out.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    out.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    return out;
}

// The text between the '(' at `open` and its matching ')'.
inline QString SchemaParenthesised(const QString& text, qsizetype open)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        // Parentheses inside a quoted text do not count. A doubled quote within a text flips the
        // flag twice and so leaves it as it was.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return text.mid(open + 1, i - open - 1);
    }
    // No matching ')' was found: the result is a null string, whose size is 0.
    return QString();
}

// Splits a list at the commas outside parentheses and quotes: "a int, b decimal(10,2), c text"
// gives three items, as the comma in "(10,2)" stands at depth 1. Items come back trimmed, so their
// first word can be taken with section().
inline QStringList SchemaTopLevelItems(const QString& body)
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
    // The last item has no comma after it. An empty body therefore gives one empty item, and so
    // does a comma at the very end; ReadTransactSql skips such items.
    items << body.mid(start).trimmed();
    return items;
}

// The column names of a key or an index, in lower case and without their sort direction: "[Owner]
// ASC, Day DESC" gives "owner" and "day".
inline QStringList SchemaNames(const QString& list)
{
    QStringList names;
    for (const QString& item : SchemaTopLevelItems(list))
        names << SchemaUnbracket(item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0)).toLower();
    return names;
}

// A default as both engines can be compared: the current time, a new GUID,
// a number or a quoted text (without the N of a Unicode literal).
inline QString SchemaDefault(QString expression)
{
    expression = expression.trimmed();
    // Peels off the outer parentheses one pair at a time: "((0))" becomes "(0)" and then "0". The
    // size test makes sure the first '(' belongs to the last ')': in "(1)+(2)" the first pair
    // holds 1 character, not 5, so the text stays whole.
    while (expression.startsWith(QLatin1Char('(')) && expression.endsWith(QLatin1Char(')'))
           && SchemaParenthesised(expression, 0).size() == expression.size() - 2)
        expression = expression.mid(1, expression.size() - 2).trimmed();
    // Lower case serves only the search for functions; the value returned keeps its letter case,
    // since that matters in a quoted text.
    const QString lower = expression.toLower();
    if (lower.contains(QLatin1String("getdate()")) || lower.contains(QLatin1String("'now'")))
        return QStringLiteral("now");
    if (lower.contains(QLatin1String("newid()")) || lower.contains(QLatin1String("randomblob")))
        return QStringLiteral("newguid");
    if (expression.startsWith(QLatin1String("N'")))
        expression = expression.mid(1);
    return expression;
}

// Makes a text for comparison only, not one that can be run: "([Kind] = N'A')" becomes "kind='a'".
// An index without a filter keeps an empty text.
inline QString SchemaFilter(QString filter)
{
    filter = filter.trimmed().toLower();
    // This has to come before the blanks are removed: "like n'a'" would turn into "liken'a'",
    // where no word starts at the n and the prefix would stay.
    filter.replace(QRegularExpression(QStringLiteral("\\bn'")), QStringLiteral("'"));
    filter.remove(QRegularExpression(QStringLiteral("[\\s\\[\\]()]")));
    return filter;
}

// A column of a CREATE TABLE body, or of ALTER TABLE ADD / ALTER COLUMN.
inline TSchemaColumn SchemaColumnOf(const QString& item)
{
    TSchemaColumn column;
    column.name = SchemaUnbracket(item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0));
    const QString type = item.section(QRegularExpression(QStringLiteral("\\s+")), 1, 1).toLower();
    column.declared = type;
    // These are the T-SQL type names; ReadSqliteBook maps SQLite's own. The word boundary lets a
    // size follow, so "decimal(10,2)" is "real". Whatever is not listed, such as nvarchar or a
    // date type, counts as "text".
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
    // The capture runs to the end of the item, so a number or a text compares well only when
    // DEFAULT is the column's last clause.
    const auto fallback = QRegularExpression(QStringLiteral("\\bDEFAULT\\s+(.*)$"), kNoCase | QRegularExpression::DotMatchesEverythingOption)
                              .match(item);
    if (fallback.hasMatch())
        column.fallback = SchemaDefault(fallback.captured(1));
    return column;
}

// Index texts of both engines: CREATE [UNIQUE] [NON]CLUSTERED INDEX
// [IF NOT EXISTS] name ON table(columns) [WHERE filter].
inline const QRegularExpression& SchemaIndexHead()
{
    // The groups are 1 UNIQUE, 2 name, 3 table, 4 columns and 5 filter; SchemaIndexOf reads them
    // by these numbers. A filter ends at a semicolon, at GO or at the end of the text, the last
    // because sqlite_master keeps a statement without its semicolon.
    static const QRegularExpression head(
        QStringLiteral("\\bCREATE\\s+(UNIQUE\\s+)?(?:(?:NON)?CLUSTERED\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([\\w\\[\\]]+)"
                       "\\s+ON\\s+([\\w\\[\\].]+)\\s*\\(([^)]*)\\)(?:\\s*WHERE\\s+([^;]*?)\\s*(?:;|\\bGO\\b|$))?"),
        kNoCase);
    return head;
}

inline TSchemaIndex SchemaIndexOf(const QRegularExpressionMatch& m, const QString& file)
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
inline void SchemaTriggerOf(const QString& sql, TSchemaObject& object)
{
    // SQLite names the event before the table ("AFTER INSERT ON t") and takes one event; T-SQL
    // names the table first ("ON t AFTER INSERT, UPDATE") and may list several.
    static const QRegularExpression sqlite(
        QStringLiteral("\\b(?:BEFORE|AFTER|INSTEAD\\s+OF)\\s+(INSERT|DELETE|UPDATE)\\b(?:\\s+OF\\s+[\\w\\s,]+?)?\\s+ON\\s+([\\w\\[\\]]+)"),
        kNoCase);
    static const QRegularExpression server(
        QStringLiteral("\\bON\\s+([\\w\\[\\].]+)\\s+(?:AFTER|FOR|INSTEAD\\s+OF)\\s+((?:INSERT|DELETE|UPDATE)(?:\\s*,\\s*(?:INSERT|DELETE|UPDATE))*)"),
        kNoCase);
    const auto s = server.match(sql);
    const auto l = sqlite.match(sql);
    // The head of a trigger stands before its body, so the pattern that matches earlier is the one
    // that read the head. If neither matches, the table and the events stay empty.
    if (s.hasMatch() && (!l.hasMatch() || s.capturedStart() < l.capturedStart())) {
        object.table = SchemaUnbracket(s.captured(1)).toLower();
        for (const QString& e : s.captured(2).split(QLatin1Char(',')))
            object.events << e.trimmed().toUpper();
    } else if (l.hasMatch()) {
        object.table = SchemaUnbracket(l.captured(2)).toLower();
        object.events << l.captured(1).toUpper();
    }
    // Sorted so that "UPDATE, INSERT" and "INSERT, UPDATE" compare as equal.
    object.events.sort();
}

// The objects of the T-SQL files as they stand after every file, in order.
inline TSchema ReadTransactSql(const QStringList& files)
{
    TSchema schema;
    // One alternative takes part in each match, and its groups tell which: 1 and 2 for CREATE, 3
    // and 4 for DROP, 5 for DROP INDEX, 6 to 8 for ALTER TABLE. Groups that took no part have
    // length 0, which the chain of tests below relies on. A new group in the middle shifts all
    // later numbers.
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
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A file that does not open fails the test and is then read as empty.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString file = QFileInfo(path).fileName();
        const QString text = SchemaWithoutComments(QString::fromUtf8(f.readAll()));
        // Statements and indexes in the order they stand in the file.
        QMap<qsizetype, QRegularExpressionMatch> steps;
        for (auto it = statement.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            steps.insert(m.capturedStart(), m);
        }
        // Two separate scans fill the one map, whose keys are positions in the text, so walking it
        // replays the file from top to bottom. A DROP INDEX followed by a CREATE INDEX of the same
        // name would otherwise lose the index.
        for (auto it = SchemaIndexHead().globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            steps.insert(m.capturedStart(), m);
        }
        for (const QRegularExpressionMatch& m : std::as_const(steps)) {
            // This test must come first: in an index match group 1 is UNIQUE, which the next
            // branch would take for the kind of an object.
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
                    // Only the start of the trigger is searched, so that statements far behind it
                    // are not taken for its head.
                    SchemaTriggerOf(text.mid(after, 400), object);
                } else {
                    const qsizetype open = text.indexOf(QLatin1Char('('), after);
                    // A column list counts only when nothing but blanks stands between the name
                    // and the '('. In "CREATE VIEW v AS SELECT COUNT(*)" the first '(' belongs to
                    // the query, and the view gets no columns.
                    const bool listed = open >= 0 && text.mid(after, open - after).trimmed().isEmpty();
                    QStringList keys;
                    for (const QString& item : listed ? SchemaTopLevelItems(SchemaParenthesised(text, open)) : QStringList()) {
                        const QString first = item.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toUpper();
                        if (first.isEmpty())
                            continue;
                        // Items that start with such a word are table constraints, not columns.
                        // The word is compared with its brackets still on, so a column written
                        // "[Index]" remains a column.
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
                    // Keys are marked after the loop, since a PRIMARY KEY constraint may stand
                    // before or after the columns it names. A key does not set notNull; that comes
                    // from the column's own text.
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
                // The other choice is "ALTER COLUMN" with any blanks between its words, so the
                // test is made on ADD.
                const bool adding = m.captured(7).toUpper() == QLatin1String("ADD");
                bool found = false;
                for (TSchemaColumn& c : table->columns) {
                    if (c.name.compare(column.name, Qt::CaseInsensitive) != 0)
                        continue;
                    found = true;
                    c.type = column.type;
                    c.notNull = column.notNull;  // a default stays with its constraint
                }
                // ADD of a column already present updates it above instead of listing it twice.
                // The table keeps the file that created it.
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
inline TSchema ReadSqliteBook(ISqlDataConn& conn)
{
    // SQLite does not record which script made an object, so the schema files are searched for
    // their CREATE statements. A name found in none of them gets the file "?".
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
    // SQLite's own objects are left out, as are the indexes it makes itself for key and UNIQUE
    // constraints, which have no SQL text.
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
                column.declared = type.toLower();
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
        // Inserted only after the Read, because the map takes a copy and the Reader fills this
        // local object.
        schema.objects.insert(row.name.toLower(), object);
    }
    return schema;
}

inline QStringList TransactSqlFiles()
{
    QDir dir(QStringLiteral(TAV_SOURCE_DIR "/resources/schema-mssql"));
    QStringList files;
    // The order of names is the order in which ReadTransactSql replays the files. Names sort as
    // text, so "10.sql" comes before "2.sql" and numbers need leading zeros.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

// The schema of a new SQLite book (made in `dir`) and of the T-SQL script.
inline void ReadBothSchemas(const QTemporaryDir& dir, TSchema& lite, TSchema& server)
{
    // The schemas go out through references because ASSERT needs a function returning void. A
    // failed ASSERT leaves only this function, with both schemas untouched; the calling test goes
    // on unless it checks for the failure.
    ASSERT_TRUE(dir.isValid());
    auto conn = TSqliteBookCreator::Create(dir.filePath(QStringLiteral("schema.tav")), TSqliteBookSeed{});
    ASSERT_TRUE(conn);
    lite = ReadSqliteBook(*conn);
    server = ReadTransactSql(TransactSqlFiles());
}

} // namespace SchemaScripts
