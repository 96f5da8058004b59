/*
 * Reads dates, documents and amounts for many hosts at once, so that a list need not query for
 * each row. The public reads build a statement head ending in "where Host_IID", which TKeyedRead
 * completes with the host keys, and a tail that limits the rows to live statuses. An empty
 * optional means the read failed, which callers must keep apart from a host that simply has no
 * rows. DateTexts builds on LastDocuments, and SumBefore works on what DatedAmounts returned.
 */
#include "hosts/HostPageReads.h"

#include "core/FormatRoutines.h"
#include "core/RowColumns.h"
#include "data/KeyedRead.h"
#include "data/RvDatabaseModel.h"
#include "data/VoucherInterfaces.h"
#include "hosts/HostElement.h"
#include "hosts/HostsLog.h"
#include "product/KeyedDocuments.h"
#include "product/TavAccountBookElement.h"

namespace {

// The one definition of a live document for these reads, placed in the tail of each statement so
// that dates, sums and documents count the same rows.
QString LiveStatuses()
{
    return QStringLiteral("Status in (%1,%2)").arg(VoucherStatus::Posted).arg(VoucherStatus::Rechecked);
}

}  // namespace

// There are three outcomes for a host: no entry when it has no live document, an invalid date when
// its documents carry none, else the newest date. A kind without a view, or a book without a
// connection, gives no result at all.
std::optional<QHash<QUuid, QDateTime>> THostPageReads::LastDocuments(ITavAccountBookElement& book, const QUuid& kind,
                                                                     const QList<QUuid>& hosts)
{
    return Guarded<std::optional<QHash<QUuid, QDateTime>>>(lcHosts(), std::nullopt, [&]() -> std::optional<QHash<QUuid, QDateTime>> {
        auto model = query<IDataBaseModel>(book.GetDataBaseModel());
        const QString view = model ? model->GetViewName(kind) : QString();
        auto conn = book.GetDataConn();
        if (view.isEmpty() || !conn)
            return std::nullopt;
        QHash<QUuid, QDateTime> dates;
        const bool read = TKeyedRead::Run(
            *conn, QStringLiteral("主机"), QStringLiteral("select Host_IID, max(VrDate) From %1 where Host_IID").arg(view), hosts,
            QStringLiteral(" and %1 group by Host_IID;").arg(LiveStatuses()), [&dates](const ISqlFields& f) {
                dates.insert(FieldValue::ToGuid(f.Value(0)), f.IsNull(1) ? QDateTime() : FieldValue::ToDateTime(f.Value(1)));
            });
        return read ? std::optional(dates) : std::nullopt;
    });
}

// Hosts whose date is invalid get no entry, so a look-up in the hash gives them an empty text just
// like hosts without a document.
std::optional<QHash<QUuid, QString>> THostPageReads::DateTexts(const Ref<ITavAccountBookElement>& book, const QUuid& kind,
                                                               const QList<QUuid>& hosts)
{
    const auto dates = book ? LastDocuments(*book, kind, hosts) : std::nullopt;
    if (!dates)
        return std::nullopt;
    QHash<QUuid, QString> texts;
    for (auto it = dates->begin(); it != dates->end(); ++it)
        if (it->isValid())
            texts.insert(it.key(), ShortDateText(it->date()));
    return texts;
}

QString THostPageReads::DateText(IHostElement& host, const QUuid& kind)
{
    QDateTime date;
    return host.GetLastDocDate(kind, date) ? ShortDateText(date.date()) : QString();
}

std::optional<QHash<QUuid, Ref<IInterface>>> THostPageReads::NewestDocuments(ITavAccountBookElement& book, const QUuid& kind,
                                                                             const QList<QUuid>& hosts)
{
    // Descending VrDate puts the newest document of a host first.
    return TKeyedDocuments::Read(book, kind, QStringLiteral("Host_IID"), hosts, LiveStatuses(), QStringLiteral("VrDate desc"));
}

std::optional<QHash<QUuid, QList<Currency>>> THostPageReads::Sums(ITavAccountBookElement& book, const QString& table,
                                                                 const QStringList& amounts, const QList<QUuid>& hosts)
{
    using TFound = QHash<QUuid, QList<Currency>>;
    return Guarded<std::optional<TFound>>(lcHosts(), std::nullopt, [&]() -> std::optional<TFound> {
        auto conn = book.GetDataConn();
        if (!conn || amounts.isEmpty())
            return std::nullopt;
        TFound sums;
        // Each non-null host starts with one zero per amount, so hosts for which the statement
        // returns no row still have a full list.
        for (const QUuid& host : hosts)
            if (!host.isNull())
                sums.insert(host, QList<Currency>(amounts.size()));
        QStringList columns;
        for (const QString& amount : amounts)
            columns << QStringLiteral("sum(%1)").arg(amount);
        const QString head = THostElement::ForConnection(
            *conn, QStringLiteral("select Host_IID, %1 From %2 where Host_IID").arg(columns.join(QStringLiteral(", ")), table));
        const bool read = TKeyedRead::Run(*conn, QStringLiteral("主机"), head, hosts,
                                          QStringLiteral(" and %1 group by Host_IID;").arg(LiveStatuses()),
                                          [&sums, &amounts](const ISqlFields& f) {
                                              QList<Currency>& host = sums[FieldValue::ToGuid(f.Value(0))];
                                              // A key that was not entered beforehand is created
                                              // by the operator above with an empty list; without
                                              // the resize, writing host[i] would run past its
                                              // end.
                                              host.resize(amounts.size());
                                              // Column 0 is the host, so amount i stands in column
                                              // i + 1: with two amounts, columns 1 and 2. A sum
                                              // over no counted value is NULL in SQL and becomes
                                              // 0.
                                              for (qsizetype i = 0; i < amounts.size(); ++i)
                                                  host[i] = f.IsNull(int(i) + 1) ? Currency() : FieldValue::ToCurrency(f.Value(int(i) + 1));
                                          });
        return read ? std::optional(sums) : std::nullopt;
    });
}

// Rows come back one by one instead of summed, so one read can serve several periods. The brackets
// around the caller's condition keep an "or" in it from bypassing the host and status conditions.
std::optional<QHash<QUuid, THostPageReads::TDatedAmounts>> THostPageReads::DatedAmounts(ITavAccountBookElement& book,
                                                                                      const QString& table, const QString& where,
                                                                                      const QList<QUuid>& hosts)
{
    using TFound = QHash<QUuid, TDatedAmounts>;
    return Guarded<std::optional<TFound>>(lcHosts(), std::nullopt, [&]() -> std::optional<TFound> {
        auto conn = book.GetDataConn();
        if (!conn)
            return std::nullopt;
        TFound found;
        for (const QUuid& host : hosts)
            if (!host.isNull())
                found.insert(host, {});
        const bool read = TKeyedRead::Run(
            *conn, QStringLiteral("主机"), QStringLiteral("select Host_IID, VrDate, Amount From %1 where Host_IID").arg(table), hosts,
            QStringLiteral(" and %1 and (%2);").arg(LiveStatuses(), where), [&found](const ISqlFields& f) {
                found[FieldValue::ToGuid(f.Value(0))] << std::pair{f.IsNull(1) ? QDateTime() : FieldValue::ToDateTime(f.Value(1)),
                                                                   f.IsNull(2) ? Currency() : FieldValue::ToCurrency(f.Value(2))};
            });
        return read ? std::optional(found) : std::nullopt;
    });
}

// The limit is exclusive: for a moment at 00:00, an amount dated 23:59 the day before counts and
// one at exactly 00:00 does not. Undated amounts are left out.
Currency THostPageReads::SumBefore(const TDatedAmounts& amounts, const QDateTime& moment)
{
    Currency sum;
    for (const auto& [date, amount] : amounts)
        if (date.isValid() && date < moment)
            sum += amount;
    return sum;
}

// There is no else branch, so a row that fails the condition gives NULL, which sum skips. Rows of
// 100 and 50 of which only the first meets the condition add up to 100.
QString THostPageReads::Where(const QString& condition, const QString& amount)
{
    return QStringLiteral("case when %1 then %2 end").arg(condition, amount);
}
