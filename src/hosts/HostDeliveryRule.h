// Whom and where a host may be delivered (the delivery note's rule): the
// sale place the host counts for (R_HostSalePlace: where it stands, or the
// place it left) must be in the logged-in user's range, as for a move note
// of the host, and must be the note's own sale place: a host leaves only the
// stock of the place that delivers it (a host of another place is moved
// there first). A host under a live customer agreement goes only to that
// agreement's customer. The form asks the rule when the host is checked,
// and the note's save asks it again inside its write transaction.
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

// S_OK when `host` may be delivered to `cust` by a note of the sale place
// `place` on the rows as stored now (a null customer or place is not
// compared yet); S_FALSE with the refusal; E_FAIL when the rows cannot be
// read.
HResult Check(const Ref<IInterface>& book, ISqlDataConn& conn, const QUuid& host, const QUuid& place, const QUuid& cust,
              TRefusal& refusal);

} // namespace HostDeliveryRule
