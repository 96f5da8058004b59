/*
 * Answers questions about an account book by querying its DbValue and Audit tables through conn_.
 * The static functions build the statements; the getters run them and turn the result into a GUID
 * or a text. Without a connection the getters fall back to a null GUID or a default text, and
 * FillUserNames returns E_FAIL.
 */
#include "data/DbValueAccountBookInfo.h"

#include "data/SqlAdoConn.h"
#include "data/VarFiled.h"

Ref<IInterface> TDbValueAccountBookInfo::GetAdoConnection()
{
    auto session = query<ISqlAdoConn>(conn_);
    return session ? session->GetAdoConnection() : nullptr;
}

QString TDbValueAccountBookInfo::TypeSql(ISqlDataConn& conn)
{
    return QStringLiteral("select IIDValue From DbValue where IID=") + conn.GuidToSql(DbValueRows::BookType());
}

QString TDbValueAccountBookInfo::BookIIDSql(ISqlDataConn& conn)
{
    return QStringLiteral("select IIDValue From  DbValue where IID=") + conn.GuidToSql(DbValueRows::BookIdentity());
}

QString TDbValueAccountBookInfo::NameSql(ISqlDataConn& conn)
{
    // Reads the same row as BookIIDSql: the book's GUID sits in IIDValue and its name in StrValue.
    return QStringLiteral("select StrValue From  DbValue where IID=") + conn.GuidToSql(DbValueRows::BookIdentity());
}

QString TDbValueAccountBookInfo::VersionSql(ISqlDataConn& conn)
{
    return QStringLiteral("select StrValue From DbValue where IID=") + conn.GuidToSql(DbValueRows::BookVersion());
}

QString TDbValueAccountBookInfo::UserNamesSql()
{
    // Users whose status is neither 0 nor null are left out.
    return QStringLiteral("Select UserName From Audit Where (status=0) or (Status is Null) Order by UserName asc");
}

QUuid TDbValueAccountBookInfo::GetTypeIID()
{
    return conn_ ? DbValueGuid(conn_->QueryValue(TypeSql(*conn_))) : QUuid();
}

QUuid TDbValueAccountBookInfo::GetBookIID()
{
    return conn_ ? DbValueGuid(conn_->QueryValue(BookIIDSql(*conn_))) : QUuid();
}

QString TDbValueAccountBookInfo::GetName()
{
    if (!conn_)
        return QString();
    const QVariant v = conn_->QueryValue(NameSql(*conn_));
    return v.isNull() ? QString() : v.toString();
}

QString TDbValueAccountBookInfo::GetVersion()
{
    // With no connection v is a null QVariant, so that case and a null value share the default
    // text.
    const QVariant v = conn_ ? conn_->QueryValue(VersionSql(*conn_)) : QVariant();
    return v.isNull() ? QStringLiteral("未知") : v.toString();
}

HResult TDbValueAccountBookInfo::FillUserNames(QStringList& names)
{
    // Cleared first, so names from an earlier call do not remain when there is no connection.
    names.clear();
    return conn_ ? conn_->ReadIntoList(UserNamesSql(), names) : E_FAIL;
}

bool TDbValueAccountBookInfo::CheckUserAccess(const QString&, const QString&, QString& message)
{
    message.clear();
    return true;
}

QString TDbValueAccountBookInfo::GetLocator()
{
    return conn_ ? conn_->GetConnectionString() : QString();
}
