// The pre-received money still to be split ("待分解的客户预收款单"): posted or
// rechecked documents with something left, newest first, of the user's sale
// places.
#pragma once

#include "hosts/SplitAbleRemainList.h"
#include "sales/PreReceivedCollection.h"

class TSpliteAblePreReceived : public TSplitAbleRemainList<TPreReceivedCollection> {
public:
    static const QUuid ListIID;

    TSpliteAblePreReceived();

protected:
    QString ListWhere() override { return ScopedWhere({Where()}); }
    // The documents' own condition, before the user's sale places.
    virtual QString Where();
};
