/*
 * Builds the list and count statements from one shared filter, so both keep to the same sale place
 * and status rule.
 */
#include "hosts/SalePlaceHostToCust.h"

#include "data/RvSqlFmtOp.h"

TSalePlaceHostToCust::TSalePlaceHostToCust(const Ref<IInterface>& salePlace, const QUuid& id)
    : THostToCustCollection(id), salePlace_(salePlace)
{
}

QString TSalePlaceHostToCust::Where()
{
    // Asked anew on each call; an object that gives no IUniqueObject counts as no sale place.
    auto place = query<IUniqueObject>(salePlace_);
    const QString salePlace = place ? QStringLiteral("SalePlace_IID=%1").arg(GuidToSql(place->GetIID()))
                                    : QStringLiteral("1=0");  // no sale place: no note
    return StatusWhere(TRvSqlFmtOp::ValidFilter(StatusColumn()), {salePlace});
}

QString TSalePlaceHostToCust::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(), Where());
}

QString TSalePlaceHostToCust::GetCountSql()
{
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), Where());
}
