// A register's table (basic data: providers, customers, banks ...), declared
// once: its own columns as a kind's table declares them (name, kind of value,
// record member, which statements write them), what its insert writes before
// them and the text before them in its field list. The register's insert and
// update, the field list its rows are read with and the reader of its own
// columns all come from that one declaration.
//
// A register writes no document head: its insert writes IID, PathIID and
// Comments (then any fixed common values and its own columns), its edit
// Comments and the own columns an edit writes, for the record's IID.
//
// Where a register's statement has a text of its own (its spacing and order
// as the register has always written it), InsertFormat/UpdateFormat give
// that text; the values still come from the declaration, each placeholder
// bound by the column name the text gives it. A text that names a column the
// statement does not write, or leaves out one it writes, gives no statement.
#pragma once

#include <QRegularExpression>

#include "core/TextRoutines.h"
#include "data/KindTable.h"

// The common columns at the head of a register's field list (the row
// reader's columns 0 to 7), with the separator before the own columns.
inline QString RegisterFieldHead(bool spaced)
{
    return TOrvikDataView::TPathBaseElementPrem::Columns().FieldList() + (spaced ? QStringLiteral(", ") : QStringLiteral(","));
}

template <class TRecord>
class TRegisterTable {
public:
    using TColumn = typename TKindTable<TRecord>::TColumn;

    // `columns` declares the own columns in the order of the field list.
    explicit TRegisterTable(TKindTable<TRecord> columns) : columns_(std::move(columns)) {}

    // ---- The declaration ----
    // The text before the own columns in the field list.
    TRegisterTable& FieldHead(QString head)
    {
        fieldHead_ = std::move(head);
        return *this;
    }
    // The insert writes a null PathIID: the register keeps no folders.
    TRegisterTable& WithoutFolder()
    {
        folder_ = false;
        return *this;
    }
    // The insert writes this literal to a common column, after Comments.
    TRegisterTable& InsertConstant(const char* name, const char* literal)
    {
        constants_.append({QString::fromLatin1(name), QString::fromLatin1(literal)});
        return *this;
    }
    // The own columns of the insert in its order and spelling (each a
    // declared column, whatever the letter case).
    TRegisterTable& InsertOrder(QStringList names)
    {
        insertOrder_ = std::move(names);
        return *this;
    }
    // The insert's text: the column list in its first parentheses, %0, %1 ... the values in that order.
    TRegisterTable& InsertFormat(QString format)
    {
        insertFormat_ = std::move(format);
        return *this;
    }
    // The update's text: "Name=%k:s" binds placeholder k to the column (IID,
    // Comments or an own column); "update %k:s" is the table.
    TRegisterTable& UpdateFormat(QString format)
    {
        updateFormat_ = std::move(format);
        return *this;
    }

    // ---- What derives from it ----
    const QString& Table() const { return columns_.Table(); }
    const QList<TColumn>& Columns() const { return columns_.Columns(); }
    // The own columns without their bindings, for the checks of the record and the schema.
    TKindTableShape Shape() const { return columns_.Shape(); }

    QString FieldList() const
    {
        QStringList names;
        for (const auto& column : Columns())
            names << column.Name;
        return fieldHead_ + names.join(QLatin1Char(','));
    }

    // The row reader of the own columns: `index` counts from the first own column.
    void SetOwnField(TRecord& record, int index, const QVariant& value) const
    {
        if (index >= 0 && index < Columns().size())
            Columns()[index].FromRow(record, value);
    }

    // The insert of the record `element` holds (its IID, PathIID and Comments).
    template <class TElement>
    QString InsertSql(ISqlDataConn& conn, TElement& element, const TRecord& record) const
    {
        const TValues values{conn, record, element.GetIID(), element.Prem().PathIID, element.Prem().Comments, *this};
        if (!insertFormat_.isEmpty())
            return InsertFromFormat(values);
        QStringList names{QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments")};
        for (const auto& constant : constants_)
            names << constant.first;
        if (!insertOrder_.isEmpty())
            names << insertOrder_;
        else
            for (const auto& column : Columns())
                if (column.Writes & KindWrite::Insert)
                    names << column.Name;
        return Covers(names, KindWrite::Insert, true) ? conn.InsertSql(Table(), names, values.Of(names)) : QString();
    }

    // The update of what an edit writes in the record's row.
    template <class TElement>
    QString UpdateSql(ISqlDataConn& conn, TElement& element, const TRecord& record) const
    {
        const TValues values{conn, record, element.GetIID(), element.Prem().PathIID, element.Prem().Comments, *this};
        if (!updateFormat_.isEmpty())
            return UpdateFromFormat(values);
        QStringList names{QStringLiteral("Comments")};
        for (const auto& column : Columns())
            if (column.Writes & KindWrite::Update)
                names << column.Name;
        return conn.UpdateSql(Table(), names, values.Of(names), QStringLiteral(" IID=") + values.Of(QStringLiteral("IID")));
    }

private:
    // The value of each name a statement writes.
    struct TValues {
        ISqlDataConn& conn;
        const TRecord& record;
        QUuid iid, path;
        QString comments;
        const TRegisterTable& table;

        QStringList Of(const QStringList& names) const
        {
            QStringList values;
            for (const QString& name : names)
                values << Of(name);
            return values;
        }
        QString Of(const QString& name) const
        {
            if (name == QLatin1String("IID"))
                return conn.GuidToSql(iid);
            if (name == QLatin1String("PathIID"))
                return conn.GuidToSql(table.folder_ ? path : QUuid());
            if (name == QLatin1String("Comments"))
                return conn.QuotedStr(comments);
            for (const auto& constant : table.constants_)
                if (constant.first == name)
                    return constant.second;
            const TColumn* column = table.Find(name);
            return column ? column->ToSql(conn, record) : QString();
        }
    };

    const TColumn* Find(const QString& name) const
    {
        for (const auto& column : Columns())
            if (column.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &column;
        return nullptr;
    }

    // True when `names` (a statement's columns) hold the key columns and
    // each own column the statement writes exactly once, and nothing else.
    bool Covers(const QStringList& names, unsigned write, bool insert) const
    {
        QStringList expected{QStringLiteral("IID"), QStringLiteral("Comments")};
        if (insert) {
            expected << QStringLiteral("PathIID");
            for (const auto& constant : constants_)
                expected << constant.first;
        }
        for (const auto& column : Columns())
            if (column.Writes & write)
                expected << column.Name.toLower();
        QStringList given;
        for (const QString& name : names)
            given << (Find(name) ? name.toLower() : name);
        expected.sort();
        given.sort();
        return given == expected;
    }

    QString InsertFromFormat(const TValues& values) const
    {
        const qsizetype open = insertFormat_.indexOf(QLatin1Char('('));
        const qsizetype close = insertFormat_.indexOf(QLatin1Char(')'), open);
        if (open < 0 || close < 0)
            return QString();
        QStringList names = insertFormat_.mid(open + 1, close - open - 1).split(QLatin1Char(','));
        for (QString& name : names)
            name = name.trimmed();
        return Covers(names, KindWrite::Insert, true) ? FormatIndexed(insertFormat_, values.Of(names)) : QString();
    }

    QString UpdateFromFormat(const TValues& values) const
    {
        static const QRegularExpression assignment(QStringLiteral("(\\w+)=\\s*%(\\d+):s"));
        static const QRegularExpression table(QStringLiteral("^update\\s+%(\\d+):s"));
        QStringList names, texts;
        const auto put = [&](int index, const QString& text) {
            while (texts.size() <= index)
                texts << QString();
            texts[index] = text;
        };
        for (auto it = assignment.globalMatch(updateFormat_); it.hasNext();) {
            const auto match = it.next();
            names << match.captured(1);
            put(match.captured(2).toInt(), values.Of(match.captured(1)));
        }
        if (const auto match = table.match(updateFormat_); match.hasMatch())
            put(match.captured(1).toInt(), Table());
        return Covers(names, KindWrite::Update, false) ? FormatIndexed(updateFormat_, texts) : QString();
    }

    TKindTable<TRecord> columns_;
    QString fieldHead_ = RegisterFieldHead(false);
    bool folder_ = true;
    QList<std::pair<QString, QString>> constants_;
    QStringList insertOrder_;
    QString insertFormat_, updateFormat_;
};
