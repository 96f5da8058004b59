/*
 * Builds SQL text for a connection and decides which statements an engine may run. Literals come
 * from the dialect, and the insert and update templates join texts their caller has already made
 * into literals, so nothing is quoted here. The admit methods only answer yes or no: a refusal
 * stores the last error and tells the sinks, and the engine must then not run the text. The value
 * queries at the end rest on the QueryScalar that the engine supplies.
 */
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

bool TSqlDataConn::AdmitWrite(const QString& sql)
{
    if (doors_->AnyOpen() || TWriteGate::Admits(*this, sql))
        return true;
    // The error text is set before the sinks are told, so a sink that asks for the last error
    // while being notified gets this one.
    SetLastError(TWriteGate::StrayWriteText());
    NotifySinks(1);
    return false;
}

bool TSqlDataConn::AdmitRead(const QString& sql)
{
    // Must come before the write check, since AdmitWrite would let this text through whenever a
    // door is open.
    if (TWriteGate::ControlsTransaction(sql))
        return RefuseTransactionControl(sql);
    return TWriteGate::ReadsOnly(sql) || AdmitWrite(sql);
}

bool TSqlDataConn::RefuseTransactionControl(const QString& sql)
{
    TWriteGate::RefuseTransactionControl(sql);
    SetLastError(TWriteGate::TransactionControlText());
    NotifySinks(1);
    return false;
}

HResult TSqlDataConn::AddSink(const Ref<IInterface>& sink)
{
    if (sink)
        sinks_.append(sink);
    return S_OK;
}

HResult TSqlDataConn::RemoveSink(const Ref<IInterface>& sink)
{
    // Takes out one entry only: a sink added twice is told twice and needs two removals.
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
            GuardedRun(lcData(), [&] {
                sink->ConnectionChanged(status);
            });
        }
    }
}

QString TSqlDataConn::JoinSql(const QStringList& texts)
{
    // Each text kept ends with a line break, the last one too; empty texts add nothing, so a list
    // of them gives an empty result.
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
    // The bounds may come in either order; the earlier one becomes the range start. The single arg
    // call fills all three places at once, so a "%2" inside the column text is not replaced.
    const bool swap = a >= b;
    return QStringLiteral(" %1 between %2 and %3")
        .arg(column, dialect_.RangeStartToSql(swap ? b : a), DateTimeToSql(swap ? a : b));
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
        // Lines that are no GUID are skipped and duplicates stay: two GUIDs with a blank line
        // between them give two literals and a count of 2. With no GUID at all the text is empty
        // and the count 0.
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

namespace {

// The characters of `texts` and of the commas between them.
qsizetype JoinedSize(const QStringList& texts)
{
    // Counts one comma per text, one more than is written, so the reserved size is slightly
    // generous.
    qsizetype size = texts.size();
    for (const QString& text : texts)
        size += text.size();
    return size;
}

} // namespace

// Both statements are written into one text of the right size: a document's
// save makes one for every row it writes.
QString TSqlDataConn::InsertSql(const QString& table, const QStringList& names, const QStringList& values)
{
    QString sql;
    sql.reserve(12 + table.size() + 1 + JoinedSize(names) + 10 + JoinedSize(values) + 2);
    sql.append(QLatin1String("insert into ")).append(table).append(QLatin1Char('('));
    for (qsizetype i = 0; i < names.size(); ++i)
        (i ? sql.append(QLatin1Char(',')) : sql).append(names[i]);
    sql.append(QLatin1String(") values ("));
    for (qsizetype i = 0; i < values.size(); ++i)
        (i ? sql.append(QLatin1Char(',')) : sql).append(values[i]);
    sql.append(QLatin1String(");"));
    return sql;
}

QString TSqlDataConn::UpdateSql(const QString& table, const QStringList& names, const QStringList& values,
                                const QString& condition)
{
    // Names and values pair by position; what the longer list has beyond the shorter is left out.
    const qsizetype n = std::min(names.size(), values.size());
    QString sql;
    // The spare comma counts of both lists cover the "=" signs: n pairs need n signs and n-1
    // commas, and 2n are reserved.
    sql.reserve(7 + table.size() + 6 + JoinedSize(names) + JoinedSize(values) + 7 + condition.size() + 1);
    sql.append(QLatin1String("update ")).append(table).append(QLatin1String(" set  "));
    for (qsizetype i = 0; i < n; ++i)
        (i ? sql.append(QLatin1Char(',')) : sql).append(names[i]).append(QLatin1Char('=')).append(values[i]);
    sql.append(QLatin1String(" where ")).append(condition).append(QLatin1Char(';'));
    return sql;
}

QVariant TSqlDataConn::QueryValue(const QString& sql)
{
    QVariant value;
    // A failed statement and a null result look the same to the caller.
    return QueryScalar(sql, value) == S_OK ? value : QVariant();
}

QDateTime TSqlDataConn::GetServerTime()
{
    const QVariant v = QueryValue(QStringLiteral("select getdate()"));
    if (v.isNull())
        return QDateTime();
    // The value may arrive as a date-time or as text; only text needs parsing.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    return StoredTextToDateTime(v.toString());
}
