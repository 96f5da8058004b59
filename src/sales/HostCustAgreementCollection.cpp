/*
 * Builds the queries behind the lists of customer agreements. The base class supplies the
 * converter for the rows and the opening sort, while the derived lists supply the condition, taken
 * from a date range or from one organisation. Each derived list uses the same condition for its
 * rows and for its count, so the two must be changed together.
 */
#include "sales/HostCustAgreementCollection.h"

#include "core/CollectionOp.h"
#include "core/FormatRoutines.h"
#include "data/RvSqlFmtOp.h"
#include "product/OrganInterfaces.h"
#include "sales/HostCustAgreementConvert.h"

namespace {
// The list column of the comments (备注) among the agreement's own columns.
constexpr int CommentsColumn = 19;
} // namespace

THostCustAgreementCollection::THostCustAgreementCollection(const QUuid& id) : TRvDbVoucherCollection(nullptr, id)
{
    // The column is a position among the agreement's own columns, so the constant has to follow
    // when columns are inserted before it.
    GetListItemOP().SetInitialSort(CommentsColumn, 2);
}

Ref<IVoucherConvert> THostCustAgreementCollection::CreateConverter()
{
    return std::make_shared<THostCustAgreementConvert>(GetAccountBook());
}

// ---- A date range ---------------------------------------------------------------------------

TDateRangeHostCustAgreement::TDateRangeHostCustAgreement(const TDateRange& range, const QString& captionPrefix)
    : range_(range), prefix_(captionPrefix)
{
}

QString TDateRangeHostCustAgreement::GetHint()
{
    // An invalid bound leaves its side of the text blank.
    return QStringLiteral("From %1 To %2")
        .arg(range_.Start.isValid() ? ShortDateText(range_.Start.date()) : QString(),
             range_.End.isValid() ? ShortDateText(range_.End.date()) : QString());
}

QString TBetweenandHostCustAgreement::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(), ValidInRangeWhere(GetDateRange()));
}

QString TBetweenandHostCustAgreement::GetCountSql()
{
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), ValidInRangeWhere(GetDateRange()));
}

// ---- One organisation -----------------------------------------------------------------------

const QUuid TOrganHostCustAgreementCollection::ListIID{QStringLiteral("{E18EDFE8-4CE2-4388-8592-C86B187AA55F}")};

TOrganHostCustAgreementCollection::TOrganHostCustAgreementCollection(const Ref<IInterface>& organ)
    : THostCustAgreementCollection(ListIID), organ_(organ)
{
}

QString TOrganHostCustAgreementCollection::GetCaption()
{
    auto organ = query<IOrganElement>(organ_);
    return QStringLiteral("%1 客户合同").arg(organ ? organ->GetOrganName() : QString());
}

QString TOrganHostCustAgreementCollection::Where()
{
    // Both interfaces are needed: one gives the type that picks the column, the other the IID to
    // compare with.
    auto organ = query<IOrganElement>(organ_);
    auto unique = query<IUniqueObject>(organ_);
    if (!organ || !unique)
        return QString();
    QString column;
    if (organ->GetOrganType() == OrganTypeCode::SalePlace)
        column = QStringLiteral("SalePlace_IID");
    else if (organ->GetOrganType() == OrganTypeCode::Cust)
        column = QStringLiteral("Cust_IID");
    else
        return QString();
    // For a sale place the added condition is SalePlace_IID=<its IID>, for a customer
    // Cust_IID=<its IID>, each beside the filter for valid statuses.
    return StatusWhere(TRvSqlFmtOp::ValidFilter(StatusColumn()), {QStringLiteral("%1=%2").arg(column, GuidToSql(unique->GetIID()))});
}

QString TOrganHostCustAgreementCollection::GetSelectSql()
{
    const QString where = Where();
    // An empty condition means there is no list, so it becomes an empty statement. Passing it on
    // would build a query without the limit to one organisation.
    return where.isEmpty() ? QString() : TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(), where);
}

QString TOrganHostCustAgreementCollection::GetCountSql()
{
    const QString where = Where();
    return where.isEmpty() ? QString() : TRvSqlFmtOp::CountWhereSql(GetViewName(), where);
}
