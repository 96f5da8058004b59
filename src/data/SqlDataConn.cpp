#include "data/SqlDataConn.h"

#include "core/DateTimeText.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "data/DataLog.h"

TSqlDataConn::TSqlDataConn(const TSqlDialect& dialect, const QString& locator)
    : dialect_(dialect), locator_(locator)
{
}

QString TSqlDataConn::CurrencyToSql(Currency value)
{
    try {
        return dialect_.CurrencyToSql(value);
    } catch (const TMoneyRangeError& e) {
        // The statement is never run: the user learns why the save failed.
        SetLastError(e.Message());
        qCWarning(lcData()) << "A money literal was refused:" << e.Message();
        ProgramMessageBox(e.Message(), QStringLiteral("金额超出范围"), MsgBox::IconWarning);
        throw;
    }
}

HResult TSqlDataConn::AddSink(const Ref<IInterface>& sink)
{
    if (sink)
        sinks_.append(sink);
    return S_OK;
}

HResult TSqlDataConn::RemoveSink(const Ref<IInterface>& sink)
{
    sinks_.removeOne(sink);
    return S_OK;
}

void TSqlDataConn::NotifySinks(std::uint8_t status)
{
    if (sinks_.isEmpty())
        return;
    const auto sinks = sinks_;  // a sink may remove itself
    for (const auto& s : sinks) {
        if (auto sink = query<IDataConnSink>(s)) {
            GuardedRun(lcData(), "TSqlDataConn::NotifySinks", [&] {
                sink->ConnectionChanged(status);
            });
        }
    }
}

QString TSqlDataConn::JoinSql(const QStringList& texts)
{
    QString out;
    for (const QString& t : texts) {
        if (t.isEmpty())
            continue;
        out += t;
        out += QStringLiteral("\r\n");
    }
    return out;
}

QString TSqlDataConn::LikeToSql(const QString& pattern)
{
    return dialect_.LikeToSql(pattern);
}

QString TSqlDataConn::DateRangeToSql(const QString& column, const QDateTime& a, const QDateTime& b)
{
    const bool swap = a >= b;
    return QStringLiteral(" %1 between %2 and %3")
        .arg(column, DateTimeToSql(swap ? b : a), DateTimeToSql(swap ? a : b));
}

QString TSqlDataConn::CaseSql(const QString& value, const QString& when, const QString& then, const QString& otherwise)
{
    return QStringLiteral("CASE ") + value + QStringLiteral("  WHEN ") + when + QStringLiteral(" THEN ") + then
        + QStringLiteral(" ELSE ") + otherwise + QStringLiteral("  END");
}

QString TSqlDataConn::ListToSql(const QString& lines, int& count)
{
    count = 0;
    QString out;
    const auto parts = lines.split(QLatin1Char('\n'));
    for (QString line : parts) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QUuid id;
        if (!TryStringToGUID(line, id))
            continue;
        if (count > 0)
            out += QLatin1Char(',');
        out += GuidToSql(id);
        ++count;
    }
    return out;
}

QString TSqlDataConn::InsertSql(const QString& table, const QStringList& names, const QStringList& values)
{
    return QStringLiteral("insert into ") + table + QLatin1Char('(') + names.join(QLatin1Char(','))
        + QStringLiteral(") values (") + values.join(QLatin1Char(',')) + QStringLiteral(");");
}

QString TSqlDataConn::UpdateSql(const QString& table, const QStringList& names, const QStringList& values,
                                const QString& condition)
{
    QStringList pairs;
    const qsizetype n = std::min(names.size(), values.size());
    for (qsizetype i = 0; i < n; ++i)
        pairs.append(names[i] + QLatin1Char('=') + values[i]);
    return QStringLiteral("update ") + table + QStringLiteral(" set  ") + pairs.join(QLatin1Char(','))
        + QStringLiteral(" where ") + condition + QLatin1Char(';');
}

QVariant TSqlDataConn::QueryValue(const QString& sql)
{
    QVariant value;
    return QueryScalar(sql, value) == S_OK ? value : QVariant();
}

QDateTime TSqlDataConn::GetServerTime()
{
    const QVariant v = QueryValue(QStringLiteral("select getdate()"));
    if (v.isNull())
        return QDateTime();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return StoredTextToDateTime(v.toString());
}
