/*
 * Converts the fields of one fetched row to the type a reader asks for, choosing the conversion by
 * the column's kind. Values are read through At, which answers an invalid QVariant without a row
 * or for an index out of range, so such a field reads as null, zero or empty. Value and AsInt64
 * take money through AsCurrency, which keeps the parsing of its text in one place.
 */
#include "data/OdbcRowFields.h"

namespace {

// A date-time kept as text ("yyyy-mm-dd hh:nn:ss.zzz", shorter forms, or ISO).
QDateTime OdbcTextToDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // A format matches only when it fits the whole text: "2024-03-05 10:20" fails the first two
    // and is read by the third.
    for (const char* format : {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

} // namespace

const QVariant& TOdbcRowFields::At(int i) const
{
    // Static because At returns a reference, which must outlive the call.
    static const QVariant null;
    return row_ && i >= 0 && i < row_->size() ? (*row_)[i] : null;
}

QVariant TOdbcRowFields::Value(int i) const
{
    if (Kind(i) == OdbcKind::Money && !IsNull(i))
        return QVariant::fromValue(AsCurrency(i));
    return At(i);
}

QString TOdbcRowFields::AsString(int i) const
{
    const QVariant& v = At(i);
    if (Kind(i) == OdbcKind::DateTime && v.isValid())
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    return v.toString();
}

qint64 TOdbcRowFields::AsInt64(int i) const
{
    switch (Kind(i)) {
    case OdbcKind::Integer:
        return At(i).toLongLong();
    case OdbcKind::Real:
        return static_cast<qint64>(At(i).toDouble());
    case OdbcKind::Money:
        // Integer division drops the fraction toward zero: a raw 129900 gives 12, -129900 gives
        // -12.
        return AsCurrency(i).Raw() / 10000;
    default: {
        const QString text = At(i).toString().trimmed();
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        // Text such as "12.7" is no integer, so it goes through double and is cut to 12; text that
        // is no number gives 0.
        return ok ? n : static_cast<qint64>(text.toDouble());
    }
    }
}

Currency TOdbcRowFields::AsCurrency(int i) const
{
    const QVariant& v = At(i);
    if (!v.isValid())
        return Currency();
    switch (Kind(i)) {
    case OdbcKind::Integer:
        return Currency::FromInt(v.toLongLong());
    case OdbcKind::Real:
        return Currency::FromDouble(v.toDouble());
    default: {
        Currency c;
        // Unreadable text gives the same default value as a null field; IsNull tells the two
        // apart.
        return Currency::TryParse(v.toString().trimmed(), c) ? c : Currency();
    }
    }
}

QUuid TOdbcRowFields::AsGuid(int i) const
{
    const QVariant& v = At(i);
    return v.isValid() ? QUuid::fromString(v.toString().trimmed()) : QUuid();
}

QDateTime TOdbcRowFields::AsDateTime(int i) const
{
    const QVariant& v = At(i);
    if (!v.isValid())
        return QDateTime();
    return Kind(i) == OdbcKind::DateTime ? v.toDateTime() : OdbcTextToDateTime(v.toString());
}

QByteArray TOdbcRowFields::AsBytes(int i) const
{
    const QVariant& v = At(i);
    return Kind(i) == OdbcKind::Binary ? v.toByteArray() : v.toString().toUtf8();
}
