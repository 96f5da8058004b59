/*
 * Fills a read-only element from its row and tells whether that row has changed, with SQL the
 * element itself supplies through its hooks. Both paths look the element and its connection up
 * anew at each call.
 */
#include "data/SqlReadAbleElementOp.h"

#include <QDebug>

#include "data/DataConn.h"
#include "data/DataLog.h"

Ref<ISqlReadAbleElement> TSQLReadAbleElementOp::Hooks()
{
    return query<ISqlReadAbleElement>(Controller());
}

HResult TSQLReadAbleElementOp::Synchronize(int kind, const Ref<IInterface>&)
{
    if (kind != 0)
        return S_FALSE;
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto hooks = Hooks();
        auto conn = ListDataConn(hooks.get());
        if (!hooks || !conn)
            return E_FAIL;
        const HResult r = conn->ReadOneRow(hooks->GetSelectSql(), [&hooks](const ISqlFields& f) {
            for (int i = 1; i < f.Count(); ++i)
                hooks->SetFieldFromRow(i, f.IsNull(i) ? QVariant() : f.Value(i));
            // True makes the read end in S_OK. Without a row this function is not called, and
            // state_ stays as it was.
            return true;
        });
        if (r == S_OK)
            state_ = SyncStateDone;
        return r;
    });
}

bool TSQLReadAbleElementOp::IsChanged()
{
    return Guarded(lcData(), false, [&]() -> bool {
        auto hooks = Hooks();
        const QString sql = hooks ? hooks->GetUnchangedSql() : QString();
        if (sql.size() <= 5)
            return false;
        return ProbeCountsNone(ListDataConn(hooks.get()).get(), sql);
    });
}

bool TSQLReadAbleElementOp::ProbeCountsNone(ISqlDataConn* conn, const QString& sql)
{
    if (!conn || sql.size() <= 5)
        return false;
    const QVariant v = conn->QueryValue(sql);
    bool numeric = false;
    const qlonglong n = v.toLongLong(&numeric);
    // A NULL or a text that is no number gives false, so a probe without a usable count does not
    // pass for a change.
    return !v.isNull() && numeric && n == 0;
}
