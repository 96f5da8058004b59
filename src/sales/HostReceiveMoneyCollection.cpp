/*
 * Builds the select and count statements behind several lists of receipts. Each list states its
 * filter once in Where and uses it for both statements, so the count and the rows agree. The range
 * classes narrow that filter by overriding Where, while the list for one pre-received document has
 * a filter of its own. Rows become elements through the converter, which needs the collection's
 * account book.
 */
#include "sales/HostReceiveMoneyCollection.h"

#include "core/CollectionOp.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "data/RvSqlFmtOp.h"
#include "data/VoucherInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "sales/HostReceiveMoneyConvert.h"

THostReceiveMoneyCollection::THostReceiveMoneyCollection(const QUuid& id) : TRvDbVoucherCollection(nullptr, id)
{
    GetListItemOP().SetInitialSort(DateColumn, 2);
}

Ref<IVoucherConvert> THostReceiveMoneyCollection::CreateConverter()
{
    return std::make_shared<THostReceiveMoneyConvert>(GetAccountBook());
}

QString TBetweenandHostReceiveMoney::Where()
{
    return ValidInRangeWhere(GetDateRange());
}

QString TBetweenandHostReceiveMoney::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(), Where());
}

QString TBetweenandHostReceiveMoney::GetCountSql()
{
    // The count runs on the view and the select on the list source, so a condition returned by
    // Where must be valid for both.
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), Where());
}

TDateRangeHostReceiveMoney::TDateRangeHostReceiveMoney(const TDateRange& range, const QString& prefix)
    : range_(range), prefix_(prefix)
{
}

QString TDateRangeCustHostReceiveMoney::Where()
{
    // The inner condition is put in parentheses so that an "or" inside it cannot get round the
    // MoneySource test.
    return QStringLiteral("(MoneySource=0) and (%1)").arg(TDateRangeHostReceiveMoney::Where());
}

TDateRangeSalePlaceCustHostReceiveMoney::TDateRangeSalePlaceCustHostReceiveMoney(const TDateRange& range,
                                                                                 const Ref<IInterface>& salePlace,
                                                                                 const QString& prefix)
    : TDateRangeHostReceiveMoney(range, prefix), salePlace_(salePlace)
{
}

QString TDateRangeSalePlaceCustHostReceiveMoney::Where()
{
    auto place = query<IUniqueObject>(salePlace_);
    const TDateRange range = GetDateRange();
    QStringList more;
    // An invalid range, or below a missing sale place, becomes 1=0. The statement stays well
    // formed and matches no row, whereas leaving the condition out would list receipts of every
    // date or place.
    more << (range.IsValid() ? DateRangeToSql(QStringLiteral("VrDate"), range.Start, range.End) : QStringLiteral("1=0"));
    more << (place ? QStringLiteral("SalePlace_IID=%1").arg(GuidToSql(place->GetIID())) : QStringLiteral("1=0"));
    // The charts open it for the customers' own money only, as they count it.
    return QStringLiteral("(MoneySource=0) and (%1)").arg(StatusWhere(TRvSqlFmtOp::ValidFilter(StatusColumn()), more));
}

const QUuid TPreReceivedHostReceiveMoney::ListIID{QStringLiteral("{3FDF2E49-728D-44C1-9A8B-73FF85B9BFB8}")};

TPreReceivedHostReceiveMoney::TPreReceivedHostReceiveMoney(const Ref<IInterface>& preReceived)
    : THostReceiveMoneyCollection(ListIID), preReceived_(preReceived)
{
    // This constructor is given no account book, so it takes the one of the pre-received document;
    // CreateConverter later hands it to the rows.
    if (auto syntax = query<IAccountBookSyntax>(preReceived_))
        SetAccountBook(syntax->GetAccountBook());
}

QString TPreReceivedHostReceiveMoney::GetCaption()
{
    auto voucher = query<IVoucherElement>(preReceived_);
    return QStringLiteral("预收%1转收款明细").arg(voucher ? voucher->GetSN() : QString());
}

QString TPreReceivedHostReceiveMoney::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::HostReceiveMoney), GUIDToString(ListIID));
}

QString TPreReceivedHostReceiveMoney::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER.BMP").arg(program ? program->GetResourceDllName() : QString());
}

QString TPreReceivedHostReceiveMoney::Where()
{
    auto voucher = query<IUniqueObject>(preReceived_);
    // The link is stored on the receipt's side: a split receipt carries the id of its pre-received
    // document in VPreReceiveIID.
    return StatusWhere(TRvSqlFmtOp::ValidFilter(StatusColumn()),
                       {QStringLiteral("VPreReceiveIID=%1").arg(GuidToSql(voucher ? voucher->GetIID() : QUuid()))});
}

QString TPreReceivedHostReceiveMoney::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(), Where());
}

QString TPreReceivedHostReceiveMoney::GetCountSql()
{
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), Where());
}
