#include "core/Guid.h"

#include <QRegularExpression>

QUuid NewGUID()
{
    return QUuid::createUuid();
}

bool IsNullGUID(const QUuid& id)
{
    return id.isNull();
}

bool TryStringToGUID(const QString& text, QUuid& out)
{
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch())
        return false;
    out = QUuid::fromString(t);
    return true;
}

QString GUIDToString(const QUuid& id)
{
    return id.toString(QUuid::WithBraces).toUpper();
}

QUuid StringToGUIDOrNull(const QString& text)
{
    QUuid id;
    return TryStringToGUID(text, id) ? id : QUuid();
}

QString FormatItemPath(const QUuid& parent, const QUuid& item)
{
    return QStringLiteral("%1.items[%2]").arg(GUIDToString(parent), GUIDToString(item));
}
