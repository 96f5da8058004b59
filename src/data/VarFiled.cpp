/*
 * Finds, creates, reads and writes one row of DbValue. FindByName, Exists and CreateRow set iid_,
 * which the read and update statements use to pick the row, so one of them must succeed first
 * unless the constructor was given the IID. ReadALL and ReadBinValue fill the value fields the
 * getters return. The setters write to the table alone, so a getter shows a new value after the
 * next read.
 */
#include "data/VarFiled.h"

#include "core/Guid.h"
#include "core/OrvikDataView.h"
#include "data/SqlDialect.h"
#include "data/WriteGate.h"

QUuid DbValueGuid(const QVariant& value)
{
    return value.isNull() ? QUuid() : FieldValue::ToGuid(value);
}

TVarFiled::TVarFiled(Ref<ISqlDataConn> conn, const QUuid& iid) : conn_(std::move(conn)), iid_(iid)
{
}

QString TVarFiled::ReadBinSql(ISqlDataConn& conn, const QUuid& iid)
{
    return QStringLiteral("select BinValue From DbValue where IID=%1;").arg(conn.GuidToSql(iid));
}

QString TVarFiled::FindByNameSql(ISqlDataConn& conn, const QString& name)
{
    const QString literal = conn.QuotedStr(name);
    // The dialects differ in where the limit to one row stands: "top 1" before the column or
    // "limit 1" at the end.
    return PickSqlDialect(&conn, QString(), QStringLiteral("select top 1 IID From DbValue where FdName=%1;").arg(literal),
                          QStringLiteral("select IID From DbValue where FdName=%1 limit 1;").arg(literal));
}

QString TVarFiled::ExistsSql(ISqlDataConn& conn, const QUuid& iid)
{
    const QString literal = conn.GuidToSql(iid);
    return PickSqlDialect(&conn, QString(), QStringLiteral("select top 1 IID From DbValue where IID=%1;").arg(literal),
                          QStringLiteral("select IID From DbValue where IID=%1 limit 1;").arg(literal));
}

QString TVarFiled::ReadAllSql(ISqlDataConn& conn, const QUuid& iid)
{
    return QStringLiteral("select IID,IIDValue,StrValue,XmlValue From DbValue where IID=%1;").arg(conn.GuidToSql(iid));
}

// `column` and `literal` go into the statement unchanged, so `literal` must already be SQL text,
// as the setters make it with QuotedStr, GuidToSql or BinToSql.
QString TVarFiled::SetValueSql(ISqlDataConn& conn, const QString& column, const QUuid& iid, const QString& literal)
{
    // Built by concatenation: a value holding "%1" must stay as it is.
    return QStringLiteral("update DbValue set ") + column + QLatin1Char('=') + literal + QStringLiteral(" where IID=")
        + conn.GuidToSql(iid) + QLatin1Char(';');
}

bool TVarFiled::FindByName(const QString& name)
{
    if (!conn_)
        return false;
    const QVariant v = conn_->QueryValue(FindByNameSql(*conn_, name));
    const QUuid id = DbValueGuid(v);
    // On a miss iid_ and name_ stay as they were, so the object remains on its earlier row.
    if (id.isNull())
        return false;
    iid_ = id;
    name_ = name;
    return true;
}

bool TVarFiled::Exists(const QUuid& iid)
{
    if (!conn_)
        return false;
    const QUuid id = DbValueGuid(conn_->QueryValue(ExistsSql(*conn_, iid)));
    if (id.isNull())
        return false;
    // A hit also moves the object to this row: later reads and setters work on it.
    iid_ = id;
    return true;
}

bool TVarFiled::CreateRow(const QString& name)
{
    if (!conn_)
        return false;
    const QUuid id = NewGUID();
    const QString sql = conn_->InsertSql(QStringLiteral("DbValue"), {QStringLiteral("IID"), QStringLiteral("FdName")},
                                         {conn_->GuidToSql(id), conn_->QuotedStr(name)});
    int rows = 0;
    // Must live until the statement has run, since it marks the write as MakerAnswer bookkeeping.
    TBookkeepingScope answer(*conn_, TBookkeeping::MakerAnswer);
    if (conn_->ExecuteNoRecords(sql, &rows) != S_OK || rows < 1)
        return false;
    iid_ = id;
    name_ = name;
    // The new row holds just its IID and name, so values loaded from an earlier row are dropped to
    // match it.
    iidValue_ = QUuid();
    strValue_.clear();
    xmlValue_.clear();
    binValue_.clear();
    return true;
}

HResult TVarFiled::ReadALL()
{
    if (!conn_)
        return E_FAIL;
    // The field numbers follow the select list of ReadAllSql, where 0 is the IID; a change of
    // order there must be made here too.
    return conn_->ReadOneRow(ReadAllSql(*conn_, iid_), [this](const ISqlFields& f) {
        if (!f.IsNull(1))
            iidValue_ = DbValueGuid(f.Value(1));
        if (!f.IsNull(2))
            strValue_ = f.AsString(2);
        if (!f.IsNull(3))
            xmlValue_ = f.AsString(3);
        return true;
    });
}

bool TVarFiled::ReadBinValue()
{
    if (!conn_)
        return false;
    const QVariant v = conn_->QueryValue(ReadBinSql(*conn_, iid_));
    // No such row and a Null value both end here, with binValue_ unchanged.
    if (v.isNull())
        return false;
    binValue_ = v.toByteArray();
    return true;
}

HResult TVarFiled::SetValue(const QString& column, const QString& literal)
{
    if (!conn_)
        return E_FAIL;
    const QString sql = SetValueSql(*conn_, column, iid_, literal);
    TBookkeepingScope answer(*conn_, TBookkeeping::MakerAnswer);
    return conn_->ExecuteNoRecords(sql);
}

HResult TVarFiled::SetIIDValue(const QUuid& value)
{
    // The connection is tested here as well as in SetValue because it is already needed to write
    // the literal; the setters below do the same.
    return conn_ ? SetValue(QStringLiteral("IIDValue"), conn_->GuidToSql(value)) : E_FAIL;
}

HResult TVarFiled::SetStrValue(const QString& value)
{
    return conn_ ? SetValue(QStringLiteral("StrValue"), conn_->QuotedStr(value)) : E_FAIL;
}

HResult TVarFiled::SetXmlValue(const QString& value)
{
    return conn_ ? SetValue(QStringLiteral("XmlValue"), conn_->QuotedStr(value)) : E_FAIL;
}

HResult TVarFiled::SetBinValue(const QByteArray& value)
{
    return conn_ ? SetValue(QStringLiteral("BinValue"), conn_->BinToSql(value)) : E_FAIL;
}
