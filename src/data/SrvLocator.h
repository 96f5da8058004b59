// The parts of a SQL Server account-book locator
// "SRV:<server>[,<port>][|<database>]".
#pragma once

#include <QString>

struct TSrvLocator {
    QString Server;
    QString Port;      // empty when none was given
    QString Database;

    // The text after "SRV:" in `locator`; false when there is no "SRV:".
    static bool TextAfterTag(const QString& locator, QString& rest);
    // Splits the text after "SRV:": the data base is what follows the first
    // "|" (`defaultDatabase` without one), the port what follows the first
    // "," of the address. Blanks around the parts are dropped.
    static TSrvLocator Split(const QString& rest, const QString& defaultDatabase);
    // A server part naming a registered account book, which the maker's web
    // service resolves to an address.
    bool IsRegisteredName() const { return Server.contains(QLatin1String(".orvik"), Qt::CaseInsensitive); }
};
