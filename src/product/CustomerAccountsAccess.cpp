/*
 * Decides from one query whether the user may open a customer's accounts. The book yields the
 * account and the connection, the customer's live plan yields a sale place, and the result code of
 * that read picks which right is asked for.
 */
#include "product/CustomerAccountsAccess.h"

#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"

HResult GetRelationship(ISqlDataConn& conn, const QUuid& cust, QUuid& plan, QUuid& salePlace)
{
    // Both ids are emptied first, so without a row the caller gets null ids, not old values.
    plan = salePlace = QUuid();
    return conn.ReadOneRow(
        QStringLiteral("select IID,SalePlace_IID From V_CRMRelationship where Cust_IID=%1 and %2;")
            .arg(conn.GuidToSql(cust), StatusWhere::Live()),
        [&](const ISqlFields& f) {
            plan = f.AsGuid(0);
            // A plan may have no sale place; it is then given as the null id.
            salePlace = f.IsNull(1) ? QUuid() : f.AsGuid(1);
            return true;
        });
}

bool MayShowCustomerAccounts(const Ref<IInterface>& book, const QUuid& cust)
{
    auto sqlBook = query<ISqlAccountBookElement>(book);
    auto account = sqlBook ? query<ITavAccountElement>(sqlBook->GetAccount()) : nullptr;
    auto conn = sqlBook ? sqlBook->GetDataConn() : nullptr;
    if (!account || !conn || cust.isNull())
        return false;
    QUuid plan, place;
    const HResult found = GetRelationship(*conn, cust, plan, place);
    if (found == S_OK)
        return account->InSalePlaceRange(place);
    // Only S_FALSE, no live plan, falls back to the right on customer agreements; a failed read
    // answers false.
    return found == S_FALSE && account->HasAnyRight(TavKinds::HostCustAgreement);
}
