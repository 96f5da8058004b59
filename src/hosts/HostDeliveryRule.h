// Whom and where a host may be delivered (the delivery note's rule): the
// sale place the host counts for (R_HostSalePlace: where it stands, or the
// place it left) must be in the logged-in user's range, as for a move note
// of the host, and a host under a live customer agreement goes only to that
// agreement's customer. A host delivered at another of the user's places is
// brought there afterwards by the move note the delivery note prepares. The
// form asks the rule when the host is checked, and the note's save asks it
// again inside its write transaction.
#pragma once

#include <QString>
#include <QUuid>

#include "core/Interface.h"
#include "core/Result.h"

class ISqlDataConn;

namespace HostDeliveryRule {

// The refusal of a delivery, as the user is told it.
struct TRefusal {
    QString Caption, Text;
};

// S_OK when `host` may be delivered to `cust` on the rows as stored now (a
// null customer is not compared yet); S_FALSE with the refusal; E_FAIL when
// the rows cannot be read.
HResult Check(const Ref<IInterface>& book, ISqlDataConn& conn, const QUuid& host, const QUuid& cust, TRefusal& refusal);

} // namespace HostDeliveryRule
