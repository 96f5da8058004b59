// The description of a connection to a SQL Server account book and the ODBC
// connection string for FreeTDS made from it. Every part is enclosed in
// braces, so that ';', '=', quotes and blanks in a server, data-base, user or
// password cannot add keys; a part the driver could not read back that way
// is refused. The link asks the server for encryption; with the
// certificate check it insists on it, and FreeTDS checks the certificate
// against the CA file of its configuration (freetds.conf, "ca file"): a
// check asked for where FreeTDS has no CA file is refused, never made
// without the check.
#pragma once

#include <cstdint>

#include <QString>

struct TMsSqlTunnelBuilder {
    QString Server;           // host name or address
    QString Port;             // TCP port; empty when none was given
    QString Database;
    QString ApplicationName;  // the program's title
    QString Password;         // the SQL login's password
    QString UserID;           // the SQL login
    std::int32_t Mode = 0;    // 0 SQL login; 1 integrated Windows security (not on this system)
    bool CheckCertificate = false;  // encryption required and the server's certificate checked

    // The FreeTDS protocol version asked for: a fixed version keeps the
    // driver from falling back to older protocols against a server that
    // does not answer.
    static constexpr const char* TdsVersion = "7.4";

    // The connection string; empty with `error` for a description that
    // cannot be connected with (integrated security, no server, a port
    // that is no number, a part that cannot be quoted).
    QString ConnectionString(QString* error = nullptr) const;
    // The driver as named in connection strings: the FreeTDS library found
    // in the driver folders, or the driver registered as "FreeTDS".
    static QString FreeTdsDriver();
    // The CA file FreeTDS checks a server's certificate against, as its
    // configuration files give it for `server` (the first file that names
    // the server, else the [global] sections it read); empty when none.
    static QString FreeTdsCaFile(const QString& server);
};
