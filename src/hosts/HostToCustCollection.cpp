/*
 * Supplies the delivery note lists with their converter, first sort order and SQL. The dated list
 * asks its subclass for the range whenever a statement is built.
 */
#include "hosts/HostToCustCollection.h"

#include "core/CollectionOp.h"
#include "data/RvSqlFmtOp.h"
#include "hosts/HostToCustConvert.h"

THostToCustCollection::THostToCustCollection(const QUuid& id) : TRvDbVoucherCollection(nullptr, id)
{
    GetListItemOP().SetInitialSort(DateColumn, 2);
}

Ref<IVoucherConvert> THostToCustCollection::CreateConverter()
{
    return std::make_shared<THostToCustConvert>(GetAccountBook());
}

QString TBetweenandHostToCust::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(), ValidInRangeWhere(GetDateRange()));
}

QString TBetweenandHostToCust::GetCountSql()
{
    // Must keep the same condition as GetSelectSql, or the count would disagree with the rows
    // listed.
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), ValidInRangeWhere(GetDateRange()));
}
