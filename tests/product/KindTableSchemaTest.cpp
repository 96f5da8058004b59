// Every document kind's declared table (and every register's declared own
// columns) against the three other places its columns are written down: the kind's data-view record (every member bound
// by exactly one declared column of its name and kind of value, in the
// record's order), the SQLite schema of a new book and the T-SQL script of
// SQL Server books (every declared column in the table under its name, of a
// type that holds its kind of value, nullable where the document leaves it
// unset; every column of the table declared or one of the common document
// (or register) columns; a NOT NULL column without a default written by the
// insert). The kinds come from the registry, so a new kind is checked with no edit here;
// a failure names the kind, the table and the column.
#include <cxxabi.h>

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "data/KindTable.h"
#include "product/TavDatabaseModel.h"
#include "DeclaredKinds.h"
#include "support/SchemaScripts.h"

namespace {

using namespace SchemaScripts;

// The record's name as its header spells it, without the namespace.
QString KindRecordName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      &std::free);
    const QString full = status == 0 ? QString::fromLatin1(name.get()) : QString::fromLatin1(type.name());
    return full.section(QStringLiteral("::"), -1);
}

struct TRecordMember {
    QString type;
    QString name;
};

// The data members of the data-view records, read from their headers
// (product/TavDataView*.h, and a kind's own <Kind>Kind.h in its folder): a
// record's bases' members first, then its own, as they lie in the record.
class TRecordHeaders {
public:
    TRecordHeaders()
    {
        const QDir src(QStringLiteral(TAV_SOURCE_DIR "/src"));
        Read(QDir(src.filePath(QStringLiteral("product"))), QStringLiteral("TavDataView*.h"));
        for (const QString& folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            Read(QDir(src.filePath(folder)), QStringLiteral("*Kind.h"));
    }

    // False when no record of that name is found.
    bool Members(const QString& record, QList<TRecordMember>& members) const
    {
        const auto head = QRegularExpression(QStringLiteral("\\bstruct\\s+%1\\s*(?::([^{;]*))?\\{").arg(record))
                              .match(text_);
        if (!head.hasMatch())
            return false;
        for (QString base : head.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            base = base.trimmed().remove(QRegularExpression(QStringLiteral("^public\\s+")));
            if (!Members(base.section(QStringLiteral("::"), -1), members))
                return false;
        }
        // The statements at the body's own depth (nested records left out).
        QString own;
        int depth = 1;
        for (qsizetype i = head.capturedEnd(); i < text_.size() && depth > 0; ++i) {
            const QChar c = text_[i];
            depth += c == QLatin1Char('{') ? 1 : c == QLatin1Char('}') ? -1 : 0;
            if (depth == 1 && c != QLatin1Char('}'))
                own += c;
        }
        static const QRegularExpression member(
            QStringLiteral("^\\s*(QUuid|QString|Currency|int|bool|QDateTime)\\s+(\\w+)\\s*(?:=[^;]*)?$"));
        for (const QString& statement : own.split(QLatin1Char(';'))) {
            const auto m = member.match(statement);
            if (m.hasMatch())
                members.append({m.captured(1), m.captured(2)});
        }
        return true;
    }

private:
    void Read(const QDir& dir, const QString& pattern)
    {
        for (const QString& file : dir.entryList({pattern}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(file));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
            text_ += QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("//[^\\n]*")));
        }
    }

    QString text_;
};

// The member type that holds a kind of value.
QString MemberTypeOf(TColumnKind kind)
{
    switch (kind) {
    case TColumnKind::Guid:
        return QStringLiteral("QUuid");
    case TColumnKind::Text:
        return QStringLiteral("QString");
    case TColumnKind::Money:
        return QStringLiteral("Currency");
    case TColumnKind::Int:
        return QStringLiteral("int");
    case TColumnKind::Bool:
        return QStringLiteral("bool");
    case TColumnKind::DateTime:
    case TColumnKind::OptionalDate:
        return QStringLiteral("QDateTime");
    }
    return QString();
}

// The schema's type word (both engines) and the T-SQL types that hold a kind of value.
struct TColumnTypes {
    const char* word;
    QStringList server;
};

TColumnTypes SchemaTypesOf(TColumnKind kind)
{
    switch (kind) {
    case TColumnKind::Guid:
        return {"guid", {QStringLiteral("uniqueidentifier")}};
    case TColumnKind::Text:
        return {"text", {QStringLiteral("nvarchar"), QStringLiteral("varchar"), QStringLiteral("nchar"),
                         QStringLiteral("char"), QStringLiteral("ntext")}};
    case TColumnKind::Money:
        return {"real", {QStringLiteral("money"), QStringLiteral("decimal"), QStringLiteral("numeric"),
                         QStringLiteral("float")}};
    case TColumnKind::Int:
        return {"integer", {QStringLiteral("int"), QStringLiteral("smallint"), QStringLiteral("tinyint")}};
    case TColumnKind::Bool:
        return {"integer", {QStringLiteral("bit"), QStringLiteral("int")}};
    case TColumnKind::DateTime:
    case TColumnKind::OptionalDate:
        return {"text", {QStringLiteral("datetime"), QStringLiteral("smalldatetime"), QStringLiteral("date")}};
    }
    return {"", {}};
}

const TSchemaColumn* SchemaColumnNamed(const TSchemaObject& table, const QString& name)
{
    for (const TSchemaColumn& column : table.columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

// What differs between a declared table and its table in one engine's schema.
void CompareWithSchema(const TDeclaredKind& kind, const TSchema& schema, const char* engine, QStringList& problems)
{
    const TKindTableShape& shape = kind.shape;
    const QString where = QStringLiteral("%1 (%2, %3)").arg(kind.caption, shape.Table, QLatin1String(engine));
    const auto table = schema.objects.find(shape.Table.toLower());
    if (table == schema.objects.end()) {
        problems << where + QStringLiteral(": no such table");
        return;
    }
    const bool typed = table->kind == QLatin1String("table");
    QStringList declared;
    for (const TKindColumnShape& column : shape.Columns) {
        declared << column.Name.toLower();
        const QString& name = column.Name;
        const TSchemaColumn* found = SchemaColumnNamed(*table, name);
        if (!found) {
            problems << where + QStringLiteral(": no column %1").arg(name);
            continue;
        }
        if (!typed)
            continue;
        const TColumnTypes types = SchemaTypesOf(column.Kind);
        const QString serverType = found->declared.section(QLatin1Char('('), 0, 0).trimmed();
        if (found->type != QLatin1String(types.word)
            || (QLatin1String(engine) == QLatin1String("T-SQL") && !types.server.contains(serverType)))
            problems << where + QStringLiteral(": %1 is %2, declared %3").arg(name, found->declared, MemberTypeOf(column.Kind));
        if (column.Kind == TColumnKind::OptionalDate && found->notNull)
            problems << where + QStringLiteral(": %1 is NOT NULL, the document leaves it unset").arg(name);
    }
    const QStringList& head = kind.head;
    for (const TSchemaColumn& column : table->columns) {
        const QString name = column.name.toLower();
        if (!head.contains(name) && !declared.contains(name))
            problems << where + QStringLiteral(": column %1 is not declared").arg(column.name);
        bool inserted = head.contains(name);
        for (const TKindColumnShape& c : shape.Columns)
            inserted = inserted || (c.Name.toLower() == name && (c.Writes & KindWrite::Insert));
        if (typed && column.notNull && column.fallback.isEmpty() && !inserted)
            problems << where + QStringLiteral(": %1 is NOT NULL without a default, the insert leaves it out").arg(column.name);
    }
}

} // namespace

TEST(KindTableSchema, EveryRecordMemberIsBoundByOneDeclaredColumnOfItsNameAndKind)
{
    const TRecordHeaders headers;
    QStringList problems;
    for (const TDeclaredKind& kind : DeclaredShapes()) {
        const QString record = KindRecordName(*kind.shape.Record);
        const QString where = QStringLiteral("%1 (%2)").arg(kind.caption, record);
        QList<TRecordMember> members;
        if (!headers.Members(record, members)) {
            problems << where + QStringLiteral(": no such record in product/TavDataView*.h or a <Kind>Kind.h");
            continue;
        }
        // A column bound through a getter and a setter binds the member of its name.
        for (const TKindColumnShape& column : kind.shape.Columns) {
            if (column.Offset >= 0 || !column.Read)
                continue;
            const auto member = std::find_if(members.begin(), members.end(),
                                              [&](const TRecordMember& m) { return m.name == column.Name; });
            if (member == members.end()) {
                problems << where + QStringLiteral(": no member %1 for its column").arg(column.Name);
                continue;
            }
            if (member->type != MemberTypeOf(column.Kind))
                problems << where + QStringLiteral(": member %1 is %2, its column holds %3")
                                        .arg(member->name, member->type, MemberTypeOf(column.Kind));
            members.erase(member);
        }
        // The bound columns by the place of their member: one place per member, in the record's order.
        std::map<std::ptrdiff_t, QList<const TKindColumnShape*>> bound;
        for (const TKindColumnShape& column : kind.shape.Columns)
            if (column.Offset >= 0)
                bound[column.Offset].append(&column);
        if (bound.size() != size_t(members.size())) {
            QStringList names;
            for (const TRecordMember& member : members)
                names << member.name;
            problems << where + QStringLiteral(": %1 members (%2), %3 bound by the declaration")
                                    .arg(members.size())
                                    .arg(names.join(QLatin1Char(',')))
                                    .arg(bound.size());
            continue;
        }
        int i = 0;
        for (const auto& [offset, columns] : bound) {
            const TRecordMember& member = members[i++];
            for (const TKindColumnShape* column : columns) {
                if (column->Name != member.name)
                    problems << where + QStringLiteral(": member %1 is bound by column %2").arg(member.name, column->Name);
                if (MemberTypeOf(column->Kind) != member.type)
                    problems << where + QStringLiteral(": member %1 is %2, its column holds %3")
                                            .arg(member.name, member.type, MemberTypeOf(column->Kind));
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST(KindTableSchema, EveryDeclaredTableAgreesWithBothEnginesSchemasOnNamesTypesAndNulls)
{
    QTemporaryDir dir;
    TSchema lite, server;
    ASSERT_NO_FATAL_FAILURE(ReadBothSchemas(dir, lite, server));
    QStringList problems;
    for (const TDeclaredKind& kind : DeclaredShapes()) {
        CompareWithSchema(kind, lite, "SQLite", problems);
        CompareWithSchema(kind, server, "T-SQL", problems);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}
