/*
 * Takes a server-book locator apart in two steps: TextAfterTag cuts off all text through the tag,
 * then Split divides the rest.
 */
#include "data/SrvLocator.h"

bool TSrvLocator::TextAfterTag(const QString& locator, QString& rest)
{
    const QString tag = QStringLiteral("SRV:");
    const qsizetype at = locator.indexOf(tag);
    if (at < 0)
        return false;
    rest = locator.mid(at + tag.size());
    return true;
}

TSrvLocator TSrvLocator::Split(const QString& rest, const QString& defaultDatabase)
{
    TSrvLocator out;
    QString address = rest;
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    // The database is cut off before the comma is looked for, so "db1|a,b" gives server "db1", no
    // port and database "a,b".
    if (bar >= 0) {
        out.Database = rest.mid(bar + 1).trimmed();
        address = rest.left(bar);
    } else {
        out.Database = defaultDatabase;
    }
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        out.Server = address.left(comma).trimmed();
        out.Port = address.mid(comma + 1).trimmed();
    } else {
        out.Server = address.trimmed();
    }
    return out;
}
