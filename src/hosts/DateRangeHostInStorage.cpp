/*
 * Supplies the SQL, the hint and the row converter that narrow a general voucher list to a date
 * range. The select and the count take their condition from the same method, so a change to the
 * filter reaches both.
 */
#include "hosts/DateRangeHostInStorage.h"

#include "core/FormatRoutines.h"
#include "data/RvSqlFmtOp.h"
#include "data/VoucherScope.h"
#include "hosts/HostInStorageConvert.h"

TDateRangeHostInStorage::TDateRangeHostInStorage(const TDateRange& range, const QString& prefix, const QUuid& id)
    : TRvDbVoucherCollection(nullptr, id), range_(range), prefix_(prefix)
{
}

Ref<IVoucherConvert> TDateRangeHostInStorage::CreateConverter()
{
    return std::make_shared<THostInStorageConvert>(GetAccountBook());
}

QString TDateRangeHostInStorage::GetHint()
{
    return QStringLiteral("From %1 To %2").arg(ShortDateText(range_.Start.date()), ShortDateText(range_.End.date()));
}

QString TDateRangeHostInStorage::Conditions()
{
    // Built anew on each call, so the account book the list has at that moment decides the scope.
    return TVoucherScope::Where(GetAccountBook(), GetKindIID(),
                                {DateRangeToSql(QStringLiteral("VrDate"), range_.Start, range_.End)});
}

QString TDateRangeHostInStorage::GetSelectSql()
{
    return TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(), Conditions());
}

QString TDateRangeHostInStorage::GetCountSql()
{
    return TRvSqlFmtOp::CountWhereSql(GetViewName(), Conditions());
}
