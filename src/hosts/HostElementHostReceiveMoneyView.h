// The money received for one host with the short rows (the second list-row
// variant of the money-received kind): the host's received-money list of
// the agreement statement. The folder of the kind registers that row class.
#pragma once

#include <functional>

#include "hosts/HostElementHostReceiveMoney.h"

class THostElementHostReceiveMoneyView : public THostElementHostReceiveMoney {
public:
    // A short row of the kind on the book, every column set and marked read.
    using TRowMaker = std::function<Ref<IInterface>(const Ref<IInterface>& book, const TRowValues& row)>;
    static void SetRowClass(const TRowMaker& maker);

    using THostElementHostReceiveMoney::THostElementHostReceiveMoney;

protected:
    Ref<IInterface> MakeRow(const TRowValues& row) override;
};
