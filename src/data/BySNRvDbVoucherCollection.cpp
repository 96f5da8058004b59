/*
 * Finds documents by number, either equal to a text or containing it, and turns the rows into
 * search elements. Where needs the data connection for its literals; both statements come back
 * empty without one.
 */
#include "data/BySNRvDbVoucherCollection.h"

#include "core/Guid.h"
#include "data/DataLog.h"
#include "data/RvSqlFmtOp.h"

QString TBySNRvDbVoucherCollection::GetColumnKey()
{
    return GUIDToString(GetKindIID()) + QStringLiteral("-1");
}

QString TBySNRvDbVoucherCollection::GetCaption()
{
    // The two-argument arg fills both places in one pass, so a "%2" typed into the search text
    // stays as it is.
    return QStringLiteral("%1 %2").arg(SerialText, GetItemTypeName());
}

HResult TBySNRvDbVoucherCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    element.reset();
    return Guarded(lcData(), E_FAIL, [&] {
        auto converter = GetConverter();
        return converter ? converter->CreateFromRow(row, 1, element) : E_FAIL;
    });
}

QString TBySNRvDbVoucherCollection::Where()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // The text is escaped before the outer '%' signs are added, so only those act as wildcards:
    // "12" gives the pattern %12%.
    const QString number = Contains
                               ? QStringLiteral("SN like ")
                                     + conn->LikeToSql(QLatin1Char('%') + LikeEscape(SerialText) + QLatin1Char('%'))
                               : QStringLiteral("SN=") + conn->QuotedStr(SerialText);
    QString salePlace;
    const bool limited = GetSalePlaceCondition(salePlace);
    return TRvSqlFmtOp::JoinWhere(limited ? QStringList{salePlace, number} : QStringList{number});
}

QString TBySNRvDbVoucherCollection::GetSelectSql()
{
    const QString where = Where();
    // An empty condition means no connection, and must not become a statement without a filter.
    return where.isEmpty() ? QString() : TRvSqlFmtOp::SelectByDateSql(GetFieldList(), GetListSource(), where);
}

QString TBySNRvDbVoucherCollection::GetCountSql()
{
    const QString where = Where();
    return where.isEmpty() ? QString() : TRvSqlFmtOp::CountWhereSql(GetViewName(), where);
}
