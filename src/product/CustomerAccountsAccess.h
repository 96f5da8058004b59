// The customer's live relationship plan as the book holds it, and whether
// the user may open the customer's ledger and receivables: when the
// customer has a live plan, its sale place must be in the user's sale-place
// range; without a plan, the user must hold any right on customer
// agreements. The plan is read whatever the user's range, since that
// decides only whether he may act.
#pragma once

#include <QUuid>

#include "core/Interface.h"
#include "core/Result.h"

class ISqlDataConn;

// The customer's first live plan (Status>=0) and its sale place: S_OK with
// one, S_FALSE without, E_FAIL when the book cannot answer.
HResult GetRelationship(ISqlDataConn& conn, const QUuid& cust, QUuid& plan, QUuid& salePlace);
// False also without a book or customer.
bool MayShowCustomerAccounts(const Ref<IInterface>& book, const QUuid& cust);
