/*
 * Builds the SQL, captions and navigation links for two lists of one document kind: the valid
 * documents and the drafts. Both classes assemble their statements the same way and differ in the
 * status filter they put into StatusWhere.
 */
#include "data/AllRvDbVoucherCollection.h"

#include "core/Program.h"
#include "data/RvSqlFmtOp.h"
#include "data/VrCollectionBuilder.h"

QString TAllRvDbVoucherCollection::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(),
                                        StatusWhere(TRvSqlFmtOp::ValidFilter(StatusColumn())));
}

QString TAllRvDbVoucherCollection::GetCountSql()
{
    // The filter must stay the same as in GetSelectSql, or the count would not match the rows
    // listed.
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), StatusWhere(TRvSqlFmtOp::ValidFilter(StatusColumn())));
}

void TAllRvDbVoucherCollection::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    const TVrNavBar bar{GetConverter(), GetAccountBook()};
    bar.AddHome(list);
    bar.AddLabel(list, QStringLiteral("所有"));
    // Each link pairs its caption with a function that makes the target list from a builder.
    bar.AddLink(list, QStringLiteral("本年"), [](TVrCollectionBuilder& b) { return b.CreateThisYear(); });
    bar.AddLink(list, QStringLiteral("本月"), [](TVrCollectionBuilder& b) { return b.CreateThisMonth(); });
    bar.AddLink(list, QStringLiteral("本周"), [](TVrCollectionBuilder& b) { return b.CreateThisWeek(); });
    bar.AddLink(list, QStringLiteral("本日"), [](TVrCollectionBuilder& b) { return b.CreateToday(); });
    bar.AddLink(list, QStringLiteral("历年透视"), [](TVrCollectionBuilder& b) { return b.CreateYearChart(); });
}

QString TDraftRvDbVoucherCollection::GetCaption()
{
    QString kind = GetItemTypeName();
    // Only a final 单 is dropped, so a kind named 报价单 gives 所有报价草稿, while a name without it is kept
    // whole.
    if (kind.endsWith(QStringLiteral("单")))
        kind.chop(1);
    return QStringLiteral("所有") + kind + QStringLiteral("草稿");
}

QString TDraftRvDbVoucherCollection::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(),
                                        StatusWhere(TRvSqlFmtOp::DraftFilter(StatusColumn())));
}

QString TDraftRvDbVoucherCollection::GetCountSql()
{
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), StatusWhere(TRvSqlFmtOp::DraftFilter(StatusColumn())));
}

QString TDraftRvDbVoucherCollection::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER_Draft.BMP").arg(program ? program->GetResourceDllName() : QString());
}
