// A register's table (basic data: providers, customers, banks ...), declared
// once: its own columns as a kind's table declares them (name, kind of value,
// record member, which statements write them), what its insert writes before
// them and the text before them in its field list. The register's insert and
// update, the field list its rows are read with and the reader of its own
// columns all come from that one declaration.
//
// A register writes no document head: its insert writes IID, PathIID and
// Comments (then any fixed common values and its own columns), its edit
// Comments (and ModifiedTime where the register stamps its edits) and the
// own columns an edit writes, for the record's IID; the own columns in the
// order of the declaration.
#pragma once

#include "data/KindTable.h"

// The common columns at the head of a register's field list (the row
// reader's columns 0 to 7), with the separator before the own columns.
inline QString RegisterFieldHead()
{
    return TOrvikDataView::TPathBaseElementPrem::Columns().FieldList() + QLatin1Char(',');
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
    // An edit sets ModifiedTime to now.
    TRegisterTable& StampsEdit()
    {
        stampsEdit_ = true;
        return *this;
    }

    // ---- What derives from it ----
    const QString& Table() const { return columns_.Table(); }
    const QList<TColumn>& Columns() const { return columns_.Columns(); }
    // The own columns without their bindings, for the checks of the record and the schema.
    TKindTableShape Shape() const
    {
        TKindTableShape shape = columns_.Shape();
        shape.Sample = [this]() -> std::unique_ptr<IKindTableSample> { return std::make_unique<TSample>(*this); };
        return shape;
    }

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
        QStringList names{QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments")};
        QStringList values{conn.GuidToSql(element.GetIID()), conn.GuidToSql(folder_ ? element.Prem().PathIID : QUuid()),
                           conn.QuotedStr(element.Prem().Comments)};
        for (const auto& [name, literal] : constants_) {
            names << name;
            values << literal;
        }
        OwnColumns(conn, record, KindWrite::Insert, names, values);
        return conn.InsertSql(Table(), names, values);
    }

    // The update of what an edit writes in the record's row.
    template <class TElement>
    QString UpdateSql(ISqlDataConn& conn, TElement& element, const TRecord& record) const
    {
        QStringList names, values;
        if (stampsEdit_) {
            names << QStringLiteral("ModifiedTime");
            values << QStringLiteral("getdate()");
        }
        names << QStringLiteral("Comments");
        values << conn.QuotedStr(element.Prem().Comments);
        OwnColumns(conn, record, KindWrite::Update, names, values);
        return conn.UpdateSql(Table(), names, values, QStringLiteral(" IID=") + conn.GuidToSql(element.GetIID()));
    }

private:
    // The declaration on a record of its own, for the checks on a real book.
    class TSample : public TKindSampleOf<TRecord, TColumn> {
    public:
        explicit TSample(const TRegisterTable& table) : TKindSampleOf<TRecord, TColumn>(table.Columns()), table_(table) {}
        QString Written(ISqlDataConn& conn, int column, unsigned write) const override
        {
            return table_.columns_.WrittenValue(conn, table_.Columns()[column], this->record_, QDateTime(), write);
        }
        QStringList HeadWritten(ISqlDataConn&, unsigned write) const override
        {
            if (write != KindWrite::Insert)
                return table_.stampsEdit_ ? QStringList{QStringLiteral("ModifiedTime"), QStringLiteral("Comments")}
                                          : QStringList{QStringLiteral("Comments")};
            QStringList names{QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments")};
            for (const auto& constant : table_.constants_)
                names << constant.first;
            return names;
        }
        QString InsertSql(ISqlDataConn& conn) const override
        {
            TElement element{this->head_};
            return table_.InsertSql(conn, element, this->record_);
        }
        QString UpdateSql(ISqlDataConn& conn) const override
        {
            TElement element{this->head_};
            return table_.UpdateSql(conn, element, this->record_);
        }
        QString FieldList() const override { return table_.FieldList(); }
        void ReadRow(const QVariantList& row) override
        {
            this->head_ = {};
            this->record_ = TRecord{};
            int own = 0;  // the place of the first own column
            for (const QString& name : table_.fieldHead_.split(QLatin1Char(',')))
                own += name.trimmed().isEmpty() ? 0 : 1;
            const QStringList fields = table_.FieldList().split(QLatin1Char(','));
            for (int i = 0; i < row.size() && i < fields.size(); ++i) {
                const QString name = fields[i].trimmed();
                if (i >= own)
                    table_.SetOwnField(this->record_, i - own, row[i]);
                else if (name == QLatin1String("IID"))
                    this->head_.IID = FieldValue::ToGuid(row[i]);
                else if (name == QLatin1String("PathIID"))
                    this->head_.PathIID = FieldValue::ToGuid(row[i]);
                else if (name == QLatin1String("Comments"))
                    this->head_.Comments = FieldValue::ToText(row[i]);
            }
        }

    private:
        // The element the statements see.
        struct TElement {
            explicit TElement(const TKindSampleHead& head) : prem{head.IID, head.PathIID, 0, head.Comments, {}, {}, false, 0} {}
            TOrvikDataView::TPathBaseElementPrem prem;
            QUuid GetIID() const { return prem.IID; }
            TOrvikDataView::TPathBaseElementPrem& Prem() { return prem; }
        };
        const TRegisterTable& table_;
    };

    // The own columns the statement `write` writes, in the declaration's order.
    void OwnColumns(ISqlDataConn& conn, const TRecord& record, unsigned write, QStringList& names,
                    QStringList& values) const
    {
        for (const auto& column : Columns())
            if (column.Writes & write) {
                names << column.Name;
                values << column.ToSql(conn, record);
            }
    }

    TKindTable<TRecord> columns_;
    QString fieldHead_ = RegisterFieldHead();
    bool folder_ = true;
    QList<std::pair<QString, QString>> constants_;
    bool stampsEdit_ = false;
};
