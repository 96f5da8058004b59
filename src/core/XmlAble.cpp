/*
 * Turns a variant into the text stored in XML, choosing the format by the type the variant holds.
 * Types without a case of their own fall back to QVariant's own string conversion.
 */
#include "core/XmlAble.h"

#include <QDateTime>

#include "core/Currency.h"
#include "core/DateTimeText.h"
#include "core/Guid.h"

QString XmlValueText(const QVariant& value)
{
    // Tested first so that a null Boolean or number becomes empty text, not "False" or "0".
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.userType() == qMetaTypeId<Currency>())
        return value.value<Currency>().ToPlainString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3. A float is
        // widened first, so 0.1f gives 0.100000001490116.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return DateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return DateText(value.toDate());
    case QMetaType::QUuid:
        return GUIDToString(value.toUuid());
    default:
        return value.toString();
    }
}
