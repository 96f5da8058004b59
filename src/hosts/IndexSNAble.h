// A row of a running account (the advance account of a host): its kind and
// date order the rows, and the account numbers them and runs a balance
// through them.
#pragma once

#include <QDateTime>
#include <QUuid>

#include "core/Currency.h"
#include "core/Interface.h"

class IIndexSNAble : public virtual IInterface {
public:
    // The type GUID of the row's document kind.
    virtual QUuid GetTypeIID() = 0;
    // The date the row is ordered by.
    virtual QDateTime GetIndexDate() = 0;
    virtual void SetIndex(int index) = 0;
    virtual int GetIndex() = 0;
    // The balance before the row; the row then answers the balance after it.
    virtual void SetBalanceBefore(const Currency& balance) = 0;
    virtual Currency GetBalanceAfter() = 0;
};
