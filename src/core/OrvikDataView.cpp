/*
 * Turns raw column values into typed fields and declares which column fills which field of a
 * record. The FieldValue functions take a QVariant and use its own type where that fits, otherwise
 * its text or number. ToGuid throws for text that is no GUID, while the numeric and boolean
 * conversions fall back to zero or false. Each Columns() builds its table on the first call and
 * returns the same object afterwards. The order of the entries is the column index, so it has to
 * match the order in which a row delivers its values.
 */
#include "core/OrvikDataView.h"

#include "core/DateTimeText.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/RowColumns.h"

namespace FieldValue {

QUuid ToGuid(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QUuid>())
        return value.toUuid();
    const QString text = value.toString();
    QUuid id;
    if (!TryStringToGUID(text, id))
        throw TConversionError(QStringLiteral("'%1' is not a valid GUID").arg(text));
    return id;
}

int ToInt(const QVariant& value)
{
    // Inherits ToInt64's fallbacks: text "12.7" gives 12 and a null value gives 0.
    return int(ToInt64(value));
}

qint64 ToInt64(const QVariant& value)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (ok)
        return n;
    // Text with a fraction is refused by toLongLong and lands here: "12.7" is read as 12.7 and cut
    // to 12. A value that is no number gives 0.
    const double d = value.toDouble(&ok);
    return ok ? qint64(d) : 0;
}

QDateTime ToDateTime(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime();
    // A pure date becomes the first moment of that day in local time, normally 00:00.
    if (value.metaType() == QMetaType::fromType<QDate>())
        return value.toDate().startOfDay();
    return StoredTextToDateTime(value.toString());
}

QString ToText(const QVariant& value)
{
    return value.toString();
}

bool ToBool(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool();
    bool b = false;
    if (value.metaType() == QMetaType::fromType<QString>() && TryTextToBoolean(value.toString(), b))
        return b;
    bool ok = false;
    // Reading a double instead of an integer keeps fractions, so 0.5 is true. Null and unreadable
    // text give false.
    const double d = value.toDouble(&ok);
    return ok && d != 0;
}

Currency ToCurrency(const QVariant& value)
{
    Currency c;
    if (!VariantToCurrency(value, c)) {
        Currency parsed;
        // A value VariantToCurrency refuses gets a second try through its text; the default
        // Currency is returned only when that fails too.
        if (Currency::TryParse(value.toString(), parsed))
            return parsed;
        return Currency();
    }
    return c;
}

}  // namespace FieldValue

namespace TOrvikDataView {

const TRowColumns<TVoucherPrem>& TVoucherPrem::Columns()
{
    // IID has index 0 and VrDate index 4. An entry inserted in between would shift the later
    // values into the wrong fields unless the queries change with it.
    static const TRowColumns<TVoucherPrem> columns = TRowColumns<TVoucherPrem>()
        ("IID", &TVoucherPrem::IID)
        ("Status", &TVoucherPrem::Status)
        ("Comments", &TVoucherPrem::Comments)
        ("SN", &TVoucherPrem::SN)
        ("VrDate", &TVoucherPrem::VrDate)
        ("EstablishTime", &TVoucherPrem::EstablishTime)
        ("ModifiedTime", &TVoucherPrem::ModifiedTime);
    return columns;
}

const TRowColumns<TPathBaseElementPrem>& TPathBaseElementPrem::Columns()
{
    // Index 4 is EstablishTime here but VrDate in TVoucherPrem, so rows of the two kinds need
    // their own declarations.
    static const TRowColumns<TPathBaseElementPrem> columns = TRowColumns<TPathBaseElementPrem>()
        ("IID", &TPathBaseElementPrem::IID)
        ("PathIID", &TPathBaseElementPrem::PathIID)
        ("Status", &TPathBaseElementPrem::Status)
        ("Comments", &TPathBaseElementPrem::Comments)
        ("EstablishTime", &TPathBaseElementPrem::EstablishTime)
        ("ModifiedTime", &TPathBaseElementPrem::ModifiedTime)
        ("Internal", &TPathBaseElementPrem::Internal)
        ("Frequency", &TPathBaseElementPrem::Frequency);
    return columns;
}

const TRowColumns<WorkFlowLog>& WorkFlowLog::Columns()
{
    static const TRowColumns<WorkFlowLog> columns = TRowColumns<WorkFlowLog>()
        ("IID", &WorkFlowLog::IID)
        ("EstablishTime", &WorkFlowLog::EstablishTime)
        ("UserName", &WorkFlowLog::UserName)
        ("UserIID", &WorkFlowLog::UserIID)
        ("Title", &WorkFlowLog::Title)
        ("VSourceSN", &WorkFlowLog::VSourceSN)
        ("VSourceIID", &WorkFlowLog::VSourceIID)
        ("VSourceTypeIID", &WorkFlowLog::VSourceTypeIID)
        ("VDestSN", &WorkFlowLog::VDestSN)
        ("VDestIID", &WorkFlowLog::VDestIID)
        ("VDestTypeIID", &WorkFlowLog::VDestTypeIID)
        ("VReplyLogIID", &WorkFlowLog::VReplyLogIID);
    return columns;
}

const TRowColumns<ReqLog>& ReqLog::Columns()
{
    // This record has no IID entry: index 0 is VrDate and the last, 8, is ReqEmployeeIID.
    static const TRowColumns<ReqLog> columns = TRowColumns<ReqLog>()
        ("VrDate", &ReqLog::VrDate)
        ("EstablishTime", &ReqLog::EstablishTime)
        ("UserName", &ReqLog::UserName)
        ("UserIID", &ReqLog::UserIID)
        ("VIID", &ReqLog::VIID)
        ("VtypeIID", &ReqLog::VtypeIID)
        ("ReqFrom", &ReqLog::ReqFrom)
        ("ReqTitle", &ReqLog::ReqTitle)
        ("ReqEmployeeIID", &ReqLog::ReqEmployeeIID);
    return columns;
}

}  // namespace TOrvikDataView
