// The statements of the user table Audit: one user's insert, update, read,
// delete, disable and enable, existence and usage counts, password reset and
// change, the duplicate-name test and the list of users. Every value goes
// through the connection's literals; passwords only as their digests.
#pragma once

#include <QString>
#include <QUuid>

#include "product/TavDataView.h"

class ISqlDataConn;

class TTavAccountSql {
public:
    // The columns read for a user, column 0 the IID.
    static QString FieldList();

    static QString Insert(ISqlDataConn& conn, const QUuid& iid, const TTavDataView::Account& user);
    // The login name and the password are never updated here.
    static QString Update(ISqlDataConn& conn, const QUuid& iid, const TTavDataView::Account& user);
    static QString Select(ISqlDataConn& conn, const QUuid& iid);
    static QString Delete(ISqlDataConn& conn, const QUuid& iid);
    // Status `to` where it is `from` (disable: -1 from 0; enable: 0 from -1).
    static QString SetStatus(ISqlDataConn& conn, const QUuid& iid, int to, int from);
    static QString Exists(ISqlDataConn& conn, const QUuid& iid);
    // The rows of the logs and flows that name the user.
    static QString Usage(ISqlDataConn& conn, const QUuid& iid);
    static QString ResetPassword(ISqlDataConn& conn, const QUuid& iid, const QString& newPassword);
    static QString ChangePassword(ISqlDataConn& conn, const QUuid& iid, const QString& oldPassword,
                                  const QString& newPassword);
    // Other users of status 0 or -1 with the name.
    static QString DuplicateName(ISqlDataConn& conn, const QString& userName, const QUuid& iid);
    // Active and disabled users, the oldest first.
    static QString List();
};
