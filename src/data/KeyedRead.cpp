/*
 * Reads the rows of many keys in batches and hands them to a callback, to a map of elements by
 * key, or into an existing element. Elements runs on top of Run and adds the map and the exception
 * guard; Fill suits a make callback, as it skips the key in column 0.
 */
#include "data/KeyedRead.h"

#include <QSet>
#include <QStringList>

#include "core/RowColumns.h"
#include "core/SynchronizeRoutines.h"
#include "data/DataConn.h"
#include "data/DataLog.h"
#include "data/SqlReadAbleElementOp.h"
#include "platform/CaughtException.h"

bool TKeyedRead::Run(ISqlDataConn& conn, const QString& caption, const QString& head, const QList<QUuid>& keys,
                     const QString& tail, const std::function<void(const ISqlFields&)>& row)
{
    QSet<QUuid> asked;
    QStringList literals;
    for (const QUuid& key : keys)
        if (!key.isNull() && !asked.contains(key)) {
            asked.insert(key);
            literals << conn.GuidToSql(key);
        }
    constexpr int kKeysAStatement = 200;
    // 450 distinct keys make three statements of 200, 200 and 50. Without a usable key no
    // statement runs and the result is true.
    for (qsizetype at = 0; at < literals.size(); at += kKeysAStatement) {
        TSqlAdoTaskRec task;
        task.Caption = caption;
        task.Sql = QStringLiteral("%1 in (%2)%3").arg(head, literals.mid(at, kKeysAStatement).join(QLatin1Char(',')), tail);
        task.Reader = [&row](const ISqlFields& fields) -> Ref<IInterface> {
            row(fields);
            return nullptr;
        };
        // Rows of earlier batches have already reached the callback when a later one fails.
        if (conn.Read(task, nullptr) != S_OK)
            return false;
    }
    return true;
}

std::optional<QHash<QUuid, Ref<IInterface>>> TKeyedRead::Elements(
    const Ref<ISqlDataConn>& conn, const QString& caption, const QString& head, const QList<QUuid>& keys, const QString& tail,
    const std::function<Ref<IInterface>(const QUuid& key, const ISqlFields& fields)>& make)
{
    using TFound = QHash<QUuid, Ref<IInterface>>;
    return Guarded<std::optional<TFound>>(lcData(), std::nullopt, [&]() -> std::optional<TFound> {
        if (!conn)
            return std::nullopt;
        TFound found;
        const bool read = Run(*conn, caption, head, keys, tail, [&](const ISqlFields& f) {
            const QUuid key = FieldValue::ToGuid(f.Value(0));
            if (found.contains(key))
                return;
            if (auto element = make(key, f))
                found.insert(key, element);
        });
        // After a failure the elements found so far are dropped, so a caller can't take a partial
        // map for keys without rows.
        return read ? std::optional(found) : std::nullopt;
    });
}

bool TKeyedRead::Fill(const Ref<IInterface>& element, const ISqlFields& fields)
{
    auto readable = query<ISqlReadAbleElement>(element);
    auto sync = query<ISynchronizationAble>(element);
    if (!readable || !sync)
        return false;
    // Field numbers equal column numbers, so the select must list its columns in the element's
    // order.
    for (int i = 1; i < fields.Count(); ++i)
        readable->SetFieldFromRow(i, fields.IsNull(i) ? QVariant() : fields.Value(i));
    sync->SetSyncState(SyncStateDone);
    return true;
}
