#include "core/OrvikDataView.h"

#include "core/DateTimeText.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"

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
    return int(ToInt64(value));
}

qint64 ToInt64(const QVariant& value)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (ok)
        return n;
    const double d = value.toDouble(&ok);
    return ok ? qint64(d) : 0;
}

QDateTime ToDateTime(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QDateTime>())
        return value.toDateTime();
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
    const double d = value.toDouble(&ok);
    return ok && d != 0;
}

Currency ToCurrency(const QVariant& value)
{
    Currency c;
    if (!VariantToCurrency(value, c)) {
        Currency parsed;
        if (Currency::TryParse(value.toString(), parsed))
            return parsed;
        return Currency();
    }
    return c;
}

}  // namespace FieldValue

using namespace FieldValue;

void SetVoucherPremField(TOrvikDataView::TVoucherPrem& r, int index, const QVariant& v)
{
    switch (index) {
    case 0: r.IID = ToGuid(v); break;
    case 1: r.Status = ToInt(v); break;
    case 2: r.Comments = ToText(v); break;
    case 3: r.SN = ToText(v); break;
    case 4: r.VrDate = ToDateTime(v); break;
    case 5: r.EstablishTime = ToDateTime(v); break;
    case 6: r.ModifiedTime = ToDateTime(v); break;
    default: break;
    }
}

void SetPathBaseElementPremField(TOrvikDataView::TPathBaseElementPrem& r, int index, const QVariant& v)
{
    switch (index) {
    case 0: r.IID = ToGuid(v); break;
    case 1: r.PathIID = ToGuid(v); break;
    case 2: r.Status = ToInt(v); break;
    case 3: r.Comments = ToText(v); break;
    case 4: r.EstablishTime = ToDateTime(v); break;
    case 5: r.ModifiedTime = ToDateTime(v); break;
    case 6: r.Internal = ToBool(v); break;
    case 7: r.Frequency = ToInt(v); break;
    default: break;
    }
}

void SetWorkFlowLogField(TOrvikDataView::WorkFlowLog& r, int index, const QVariant& v)
{
    switch (index) {
    case 0: r.IID = ToGuid(v); break;
    case 1: r.EstablishTime = ToDateTime(v); break;
    case 2: r.UserName = ToText(v); break;
    case 3: r.UserIID = ToGuid(v); break;
    case 4: r.Title = ToText(v); break;
    case 5: r.VSourceSN = ToText(v); break;
    case 6: r.VSourceIID = ToGuid(v); break;
    case 7: r.VSourceTypeIID = ToGuid(v); break;
    case 8: r.VDestSN = ToText(v); break;
    case 9: r.VDestIID = ToGuid(v); break;
    case 10: r.VDestTypeIID = ToGuid(v); break;
    case 11: r.VReplyLogIID = ToGuid(v); break;
    default: break;
    }
}

void SetReqLogField(TOrvikDataView::ReqLog& r, int index, const QVariant& v)
{
    switch (index) {
    case 0: r.VrDate = ToDateTime(v); break;
    case 1: r.EstablishTime = ToDateTime(v); break;
    case 2: r.UserName = ToText(v); break;
    case 3: r.UserIID = ToGuid(v); break;
    case 4: r.VIID = ToGuid(v); break;
    case 5: r.VtypeIID = ToGuid(v); break;
    case 6: r.ReqFrom = ToText(v); break;
    case 7: r.ReqTitle = ToText(v); break;
    case 8: r.ReqEmployeeIID = ToGuid(v); break;
    default: break;
    }
}
