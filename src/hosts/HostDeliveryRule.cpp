/*
 * Decides whether a host may be delivered to a customer. Check first asks whether the book may
 * enter documents for the place where the host stands, then whether a live agreement binds the
 * host to another customer. S_OK lets it through, S_FALSE means refused with the caption and text
 * in refusal, and E_FAIL means the question could not be answered.
 */
#include "hosts/HostDeliveryRule.h"

#include "core/CoreInterfaces.h"
#include "data/DataConn.h"
#include "data/RvAccountBookElement.h"
#include "data/StatusWhere.h"
#include "data/VoucherScope.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"

namespace HostDeliveryRule {

namespace {

// The caption of an element the book finds, else the fallback.
QString CaptionOrElse(const Ref<IInterface>& element, const QString& fallback)
{
    auto e = query<IElement>(element);
    return e && !e->GetCaption().isEmpty() ? e->GetCaption() : fallback;
}

// "<model> <number>" of the host, as the delivery form names a host.
QString HostText(ITavAccountBookElement& book, const QUuid& host)
{
    auto element = book.GetHost(host);
    if (!element)
        return QString();
    auto model = element->GetModel();
    return QStringLiteral("%1 %2").arg(model ? model->GetModelName() : QString(), element->GetSerialNumber());
}

} // namespace

HResult Check(const Ref<IInterface>& book, ISqlDataConn& conn, const QUuid& host, const QUuid& cust, TRefusal& refusal)
{
    // Cleared first, so text from an earlier call does not survive a pass.
    refusal = {};
    auto tav = query<ITavAccountBookElement>(book);
    auto rv = query<IRvAccountBookElement>(book);
    // A null host has nothing to check and passes even without a usable book; for a real host both
    // book interfaces are needed.
    if (!tav || !rv || host.isNull())
        return host.isNull() ? S_OK : E_FAIL;
    // Where the host counts: read inside the caller's transaction, so a move
    // another program saved since the form looked is seen.
    QUuid standsAt;
    HResult r = conn.ReadOneRow(QStringLiteral("select SalePlace_IID From R_HostSalePlace where Host_IID=%1;").arg(conn.GuidToSql(host)),
                                [&standsAt](const ISqlFields& f) {
                                    standsAt = f.IsNull(0) ? QUuid() : f.AsGuid(0);
                                    return true;
                                });
    // Any other result goes on, and if no row was read standsAt stays null for MayEnterFor to
    // judge.
    if (r == E_FAIL)
        return E_FAIL;
    QString placeCaption;
    if (!rv->MayEnterFor(standsAt, placeCaption)) {
        auto element = tav->GetHost(host);
        const QString location = element ? element->GetLocation() : QString();
        refusal = {TVoucherScope::RefusalCaption(), TVoucherScope::RefusalText(placeCaption.isEmpty() ? location : placeCaption)};
        return S_FALSE;
    }
    if (cust.isNull())
        return S_OK;
    // A host sold under a live agreement goes to that agreement's customer.
    QString agreement;
    QUuid soldTo;
    // The customer comparison is in the SQL, so a row found is already a conflict: with an
    // agreement for customer A, delivery to A finds nothing and passes, delivery to B finds the
    // row and is refused. Agreements without a customer are left out.
    r = conn.ReadOneRow(QStringLiteral("select SN,Cust_IID From V_HostCustAgreement where Host_IID=%1 and %3 and "
                                       "Cust_IID is not null and Cust_IID<>%2;")
                            .arg(conn.GuidToSql(host), conn.GuidToSql(cust), StatusWhere::PostedOrRechecked()),
                        [&](const ISqlFields& f) {
                            agreement = f.IsNull(0) ? QString() : f.AsString(0);
                            soldTo = f.IsNull(1) ? QUuid() : f.AsGuid(1);
                            return true;
                        });
    if (r == E_FAIL)
        return E_FAIL;
    if (r == S_OK) {
        refusal = {QStringLiteral("确认主机信息"),
                   QStringLiteral("%1 已有客户合同 %2,合同的客户是 '%3'。\r\n\r\n该主机只能交车给合同的客户。")
                       .arg(HostText(*tav, host), agreement, CaptionOrElse(tav->GetCust(soldTo), QString()))};
        return S_FALSE;
    }
    return S_OK;
}

} // namespace HostDeliveryRule
