/*
 * Keeps a login and a certificate flag for a server book under a machine-wide settings key built
 * from the book's address. Read and Write get that key from the same helper, so they meet on one
 * entry when given the same locator parts. ApplyTo then copies the login into a tunnel
 * description.
 */
#include "data/SrvBookLogin.h"

#include "core/SettingsStore.h"

namespace {

TSettingsKey SrvBookLoginKey(const QString& registryKey, const TSrvLocator& where)
{
    return TSettingsKey(TSettingsRoot::LocalMachine, registryKey, {QStringLiteral("SqlServerLogin"),
                                                                    TSrvBookLogin::BookKey(where)});
}

} // namespace

QString TSrvBookLogin::BookKey(const TSrvLocator& where)
{
    // Server " DB1", port "1433" and database "Book" give "db1,1433|book"; without the port the
    // key is "db1|book", a separate entry.
    QString key = where.Server.trimmed();
    if (!where.Port.trimmed().isEmpty())
        key += QLatin1Char(',') + where.Port.trimmed();
    return (key + QLatin1Char('|') + where.Database.trimmed()).toLower();
}

TSrvBookLogin TSrvBookLogin::Read(const QString& registryKey, const TSrvLocator& where, const QString& defaultUser,
                                  const QString& defaultPassword)
{
    TSrvBookLogin login;
    TSettingsKey key = SrvBookLoginKey(registryKey, where);
    login.UserID = key.ReadString(QStringLiteral("UserID"));
    login.Password = key.ReadString(QStringLiteral("Password"));
    login.CheckCertificate = key.ReadInteger(QStringLiteral("CheckCertificate"), 0) != 0;
    // User and password are replaced together, so a stored password is not paired with the default
    // user. The certificate flag keeps its stored value.
    if (login.UserID.trimmed().isEmpty()) {
        login.UserID = defaultUser;
        login.Password = defaultPassword;
    }
    return login;
}

bool TSrvBookLogin::Write(const QString& registryKey, const TSrvLocator& where, QString* why) const
{
    TSettingsKey key = SrvBookLoginKey(registryKey, where);
    bool written = false;
    // Without a user both values go, which makes Read fall back to the defaults; the flag is still
    // stored because it applies to the default login too.
    if (UserID.trimmed().isEmpty()) {
        key.DeleteValue(QStringLiteral("UserID"));
        key.DeleteValue(QStringLiteral("Password"));
        written = key.WriteInteger(QStringLiteral("CheckCertificate"), CheckCertificate ? 1 : 0);
    } else {
        written = key.WriteString(QStringLiteral("UserID"), UserID.trimmed()) && key.WriteString(QStringLiteral("Password"), Password)
            && key.WriteInteger(QStringLiteral("CheckCertificate"), CheckCertificate ? 1 : 0);
    }
    if (!written && why)
        *why = key.LastWriteError();
    return written;
}

void TSrvBookLogin::ApplyTo(TMsSqlTunnelBuilder& tunnel) const
{
    tunnel.UserID = UserID;
    tunnel.Password = Password;
    tunnel.CheckCertificate = CheckCertificate;
}
