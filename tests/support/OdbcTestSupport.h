// The ODBC drivers the tests use, named by their library paths so that no
// driver needs to be registered: Debian's SQLite ODBC driver (libsqliteodbc)
// for account-book files, and FreeTDS (tdsodbc) for the connection attempts.
#pragma once

#include <QString>

#include "platform/OdbcDatabase.h"

inline QString SqliteOdbcDriver()
{
    return OdbcDatabase::FindDriverLibrary(QStringLiteral("libsqlite3odbc.so"));
}

inline QString FreeTdsOdbcDriver()
{
    return OdbcDatabase::FindDriverLibrary(QStringLiteral("libtdsodbc.so"));
}

// A connection string for an SQLite file through the SQLite ODBC driver
// (which reads no braces: the path must hold no ';').
inline QString SqliteOdbcConnectionString(const QString& file)
{
    return QStringLiteral("Driver=%1;Database=%2;Timeout=10000;").arg(SqliteOdbcDriver(), file);
}
