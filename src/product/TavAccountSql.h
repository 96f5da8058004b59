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

    static QString GetInsertSQL(ISqlDataConn& conn, const QUuid& iid, const TTavDataView::Account& user);
    // The login name and the password are never updated here.
    static QString GetUpdateSQL(ISqlDataConn& conn, const QUuid& iid, const TTavDataView::Account& user);
    static QString GetSelectSQL(ISqlDataConn& conn, const QUuid& iid);
    static QString GetDeleteSQL(ISqlDataConn& conn, const QUuid& iid);
    // Disable: status -1 where it is 0.
    static QString GetHideSQL(ISqlDataConn& conn, const QUuid& iid);
    // Enable: status 0 where it is -1.
    static QString GetUnHideSQL(ISqlDataConn& conn, const QUuid& iid);
    // Sets the password: its digest, never the text itself (PassWrd is emptied).
    static QString SetPassWrdSQL(ISqlDataConn& conn, const QUuid& iid, const QString& text);
    static QString GetExistsSQL(ISqlDataConn& conn, const QUuid& iid);
    // The rows of the logs and flows that name the user.
    static QString GetUsageSQL(ISqlDataConn& conn, const QUuid& iid);
    static QString GetResetPasswordSQL(ISqlDataConn& conn, const QUuid& iid, const QString& newPassword);
    static QString GetChangePasswordSQL(ISqlDataConn& conn, const QUuid& iid, const QString& oldPassword,
                                  const QString& newPassword);
    // Other users of status 0 or -1 with the name.
    static QString DuplicateName(ISqlDataConn& conn, const QString& userName, const QUuid& iid);
    // The same test inside the write of a new user: on SQL Server it holds
    // the name until the write's transaction ends, so that of two programs
    // making a user of one name at once the second waits and counts the
    // first (an SQLite write transaction holds the whole book).
    static QString DuplicateNameInWrite(ISqlDataConn& conn, const QString& userName, const QUuid& iid);
    // Active and disabled users, the oldest first.
    static QString List();
};
