// The SQL login a SQL Server account book is opened with, and whether the
// server's certificate is checked. The program's own login is the default;
// an administrator may set another login and password for a book in the
// machine's settings (system scope, which only an administrator can
// write), so that the program's login need not be known to every server.
#pragma once

#include <QString>

#include "data/MsSqlTunnelBuilder.h"
#include "data/SrvLocator.h"

struct TSrvBookLogin {
    QString UserID;
    QString Password;
    bool CheckCertificate = false;

    // What the machine's settings under `registryKey` hold for the book at
    // `where`; the program's login (`defaultUser`, `defaultPassword`) when
    // they name none.
    static TSrvBookLogin Read(const QString& registryKey, const TSrvLocator& where, const QString& defaultUser,
                              const QString& defaultPassword);
    // Stores the login for the book (an empty user removes it, so the
    // program's login is used again); false when the machine's settings
    // cannot be written (`why`, when given: the system's reason).
    bool Write(const QString& registryKey, const TSrvLocator& where, QString* why = nullptr) const;
    // The name the settings keep a book under: "server,port|database",
    // without regard to letter case.
    static QString BookKey(const TSrvLocator& where);
    // The tunnel to the book with this login.
    void ApplyTo(TMsSqlTunnelBuilder& tunnel) const;
};
