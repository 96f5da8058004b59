/*
 * Reads who did something to a document and when, and renders it as one line of HTML. Make picks
 * the subclass for a log kind; the subclasses differ only in table, wording and whether the time
 * of day is shown. Read fills one log through GetSelectSql, ReadMany fills a batch keyed by
 * document, and both pass the columns through SetField to SetColumn. The order UserName, UserIID,
 * EstablishTime must stay the same in both statements and in the switch.
 */
#include "data/VoucherLog.h"

#include "core/DateTimeText.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/RowColumns.h"
#include "data/DataLog.h"
#include "data/KeyedRead.h"
#include "data/SqlDialect.h"

TNewLog::TNewLog()
    : TVoucherLog(QStringLiteral("LNewLog"), QStringLiteral("<A style=\"COLOR: Black\" title=\"%1\">制单:%2</A>"), false)
{
}

TRecheckLog::TRecheckLog()
    : TVoucherLog(QStringLiteral("LRecheckLog"), QStringLiteral("<A style=\"COLOR: Green\" title=\"%1\">复核:%2</A>"),
                  false)
{
}

TInvalidLog::TInvalidLog()
    : TVoucherLog(QStringLiteral("LInvalidLog"), QStringLiteral("<A style=\"COLOR: red\" title=\"%1\">作废:%2</A>"), false)
{
}

// Shares LInvalidLog with TInvalidLog, so both kinds read the same rows and only the label
// differs.
TRedLog::TRedLog()
    : TVoucherLog(QStringLiteral("LInvalidLog"), QStringLiteral("<A style=\"COLOR: red\" title=\"%1\">冲红:%2</A>"), false)
{
}

TRedNewLog::TRedNewLog()
    : TVoucherLog(QStringLiteral("LNewLog"), QStringLiteral("<A style=\"COLOR: Red\" title=\"%1\">红票:%2</A>"), true)
{
}

Ref<TVoucherLog> TVoucherLog::Make(const QUuid& kind, const QUuid& document)
{
    Ref<TVoucherLog> log;
    if (kind == NewLogKind)
        log = std::make_shared<TNewLog>();
    else if (kind == RedNewLogKind)
        log = std::make_shared<TRedNewLog>();
    else if (kind == RedLogKind)
        log = std::make_shared<TRedLog>();
    else if (kind == RecheckLogKind)
        log = std::make_shared<TRecheckLog>();
    else if (kind == InValidLogKind)
        log = std::make_shared<TInvalidLog>();
    // The document's IID becomes the log's own, and GetSelectSql looks for it in VIID, so it must
    // be set before Read.
    if (log)
        log->SetIID(document);
    return log;
}

QString TVoucherLog::GetSelectSql(ISqlDataConn& conn)
{
    const QString where = QStringLiteral(" From %1 Where VIID=%2").arg(table_, conn.GuidToSql(GetIID()));
    return SelectBySqlKind(conn.GetDbKind(), QString(),
                           QStringLiteral("Select top 1 UserName,UserIID,EstablishTime") + where + QLatin1Char(';'),
                           QStringLiteral("Select UserName,UserIID,EstablishTime") + where + QStringLiteral(" LIMIT 1;"));
}

void TVoucherLog::SetColumn(int index, const QVariant& value)
{
    // A null column leaves the member as it was, which for a new log is empty.
    if (value.isNull())
        return;
    switch (index) {
    case 0:
        userName_ = value.toString();
        break;
    case 1:
        userIID_ = QUuid(value.toString());
        break;
    case 2:
        time_ = value.typeId() == QMetaType::QDateTime
                    ? value.toDateTime()
                    : StoredTextToDateTime(value.toString());
        break;
    default:
        break;
    }
}

// `index` is the place in the log's column order and `at` the place in the row read; they differ
// in ReadMany, where VIID comes first.
void TVoucherLog::SetField(int index, const ISqlFields& fields, int at)
{
    SetColumn(index, fields.IsNull(at) ? QVariant() : (index == 2 ? QVariant(fields.AsDateTime(at)) : fields.Value(at)));
}

HResult TVoucherLog::Read(ISqlDataConn& conn)
{
    return Guarded(lcData(), E_FAIL, [&] {
        return conn.ReadOneRow(GetSelectSql(conn), [this](const ISqlFields& f) {
            for (int i = 0; i < f.Count(); ++i)
                SetField(i, f, i);
            return true;
        });
    });
}

std::optional<QHash<QUuid, Ref<TVoucherLog>>> TVoucherLog::ReadMany(ISqlDataConn& conn, const QUuid& kind,
                                                                   const QList<QUuid>& documents)
{
    using TFound = QHash<QUuid, Ref<TVoucherLog>>;
    return Guarded<std::optional<TFound>>(lcData(), std::nullopt, [&]() -> std::optional<TFound> {
        auto made = Make(kind, QUuid());
        if (!made)
            return std::nullopt;
        TFound found;
        const bool read = TKeyedRead::Run(
            conn, QStringLiteral("日志"), QStringLiteral("Select VIID,UserName,UserIID,EstablishTime From %1 Where VIID").arg(made->table_),
            documents, QStringLiteral(";"), [&](const ISqlFields& f) {
                const QUuid document = FieldValue::ToGuid(f.Value(0));
                // The first row of a document wins and later ones are dropped, matching the single
                // row that Read takes.
                if (found.contains(document))
                    return;
                auto log = Make(kind, document);
                // VIID fills field 0, so log column 2, EstablishTime, is field 3.
                for (int i = 0; i < 3; ++i)
                    log->SetField(i, f, i + 1);
                found.insert(document, log);
            });
        return read ? std::optional(found) : std::nullopt;
    });
}

QString UserDateTimeText(const QDateTime& value, bool dateOnly)
{
    const QString day = ShortDateText(value.date());
    return dateOnly ? day : day + QLatin1Char(' ') + LongTimeText(value.time());
}

QString TVoucherLog::GetHtml()
{
    // Both values go in with one arg call, so a "%1" or "%2" inside a user name is not replaced in
    // turn. Escaping covers double quotes as well, which keeps the time text inside the title
    // attribute.
    return format_.arg(UserDateTimeText(time_, dateOnly_).toHtmlEscaped(), userName_.toHtmlEscaped());
}
