/*
 * Builds the select, count, caption and column key for one host's documents of one kind, and turns
 * rows into elements through the kind's converter. The select and the count take their where
 * clause from the same Conditions, so the two agree on which documents belong to the host.
 */
#include "data/HostDbVoucherCollection.h"

#include "core/Guid.h"
#include "data/DataLog.h"
#include "data/RvSqlFmtOp.h"
#include "data/VoucherScope.h"

QString THostDbVoucherCollection::GetColumnKey()
{
    return GUIDToString(GetKindIID()) + QStringLiteral("-2");
}

QString THostDbVoucherCollection::GetCaption()
{
    auto host = query<IElement>(host_);
    return (host ? host->GetCaption() : QString()) + GetItemTypeName();
}

HResult THostDbVoucherCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    element.reset();
    return Guarded(lcData(), E_FAIL, [&] {
        auto converter = GetConverter();
        return converter ? converter->CreateFromRow(row, 2, element) : E_FAIL;
    });
}

QString THostDbVoucherCollection::Conditions()
{
    // Without a host the null GUID is compared, so the condition stays in the statement.
    auto host = query<IUniqueObject>(host_);
    return TVoucherScope::Where(GetAccountBook(), GetKindIID(),
                                {QStringLiteral("Host_IID =") + GuidToSql(host ? host->GetIID() : QUuid())});
}

QString THostDbVoucherCollection::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(), Conditions());
}

QString THostDbVoucherCollection::GetCountSql()
{
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), Conditions());
}
