/*
 * Turns each row of a prepayment's payments into a payment element for the card, filling it by
 * column position.
 */
#include "hosts/PrepaidHostPayMoneyView.h"

#include "core/SynchronizeRoutines.h"
#include "hosts/Adv1HostPayMoneyElement.h"
#include "hosts/HostsLog.h"
#include "hosts/PrepaidElement.h"

HResult TPrepaidHostPayMoneyView::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    element.reset();
    return Guarded<HResult>(lcHosts(), E_FAIL, [&]() -> HResult {
        auto payment = std::make_shared<TAdv1HostPayMoneyElement>();
        payment->SetAccountBook(GetAccountBook());
        for (int i = 0; i < row.size(); ++i)
            payment->SetFieldFromRow(i, row[i]);
        // The row has already supplied the values, so the element is marked as synchronized. It
        // holds only the columns the list selected.
        if (auto sync = query<ISynchronizationAble>(std::static_pointer_cast<IInterface>(payment)))
            sync->SetSyncState(SyncStateDone);
        element = std::static_pointer_cast<IInterface>(payment);
        return S_OK;
    });
}
