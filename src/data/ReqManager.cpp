/*
 * Fills the approval centre's folder with the lists that the account book finds under their fixed
 * IIDs.
 */
#include "data/ReqManager.h"

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "data/DataLog.h"
#include "data/ReqListCollection.h"
#include "platform/CaughtException.h"

TReqManager::TReqManager()
{
    SetIID(ApprovalCentre::CentreIID);
}

QUuid TReqManager::GetTypeIID()
{
    return ApprovalCentre::CentreTypeIID;
}

HResult TReqManager::DoLoad()
{
    return Guarded(lcData(), E_FAIL, [&] {
        auto items = GetItems();
        // Emptied first, so a second load does not add the lists twice.
        items->Clear();
        auto book = query<IOrvikAccountBookElement>(GetAccountBook());
        for (const QUuid& list : {ApprovalCentre::ToHandingIID, ApprovalCentre::HandedIID, ApprovalCentre::BySelfIID}) {
            Ref<IInterface> found;
            // Without a book nothing is found, and the load still succeeds with an empty folder.
            if (book)
                book->GetSyntax(GUIDToString(list), found);
            if (found)
                items->Add(found);
        }
        return S_OK;
    });
}
