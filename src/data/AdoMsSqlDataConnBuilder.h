// The builder of the connection a SQL Server account book works on: the
// open session of the book's information element, and the locator the
// connection answers. The book runs on that same session, so nothing is
// opened again; without an open session there is no connection.
#pragma once

#include <QString>

#include "data/SqlAdoConn.h"

struct TMsSqlTunnelBuilder;

struct TAdoMsSqlDataConnBuilder {
    QString Reserved;               // kept empty by every caller
    Ref<ISqlAdoConn> Connection;    // the open session
    QString Locator;                // "SRV:<server>[,<port>][|<database>]"; empty: the session's own

    // The book's connection on the session; null (with `why`) without an
    // open session, or when the session answers another locator.
    Ref<ISqlDataConn> Build(QString* why = nullptr) const;

    // Opens a session through the ODBC engine to the server the tunnel
    // describes (given up after `timeoutMs`) and builds the connection on
    // it; null with the reason in `why` when no server answered.
    static Ref<ISqlDataConn> Open(const QString& locator, const TMsSqlTunnelBuilder& tunnel, int timeoutMs,
                                  IProgressTaskCallback* progress, QString& why);
};
