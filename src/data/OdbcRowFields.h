// The fields of one row that the ODBC engine fetched, as the row readers
// read them: money exact from its decimal text, GUIDs in brace form, date-times
// from the server's date-time values or from stored texts.
#pragma once

#include <QVector>

#include "data/DataConn.h"
#include "platform/OdbcDatabase.h"

class TOdbcRowFields final : public ISqlFields {
public:
    explicit TOdbcRowFields(const QVector<OdbcColumn>& columns) : columns_(columns) {}
    // The row the fields stand on; it must outlive the calls.
    void SetRow(const OdbcRow* row) { row_ = row; }

    int Count() const override { return columns_.size(); }
    QString Name(int i) const override { return columns_.value(i).name; }
    bool IsNull(int i) const override { return !At(i).isValid(); }
    // Money comes as a Currency value.
    QVariant Value(int i) const override;
    QString AsString(int i) const override;
    qint64 AsInt64(int i) const override;
    double AsDouble(int i) const override { return At(i).toDouble(); }
    Currency AsCurrency(int i) const override;
    QUuid AsGuid(int i) const override;
    QDateTime AsDateTime(int i) const override;
    QByteArray AsBytes(int i) const override;

private:
    const QVariant& At(int i) const;
    OdbcKind Kind(int i) const { return i >= 0 && i < columns_.size() ? columns_[i].kind : OdbcKind::Text; }

    QVector<OdbcColumn> columns_;
    const OdbcRow* row_ = nullptr;
};
