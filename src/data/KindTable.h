// A document kind's table, declared once: for each of its own columns the
// name, the kind of value, the record member it binds and whether an insert
// and an edit write it. The insert and update statements (with the common
// columns every document writes), the select field list and the row reader
// all come from that one declaration, so a column cannot be written by one
// statement and forgotten by another.
//
// The columns are declared in the order of the view's field list (the order
// the row reader counts); the statements write them in that order too, after
// the common columns (IID, Comments, SN, VrDate, Status) each writes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include "core/Currency.h"
#include "core/RowColumns.h"
#include "data/DataConn.h"
#include "data/DataLog.h"
#include "data/OwnRowSql.h"

// A date the document may leave unset (a bill's dates, a deadline): NULL
// while unset, never an empty text the engines would read differently.
inline QString OptionalDateToSql(ISqlDataConn& conn, const QDateTime& date)
{
    return date.isValid() ? conn.DateTimeToSql(date) : QStringLiteral("NULL");
}

enum class TColumnKind { Guid, Text, Money, Int, DateTime, OptionalDate, Bool };

// Which statements write a column.
namespace KindWrite {
enum : unsigned { None = 0, Insert = 1, Update = 2, Both = Insert | Update };
}

// The common columns an edit writes (after "ModifiedTime=getdate()"), in
// this order: Comments, SN, VrDate, Status.
namespace HeadWrite {
enum : unsigned { None = 0, Comments = 1, SN = 2, VrDate = 4, Status = 8, Texts = Comments | SN | VrDate,
                  All = Texts | Status };
}

// The common head of every document view's field list.
inline QString DocumentHeadFields(bool withAttachmentCount)
{
    const QString& head = TOrvikDataView::TVoucherPrem::Columns().FieldList();
    return withAttachmentCount ? head + QStringLiteral(",AttachmentCnt") : head;
}

// A declared table as the checks of the schema and of the record see it: the
// table, the record type and, for each column, its name, its kind of
// value, what writes it, whether the field list reads it and the place of the record member it binds (-1 for a column
// bound through a getter and a setter, or derived from others).
struct TKindColumnShape {
    QString Name;
    TColumnKind Kind;
    unsigned Writes;
    bool Read;
    std::ptrdiff_t Offset;
};
// The common columns of a sample row: a document's IID, Comments, SN,
// VrDate and Status; a register's IID, PathIID and Comments.
struct TKindSampleHead {
    QUuid IID, PathIID;
    QString Comments, SN;
    QDateTime VrDate;
    int Status = 0;
};

// A declaration run on a record of its own, as the checks on a real book
// drive it: each declared column given a value, the statements written, a
// row of the field list read back through the reader. Columns are counted
// in the order of the declaration.
class IKindTableSample {
public:
    virtual ~IKindTableSample() = default;
    virtual void SetHead(const TKindSampleHead& head) = 0;
    virtual TKindSampleHead Head() const = 0;
    // The column takes `value` as the row reader gives it; false for a
    // column the statements derive from others.
    virtual bool Give(int column, const QVariant& value) = 0;
    // The record's value of the column as a literal.
    virtual QString Value(ISqlDataConn& conn, int column) const = 0;
    // What the statement `write` (KindWrite::Insert or Update) writes into it.
    virtual QString Written(ISqlDataConn& conn, int column, unsigned write) const = 0;
    // The common columns the statement writes.
    virtual QStringList HeadWritten(ISqlDataConn& conn, unsigned write) const = 0;
    virtual QString InsertSql(ISqlDataConn& conn) const = 0;
    virtual QString UpdateSql(ISqlDataConn& conn) const = 0;
    virtual QString FieldList() const = 0;
    // A fresh head and record, read from one row of FieldList() by the reader.
    virtual void ReadRow(const QVariantList& row) = 0;
};

struct TKindTableShape {
    QString Table;
    const std::type_info* Record = nullptr;
    QList<TKindColumnShape> Columns;
    std::function<std::unique_ptr<IKindTableSample>()> Sample;
    // What the declaration got wrong (a column named that it does not
    // declare), each logged where the table was made; a registry refuses a
    // kind whose table has any.
    QStringList Faults;
};

// What a sample of a declaration holds: the common columns, the record and
// the declared columns' bindings.
template <class TRecord, class TColumn>
class TKindSampleOf : public IKindTableSample {
public:
    explicit TKindSampleOf(const QList<TColumn>& columns) : columns_(columns) {}
    void SetHead(const TKindSampleHead& head) override { head_ = head; }
    TKindSampleHead Head() const override { return head_; }
    bool Give(int column, const QVariant& value) override
    {
        if (!columns_[column].FromRow)
            return false;
        columns_[column].FromRow(record_, value);
        return true;
    }
    QString Value(ISqlDataConn& conn, int column) const override { return columns_[column].ToSql(conn, record_); }

protected:
    const QList<TColumn>& columns_;
    TKindSampleHead head_;
    TRecord record_{};
};

template <class TRecord>
class TKindTable {
public:
    using TToSql = std::function<QString(ISqlDataConn&, const TRecord&)>;
    using TFromRow = std::function<void(TRecord&, const QVariant&)>;

    struct TColumn {
        QString Name;
        TColumnKind Kind;
        unsigned Writes;
        TToSql ToSql;
        TFromRow FromRow;
        // What an edit writes instead of the value (an expression on the old row).
        TToSql UpdateValue;
        // Whether the view's field list carries the column; a value the
        // statements derive from others is written only.
        bool Read = true;
        // The place of the bound member in the record (-1: none).
        std::ptrdiff_t Offset = -1;
    };

    explicit TKindTable(QString table) : table_(std::move(table)) {}

    // ---- The declaration ----
    TKindTable& Guid(const char* name, QUuid TRecord::*member, unsigned writes = KindWrite::Insert)
    {
        return Add(name, TColumnKind::Guid, member, writes);
    }
    TKindTable& Text(const char* name, QString TRecord::*member, unsigned writes = KindWrite::Insert)
    {
        return Add(name, TColumnKind::Text, member, writes);
    }
    TKindTable& Money(const char* name, Currency TRecord::*member, unsigned writes = KindWrite::Insert)
    {
        return Add(name, TColumnKind::Money, member, writes);
    }
    TKindTable& Int(const char* name, int TRecord::*member, unsigned writes = KindWrite::Insert)
    {
        return Add(name, TColumnKind::Int, member, writes);
    }
    TKindTable& DateTime(const char* name, QDateTime TRecord::*member, unsigned writes = KindWrite::Insert)
    {
        return Add(name, TColumnKind::DateTime, member, writes);
    }
    TKindTable& OptionalDate(const char* name, QDateTime TRecord::*member, unsigned writes = KindWrite::Insert)
    {
        return Add(name, TColumnKind::OptionalDate, member, writes);
    }
    TKindTable& Bool(const char* name, bool TRecord::*member, unsigned writes = KindWrite::Insert)
    {
        return Add(name, TColumnKind::Bool, member, writes);
    }
    // A column bound through a getter and a setter rather than a member.
    TKindTable& Bound(const char* name, TColumnKind kind, TToSql toSql, TFromRow fromRow,
                      unsigned writes = KindWrite::Insert)
    {
        read_.append(columns_.size());
        columns_.append({QString::fromLatin1(name), kind, writes, std::move(toSql), std::move(fromRow), {}});
        return *this;
    }
    // A value the statements write from others (a total, a price the
    // reports read) that the view's field list does not carry.
    TKindTable& Derived(const char* name, TColumnKind kind, TToSql toSql, unsigned writes = KindWrite::Insert)
    {
        columns_.append({QString::fromLatin1(name), kind, writes, std::move(toSql), {}, {}, false});
        return *this;
    }
    // The field list carries AttachmentCnt after the common columns.
    TKindTable& WithAttachmentCount()
    {
        attachmentCount_ = true;
        return *this;
    }
    // The insert leaves the status to the data base's default.
    TKindTable& WithoutInsertStatus()
    {
        insertStatus_ = false;
        return *this;
    }
    // The common columns an edit writes (HeadWrite bits).
    TKindTable& HeadUpdate(unsigned head)
    {
        headUpdate_ = head;
        return *this;
    }
    // An edit writes this expression (on the stored row) instead of the
    // column's value. The column is declared before; a name the table does
    // not declare is a fault of the declaration (see Faults).
    TKindTable& UpdateExpression(const char* name, TToSql expression)
    {
        if (TColumn* column = Declared(name, "UpdateExpression"))
            column->UpdateValue = std::move(expression);
        return *this;
    }
    // The insert writes the document's date into the column (a date that
    // starts at the document's own and moves on later); declared before.
    TKindTable& InsertsDocumentDate(const char* name)
    {
        if (Declared(name, "InsertsDocumentDate"))
            documentDates_ << QString::fromLatin1(name);
        return *this;
    }
    // ---- The document's own row: its select and its void ----
    // The void writes its status only while `condition` holds too (" and ...").
    TKindTable& VoidWhere(const QString& condition)
    {
        void_.Condition = condition;
        return *this;
    }
    TKindTable& VoidWhere(const char* condition) { return VoidWhere(QString::fromLatin1(condition)); }
    // The void leaves the work-flow links whose destination is the document.
    TKindTable& VoidKeepsLinks()
    {
        void_.ClearsLinks = false;
        return *this;
    }

    // ---- What derives from it ----
    const QString& Table() const { return table_; }
    const QList<TColumn>& Columns() const { return columns_; }
    // The declaration without its bindings, for the checks of the record and the schema.
    TKindTableShape Shape() const
    {
        TKindTableShape shape{table_, &typeid(TRecord), {}, {}, faults_};
        for (const auto& column : columns_)
            shape.Columns.append({column.Name, column.Kind, column.Writes, column.Read, column.Offset});
        shape.Sample = [this]() -> std::unique_ptr<IKindTableSample> { return std::make_unique<TSample>(*this); };
        return shape;
    }
    // The view and the field list, as the registry row of the kind takes them.
    bool ViewAndFields(QString& view, QString& fields) const
    {
        view = table_;
        fields = FieldList();
        return true;
    }
    // Whether the edit of the document's own row writes its status (so that
    // a post's edit stores the new status and needs no statement of its own).
    bool UpdateWritesStatus() const
    {
        return (headUpdate_ & HeadWrite::Status) != 0;
    }
    // The row column of the first own column (7, or 8 after AttachmentCnt).
    int FirstOwnColumn() const { return attachmentCount_ ? 8 : 7; }

    // How the document's void differs from the common one.
    const TDocumentVoid& Void() const { return void_; }
    // The document reading its own row back: the field list from the table by the IID.
    QString SelectSql(ISqlDataConn& conn, const QUuid& iid) const
    {
        return OwnRowSelectSql(conn, table_, FieldList(), iid);
    }

    // "IID,Status,...,ModifiedTime[,AttachmentCnt],<own columns>".
    QString FieldList() const
    {
        QStringList names;
        for (const auto& column : columns_)
            if (column.Read)
                names << column.Name;
        const QString head = DocumentHeadFields(attachmentCount_);
        if (names.isEmpty())
            return head;
        return head + QLatin1Char(',') + names.join(QLatin1Char(','));
    }

    // The insert: IID, Comments, SN, VrDate, Status, then the own columns it writes.
    template <class TDocument>
    void InsertColumns(ISqlDataConn& conn, TDocument& document, const TRecord& record, QStringList& names,
                       QStringList& values) const
    {
        names = QStringList{QStringLiteral("IID"), QStringLiteral("Comments"), QStringLiteral("SN"),
                            QStringLiteral("VrDate")};
        values = QStringList{conn.GuidToSql(document.GetIID()), conn.QuotedStr(document.GetComments()),
                             conn.QuotedStr(document.GetSN()), conn.DateTimeToSql(document.GetVrDate())};
        if (insertStatus_) {
            names << QStringLiteral("Status");
            values << conn.IntToSql(document.GetStatus());
        }
        OwnColumns(conn, record, document.GetVrDate(), KindWrite::Insert, names, values);
    }
    template <class TDocument>
    QString InsertSql(ISqlDataConn& conn, TDocument& document, const TRecord& record) const
    {
        QStringList names, values;
        InsertColumns(conn, document, record, names, values);
        return conn.InsertSql(table_, names, values);
    }

    // The update of what an edit may change in the rows of the condition:
    // ModifiedTime=getdate(), the common columns of HeadUpdate, then the own ones.
    template <class TDocument>
    QString UpdateSql(ISqlDataConn& conn, TDocument& document, const TRecord& record, const QString& condition) const
    {
        QStringList names, values;
        UpdateColumns(conn, document, record, names, values);
        return conn.UpdateSql(table_, names, values, condition);
    }
    template <class TDocument>
    void UpdateColumns(ISqlDataConn& conn, TDocument& document, const TRecord& record, QStringList& names,
                       QStringList& values) const
    {
        names = QStringList{QStringLiteral("ModifiedTime")};
        values = QStringList{QStringLiteral("getdate()")};
        const auto head = [&](unsigned bit, const char* name, const QString& value) {
            if (headUpdate_ & bit) {
                names << QLatin1String(name);
                values << value;
            }
        };
        head(HeadWrite::Comments, "Comments", conn.QuotedStr(document.GetComments()));
        head(HeadWrite::SN, "SN", conn.QuotedStr(document.GetSN()));
        head(HeadWrite::VrDate, "VrDate", conn.DateTimeToSql(document.GetVrDate()));
        head(HeadWrite::Status, "Status", conn.IntToSql(document.GetStatus()));
        OwnColumns(conn, record, document.GetVrDate(), KindWrite::Update, names, values);
    }

    // The update of the document's own row.
    template <class TDocument>
    QString UpdateSql(ISqlDataConn& conn, TDocument& document, const TRecord& record) const
    {
        return UpdateSql(conn, document, record, QStringLiteral(" IID=") + conn.GuidToSql(document.GetIID()));
    }

    // The row reader: one column of a row read with FieldList(), by its index there.
    template <class TDocument>
    void SetFieldFromRow(TDocument& document, TRecord& record, int column, const QVariant& value) const
    {
        if (value.isNull())
            return;
        if (column == 0)
            document.SetIID(FieldValue::ToGuid(value));
        else if (column <= 6)
            TOrvikDataView::TVoucherPrem::Columns().Set(document.Prem(), column, value);
        else if (column == 7 && attachmentCount_) {
            if constexpr (requires { document.SetAttachmentCnt(0); })
                document.SetAttachmentCnt(value.toInt());
        } else if (column >= FirstOwnColumn() && column - FirstOwnColumn() < read_.size())
            columns_[read_[column - FirstOwnColumn()]].FromRow(record, value);
    }

    // Whether `name` is one of the common columns a statement may write.
    static bool IsHeadColumn(const QString& name)
    {
        static const QStringList head{QStringLiteral("IID"), QStringLiteral("Comments"), QStringLiteral("SN"),
                                      QStringLiteral("VrDate"), QStringLiteral("Status"),
                                      QStringLiteral("ModifiedTime")};
        return head.contains(name);
    }

    // What a statement writes into a column: the document's date where the
    // insert writes it, an edit's expression, else the record's value.
    QString WrittenValue(ISqlDataConn& conn, const TColumn& column, const TRecord& record, const QDateTime& date,
                         unsigned write) const
    {
        if (write == KindWrite::Insert && documentDates_.contains(column.Name))
            return conn.DateTimeToSql(date);
        if (write == KindWrite::Update && column.UpdateValue)
            return column.UpdateValue(conn, record);
        return column.ToSql(conn, record);
    }

    // The declaration on a record of its own, for the checks on a real book.
    class TSample : public TKindSampleOf<TRecord, TColumn> {
    public:
        explicit TSample(const TKindTable& table) : TKindSampleOf<TRecord, TColumn>(table.columns_), table_(table) {}
        QString Written(ISqlDataConn& conn, int column, unsigned write) const override
        {
            return table_.WrittenValue(conn, table_.columns_[column], this->record_, this->head_.VrDate, write);
        }
        QStringList HeadWritten(ISqlDataConn& conn, unsigned write) const override
        {
            TDocument document{this->head_};
            QStringList names, values;
            if (write == KindWrite::Insert)
                table_.InsertColumns(conn, document, this->record_, names, values);
            else
                table_.UpdateColumns(conn, document, this->record_, names, values);
            QStringList head;
            for (const QString& name : names)
                if (IsHeadColumn(name))
                    head << name;
            return head;
        }
        QString InsertSql(ISqlDataConn& conn) const override
        {
            TDocument document{this->head_};
            return table_.InsertSql(conn, document, this->record_);
        }
        QString UpdateSql(ISqlDataConn& conn) const override
        {
            TDocument document{this->head_};
            return table_.UpdateSql(conn, document, this->record_);
        }
        QString FieldList() const override { return table_.FieldList(); }
        void ReadRow(const QVariantList& row) override
        {
            TDocument document{};
            this->record_ = TRecord{};
            for (int i = 0; i < row.size(); ++i)
                table_.SetFieldFromRow(document, this->record_, i, row[i]);
            this->head_ = {document.prem.IID,    {}, document.prem.Comments, document.prem.SN,
                           document.prem.VrDate, document.prem.Status};
        }

    private:
        // The document the statements and the reader see.
        struct TDocument {
            explicit TDocument(const TKindSampleHead& head = {})
                : prem{head.IID, head.Status, head.Comments, head.SN, head.VrDate, {}, {}}
            {
            }
            TOrvikDataView::TVoucherPrem prem;
            QUuid GetIID() const { return prem.IID; }
            void SetIID(const QUuid& iid) { prem.IID = iid; }
            QString GetComments() const { return prem.Comments; }
            QString GetSN() const { return prem.SN; }
            QDateTime GetVrDate() const { return prem.VrDate; }
            int GetStatus() const { return prem.Status; }
            TOrvikDataView::TVoucherPrem& Prem() { return prem; }
        };
        const TKindTable& table_;
    };

private:
    // The own columns the statement `write` writes, in the declaration's order.
    void OwnColumns(ISqlDataConn& conn, const TRecord& record, const QDateTime& date, unsigned write,
                    QStringList& names, QStringList& values) const
    {
        for (const auto& column : columns_)
            if (column.Writes & write) {
                names << column.Name;
                values << WrittenValue(conn, column, record, date, write);
            }
    }

    template <class TValue>
    TKindTable& Add(const char* name, TColumnKind kind, TValue TRecord::*member, unsigned writes)
    {
        read_.append(columns_.size());
        columns_.append({QString::fromLatin1(name), kind, writes,
                         [member, kind](ISqlDataConn& conn, const TRecord& record) {
                             return ValueToSql(conn, kind, record.*member);
                         },
                         [member](TRecord& record, const QVariant& value) { ValueFromRow(value, record.*member); },
                         {}, true, MemberOffset(member)});
        return *this;
    }
    template <class TValue>
    static std::ptrdiff_t MemberOffset(TValue TRecord::*member)
    {
        const TRecord record{};
        return reinterpret_cast<const char*>(&(record.*member)) - reinterpret_cast<const char*>(&record);
    }
    TColumn* Find(const QString& name)
    {
        for (auto& column : columns_)
            if (column.Name == name)
                return &column;
        return nullptr;
    }
    const TColumn* Find(const QString& name) const { return const_cast<TKindTable*>(this)->Find(name); }
    // The declared column `name`, which `what` names; none, with the fault
    // kept and logged, when the table does not declare it.
    TColumn* Declared(const char* name, const char* what)
    {
        if (TColumn* column = Find(QString::fromLatin1(name)))
            return column;
        const QString fault = QStringLiteral("%1 names the column %2, which %3 does not declare")
                                  .arg(QLatin1String(what), QLatin1String(name), table_);
        qCCritical(lcData()).noquote() << fault;
        faults_ << fault;
        return nullptr;
    }

    static QString ValueToSql(ISqlDataConn& conn, TColumnKind, const QUuid& value) { return conn.GuidToSql(value); }
    static QString ValueToSql(ISqlDataConn& conn, TColumnKind, const QString& value) { return conn.QuotedStr(value); }
    static QString ValueToSql(ISqlDataConn& conn, TColumnKind, Currency value) { return conn.CurrencyToSql(value); }
    static QString ValueToSql(ISqlDataConn& conn, TColumnKind, int value) { return conn.IntToSql(value); }
    static QString ValueToSql(ISqlDataConn& conn, TColumnKind, bool value) { return conn.BoolToSql(value); }
    static QString ValueToSql(ISqlDataConn& conn, TColumnKind kind, const QDateTime& value)
    {
        return kind == TColumnKind::OptionalDate ? OptionalDateToSql(conn, value) : conn.DateTimeToSql(value);
    }
    static void ValueFromRow(const QVariant& value, QUuid& member) { member = FieldValue::ToGuid(value); }
    static void ValueFromRow(const QVariant& value, QString& member) { member = FieldValue::ToText(value); }
    static void ValueFromRow(const QVariant& value, Currency& member) { member = FieldValue::ToCurrency(value); }
    static void ValueFromRow(const QVariant& value, int& member) { member = FieldValue::ToInt(value); }
    static void ValueFromRow(const QVariant& value, bool& member) { member = FieldValue::ToBool(value); }
    static void ValueFromRow(const QVariant& value, QDateTime& member) { member = FieldValue::ToDateTime(value); }

    QString table_;
    QList<TColumn> columns_;
    // The columns the field list carries, by their place after the common ones.
    QList<int> read_;
    bool attachmentCount_ = false;
    bool insertStatus_ = true;
    unsigned headUpdate_ = HeadWrite::None;
    QStringList documentDates_;
    TDocumentVoid void_;
    QStringList faults_;
};
