/*
 * Builds the list and count statements over the valid filter; both pass it through StatusWhere in
 * the same way, so they select by one condition.
 */
#include "data/CustViewNameRvDbVoucherCollection.h"

#include "core/Program.h"
#include "data/RvSqlFmtOp.h"

QString TCustViewNameRvDbVoucherCollection::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(),
                                        StatusWhere(TRvSqlFmtOp::ValidFilter(StatusColumn())));
}

QString TCustViewNameRvDbVoucherCollection::GetCountSql()
{
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), StatusWhere(TRvSqlFmtOp::ValidFilter(StatusColumn())));
}

QString TRvDbReqStateCollection::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER_Notice.BMP").arg(program ? program->GetResourceDllName() : QString());
}
