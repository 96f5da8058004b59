/*
 * Builds the SQL text for rows of Audit and executes none of it; the caller runs the string and
 * reads its count or affected rows. The connection is used to turn values into literals and, in
 * one case, to tell the database kind. Statements with several text values fill their placeholders
 * in a single arg call, so a "%1" inside a name or an XML text is not substituted again.
 * Conditions in the Where clauses carry part of the logic: a status or password change that does
 * not apply simply matches no row.
 */
#include "product/TavAccountSql.h"

#include <QStringList>

#include "core/BaseElement.h"
#include "core/MD5.h"
#include "data/DataConn.h"

QString TTavAccountSql::FieldList()
{
    // The order matters to a reader that takes columns by index: IID is 0, UserName 5 and
    // ARangeXML 11, so a column inserted in the middle shifts those after it.
    return QStringLiteral("IID,Status,Comments,EstablishTime,ModifiedTime,UserName,NikeName,LinkMan_IID,MD5PassWrd,"
                          "AuthorityXML,ARangeSet,ARangeXML ");
}

QString TTavAccountSql::GetInsertSQL(ISqlDataConn& conn, const QUuid& iid, const TTavDataView::Account& user)
{
    // Status and the two times are not listed, so the table's defaults decide them. MD5PassWrd is
    // written as it stands and must already be a digest.
    return QStringLiteral("insert into Audit(IID,UserName,NikeName,MD5PassWrd,AuthorityXML,ARangeSet,ARangeXML,Comments,"
                          "LinkMan_IID) values (%1,%2,%3,%4,%5,%6,%7,%8,%9);")
        .arg(conn.GuidToSql(iid), conn.QuotedStr(user.UserName), conn.QuotedStr(user.NikeName),
             conn.QuotedStr(user.MD5PassWrd), conn.QuotedStr(user.AuthorityXML), QString::number(user.ARangeSet),
             conn.QuotedStr(user.ARangeXML), conn.QuotedStr(user.Comments), conn.GuidToSql(user.LinkMan_IID));
}

QString TTavAccountSql::GetUpdateSQL(ISqlDataConn& conn, const QUuid& iid, const TTavDataView::Account& user)
{
    // ModifiedTime is left alone; among these statements only the password ones move it.
    return QStringLiteral("update  Audit set NikeName=%2,LinkMan_IID=%3,AuthorityXML=%4,ARangeSet=%5,ARangeXML=%6,"
                          "Comments=%7 Where IID=%1;")
        .arg(conn.GuidToSql(iid), conn.QuotedStr(user.NikeName), conn.GuidToSql(user.LinkMan_IID),
             conn.QuotedStr(user.AuthorityXML), QString::number(user.ARangeSet), conn.QuotedStr(user.ARangeXML),
             conn.QuotedStr(user.Comments));
}

QString TTavAccountSql::GetSelectSQL(ISqlDataConn& conn, const QUuid& iid)
{
    return QStringLiteral("select ") + FieldList() + QStringLiteral(" From Audit where IID= %1;").arg(conn.GuidToSql(iid));
}

QString TTavAccountSql::GetDeleteSQL(ISqlDataConn& conn, const QUuid& iid)
{
    return QStringLiteral("Delete From Audit where IID= %1;").arg(conn.GuidToSql(iid));
}

namespace {
// Moves the status only from `from`, so repeating the statement, or running it on a row in another
// status, changes nothing. Disabling gives "set Status=-1 ... and Status =0".
QString AccountStatusSql(ISqlDataConn& conn, const QUuid& iid, int to, int from)
{
    return QStringLiteral("update  Audit set Status=%2  Where IID=%1 and Status =%3;")
        .arg(conn.GuidToSql(iid), conn.IntToSql(to), conn.IntToSql(from));
}
}  // namespace

QString TTavAccountSql::GetHideSQL(ISqlDataConn& conn, const QUuid& iid)
{
    return AccountStatusSql(conn, iid, -1, 0);
}

QString TTavAccountSql::GetUnHideSQL(ISqlDataConn& conn, const QUuid& iid)
{
    return AccountStatusSql(conn, iid, 0, -1);
}

QString TTavAccountSql::SetPassWrdSQL(ISqlDataConn& conn, const QUuid& iid, const QString& text)
{
    // Only the digest is kept: a plain text left in PassWrd by an older program goes too.
    return QStringLiteral("update  Audit set ModifiedTime=getdate(),Md5PassWrd=%2,PassWrd=Null Where IID=%1;")
        .arg(conn.GuidToSql(iid), conn.QuotedStr(MD5OfText(text)));
}

QString TTavAccountSql::GetExistsSQL(ISqlDataConn& conn, const QUuid& iid)
{
    return QStringLiteral("select Count(1) from Audit where IID=%1 ").arg(conn.GuidToSql(iid));
}

QString TTavAccountSql::GetUsageSQL(ISqlDataConn& conn, const QUuid& iid)
{
    static const char* const tables[] = {"LLoginLog", "LNewLog",      "LRecheckLog", "LInValidLog",
                                         "LAddCommentLog", "CFlow",   "LReqReplyLog", "LVReplyLog",
                                         "LReqLog",   "RWorkFlowLog", "LAttachmentLog"};
    const QString id = conn.GuidToSql(iid);
    QStringList counts;
    // The counts are added into one number: two rows in LLoginLog and one in CFlow give 3.
    for (const char* table : tables)
        counts << QStringLiteral("(select Count(1) from %1 where UserIID=%2)").arg(QLatin1String(table), id);
    return QStringLiteral("select ") + counts.join(QLatin1Char('+'));
}

QString TTavAccountSql::GetResetPasswordSQL(ISqlDataConn& conn, const QUuid& iid, const QString& newPassword)
{
    return QStringLiteral("update  Audit set ModifiedTime=getdate(),Md5PassWrd=%2 Where IID=%1;")
        .arg(conn.GuidToSql(iid), conn.QuotedStr(MD5OfText(newPassword)));
}

QString TTavAccountSql::GetChangePasswordSQL(ISqlDataConn& conn, const QUuid& iid, const QString& oldPassword,
                                       const QString& newPassword)
{
    // The old digest is part of the condition, so check and change are one step; a wrong old
    // password updates zero rows.
    return QStringLiteral("update  Audit set ModifiedTime=getdate(),Md5PassWrd=%2 Where IID=%1 and Md5PassWrd=%3;")
        .arg(conn.GuidToSql(iid), conn.QuotedStr(MD5OfText(newPassword)), conn.QuotedStr(MD5OfText(oldPassword)));
}

namespace {
// The duplicate-name test, reading Audit with `hints` (empty: none).
QString DuplicateNameOf(ISqlDataConn& conn, const QString& userName, const QUuid& iid, const QString& hints)
{
    // The user's own IID is left out, so its own row is no duplicate. Rows in any other status do
    // not reserve their name.
    return QStringLiteral("Select Count(1) From Audit%1 Where UserName=%2 and IID<>%3 and Status in (%4,%5);")
        .arg(hints, conn.QuotedStr(userName), conn.GuidToSql(iid), conn.IntToSql(BaseStatus::InUse),
             conn.IntToSql(BaseStatus::Disabled));
}
}  // namespace

QString TTavAccountSql::DuplicateName(ISqlDataConn& conn, const QString& userName, const QUuid& iid)
{
    return DuplicateNameOf(conn, userName, iid, QString());
}

QString TTavAccountSql::DuplicateNameInWrite(ISqlDataConn& conn, const QString& userName, const QUuid& iid)
{
    // HOLDLOCK also covers a name that has no row yet, which is the usual case for a new user. The
    // count must run in the same transaction as the insert, or the lock ends before the row
    // exists.
    const bool server = conn.GetDbKind() == kDbKindSqlServer;
    return DuplicateNameOf(conn, userName, iid, server ? QStringLiteral(" with (UPDLOCK, HOLDLOCK)") : QString());
}

QString TTavAccountSql::List()
{
    return QStringLiteral("select ") + FieldList()
           + QStringLiteral(" From Audit where Status in (%1,%2) order by EstablishTime asc;").arg(BaseStatus::InUse).arg(BaseStatus::Disabled);
}
