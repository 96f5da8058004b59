// A document kind's table, declared once: for each of its own columns the
// name, the kind of value, the record member it binds and whether an insert
// and an edit write it. The insert and update statements (with the common
// columns every document writes), the select field list and the row reader
// all come from that one declaration, so a column cannot be written by one
// statement and forgotten by another.
//
// The columns are declared in the order of the view's field list (the order
// the row reader counts). Where a kind's statements write the columns in
// another order, InsertOrder/UpdateOrder name that order; every name there
// must be a declared column the statement writes; an edit without an order
// of its own writes its columns in the insert's order. An order may also
// name the common columns (IID, ModifiedTime, Comments, SN, VrDate, Status)
// a statement writes, to place them among the own ones; unnamed, they lead.
#pragma once

#include <cstddef>
#include <functional>
#include <typeinfo>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include "core/Currency.h"
#include "core/RowColumns.h"
#include "data/DataConn.h"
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
// table, the record type and, for each column, its name, the name the
// statements write, its kind of value, what writes it, whether the field
// list reads it and the place of the record member it binds (-1 for a column
// bound through a getter and a setter, or derived from others).
struct TKindColumnShape {
    QString Name;
    QString Written;
    TColumnKind Kind;
    unsigned Writes;
    bool Read;
    std::ptrdiff_t Offset;
};
struct TKindTableShape {
    QString Table;
    const std::type_info* Record = nullptr;
    QList<TKindColumnShape> Columns;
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
    // An edit writes this expression (on the stored row) instead of the column's value.
    TKindTable& UpdateExpression(const char* name, TToSql expression)
    {
        Find(QLatin1String(name))->UpdateValue = std::move(expression);
        return *this;
    }
    // The common columns an edit writes, named in the order it writes them
    // ("Comments", "SN", "VrDate", "Status"); instead of HeadUpdate's bits.
    TKindTable& HeadUpdateInOrder(QStringList names)
    {
        headOrder_ = std::move(names);
        return *this;
    }
    // What an edit sets ModifiedTime to ("getdate()" unless said here).
    TKindTable& UpdateStamp(const char* text)
    {
        updateStamp_ = QString::fromLatin1(text);
        return *this;
    }
    // The name under which an edit writes a declared column (its letter
    // case as the edit spells it).
    TKindTable& UpdateName(const char* name, const char* updateName)
    {
        updateNames_.append({QString::fromLatin1(name), QString::fromLatin1(updateName)});
        return *this;
    }
    // The condition of the document's own edit, %1 its IID (" IID=%1" unless said here).
    TKindTable& UpdateWhere(const char* format)
    {
        updateWhere_ = QString::fromLatin1(format);
        return *this;
    }
    // The registry's field list keeps a blank after the common columns
    // ("...,ModifiedTime, Host_IID,...").
    TKindTable& WithBlankAfterHead()
    {
        blankAfterHead_ = true;
        return *this;
    }
    // The statements spell the column `written` (the same column: names are
    // case-blind; the field list keeps the declared spelling).
    TKindTable& WrittenAs(const char* name, const char* written)
    {
        writtenAs_.append({QString::fromLatin1(name), QString::fromLatin1(written)});
        return *this;
    }
    // The insert writes the document's date into the column (a date that
    // starts at the document's own and moves on later).
    TKindTable& InsertsDocumentDate(const char* name)
    {
        documentDates_ << QString::fromLatin1(name);
        return *this;
    }
    TKindTable& InsertOrder(QStringList names)
    {
        insertOrder_ = std::move(names);
        return *this;
    }
    TKindTable& UpdateOrder(QStringList names)
    {
        updateOrder_ = std::move(names);
        return *this;
    }

    // ---- The document's own row: its select and its void ----
    // The void writes its status only while `condition` holds too (" and ...").
    TKindTable& VoidWhere(const char* condition)
    {
        void_.Condition = QString::fromLatin1(condition);
        return *this;
    }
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
        TKindTableShape shape{table_, &typeid(TRecord), {}};
        for (const auto& column : columns_)
            shape.Columns.append(
                {column.Name, StatementName(column), column.Kind, column.Writes, column.Read, column.Offset});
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
        return headOrder_.isEmpty() ? (headUpdate_ & HeadWrite::Status) != 0
                                    : headOrder_.contains(QStringLiteral("Status"));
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
        return head + (blankAfterHead_ ? QStringLiteral(", ") : QStringLiteral(",")) + names.join(QLatin1Char(','));
    }

    // The names a statement writes, in its order; every declared column it
    // writes exactly once (false when the order names a wrong set).
    bool WrittenColumns(unsigned write, QList<const TColumn*>& written) const
    {
        written.clear();
        // An edit without an order of its own keeps the insert's order.
        const bool ownOrder = write == KindWrite::Insert || !updateOrder_.isEmpty();
        const QStringList& order = write == KindWrite::Insert || updateOrder_.isEmpty() ? insertOrder_ : updateOrder_;
        int count = 0;
        for (const auto& column : columns_)
            if (column.Writes & write) {
                ++count;
                if (order.isEmpty())
                    written.append(&column);
            }
        for (const QString& name : order) {
            if (IsHeadColumn(name))
                continue;
            const TColumn* column = Find(name);
            if (!column || written.contains(column) || (ownOrder && !(column->Writes & write)))
                return false;
            if (column->Writes & write)
                written.append(column);
        }
        return written.size() == count;
    }

    // The insert: IID, Comments, SN, VrDate, Status, then the own columns
    // (or in the insert's order where it names the common ones).
    template <class TDocument>
    bool InsertColumns(ISqlDataConn& conn, TDocument& document, const TRecord& record, QStringList& names,
                       QStringList& values) const
    {
        QStringList headNames{QStringLiteral("IID"), QStringLiteral("Comments"), QStringLiteral("SN"),
                              QStringLiteral("VrDate")};
        QStringList headValues{conn.GuidToSql(document.GetIID()), conn.QuotedStr(document.GetComments()),
                               conn.QuotedStr(document.GetSN()), conn.DateTimeToSql(document.GetVrDate())};
        if (insertStatus_) {
            headNames << QStringLiteral("Status");
            headValues << conn.IntToSql(document.GetStatus());
        }
        QList<const TColumn*> written;
        if (!WrittenColumns(KindWrite::Insert, written))
            return false;
        return Compose(insertOrder_, headNames, headValues, written, names, values,
                       [&](const TColumn& column) { return StatementName(column); },
                       [&](const TColumn& column) {
                           return documentDates_.contains(column.Name) ? conn.DateTimeToSql(document.GetVrDate())
                                                                       : column.ToSql(conn, record);
                       });
    }
    template <class TDocument>
    QString InsertSql(ISqlDataConn& conn, TDocument& document, const TRecord& record) const
    {
        QStringList names, values;
        if (!InsertColumns(conn, document, record, names, values))
            return QString();
        return conn.InsertSql(table_, names, values);
    }

    // The update of what an edit may change in the rows of the condition:
    // ModifiedTime=getdate(), the common columns of HeadUpdate, then the own ones.
    template <class TDocument>
    QString UpdateSql(ISqlDataConn& conn, TDocument& document, const TRecord& record, const QString& condition) const
    {
        QStringList headNames{QStringLiteral("ModifiedTime")};
        QStringList headValues{updateStamp_};
        const auto headValue = [&](const QString& name) {
            if (name == QLatin1String("Comments"))
                return conn.QuotedStr(document.GetComments());
            if (name == QLatin1String("SN"))
                return conn.QuotedStr(document.GetSN());
            if (name == QLatin1String("VrDate"))
                return conn.DateTimeToSql(document.GetVrDate());
            return conn.IntToSql(document.GetStatus());
        };
        QStringList head = headOrder_;
        if (head.isEmpty()) {
            const struct {
                unsigned bit;
                const char* name;
            } bits[] = {{HeadWrite::Comments, "Comments"}, {HeadWrite::SN, "SN"}, {HeadWrite::VrDate, "VrDate"},
                        {HeadWrite::Status, "Status"}};
            for (const auto& bit : bits)
                if (headUpdate_ & bit.bit)
                    head << QLatin1String(bit.name);
        }
        for (const QString& name : head) {
            headNames << name;
            headValues << headValue(name);
        }
        QList<const TColumn*> written;
        if (!WrittenColumns(KindWrite::Update, written))
            return QString();
        // Only the edit's own order places the common columns.
        QStringList names, values;
        if (!Compose(
                updateOrder_, headNames, headValues, written, names, values,
                [&](const TColumn& column) { return UpdateNameOf(column); },
                [&](const TColumn& column) {
                    return column.UpdateValue ? column.UpdateValue(conn, record) : column.ToSql(conn, record);
                }))
            return QString();
        return conn.UpdateSql(table_, names, values, condition);
    }

    // The update of the document's own row.
    template <class TDocument>
    QString UpdateSql(ISqlDataConn& conn, TDocument& document, const TRecord& record) const
    {
        return UpdateSql(conn, document, record, updateWhere_.arg(conn.GuidToSql(document.GetIID())));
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

private:
    // The names and values of a statement: the common columns where `order`
    // names them (unnamed ones lead), the own `written` ones in their order.
    // The name a statement writes for a column.
    QString StatementName(const TColumn& column) const
    {
        for (const auto& [name, written] : writtenAs_)
            if (name == column.Name)
                return written;
        return column.Name;
    }
    // The name an edit writes for a column.
    QString UpdateNameOf(const TColumn& column) const
    {
        for (const auto& [declared, updateName] : updateNames_)
            if (declared == column.Name)
                return updateName;
        return StatementName(column);
    }
    template <class TNameOf, class TValueOf>
    static bool Compose(const QStringList& order, const QStringList& headNames, const QStringList& headValues,
                        const QList<const TColumn*>& written, QStringList& names, QStringList& values,
                        const TNameOf& nameOf, const TValueOf& valueOf)
    {
        names.clear();
        values.clear();
        QStringList placed;
        for (const QString& name : order)
            if (IsHeadColumn(name)) {
                if (!headNames.contains(name))
                    return false;
                placed << name;
            }
        for (int i = 0; i < headNames.size(); ++i)
            if (!placed.contains(headNames[i])) {
                names << headNames[i];
                values << headValues[i];
            }
        if (placed.isEmpty()) {
            for (const TColumn* column : written) {
                names << nameOf(*column);
                values << valueOf(*column);
            }
            return true;
        }
        // The order names every own column written, so they follow it one by one.
        int next = 0;
        for (const QString& name : order) {
            if (IsHeadColumn(name)) {
                const int i = headNames.indexOf(name);
                names << headNames[i];
                values << headValues[i];
            } else if (next < written.size() && written[next]->Name == name) {
                names << nameOf(*written[next]);
                values << valueOf(*written[next++]);
            }
        }
        return next == written.size();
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
    QStringList insertOrder_, updateOrder_;
    QStringList headOrder_;
    QString updateStamp_ = QStringLiteral("getdate()");
    QString updateWhere_ = QStringLiteral(" IID=%1");
    QList<QPair<QString, QString>> updateNames_;
    bool blankAfterHead_ = false;
    QList<QPair<QString, QString>> writtenAs_;
    QStringList documentDates_;
    TDocumentVoid void_;
};
