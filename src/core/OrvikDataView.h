// Row records of the framework's data-view unit: the common columns of every
// document row and every basic-data row, a work-flow link row and a request
// log row. Each record declares its columns once (Columns(), core/RowColumns.h):
// a row is read column by column, by the column's index in that declaration,
// from the value the data base gave; an index beyond the record's last column
// changes nothing, and a GUID column whose text is not a GUID raises
// TConversionError.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <stdexcept>

#include "core/Currency.h"

template <class TRecord>
class TRowColumns;

// A column value that cannot be converted to its field's type (a GUID column
// whose text is not a braced GUID). Raised by the record setters; the row
// readers turn it into a failed read.
class TConversionError : public std::runtime_error {
public:
    explicit TConversionError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// Conversions of one column value to a field type.
namespace FieldValue {
// The braced GUID of the value's text; raises TConversionError for anything else.
QUuid ToGuid(const QVariant& value);
int ToInt(const QVariant& value);
qint64 ToInt64(const QVariant& value);
// A date-time value or its text ("yyyy-MM-dd hh:mm:ss.zzz" and the other
// forms of TryTextToDateTime); an invalid date-time otherwise.
QDateTime ToDateTime(const QVariant& value);
QString ToText(const QVariant& value);
// Any non-zero number is true; "true"/"false" texts are read as such.
bool ToBool(const QVariant& value);
// Money to the nearest ten-thousandth; 0 for a value that is not numeric.
Currency ToCurrency(const QVariant& value);
}  // namespace FieldValue

namespace TOrvikDataView {

// The common columns of every document row.
struct TVoucherPrem {
    QUuid IID;
    int Status = 0;
    QString Comments;
    QString SN;
    QDateTime VrDate;
    QDateTime EstablishTime;
    QDateTime ModifiedTime;
    static const TRowColumns<TVoucherPrem>& Columns();
};

// The common columns of every basic-data row.
struct TPathBaseElementPrem {
    QUuid IID;
    QUuid PathIID;
    int Status = 0;
    QString Comments;
    QDateTime EstablishTime;
    QDateTime ModifiedTime;
    bool Internal = false;
    int Frequency = 0;
    static const TRowColumns<TPathBaseElementPrem>& Columns();
};

// One row of RWorkFlowLog.
struct WorkFlowLog {
    QUuid IID;
    QDateTime EstablishTime;
    QString UserName;
    QUuid UserIID;
    QString Title;
    QString VSourceSN;
    QUuid VSourceIID;
    QUuid VSourceTypeIID;
    QString VDestSN;
    QUuid VDestIID;
    QUuid VDestTypeIID;
    QUuid VReplyLogIID;
    static const TRowColumns<WorkFlowLog>& Columns();
};

// One row of LReqLog.
struct ReqLog {
    QDateTime VrDate;
    QDateTime EstablishTime;
    QString UserName;
    QUuid UserIID;
    QUuid VIID;
    QUuid VtypeIID;
    QString ReqFrom;
    QString ReqTitle;
    QUuid ReqEmployeeIID;
    static const TRowColumns<ReqLog>& Columns();
};

}  // namespace TOrvikDataView
