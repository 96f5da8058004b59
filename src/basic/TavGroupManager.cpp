/*
 * Fills a group node by resolving each folder-kind GUID to its tree manager through the account
 * book, in the order given to the constructor.
 */
#include "basic/TavGroupManager.h"

#include "basic/BasicLog.h"
#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "data/ViewRight.h"

TTavGroupManager::TTavGroupManager(const QUuid& iid, const QString& caption, const QList<QUuid>& trees)
    : caption_(caption), trees_(trees)
{
    SetIID(iid);
}

Ref<IInterface> TTavGroupManager::QueryInterface(const InterfaceId& id)
{
    // With a null right the interface is withheld, so a caller finds no right to check here
    // instead of the null GUID.
    if (id.Is<IAuthorityAble>() && GetRightIID().isNull())
        return nullptr;
    return TDbManager::QueryInterface(id);
}

HResult TTavGroupManager::DoLoad()
{
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        // Clearing first keeps a repeated load from listing a tree twice.
        GetItems()->Clear();
        auto book = query<IOrvikAccountBookElement>(GetAccountBook());
        if (!book)
            return S_OK;
        for (const QUuid& tree : trees_) {
            Ref<IInterface> manager;
            if (ListsTree(tree) && book->GetSyntax(GUIDToString(tree), manager) == S_OK && manager
                && TViewRight::Permits(book, manager))
                GetItems()->Add(manager);
        }
        return S_OK;
    });
}
