// The columns of a row record, declared once in the order of the field list
// that reads it: each column's name and the member it fills. The reader sets
// the member of a column from its index in the row, converting the value by
// the member's type (FieldValue); the field list is the declared names.
//
//     static const TRowColumns<THost> columns = TRowColumns<THost>()
//         .Skip("IID")
//         ("EstablishTime", &THost::EstablishTime)
//         ("Status", &THost::Status);
//
// A column declared with Skip is in the field list but read by the record's
// owner, not by the reader; an index beyond the declared columns changes
// nothing. A record whose columns are its own private members declares
// them in a static member of its own (the member pointers need its access). A GUID column whose text is not a GUID raises TConversionError,
// as every row reader does.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <type_traits>

#include "core/OrvikDataView.h"

namespace FieldValue {
// The value of a column into a member of its type.
inline void Read(const QVariant& value, QUuid& member) { member = ToGuid(value); }
inline void Read(const QVariant& value, QString& member) { member = ToText(value); }
inline void Read(const QVariant& value, Currency& member) { member = ToCurrency(value); }
inline void Read(const QVariant& value, int& member) { member = ToInt(value); }
inline void Read(const QVariant& value, qint64& member) { member = ToInt64(value); }
inline void Read(const QVariant& value, bool& member) { member = ToBool(value); }
inline void Read(const QVariant& value, QDateTime& member) { member = ToDateTime(value); }
}  // namespace FieldValue

template <class TRecord>
class TRowColumns {
public:
    using TSetter = std::function<void(TRecord&, const QVariant&)>;

    // A column read into `member` (a member of the record or of one of its bases).
    template <class TValue, class TOwner>
    TRowColumns& operator()(const char* name, TValue TOwner::*member)
    {
        static_assert(std::is_base_of_v<TOwner, TRecord>, "the member must belong to the record");
        return Add(name, [member](TRecord& record, const QVariant& value) {
            FieldValue::Read(value, static_cast<TOwner&>(record).*member);
        });
    }
    // A column read through a setter of the record's own.
    TRowColumns& Bound(const char* name, TSetter setter) { return Add(name, std::move(setter)); }
    // The row's key column, read into the record's own identity (its SetIID).
    TRowColumns& Identity(const char* name)
    {
        return Add(name, [](TRecord& record, const QVariant& value) { record.SetIID(FieldValue::ToGuid(value)); });
    }
    // A column of the field list that the record's owner reads itself.
    TRowColumns& Skip(const char* name) { return Add(name, {}); }
    // The columns of another declaration (a common head), in its order.
    template <class THead>
    TRowColumns& Append(const TRowColumns<THead>& head)
    {
        static_assert(std::is_base_of_v<THead, TRecord>, "the head must be a base of the record");
        for (int i = 0; i < head.Count(); ++i) {
            const auto& setter = head.Setter(i);
            Add(head.Name(i).toLatin1().constData(),
                setter ? TSetter([setter](TRecord& record, const QVariant& value) {
                    setter(static_cast<THead&>(record), value);
                })
                       : TSetter());
        }
        return *this;
    }

    // Sets the member of row column `column` from `value`.
    void Set(TRecord& record, int column, const QVariant& value) const
    {
        if (column >= 0 && column < columns_.size() && columns_[column].Setter)
            columns_[column].Setter(record, value);
    }
    // The same, where a Null value leaves the member as it is.
    void SetUnlessNull(TRecord& record, int column, const QVariant& value) const
    {
        if (!value.isNull())
            Set(record, column, value);
    }
    // Every column of a row read with FieldList(), by its index; Null values change nothing.
    template <class TValues>
    void ReadRow(TRecord& record, const TValues& row) const
    {
        for (int i = 0; i < int(row.size()); ++i)
            SetUnlessNull(record, i, row[i]);
    }
    // The same with the row's first `offset` columns read by the owner.
    void SetFrom(int offset, TRecord& record, int column, const QVariant& value) const
    {
        Set(record, column - offset, value);
    }

    int Count() const { return int(columns_.size()); }
    const QString& Name(int column) const { return columns_[column].Name; }
    const TSetter& Setter(int column) const { return columns_[column].Setter; }
    QStringList Names() const
    {
        QStringList names;
        for (const auto& column : columns_)
            names << column.Name;
        return names;
    }
    // "Name1,Name2,...", the field list the reader counts (kept as the columns are declared).
    const QString& FieldList() const { return fieldList_; }

private:
    struct TColumn {
        QString Name;
        TSetter Setter;
    };
    TRowColumns& Add(const char* name, TSetter setter)
    {
        columns_.append({QString::fromLatin1(name), std::move(setter)});
        if (!fieldList_.isEmpty())
            fieldList_ += QLatin1Char(',');
        fieldList_ += columns_.last().Name;
        return *this;
    }

    QList<TColumn> columns_;
    QString fieldList_;
};
