/*
 * Turns stored attribute texts into values and back, and moves whole rows into and out of XML. Day
 * numbers carry their sign on the whole part while the fraction always counts forward from
 * midnight; DayNumber and FromDayNumber both depend on that rule. Rows are read and written by
 * attribute index, so the order of attributes in the XML does not matter when reading.
 */
#include "product/XmlRowText.h"

#include <QXmlStreamWriter>
#include <cmath>

#include "core/Guid.h"
#include "core/TagScanner.h"
#include "core/RowInterface.h"
#include "core/XmlAble.h"

namespace {

const QDate& RowDayZeroDate()
{
    static const QDate base(1899, 12, 30);
    return base;
}

constexpr qint64 kRowMsPerDay = 86400000;
// 1 January 100 and 31 December 9999 as day numbers.
constexpr double kFirstRowDayNumber = -657434.0;
constexpr double kLastRowDayNumber = 2958466.0;

}  // namespace

double TXmlRowText::DayNumber(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    const qint64 days = RowDayZeroDate().daysTo(value.date());
    const double fraction = static_cast<double>(value.time().msecsSinceStartOfDay()) / kRowMsPerDay;
    // Noon on 1 January 1900 is 2 + 0.5 = 2.5; noon on 28 December 1899 is -2 - 0.5 = -2.5.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

bool TXmlRowText::FromDayNumber(double value, QDateTime& out)
{
    if (!std::isfinite(value) || value < kFirstRowDayNumber || value >= kLastRowDayNumber)
        return false;
    // Truncation goes towards zero, so -2.5 splits into day -2 and 0.5, which is 43200000 ms or
    // 12:00. Rounding down would give day -3.
    const double whole = std::trunc(value);
    qint64 days = static_cast<qint64>(whole);
    qint64 ms = std::llround(std::fabs(value - whole) * kRowMsPerDay);
    if (ms >= kRowMsPerDay) {
        // A fraction that rounds up to a whole day is the next day's midnight.
        ms = 0;
        days += value >= 0 ? 1 : -1;
    }
    out = QDateTime(RowDayZeroDate().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
    return true;
}

bool TXmlRowText::ReadDayNumber(const QString& text, QDateTime& out)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && FromDayNumber(value, out);
}

QDateTime TXmlRowText::DayZero()
{
    return QDateTime(RowDayZeroDate(), QTime(0, 0));
}

QUuid TXmlRowText::ReadStrictGuid(const QString& text, const QUuid& current)
{
    // Text of blanks alone counts as empty.
    if (text.trimmed().isEmpty())
        return current;
    QUuid id;
    if (!TryStringToGUID(text, id))
        throw TXmlRowReadError("'" + text.left(60).toStdString() + "' is not a GUID");
    return id;
}

QUuid TXmlRowText::ReadLenientGuid(const QString& text)
{
    QUuid id;
    return TryStringToGUID(text, id) ? id : QUuid();
}

bool TXmlRowText::ReadInteger(const QString& text, int& out)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok)
        out = value;
    return ok;
}

void TXmlRowText::ReadRow(IXmlAttrObject& row, const QDomElement& element)
{
    for (int i = 0, n = row.GetAttrCount(); i < n; ++i) {
        const QString name = row.GetAttrName(i);
        // attribute() gives an empty string for a missing attribute, so without this test absent
        // values would overwrite the row's own.
        if (element.hasAttribute(name))
            row.SetAttrValue(i, element.attribute(name));
    }
}

void TXmlRowText::ReadRow(IXmlAttrObject& row, const QXmlStreamAttributes& attributes)
{
    for (int i = 0, n = row.GetAttrCount(); i < n; ++i) {
        const QString name = row.GetAttrName(i);
        for (const QXmlStreamAttribute& attribute : attributes) {
            // The prefix is part of the comparison, matching a reader that runs without namespace
            // processing.
            if (attribute.qualifiedName() == name) {
                row.SetAttrValue(i, attribute.value().toString());
                break;
            }
        }
    }
}

QString TXmlRowText::WriteRows(const QString& root, IInterfaceList* rows, bool contentOnly)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(root);
    for (int i = 0, n = rows ? rows->Count() : 0; i < n; ++i) {
        const Ref<IInterface> item = rows->Get(i);
        auto attrs = query<IXmlAttrObject>(item);
        if (!attrs)
            continue;
        if (contentOnly) {
            auto row = query<IRow>(item);
            if (!row || !row->HasContent())
                continue;
        }
        // The tag stays open for attributes until the next element is written, so they must follow
        // at once.
        writer.writeEmptyElement(attrs->GetTagName());
        for (int a = 0, count = attrs->GetAttrCount(); a < count; ++a)
            writer.writeAttribute(attrs->GetAttrName(a), XmlSafeText(XmlValueText(attrs->GetAttrValue(a))));
    }
    writer.writeEndElement();
    return text;
}
