/*
 * Finds the customer of a host's newest posted or rechecked agreement, answering the null id when
 * the connection, host or agreement is missing or the read fails.
 */
#include "sales/JournalAccountChoices.h"

#include "data/DataConn.h"
#include "data/StatusWhere.h"
#include "sales/PreReceivedLog.h"

QUuid TJournalAccountChoices::AgreementCust(const Ref<ISqlDataConn>& conn, const QUuid& host)
{
    return Guarded(lcPreReceived(), QUuid(), [&]() -> QUuid {
        if (!conn || host.isNull())
            return QUuid();
        // Stays null if no row arrives; the descending date order makes the one row read the
        // newest.
        QUuid cust;
        conn->ReadOneRow(QStringLiteral("select Cust_IID From V_HostCustAgreement Where %2 and Host_IID=%1 "
                                        "order by VrDate Desc")
                             .arg(conn->GuidToSql(host), StatusWhere::PostedOrRechecked()),
                         [&](const ISqlFields& f) {
                             cust = f.IsNull(0) ? QUuid() : f.AsGuid(0);
                             return true;
                         });
        return cust;
    });
}
