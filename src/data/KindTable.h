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
// name the common columns its statement writes (IID, ModifiedTime,
// Comments, SN, VrDate, Status), all of them, to put them among the own.
#pragma once

#include <algorithm>
#include <functional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include "core/Currency.h"
#include "core/OrvikDataView.h"
#include "data/DataConn.h"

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
    return withAttachmentCount ? QStringLiteral("IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime,AttachmentCnt")
                               : QStringLiteral("IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime");
}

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
        columns_.append({QString::fromLatin1(name), kind, writes, std::move(toSql), std::move(fromRow), {}});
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

    // ---- What derives from it ----
    const QString& Table() const { return table_; }
    const QList<TColumn>& Columns() const { return columns_; }
    // The row column of the first own column (7, or 8 after AttachmentCnt).
    int FirstOwnColumn() const { return attachmentCount_ ? 8 : 7; }

    // The registry's view and field list of the kind.
    bool ViewAndFields(QString& view, QString& fields) const
    {
        view = table_;
        fields = FieldList();
        return true;
    }
    // "IID,Status,...,ModifiedTime[,AttachmentCnt],<own columns>".
    QString FieldList() const
    {
        QStringList names{DocumentHeadFields(attachmentCount_)};
        for (const auto& column : columns_)
            names << column.Name;
        return names.join(QLatin1Char(','));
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

    // The insert: IID, Comments, SN, VrDate, Status, then the own columns.
    template <class TDocument>
    QString InsertSql(ISqlDataConn& conn, TDocument& document, const TRecord& record) const
    {
        QStringList names{QStringLiteral("IID"), QStringLiteral("Comments"), QStringLiteral("SN"),
                          QStringLiteral("VrDate")};
        QStringList values{conn.GuidToSql(document.GetIID()), conn.QuotedStr(document.GetComments()),
                           conn.QuotedStr(document.GetSN()), conn.DateTimeToSql(document.GetVrDate())};
        if (insertStatus_) {
            names << QStringLiteral("Status");
            values << conn.IntToSql(document.GetStatus());
        }
        QList<const TColumn*> written;
        if (!WrittenColumns(KindWrite::Insert, written))
            return QString();
        QStringList ownValues;
        for (const TColumn* column : written)
            ownValues << (documentDates_.contains(column->Name) ? conn.DateTimeToSql(document.GetVrDate())
                                                                : column->ToSql(conn, record));
        if (!Arrange(insertOrder_, written, ownValues, names, values))
            return QString();
        return conn.InsertSql(table_, names, values);
    }

    // The update of what an edit may change in the rows of the condition:
    // ModifiedTime=getdate(), the common columns of HeadUpdate, then the own ones.
    template <class TDocument>
    QString UpdateSql(ISqlDataConn& conn, TDocument& document, const TRecord& record, const QString& condition) const
    {
        QStringList names{QStringLiteral("ModifiedTime")};
        QStringList values{QStringLiteral("getdate()")};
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
        QList<const TColumn*> written;
        if (!WrittenColumns(KindWrite::Update, written))
            return QString();
        QStringList ownValues;
        for (const TColumn* column : written)
            ownValues << (column->UpdateValue ? column->UpdateValue(conn, record) : column->ToSql(conn, record));
        if (!Arrange(updateOrder_, written, ownValues, names, values))
            return QString();
        return conn.UpdateSql(table_, names, values, condition);
    }

    // The update of the document's own row.
    template <class TDocument>
    QString UpdateSql(ISqlDataConn& conn, TDocument& document, const TRecord& record) const
    {
        return UpdateSql(conn, document, record, QStringLiteral(" IID=%1").arg(conn.GuidToSql(document.GetIID())));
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
            SetVoucherPremField(document.Prem(), column, value);
        else if (column == 7 && attachmentCount_) {
            if constexpr (requires { document.SetAttachmentCnt(0); })
                document.SetAttachmentCnt(value.toInt());
        } else if (column >= FirstOwnColumn() && column - FirstOwnColumn() < columns_.size())
            columns_[column - FirstOwnColumn()].FromRow(record, value);
    }

private:
    static bool IsHeadColumn(const QString& name)
    {
        static const QStringList head{QStringLiteral("IID"), QStringLiteral("ModifiedTime"), QStringLiteral("Comments"),
                                      QStringLiteral("SN"), QStringLiteral("VrDate"), QStringLiteral("Status")};
        return head.contains(name);
    }
    // The name a statement writes for a column.
    QString StatementName(const TColumn& column) const
    {
        for (const auto& [name, written] : writtenAs_)
            if (name == column.Name)
                return written;
        return column.Name;
    }
    // The statement's columns: the common ones (`names`, `values` on entry)
    // first and the own ones after them, or, when `order` names the common
    // ones, each where the order names it (false when it leaves one out or
    // names one the statement does not write).
    bool Arrange(const QStringList& order, const QList<const TColumn*>& own, const QStringList& ownValues,
                 QStringList& names, QStringList& values) const
    {
        const bool placed = std::any_of(order.begin(), order.end(), [](const QString& n) { return IsHeadColumn(n); });
        if (!placed) {
            for (int i = 0; i < own.size(); ++i) {
                names << StatementName(*own[i]);
                values << ownValues[i];
            }
            return true;
        }
        QStringList headNames = names, headValues = values, ordered, orderedValues;
        int next = 0;
        for (const QString& name : order) {
            if (IsHeadColumn(name)) {
                const int at = headNames.indexOf(name);
                if (at < 0)
                    return false;
                ordered << headNames.takeAt(at);
                orderedValues << headValues.takeAt(at);
            } else if (next < own.size() && own[next]->Name == name) {
                ordered << StatementName(*own[next]);
                orderedValues << ownValues[next++];
            }
        }
        if (!headNames.isEmpty() || next != own.size())
            return false;
        names = ordered;
        values = orderedValues;
        return true;
    }
    template <class TValue>
    TKindTable& Add(const char* name, TColumnKind kind, TValue TRecord::*member, unsigned writes)
    {
        columns_.append({QString::fromLatin1(name), kind, writes,
                         [member, kind](ISqlDataConn& conn, const TRecord& record) {
                             return ValueToSql(conn, kind, record.*member);
                         },
                         [member](TRecord& record, const QVariant& value) { ValueFromRow(value, record.*member); },
                         {}});
        return *this;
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
    bool attachmentCount_ = false;
    bool insertStatus_ = true;
    unsigned headUpdate_ = HeadWrite::None;
    QStringList insertOrder_, updateOrder_;
    QList<QPair<QString, QString>> writtenAs_;
    QStringList documentDates_;
};
